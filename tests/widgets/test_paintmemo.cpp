#include "model/DataStore.h"
#include "model/Defaults.h"
#include "widgets/LineButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PaintMemo.h"
#include "widgets/eq/CCFStatic.h"
#include "widgets/eq/EQFilter.h"
#include "widgets/myPushButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

// A background no two paints of which share a pixel by chance: a gradient in a colour that can
// change, and a soft ring behind the entry.
class Backdrop : public QWidget
{
public:
    QColor tint = QColor(40, 90, 140);

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, tint);
        g.setColorAt(1, QColor(10, 20, 30));
        p.fillRect(rect(), g);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(250, 200, 90, 160), 3.5));
        p.drawEllipse(QRectF(12.5, 6.5, 90, 30));
    }
};

// The window's own pixels, as painted into its backing store.
QImage Shown(QWidget &window)
{
    window.repaint();
    return window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
}

// Shows the window twice (the second time from the memos where they serve), then without memos:
// the pixels must be the same, and a memo must have served exactly where one is expected.
QImage Same(QWidget &window, QStringList &wrong, const QString &state, bool served)
{
    Shown(window);
    const quint64 before = PaintMemo::Replays();
    const QImage with = Shown(window);
    const bool replayed = PaintMemo::Replays() > before;
    PaintMemo::SetEnabled(false);
    const QImage without = Shown(window);
    PaintMemo::SetEnabled(true);
    if (with != without)
        wrong << state + QStringLiteral(": other pixels");
    if (replayed != served)
        wrong << state + QStringLiteral(": memo used ") + QString::number(replayed);
    return with;
}

} // namespace

class TestPaintMemo : public QObject
{
    Q_OBJECT

private slots:
    // An entry painted from its memo shows what it draws itself, pixel for pixel, in every
    // state; a memo serves only where nothing it was drawn from has changed.
    void entriesShowWhatTheyDraw()
    {
        InstallPaintMemos();
        Backdrop window;
        window.resize(160, 140);
        auto *spin = new NumSpin(&window);
        spin->SetRange(0, 500);
        spin->setGeometry(20, 10, 70, 24);
        // Rounded corners: their edge pixels are blends with what lies beneath.
        spin->setStyleSheet(QStringLiteral("QSpinBox{color:#cbd3db;background-color:rgba(34,45,55,150);"
                                           "border:1px solid #435a6a;border-radius:4px;}"));
        auto *beside = new NumSpin(&window);
        beside->SetRange(0, 500);
        // Partly beyond the window: only the part inside is painted.
        beside->setGeometry(120, 30, 70, 24);
        // Labels and buttons as the framework draws them, and ours that draw on top.
        auto *label = new QLabel(QStringLiteral("CH-1 延时"), &window);
        label->setGeometry(10, 60, 70, 16);
        label->setStyleSheet(QStringLiteral("color:#e0e0e0;"));
        auto *button = new QPushButton(QStringLiteral("Link"), &window);
        button->setGeometry(90, 60, 60, 22);
        button->setCheckable(true);
        button->setStyleSheet(QStringLiteral("QPushButton{color:#fff;background:rgba(20,140,220,120);border-radius:6px;}"
                                             "QPushButton:checked{background:rgba(240,120,20,160);}"));
        QTemporaryDir pictures;
        const auto picture = [&](const QString &name, QColor colour) {
            QImage image(70, 22, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(colour);
            p.drawRoundedRect(QRectF(0.5, 0.5, 69, 21), 8, 8);
            p.end();
            const QString path = pictures.filePath(name + QStringLiteral(".png"));
            image.save(path);
            return path;
        };
        auto *pictureButton = new myPushButton(&window);
        pictureButton->setGeometry(10, 90, 70, 22);
        pictureButton->SetButtonPixmaps(picture(QStringLiteral("normal"), QColor(60, 60, 200, 140)),
                                        picture(QStringLiteral("focus"), QColor(200, 60, 60, 140)),
                                        picture(QStringLiteral("selected"), QColor(60, 200, 60, 140)), QString(),
                                        QString(), QString());
        pictureButton->SetTexts(QStringLiteral("Mute"), QStringLiteral("Muted"));
        auto *line = new LineButton(&window);
        line->setGeometry(90, 90, 60, 22);
        line->SetButtonText(QStringLiteral("CH-2"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);

        QStringList wrong;
        const auto same = [&](const QString &state, bool served) { return Same(window, wrong, state, served); };
        const auto shown = [&] { return Shown(window); };
        const QImage first = same(QStringLiteral("at rest"), true);
        spin->setValue(321);
        QVERIFY(same(QStringLiteral("new value"), true) != first);
        window.tint = QColor(150, 60, 30);
        same(QStringLiteral("other background"), true);
        spin->SetTextColor(QStringLiteral("#ff8000"));
        same(QStringLiteral("other colour"), true);
        spin->setEnabled(false);
        same(QStringLiteral("disabled"), true);
        spin->setEnabled(true);
        spin->setReadOnly(true);
        same(QStringLiteral("read only"), true);
        spin->setReadOnly(false);
        spin->setFocus();
        QVERIFY(spin->hasFocus());
        beside->setEnabled(false);  // the other entry is still served
        same(QStringLiteral("focused"), true);
        spin->Editor()->selectAll();
        spin->clearFocus();
        same(QStringLiteral("focus gone"), true);
        spin->resize(60, 30);
        same(QStringLiteral("resized"), true);
        label->setText(QStringLiteral("CH-12"));
        same(QStringLiteral("label text"), true);
        label->setStyleSheet(QStringLiteral("color:#40ff40;"));
        same(QStringLiteral("label colour"), true);
        button->setChecked(true);
        same(QStringLiteral("button checked"), true);
        button->setDown(true);
        same(QStringLiteral("button down"), true);
        button->setDown(false);
        pictureButton->SetSelected(true, false);
        same(QStringLiteral("picture button selected"), true);
        pictureButton->SetTextColors(Qt::yellow, Qt::red, Qt::cyan, Qt::blue);
        same(QStringLiteral("picture button colours"), true);
        line->SetSelected(true);
        same(QStringLiteral("line selected"), true);
        line->setStyleSheet(QStringLiteral("QPushButton{background:rgba(255,255,255,60);}"));
        same(QStringLiteral("line style sheet"), true);
        window.setEnabled(false);
        same(QStringLiteral("all disabled"), true);
        window.setEnabled(true);
        QCOMPARE(wrong, QStringList());

        // A paint of part of the entry draws that part, and the whole is served again later.
        const quint64 before = PaintMemo::Replays();
        spin->repaint(QRect(0, 0, 20, 10));
        QCOMPARE(PaintMemo::Replays(), before);
        PaintMemo::SetEnabled(false);
        const QImage without = shown();
        PaintMemo::SetEnabled(true);
        shown();
        QCOMPARE(shown(), without);
    }

    // The graph keeps its frame, grid and scales, and at rest its curves and markers too.
    void graphGridUnderTheCurve()
    {
        InitAllData();
        UiScale = 1.0f;
        Backdrop window;
        window.resize(420, 200);
        auto *graph = new CCFStatic(&window);
        graph->setGeometry(10, 10, 400, 180);
        graph->InitGraph(0, 0, 399, 179, ChannelKindOutput, 0);
        graph->UpdateCurve(-1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList wrong;
        const QImage flat = Same(window, wrong, QStringLiteral("at rest"), true);
        EditBlock.outputs[0].bands[3].gain = 720;
        graph->UpdateCurve(3);
        QVERIFY(Same(window, wrong, QStringLiteral("band raised"), true) != flat);
        // At rest again: the curves and markers are kept with the grid.
        graph->UpdateCurve(-1);
        const QImage raised = Same(window, wrong, QStringLiteral("none selected"), true);
        EditBlock.outputs[0].bands[3].gain = 400;
        graph->UpdateCurve(-1);
        QVERIFY(Same(window, wrong, QStringLiteral("band lowered at rest"), true) != raised);
        window.tint = QColor(150, 60, 30);
        Same(window, wrong, QStringLiteral("other background"), true);
        graph->setGeometry(10, 10, 300, 150);
        graph->InitGraph(0, 0, 299, 149, ChannelKindOutput, 0);
        Same(window, wrong, QStringLiteral("smaller"), true);
        graph->setFont(QFont(graph->font().family(), 15));
        Same(window, wrong, QStringLiteral("other font"), true);
        // Each thing the curves are drawn from changes the pixels; the kept paint must not
        // outlive it.
        OutputCurveShown[1] = 1;
        const QImage alone = Same(window, wrong, QStringLiteral("other curve shown"), true);
        EditBlock.outputs[1].bands[5].gain = 300;
        QVERIFY(Same(window, wrong, QStringLiteral("other curve's band"), true) != alone);
        OutputCurveShown[1] = 0;
        EditBlock.outputs[0].xover.hpfFreq = 400;
        graph->UpdateCurve(-1);
        Same(window, wrong, QStringLiteral("high pass moved"), true);
        DataLocked = true;
        Same(window, wrong, QStringLiteral("locked"), true);
        DataLocked = false;
        // A hovered band's marker is drawn over the kept grid on every paint.
        const QPoint band = graph->CurrentModel()->MarkerRect(3).center().toPoint();
        QMouseEvent hover(QEvent::MouseMove, band, graph->mapToGlobal(band), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(graph, &hover);
        Same(window, wrong, QStringLiteral("band hovered"), true);
        QCOMPARE(wrong, QStringList());
    }
};

QTEST_MAIN(TestPaintMemo)
#include "test_paintmemo.moc"
