// The EQ response graph as the user meets it: hover selection, presses and drags with the
// mouse, what it paints (other channels, the locked flat line, the marker widget), its geometry
// and the spline that turns curve points into paths.

#include "widgets/eq/CCFStatic.h"
#include "widgets/eq/Circlewidget.h"
#include "widgets/eq/EQFilter.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "support/WidgetHelpers.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainterPath>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace {

constexpr int GraphW = 1000;
constexpr int GraphH = 300;

// Sends a mouse event straight to the graph and tells whether it stayed accepted.
bool Send(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos.toPoint()), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

void Hover(QWidget *w, QPointF pos) { Send(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
void Press(QWidget *w, QPointF pos) { Send(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton); }
void DragTo(QWidget *w, QPointF pos) { Send(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton); }
void Release(QWidget *w, QPointF pos) { Send(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }

QPointF CentreOf(const QRectF &r) { return r.center(); }

// Pixels of a colour (within a small distance, for antialiased edges).
int CountColour(const QImage &img, const QColor &c, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) < 24)
                ++n;
        }
    }
    return n;
}

struct Graph
{
    CCFStatic w;
    Graph(int kind, int channel)
    {
        w.resize(GraphW, GraphH);
        QPalette pal = w.palette();
        pal.setColor(QPalette::Window, Qt::black);
        w.setPalette(pal);
        w.setAutoFillBackground(true);
        w.InitGraph(0, 0, GraphW - 1, GraphH - 1, kind, channel);
        w.UpdateCurve(-1);
    }
    EQFilter &m() { return *w.CurrentModel(); }
    QImage Shot()
    {
        return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

class TestEqGraph : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void initGraphGeometry_data();
    void initGraphGeometry();
    void pressBeforeHoverDoesNothing();
    void hoverSelectsAndDragWrites();
    void hoverThroughTheWindow();
    void dragStartsOnTheMarkerWidget();
    void ringLetsTheGraphPickWhatIsInside_data();
    void ringLetsTheGraphPickWhatIsInside();
    void moveWithoutButtonOnlyHovers();
    void widthHandleHoverAndDrag();
    void crossoverDragThroughTheMouse();
    void lockedGraphShowsFlatLine();
    void otherCurvesFollowTheirFlags_data();
    void otherCurvesFollowTheirFlags();
    void markerWidgetFollowsSelection_data();
    void markerWidgetFollowsSelection();
    void ringAnimation();
    void bypassAndResetReloadTheCurve();
    void splineThroughThePoints();
    void sceneWithSeveralChannels_data();
    void sceneWithSeveralChannels();
};

void TestEqGraph::init()
{
    InitAllData();
    UiScale = 1.0f;
    EqGainStep = 1;
    DataLocked = false;
}

void TestEqGraph::initGraphGeometry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QRect>("plot");
    QTest::addColumn<int>("bands");

    QTest::newRow("output at 1.0") << 4 << 1.0f << QRect(QPoint(40, 10), QPoint(985, 270)) << 31;
    QTest::newRow("input at 1.5") << 3 << 1.5f << QRect(QPoint(60, 15), QPoint(977, 255)) << 10;
    QTest::newRow("unknown kind keeps the counts") << 9 << 1.0f << QRect(QPoint(40, 10), QPoint(985, 270)) << 31;
}

void TestEqGraph::initGraphGeometry()
{
    QFETCH(int, kind);
    QFETCH(float, scale);
    QFETCH(QRect, plot);
    QFETCH(int, bands);
    UiScale = scale;
    CCFStatic w;
    w.InitGraph(100, 50, 100 + GraphW - 1, 50 + GraphH - 1, kind, 2);
    QCOMPARE(w.PlotRect(), plot);
    QCOMPARE(w.ClipRect(), plot);
    QCOMPARE(w.SelectedItem(), -1);
    if (kind == 3 || kind == 4) {
        QCOMPARE(w.CurrentModel()->BandCount(), bands);
        QCOMPARE(w.CurrentModel()->PlotWidth(), plot.width());
        QCOMPARE(w.CurrentModel()->PlotHeight(), plot.height());
    }
    // Hidden until something is selected.
    QVERIFY(w.MarkerWidget()->geometry().isEmpty());
}

void TestEqGraph::pressBeforeHoverDoesNothing()
{
    Graph g(4, 0);
    QSignalSpy spy(&g.w, &CCFStatic::eqChanged);
    const QPointF at = CentreOf(g.m().MarkerRect(17));
    // The press is neither used nor handed on to the base handling (which would ignore it).
    QVERIFY(Send(&g.w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(g.m().dragItem, -1);
    DragTo(&g.w, at - QPointF(0, 80));
    QCOMPARE(int(EditBlock.outputs[0].bands[17].gain), 600);
}

void TestEqGraph::hoverThroughTheWindow()
{
    // A real pointer reaches the graph through its window, which passes on moves without a
    // button only to widgets that track the mouse: both EQ pages rely on the graph doing so.
    Graph g(3, 0);
    g.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.w));
    const QPoint at = CentreOf(g.m().MarkerRect(4)).toPoint();
    QTest::mouseMove(g.w.windowHandle(), at + QPoint(0, 40));
    QTest::mouseMove(g.w.windowHandle(), at);
    QTRY_COMPARE(g.w.SelectedItem(), 4);
}

void TestEqGraph::hoverSelectsAndDragWrites()
{
    Graph g(4, 0);
    QSignalSpy spy(&g.w, &CCFStatic::eqChanged);
    const QPointF at = CentreOf(g.m().MarkerRect(17));
    Hover(&g.w, at);
    QCOMPARE(g.w.SelectedItem(), 17);

    Press(&g.w, at);
    QCOMPARE(g.m().dragItem, 17);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 17);
    QCOMPARE(spy.at(0).at(1).toBool(), false);

    DragTo(&g.w, QPointF(at.x(), 0)); // above the plot: +12 dB
    QCOMPARE(int(EditBlock.outputs[0].bands[17].gain), 720);
    QCOMPARE(int(EditBlock.outputs[0].bands[17].freq), 1000); // graphic mode
    QCOMPARE(spy.count(), 2);
    QVERIFY(g.m().BandAt(17, GridIndexOf(1000)) > 11.9);

    Release(&g.w, QPointF(at.x(), 0));
    QCOMPARE(g.m().dragItem, -1);
    DragTo(&g.w, QPointF(at.x(), 280));
    QCOMPARE(int(EditBlock.outputs[0].bands[17].gain), 720);
    QCOMPARE(spy.count(), 2);

    // Parametric mode: the frequency follows too.
    g.w.SetGEQMode(false, false);
    Hover(&g.w, CentreOf(g.m().MarkerRect(17)));
    Press(&g.w, CentreOf(g.m().MarkerRect(17)));
    DragTo(&g.w, CentreOf(g.m().MarkerRect(17)) + QPointF(120, 0));
    QVERIFY(EditBlock.outputs[0].bands[17].freq > 1500);
}

void TestEqGraph::dragStartsOnTheMarkerWidget()
{
    // The selected marker is covered by the marker widget, so that is where the user presses:
    // its mouse events must reach the graph.
    Graph g(4, 0);
    g.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.w));
    Hover(&g.w, CentreOf(g.m().MarkerRect(20)));
    g.Shot();
    Circlewidget *mw = g.w.MarkerWidget();
    QVERIFY(mw->geometry().contains(CentreOf(g.m().MarkerRect(20)).toPoint()));
    QSignalSpy spy(&g.w, &CCFStatic::eqChanged);
    const QPointF local(mw->width() / 2.0, mw->height() / 2.0);
    Send(mw, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(g.m().dragItem, 20);
    Send(mw, QEvent::MouseMove, local + QPointF(0, 300), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(int(EditBlock.outputs[0].bands[20].gain), 480);
    Send(mw, QEvent::MouseButtonRelease, local + QPointF(0, 300), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(g.m().dragItem, -1);
    QCOMPARE(spy.count(), 2);
}

void TestEqGraph::ringLetsTheGraphPickWhatIsInside_data()
{
    QTest::addColumn<bool>("handle");
    QTest::addColumn<int>("freqB");
    QTest::addColumn<int>("bwA");
    QTest::addColumn<int>("bwOthers");
    QTest::addColumn<QPoint>("drag");

    // Band 18 sits beside the selected band 17 (1000 Hz), within reach of its ring. Narrow
    // bands keep every other band's handles off the spot, as the first band hit would win.
    QTest::newRow("another band's marker") << false << 1150 << 30 << 30 << QPoint(0, -60);
    QTest::newRow("another band's width handle") << true << 0 << 150 << 0 << QPoint(-30, 0);
}

void TestEqGraph::ringLetsTheGraphPickWhatIsInside()
{
    // The selected marker's ring is wider than the marker: what lies under it is still the
    // graph's to pick by hovering, and a press there drags that item.
    QFETCH(bool, handle);
    QFETCH(int, freqB);
    QFETCH(int, bwA);
    QFETCH(int, bwOthers);
    QFETCH(QPoint, drag);
    constexpr int A = 17, B = 18;
    OutChannelData &ch = EditBlock.outputs[0];
    for (EqBand &b : ch.bands)
        b.bwIndex = uint16_t(bwOthers);
    ch.bands[A].bwIndex = uint16_t(bwA);
    if (freqB)
        ch.bands[B].freq = uint16_t(freqB);
    Graph g(4, 0);
    g.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.w));
    QWindow *win = g.w.windowHandle();
    Circlewidget *ring = g.w.MarkerWidget();

    QTest::mouseMove(win, CentreOf(g.m().MarkerRect(A)).toPoint());
    QTRY_VERIFY(ring->geometry().contains(CentreOf(g.m().MarkerRect(A)).toPoint()));
    const QPoint at = handle ? g.m().LowerWidthHandle(B).center() : CentreOf(g.m().MarkerRect(B)).toPoint();
    QVERIFY(!g.m().MarkerRect(A).contains(at));
    QCOMPARE(g.w.childAt(at), static_cast<QWidget *>(ring)); // where the platform delivers

    QTest::mouseMove(win, at);
    QTRY_COMPARE(g.w.SelectedItem(), B);
    QTRY_VERIFY(ring->geometry().contains(CentreOf(g.m().MarkerRect(B)).toPoint()));

    const EqBand bandA = ch.bands[A], bandB = ch.bands[B];
    QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(g.m().dragItem, B);
    QTest::mouseMove(win, at + drag);
    QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, at + drag);
    QCOMPARE(g.m().dragItem, -1);
    QCOMPARE(std::memcmp(&ch.bands[A], &bandA, sizeof bandA), 0);
    QVERIFY(std::memcmp(&ch.bands[B], &bandB, sizeof bandB) != 0);
    if (handle)
        QCOMPARE(int(ch.bands[B].gain), int(bandB.gain));
    else
        QVERIFY(ch.bands[B].gain > bandB.gain);
}

void TestEqGraph::moveWithoutButtonOnlyHovers()
{
    Graph g(4, 0);
    const QPointF at = CentreOf(g.m().MarkerRect(5));
    Hover(&g.w, at);
    Press(&g.w, at);
    QCOMPARE(g.m().dragItem, 5);
    GroupData before;
    std::memcpy(&before, &EditBlock, sizeof before);
    // A move without the left button: only the hover selection changes.
    const QPointF other = CentreOf(g.m().MarkerRect(20));
    Hover(&g.w, other);
    QCOMPARE(g.w.SelectedItem(), 20);
    QCOMPARE(std::memcmp(&before, &EditBlock, sizeof before), 0);
    // Empty plot keeps the selection.
    Hover(&g.w, QPointF(500, 40));
    QCOMPARE(g.w.SelectedItem(), 20);
}

void TestEqGraph::widthHandleHoverAndDrag()
{
    Graph g(4, 1);
    Hover(&g.w, CentreOf(g.m().MarkerRect(17)));
    const QRect upper = g.m().UpperWidthHandle(17);
    Hover(&g.w, upper.center());
    QCOMPARE(g.w.SelectedItem(), 17);
    QCOMPARE(g.w.cursor().shape(), Qt::SizeHorCursor);
    Press(&g.w, upper.center());
    QVERIFY(g.m().upperWidthActive);
    QVERIFY(!g.m().lowerWidthActive);
    DragTo(&g.w, QPointF(upper.center().x() + 200, upper.center().y() + 60));
    QVERIFY(EditBlock.outputs[1].bands[17].bwIndex > 200);
    QCOMPARE(int(EditBlock.outputs[1].bands[17].gain), 600);
    Release(&g.w, upper.center());

    Hover(&g.w, QPointF(500, 40));
    QCOMPARE(g.w.cursor().shape(), Qt::ArrowCursor);
}

void TestEqGraph::crossoverDragThroughTheMouse()
{
    EditBlock.outputs[2].xover = XoverData{200, 1, 3, 2000, 1, 3};
    Graph g(4, 2);
    const int hp = g.m().HighPassItem();
    const QPointF at = CentreOf(g.m().HighPassHandle());
    Hover(&g.w, at);
    QCOMPARE(g.w.SelectedItem(), hp);
    QSignalSpy spy(&g.w, &CCFStatic::eqChanged);
    Press(&g.w, at);
    DragTo(&g.w, QPointF(950, at.y()));
    QCOMPARE(int(EditBlock.outputs[2].xover.hpfFreq), 2000); // stops at the low-pass
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.last().at(0).toInt(), hp);
    Release(&g.w, QPointF(950, at.y()));
}

void TestEqGraph::lockedGraphShowsFlatLine()
{
    EditBlock.outputs[0].bands[17].gain = 720;
    EditBlock.outputs[0].xover = XoverData{20, 0, 1, 40000, 0, 1};
    OutputCurveShown[3] = 1;
    EditBlock.outputs[3].bands[25].gain = 480;
    Graph g(4, 0);
    const QColor own(ChannelColors[0]);
    Hover(&g.w, CentreOf(g.m().MarkerRect(17)));
    QCOMPARE(g.w.SelectedItem(), 17);

    const QRect clip = g.w.ClipRect();
    const int mid = clip.top() + clip.height() / 2;
    const QRect aboveMid(clip.left() + 2, clip.top() + 2, clip.width() - 4, mid - clip.top() - 12);

    QImage open = g.Shot();
    QVERIFY(CountColour(open, own, aboveMid) > 20); // the boost rises above the zero row
    QVERIFY(g.w.MarkerWidget()->geometry().width() > 0);

    DataLocked = true;
    QImage locked = g.Shot();
    for (int x = clip.left() + 1; x < clip.right(); x += 37)
        QCOMPARE(locked.pixelColor(x, mid - 1), own);
    QCOMPARE(CountColour(locked, own, aboveMid), 0);
    QCOMPARE(CountColour(locked, QColor(ChannelColors[3]), clip), 0);
    QVERIFY(g.w.MarkerWidget()->geometry().isEmpty());
}

void TestEqGraph::otherCurvesFollowTheirFlags_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("flaggedInput");
    QTest::addColumn<int>("flaggedOutput");
    QTest::addColumn<int>("drawn");

    // An input graph reads the input flags and an output graph the output flags.
    QTest::newRow("input graph") << 3 << 0 << 5 << 6 << 5;
    QTest::newRow("output graph") << 4 << 0 << 5 << 6 << 6;
    QTest::newRow("own flag adds nothing") << 4 << 6 << 5 << 6 << -1;
}

void TestEqGraph::otherCurvesFollowTheirFlags()
{
    QFETCH(int, kind);
    QFETCH(int, current);
    QFETCH(int, flaggedInput);
    QFETCH(int, flaggedOutput);
    QFETCH(int, drawn);
    InputCurveShown[flaggedInput] = 1;
    OutputCurveShown[flaggedOutput] = 1;
    // Both flagged channels carry a deep cut at 5 kHz so that their curves leave the zero row.
    EditBlock.inputs[flaggedInput].bands[8].gain = 480;
    EditBlock.inputs[flaggedInput].xover = XoverData{20, 0, 1, 40000, 0, 1};
    EditBlock.outputs[flaggedOutput].bands[24].gain = 480;
    EditBlock.outputs[flaggedOutput].xover = XoverData{20, 0, 1, 40000, 0, 1};

    Graph g(kind, current);
    const QImage img = g.Shot();
    const QRect clip = g.w.ClipRect().adjusted(1, 1, -1, -1);
    const int inputPixels = CountColour(img, QColor(ChannelColors[flaggedInput]), clip);
    const int outputPixels = CountColour(img, QColor(ChannelColors[flaggedOutput]), clip);
    if (drawn == flaggedInput) {
        QVERIFY(inputPixels > 30);
        QCOMPARE(outputPixels, 0);
    } else if (drawn == flaggedOutput) {
        QVERIFY(outputPixels > 30);
        QCOMPARE(inputPixels, 0);
    } else {
        // Only the channel's own curve, in its own colour.
        QCOMPARE(inputPixels, 0);
        QVERIFY(outputPixels > 30);
    }
    // The current curve's path is the polyline through the model's points.
    QCOMPARE(g.w.CurrentPath().elementAt(0).x, g.m().Curve().first().x());
    QCOMPARE(g.w.CurrentPath().currentPosition(), g.m().Curve().last());
}

void TestEqGraph::markerWidgetFollowsSelection_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("cursor");

    QTest::newRow("band, graphic") << 4 << true << QStringLiteral("5") << int(Qt::SizeVerCursor);
    QTest::newRow("band, parametric") << 30 << false << QStringLiteral("31") << int(Qt::SizeAllCursor);
    QTest::newRow("high-pass") << 31 << true << QStringLiteral("H") << int(Qt::SizeHorCursor);
    QTest::newRow("low-pass") << 32 << false << QStringLiteral("L") << int(Qt::SizeHorCursor);
    QTest::newRow("nothing") << -1 << true << QString() << -1;
}

void TestEqGraph::markerWidgetFollowsSelection()
{
    QFETCH(int, item);
    QFETCH(bool, graphic);
    QFETCH(QString, label);
    QFETCH(int, cursor);
    Graph g(4, 0);
    g.w.SetGEQMode(graphic, false);
    g.w.UpdateCurve(item);
    g.Shot();
    Circlewidget *mw = g.w.MarkerWidget();
    if (item < 0) {
        QVERIFY(mw->geometry().isEmpty());
        return;
    }
    const QRectF r = g.m().MarkerRect(item);
    QCOMPARE(mw->geometry(), QRect(int(r.x() - 12), int(r.y() - 12), int(24 + r.width()), int(24 + r.height())));
    QCOMPARE(mw->Label(), label);
    QVERIFY(mw->IsAnimating());
    QCOMPARE(int(mw->cursor().shape()), cursor);
    QCOMPARE(mw->FillColor(), QColor(QStringLiteral("#399efc")));

    // Deselecting hides it again; its timer stops at the next tick.
    g.w.UpdateCurve(-1);
    g.Shot();
    QVERIFY(mw->geometry().isEmpty());
    mw->nextAnimationFrame();
    QVERIFY(!mw->IsAnimating());
}

void TestEqGraph::ringAnimation()
{
    QWidget parent;
    Circlewidget c(&parent);
    c.setGeometry(0, 0, 40, 40); // half width 20
    QCOMPARE(c.RingRadius(), 5);
    QCOMPARE(c.RingLevel(), 7);
    QList<int> radius, level;
    for (int n = 0; n < 17; ++n) {
        c.nextAnimationFrame();
        radius << c.RingRadius();
        level << c.RingLevel();
    }
    // One pixel per tick from 5 up to the half width, fading over the last seven steps.
    QCOMPARE(radius, (QList<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 5, 6}));
    QCOMPARE(level, (QList<int>{7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2, 1, 0, 7, 7}));

    c.SetAnimating(true);
    QVERIFY(c.IsAnimating());
    c.SetAnimating(false);
    QVERIFY(!c.IsAnimating());
}

void TestEqGraph::bypassAndResetReloadTheCurve()
{
    EditBlock.outputs[4].bands[10].gain = 690;
    EditBlock.outputs[4].xover = XoverData{20, 0, 1, 40000, 0, 1};
    std::memcpy(&EqReferenceBlock, &EditBlock, sizeof EditBlock);
    Graph g(4, 4);
    const int k = GridIndexOf(EditBlock.outputs[4].bands[10].freq);
    QVERIFY(g.m().SumAt(k) > 8.9);

    g.w.ApplyEQBypass(false);
    QCOMPARE(g.m().SumAt(k), 0.0);
    g.w.ApplyEQBypass(true);
    QVERIFY(g.m().SumAt(k) > 8.9);

    g.w.SetBypassFlag(true);
    QVERIFY(g.m().InfoText(10).endsWith(QStringLiteral("Q  0.0dB")));
    g.w.ResetEQ();
    QCOMPARE(int(EditBlock.outputs[4].bands[10].gain), 600);
    QCOMPARE(g.m().SumAt(k), 0.0);
}

void TestEqGraph::splineThroughThePoints()
{
    const QVector<QPointF> pts{{0, 0}, {10, 5}, {20, -5}, {35, 2}};

    // One segment per pair: the polyline through the points (the shared end of two segments
    // is one path element).
    const QPainterPath line = CCFStatic::SmoothPath(pts, false, 0.5, 1);
    QCOMPARE(line.elementCount(), pts.size());
    for (int i = 0; i < line.elementCount(); ++i) {
        QCOMPARE(QPointF(line.elementAt(i).x, line.elementAt(i).y), pts[i]);
        QCOMPARE(line.elementAt(i).isLineTo(), i > 0);
    }

    // More segments bend between the points but still pass through them.
    const QPainterPath curve = CCFStatic::SmoothPath(pts, false, 0.5, 4);
    QCOMPARE(curve.elementCount(), 4 * (pts.size() - 1) + 1);
    for (int i = 0; i < pts.size(); ++i)
        QCOMPARE(QPointF(curve.elementAt(4 * i).x, curve.elementAt(4 * i).y), pts[i]);
    QVERIFY(!pts.contains(QPointF(curve.elementAt(2).x, curve.elementAt(2).y)));
    // Half-way along the first segment: (p0 + p1) / 2 + (m0 - m1) / 8, with the cardinal
    // tangents m0 = 0.5 (p1 - p0) (the end point repeated) and m1 = 0.5 (p2 - p0).
    QCOMPARE(QPointF(curve.elementAt(2).x, curve.elementAt(2).y), QPointF(4.375, 3.125));

    const QPainterPath closed = CCFStatic::SmoothPath(pts, true, 0.5, 1);
    QCOMPARE(closed.currentPosition(), pts.first());

    // Fewer than two points give nothing to draw.
    QVERIFY(CCFStatic::SmoothPath({QPointF(1, 1)}, false, 0.5, 1).isEmpty());
    QVERIFY(CCFStatic::CardinalSplinePath({}, false, 0.5, 1).isEmpty());
}

void TestEqGraph::sceneWithSeveralChannels_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("selected");
    QTest::newRow("1.0, band selected") << 1.0f << 17;
    QTest::newRow("1.5, high-pass selected") << 1.5f << 31;
}

// The output graph at its size in the page, with four channels shown. Set VXR_SHOT_DIR to a
// folder to keep the pictures.
void TestEqGraph::sceneWithSeveralChannels()
{
    QFETCH(float, scale);
    QFETCH(int, selected);
    UiScale = scale;

    OutChannelData &cur = EditBlock.outputs[0];
    cur.xover = XoverData{80, 1, 3, 16000, 0, 3};
    cur.bands[4].gain = 655;
    cur.bands[11].gain = 540;
    cur.bands[17].gain = 675;
    cur.bands[17].bwIndex = 90;
    cur.bands[24].gain = 520;
    cur.bands[24].bwIndex = 40;
    EditBlock.outputs[2].xover = XoverData{2500, 0, 7, 40000, 0, 8};
    EditBlock.outputs[2].bands[26].gain = 690;
    EditBlock.outputs[5].xover = XoverData{300, 2, 1, 4000, 2, 5};
    EditBlock.outputs[10].xover = XoverData{25, 0, 7, 90, 1, 7};
    EditBlock.outputs[10].bands[6].gain = 700;
    EditBlock.outputs[12].xover = XoverData{150, 1, 8, 6000, 1, 2};
    for (int ch : {0, 2, 5, 10, 12})
        OutputCurveShown[ch] = 1;

    CCFStatic w;
    const int width = int(1080 * scale), height = int(380 * scale);
    w.resize(width, height);
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, QColor(QStringLiteral("#0f1a26")));
    pal.setColor(QPalette::WindowText, QColor(QStringLiteral("#c3c3c3")));
    w.setPalette(pal);
    w.setAutoFillBackground(true);
    w.setMouseTracking(true);
    w.InitGraph(0, 0, width - 1, height - 1, ChannelKindOutput, 0);
    w.SetGEQMode(false, false);
    w.UpdateCurve(selected);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPixmap shot = w.grab();
    const QImage img = shot.toImage().convertToFormat(QImage::Format_RGB32);

    const QRect clip = w.ClipRect().adjusted(1, 1, -1, -1);
    for (int ch : {0, 2, 5, 10, 12})
        QVERIFY2(CountColour(img, QColor(ChannelColors[ch]), clip) > 30, qPrintable(QString::number(ch)));
    QVERIFY(!w.MarkerWidget()->geometry().isEmpty());
    QVERIFY(CountColour(img, QColor(QStringLiteral("#399efc")), w.MarkerWidget()->geometry()) > 20);

    QVERIFY(widgethelpers::SaveShot(shot, QStringLiteral("eq_graph_%1.png").arg(scale, 0, 'f', 1)));
    UiScale = 1.0f;
}

QTEST_MAIN(TestEqGraph)
#include "test_eq_graph.moc"
