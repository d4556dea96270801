/*
 * Draws the equalizer graph of one channel and lets the mouse drag its bands and crossover
 * filters. InitGraph comes first: it sets the plot area and item numbers that the rest relies on.
 * Of the two EQFilter objects, m_current holds the edited channel and m_other is aimed in turn at
 * each further channel shown. Hovering sets m_selected, a press arms that item, and moves with the
 * left button held drag it and emit eqChanged. The grid, the resting picture and the other
 * channels' curves are kept for reuse, each with a record of what it was drawn from.
 */
#include "widgets/eq/CCFStatic.h"

#include "widgets/eq/Circlewidget.h"
#include "widgets/eq/EQFilter.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "widgets/PixelRects.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {

inline float Scaled(float v) { return v * UiScale; }

// An empty rectangle: the marker widget is put away by its geometry, not by hide().
const QRect HiddenGeometry(0, 0, -1, -1);

// A label below the plot. Its text starts `offset` pixels left of the place of `hz`, which roughly
// centres it there.
struct FreqLabel
{
    double hz;
    const char *text;
    int offset; // plain pixels, not scaled
};

const FreqLabel FreqLabels[] = {
    {20, "20", 7},     {30, "30", 7},     {100, "100", 10}, {200, "200", 10},
    {500, "500", 10},  {1000, "1K", 7},   {2000, "2K", 7},  {5000, "5K", 7},
    {10000, "10K", 7}, {20000, "20K", 12}, {40000, "40K", 12},
};

} // namespace

CCFStatic::CCFStatic(QWidget *parent)
    : QLabel(parent),
      m_current(new EQFilter),
      m_other(new EQFilter),
      m_frameColor(QStringLiteral("#2b415b")),
      m_gridColor(QStringLiteral("#2b415b")),
      m_freqLabelColor(QStringLiteral("#c3c3c3")),
      m_dbLabelColor(QStringLiteral("#c3c3c3")),
      m_dimColor(QStringLiteral("#324c63")),
      m_labelColor(QStringLiteral("#fff")),
      m_selectedColor(QStringLiteral("#399efc")),
      m_selectedLowColor(QStringLiteral("#399efc")),
      m_handleColor(QStringLiteral("#399efc")),
      m_infoColor(QStringLiteral("#ffffff")),
      m_markerFill(QStringLiteral("#399efc"))
{
    // 20..100 Hz in tens, then hundreds, thousands, and 20 kHz.
    int n = 0;
    // Three decades of nine steps fill indexes 0 to 26 and 20 kHz takes 27, so m_gridFreq needs at
    // least 28 places.
    for (double decade = 10; decade <= 1000; decade *= 10)
        for (int m = 2; m <= 10; ++m)
            m_gridFreq[n++] = m * decade;
    m_gridFreq[n] = 20000;

    m_markerFont.setFamily(QStringLiteral("Arial"));
    // Qt does not accept a pixel size of 0, which a very small UiScale would give once the product
    // is cut to a whole number.
    m_markerFont.setPixelSize(qMax(1, int(12 * UiScale)));

    const char *db[9] = {"+12", "+9", "+6", "+3", "0", "-3", "-6", "-9", "-12"};
    for (int j = 0; j < 9; ++j)
        m_dbLabels[j] = QString::fromLatin1(db[j]);

    // Markers and handles are picked by hovering them: the graph sees moves without a button.
    setMouseTracking(true);

    m_marker = new Circlewidget(this);
    m_marker->SetFillColor(m_markerFill);
    HideMarkerWidget();
}

CCFStatic::~CCFStatic()
{
    // The filters are made without a parent and are freed by hand; the marker is a child widget,
    // which Qt deletes.
    delete m_current;
    delete m_other;
}

QColor CCFStatic::CurveColor(int channel) const
{
    // Output channels take their colours from the same table by index; an index past the input
    // count is drawn white.
    if (channel >= 0 && channel < InputChannelCount)
        return QColor(ChannelColors[channel]);
    return QColor(Qt::white);
}

void CCFStatic::HideMarkerWidget()
{
    m_markerRect = HiddenGeometry;
    m_marker->setGeometry(HiddenGeometry);
}

void CCFStatic::InitGraph(int x1, int y1, int x2, int y2, int dataType, int channel)
{
    m_dataType = dataType;
    m_channel = channel;
    if (dataType == ChannelKindInput) {
        m_bandCount = InputBandCount;
    } else if (dataType == ChannelKindOutput) {
        m_bandCount = OutputBandCount;
    }
    // Bands and filters share one numbering: with 10 bands the items 0 to 9 are bands, 10 is the
    // high-pass and 11 the low-pass.
    m_hpItem = m_bandCount;
    m_lpItem = m_bandCount + 1;
    // Both corners belong to the graph, so x from 0 to 799 makes a width of 800.
    m_width = x2 - x1 + 1;
    m_height = y2 - y1 + 1;

    const int left = int(Scaled(40)), top = int(Scaled(10));
    // The margins hold the dB labels on the left and the frequency labels below. At scale 1 a
    // graph of 800 by 400 gets a plot from (40, 10) to (785, 370), which is 746 by 361 pixels.
    m_plot = QRect(QPoint(left, top), QPoint(int(m_width - Scaled(15)), int(m_height - Scaled(30))));
    m_current->SetViewRect(m_plot, m_channel, m_dataType);
    const int plotW = m_plot.right() - m_plot.left() + 1;
    // FreqToXF counts from the left edge of the plot, so the margin is added. The results depend
    // on UiScale and the size; a change of either needs InitGraph again.
    for (int i = 0; i < GridLineCount; ++i)
        m_gridX[i] = FreqToXF(m_gridFreq[i], plotW) + Scaled(40);
    m_clip = QRect(QPoint(left, top), QPoint(left + m_plot.width() - 1, top + m_plot.height() - 1));
}

void CCFStatic::ReloadChannel(int item)
{
    // An item of -1 selects nothing, which puts the graph at rest in paintEvent.
    m_selected = item;
    m_current->SetViewRect(m_plot, m_channel, m_dataType);
    update();
}

void CCFStatic::UpdateCurve(int item)
{
    m_selected = item;
    // Unlike ReloadChannel this does not hand the plot area and channel to the filter again; it
    // only recomputes.
    m_current->RecomputeAll();
    update();
}

void CCFStatic::SetGEQMode(bool graphic, bool resetBands)
{
    m_current->SetGEQMode(graphic, resetBands);
    m_marker->SetGraphicMode(graphic);
    ReloadChannel(m_selected);
}

void CCFStatic::ResetEQ()
{
    m_current->ResetBands();
    ReloadChannel(m_selected);
}

void CCFStatic::ApplyEQBypass(bool restore)
{
    m_current->ApplyBypass(restore);
    ReloadChannel(m_selected);
}

void CCFStatic::SetBypassFlag(bool flat)
{
    // Sets the flag alone, with no recomputing or repaint, unlike ApplyEQBypass.
    m_current->flatFlag = flat;
}

// ---------------------------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------------------------

void CCFStatic::paintEvent(QPaintEvent *event)
{
    // A look must hold everything its drawing reads, or a change would go unnoticed and the old
    // picture would stay. With an item selected only the grid is kept, and the curves are drawn on
    // each paint.
    const GridLook grid = CurrentGridLook();
    const auto paintGrid = [&] { m_gridMemo.Paint(this, event, grid, [this] { DrawGrid(); }); };
    if (DataLocked || m_selected == -1) {
        // Done here and not left to the drawing functions, since those do not run when the kept
        // picture is used.
        HideMarkerWidget();
        m_restMemo.Paint(this, event, RestLook{grid, CurrentCurvesLook()}, [&] {
            paintGrid();
            DrawCurvesOrLocked();
        });
        m_restMemo.Memo().ShareBeneath(m_gridMemo.Memo());
    } else {
        paintGrid();
        DrawCurvesOrLocked();
    }
}

void CCFStatic::DrawCurvesOrLocked()
{
    if (DataLocked)
        DrawLockedCurve();
    else
        DrawCurves();
}

bool CCFStatic::GridLook::operator==(const GridLook &o) const
{
    // A field added to GridLook must be compared here as well, or a change in it would not lead to
    // a new grid.
    return plot == o.plot && size == o.size && font == o.font && scale == o.scale && labels == o.labels
        && std::equal(std::begin(colours), std::end(colours), std::begin(o.colours))
        && std::equal(std::begin(gridX), std::end(gridX), std::begin(o.gridX));
}

bool CCFStatic::CurvesLook::operator==(const CurvesLook &o) const
{
    return locked == o.locked && own == o.own && dim == o.dim && label == o.label
        && clip == o.clip && font == o.font && area == o.area && curve == o.curve && markers == o.markers
        && others == o.others;
}

CCFStatic::GridLook CCFStatic::CurrentGridLook() const
{
    GridLook look;
    look.plot = m_plot;
    look.size = size();
    look.font = font();
    const QColor colours[4] = {m_frameColor, m_gridColor, m_freqLabelColor, m_dbLabelColor};
    for (int i = 0; i < 4; ++i)
        look.colours[i] = colours[i].rgba();
    std::copy(std::begin(m_gridX), std::end(m_gridX), std::begin(look.gridX));
    look.scale = UiScale;
    // The line end after each label keeps the borders between them: "+1", "2" and "+12", "" would
    // otherwise join to the same text.
    for (const QString &l : m_dbLabels)
        look.labels += l + QLatin1Char('\n');
    return look;
}

// Everything the curves and the resting markers are drawn from.
CCFStatic::CurvesLook CCFStatic::CurrentCurvesLook() const
{
    CurvesLook look;
    look.locked = DataLocked;
    look.own = CurveColor(m_channel).rgba();
    look.clip = m_clip;
    // The locked picture is one flat line, so the remaining fields keep their defaults and changes
    // of the curves do not count.
    if (look.locked)
        return look;
    look.dim = m_dimColor.rgba();
    look.label = m_labelColor.rgba();
    look.font = m_markerFont;
    look.area = m_current->AreaPolygon();
    look.curve = m_current->Curve();
    const int bands = m_current->BandCount();
    for (int i = 0; i < bands; ++i)
        look.markers << m_current->MarkerRect(i);
    // The filters' markers last, and the items that give them their letters.
    const int hp = m_current->HighPassItem(), lp = m_current->LowPassItem();
    look.markers << m_current->MarkerRect(hp) << m_current->MarkerRect(lp) << QRectF(hp, lp, bands, 0);
    // The same condition as in AnyOtherCurveShown: for other data types no further curves are
    // drawn.
    if (m_dataType == ChannelKindInput || m_dataType == ChannelKindOutput)
        look.others = OtherCurvesKey();
    return look;
}

void CCFStatic::changeEvent(QEvent *event)
{
    m_gridMemo.Notice(event);
    m_restMemo.Notice(event);
    QLabel::changeEvent(event);
}

void CCFStatic::DrawGrid()
{
    QPainter p(this);
    const int top = m_plot.top(), bottom = m_plot.bottom();
    const int left = m_plot.left(), right = m_plot.right();
    const int plotH = bottom - top + 1, plotW = right - left + 1;

    pixelrects::Frame(p, m_plot, m_frameColor);
    for (int i = 1; i < GridLineCount; ++i)
        pixelrects::VLine(p, int(m_gridX[i]), top + 1, bottom, m_gridColor);
    for (int j = 1; j <= 7; ++j)
        pixelrects::HLine(p, left, right, top + int(plotH * 0.125 * j), m_gridColor);

    p.setPen(m_dbLabelColor);
    // drawText takes the baseline of the text, so 5 pixels more bring the middle of the label near
    // its line.
    for (int j = 0; j <= 8; ++j)
        p.drawText(QPoint(int(Scaled(15)), top + int(plotH * 0.125 * j) + 5), m_dbLabels[j]);

    p.setPen(m_freqLabelColor);
    for (const FreqLabel &l : FreqLabels) {
        const QPoint at(int(FreqToXF(l.hz, plotW) + Scaled(40) - l.offset), int(plotH + Scaled(25)));
        p.drawText(at, QString::fromLatin1(l.text));
    }
}

void CCFStatic::DrawLockedCurve()
{
    QPainter p(this);
    p.setClipRect(m_clip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CurveColor(m_channel), 2));
    // Half the height is where DrawGrid puts the 0 dB line, so a locked channel shows as flat.
    const int y = m_clip.top() + m_clip.height() / 2;
    p.drawLine(m_clip.left(), y, m_clip.right(), y);
    HideMarkerWidget();
}

void CCFStatic::DrawCurves()
{
    const QColor own = CurveColor(m_channel);
    {
        // Each stage has a painter of its own in a block of its own: clip, opacity and brush end
        // with it, and Qt allows only one active painter on a widget at a time.
        QPainter p(this);
        p.setClipRect(m_clip);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(own, 1));
        p.setBrush(own);
        p.setOpacity(0.2);
        p.drawPolygon(m_current->AreaPolygon(), Qt::OddEvenFill);
    }

    if (m_selected == -1)
        HideMarkerWidget();

    if (!AnyOtherCurveShown()) {
        // Nothing to draw: the layer would stay transparent.
        m_otherLayer = QImage();
        m_otherKey.clear();
    } else {
        const qreal dpr = devicePixelRatioF();
        // The layer is made in device pixels, so 800 by 400 at a ratio of 1.5 gives 1200 by 600.
        // Setting the ratio on the image lets the drawing keep to widget coordinates.
        const QSize pixels = (QSizeF(size()) * dpr).toSize();
        const QByteArray key = OtherCurvesKey();
        // The key leaves out the records of the edited channel, so dragging its bands reuses this
        // layer and redraws only its own curve.
        if (key != m_otherKey || m_otherLayer.size() != pixels || m_otherLayer.devicePixelRatio() != dpr) {
            m_otherLayer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_otherLayer.setDevicePixelRatio(dpr);
            m_otherLayer.fill(Qt::transparent);
            QPainter layer(&m_otherLayer);
            DrawOtherCurves(layer);
            m_otherKey = key;
        }
        QPainter p(this);
        p.drawImage(0, 0, m_otherLayer);
    }

    {
        // With one segment the spline returns the points themselves, so the curve is made of
        // straight lines and the tension has no effect.
        m_currentPath = SmoothPath(m_current->Curve(), false, 0.5, 1);
        QPainter p(this);
        p.setClipRect(m_clip);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(own, 2));
        p.drawPath(m_currentPath);
    }

    {
        QPainter p(this);
        p.setFont(m_markerFont);
        const int bands = m_current->BandCount();
        // With m_selected at -1 no item matches and all markers are drawn dimmed.
        for (int i = 0; i < bands; ++i)
            DrawBandMarker(p, i, i != m_selected);
        DrawBandMarker(p, m_current->HighPassItem(), m_current->HighPassItem() != m_selected);
        DrawBandMarker(p, m_current->LowPassItem(), m_current->LowPassItem() != m_selected);
    }

    if (m_selected != -1) {
        QPainter p(this);
        p.setClipRect(m_clip);
        p.setPen(m_infoColor);
        p.drawText(m_current->InfoRect(m_selected), Qt::AlignCenter, m_current->InfoText(m_selected));
        // Only bands have width handles; the numbers of the two filters are not below the band
        // count.
        if (m_selected >= 0 && m_selected < m_current->BandCount()) {
            pixelrects::Frame(p, m_current->LowerWidthHandle(m_selected), m_handleColor);
            pixelrects::Frame(p, m_current->UpperWidthHandle(m_selected), m_handleColor);
        }
    }
}

// Any data type but input is answered with the output flags, so callers have to check the type
// beforehand.
const uint8_t *CCFStatic::CurveShownFlags(int &count) const
{
    const bool input = m_dataType == ChannelKindInput;
    count = input ? InputChannelCount : OutputChannelCount;
    return input ? InputCurveShown : OutputCurveShown;
}

bool CCFStatic::AnyOtherCurveShown() const
{
    if (m_dataType != ChannelKindInput && m_dataType != ChannelKindOutput)
        return false;
    int count = 0;
    const uint8_t *shown = CurveShownFlags(count);
    for (int i = 0; i < count; ++i)
        if (shown[i] && i != m_channel)
            return true;
    return false;
}

void CCFStatic::DrawOtherCurves(QPainter &p)
{
    p.setClipRect(m_clip);
    p.setRenderHint(QPainter::Antialiasing);
    int count = 0;
    const uint8_t *shown = CurveShownFlags(count);
    for (int i = 0; i < count; ++i) {
        if (!shown[i] || i == m_channel)
            continue;
        p.setPen(QPen(CurveColor(i), 2));
        // m_other is aimed anew for each channel, so the path has to be built and drawn before the
        // next turn.
        m_other->SetViewRect(m_plot, i, m_dataType);
        p.drawPath(SmoothPath(m_other->Curve(), false, 0.5, 1));
    }
}

// Everything the other curves are drawn from: the geometry, the scale, which channels show, and
// the records (with the defaults a bass-phase band falls back to) of each shown channel.
QByteArray CCFStatic::OtherCurvesKey() const
{
    QByteArray key;
    // Records go in as raw bytes. Padding that differs costs one needless redraw, while equal
    // bytes mean equal input.
    auto add = [&key](const void *data, int size) { key.append(static_cast<const char *>(data), size); };
    const int geometry[] = {m_dataType, m_channel, m_plot.left(), m_plot.top(), m_plot.right(),
                            m_plot.bottom(), m_clip.left(), m_clip.top(), m_clip.right(), m_clip.bottom()};
    add(geometry, int(sizeof geometry));
    add(&UiScale, int(sizeof UiScale));
    const bool input = m_dataType == ChannelKindInput;
    int count = 0;
    const uint8_t *shown = CurveShownFlags(count);
    add(shown, count);
    // Held until the return, so it covers all reads of both blocks.
    StoreGuard guard;
    for (int i = 0; i < count; ++i) {
        if (!shown[i] || i == m_channel)
            continue;
        if (input) {
            add(&EditBlock.inputs[i], int(sizeof(InChannelData)));
        } else {
            add(&EditBlock.outputs[i], int(sizeof(OutChannelData)));
            add(&DefaultsBlock.outputs[i], int(sizeof(OutChannelData)));
        }
    }
    return key;
}

// Draws a dimmed marker directly with the painter. For the selected item it draws only a dashed
// line through the marker's centre and moves the child widget there to show the marker itself.
void CCFStatic::DrawBandMarker(QPainter &p, int item, bool dim)
{
    QString label;
    if (item == m_current->HighPassItem())
        label = QStringLiteral("H");
    else if (item == m_current->LowPassItem())
        label = QStringLiteral("L");
    else
        label = QString::number(item + 1);
    const QRectF r = m_current->MarkerRect(item);

    if (dim) {
        p.setPen(m_dimColor);
        p.setBrush(m_dimColor);
        p.drawEllipse(r);
        p.setPen(m_labelColor);
        p.drawText(r, Qt::AlignCenter, label);
        return;
    }

    const QColor &c = item == m_current->LowPassItem() ? m_selectedLowColor : m_selectedColor;
    p.setPen(QPen(c, 1, Qt::DashLine));
    const int x = int(r.x() + r.width() * 0.5);
    p.drawLine(x, int(Scaled(10)), x, m_plot.bottom());

    // The widget reaches 12 scaled pixels past the marker on each side: at scale 1 a 16 pixel
    // marker at (100, 50) gives a widget at (88, 38), 40 pixels wide.
    m_markerRect = QRect(int(r.x() - Scaled(12)), int(r.y() - Scaled(12)),
                         int(Scaled(24) + r.width()), int(Scaled(24) + r.height()));
    m_marker->SetAnimating(true);
    m_marker->setGeometry(m_markerRect);
    m_marker->SetLabel(label);
}

// ---------------------------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------------------------

void CCFStatic::mousePressEvent(QMouseEvent *event)
{
    if (m_selected == -1)
        return; // nothing hovered yet: the press does nothing at all

    const QPoint p(qRound(event->localPos().x()), qRound(event->localPos().y()));
    EQFilter &m = *m_current;
    bool hit = false;
    // For each band the lower handle is tried first, then the upper one, then the marker, and the
    // first hit ends the search. A press that gets as far as a marker has cleared both width
    // flags, so the drag moves the band and not its width.
    for (int i = 0; i < m.BandCount() && !hit; ++i) {
        if (m.LowerWidthHandle(i).contains(p)) {
            m.lowerWidthActive = true;
            hit = true;
            break;
        }
        m.lowerWidthActive = false;
        if (m.UpperWidthHandle(i).contains(p)) {
            m.upperWidthActive = true;
            hit = true;
            break;
        }
        m.upperWidthActive = false;
        if (m.MarkerRect(i).contains(p))
            hit = true;
    }
    if (!hit)
        hit = m.HighPassHandle().contains(p) || m.LowPassHandle().contains(p);
    if (!hit) {
        QLabel::mousePressEvent(event);
        return;
    }

    // The armed item is the hovered one, not necessarily the one under the cursor.
    m.dragItem = m_selected;
    m.SetGrabOffset(p.x(), p.y(), m_selected);
    // True only while the signal for a press is delivered; the signals sent during a drag leave it
    // false.
    m_reportingPress = true;
    emit eqChanged(m.dragItem, false);
    m_reportingPress = false;
    if (m_selected == m.HighPassItem() || m_selected == m.LowPassItem())
        update();
    QLabel::mousePressEvent(event);
}

void CCFStatic::mouseMoveEvent(QMouseEvent *event)
{
    EQFilter &m = *m_current;
    const QPoint p(qRound(event->localPos().x()), qRound(event->localPos().y()));

    if (m.dragItem >= 0 && (event->buttons() & Qt::LeftButton)) {
        const int item = m.dragItem;
        // These stand in when the data type or channel has no record to read from.
        int hpf = 20, lpf = 40000;
        {
            // The block releases the guard before the drag calls and the signal, so connected
            // slots do not run under it.
            StoreGuard guard;
            const XoverData *x = nullptr;
            if (m_dataType == ChannelKindInput && m_channel >= 0 && m_channel < InputChannelCount)
                x = &EditBlock.inputs[m_channel].xover;
            else if (m_dataType == ChannelKindOutput && m_channel >= 0 && m_channel < OutputChannelCount)
                x = &EditBlock.outputs[m_channel].xover;
            if (x) {
                hpf = x->hpfFreq;
                lpf = x->lpfFreq;
            }
        }
        bool changed;
        // The width flags are asked first, since a drag by a handle also has a band as its item
        // and would otherwise move that band. Each filter is dragged with the frequency of the
        // other one.
        if (m.lowerWidthActive || m.upperWidthActive)
            changed = m.DragWidthHandle(p.x(), p.y(), item);
        else if (item == m.HighPassItem())
            changed = m.DragCrossover(p.x(), p.y(), lpf, item);
        else if (item == m.LowPassItem())
            changed = m.DragCrossover(p.x(), p.y(), hpf, item);
        else
            changed = m.DragBand(p.x(), p.y(), item);
        if (changed) {
            emit eqChanged(item, false);
            update();
        }
    } else {
        bool widthHit = false;
        // The first band in index order wins where several overlap. Nothing here sets -1, so the
        // last item hovered stays selected after the cursor has left it.
        for (int i = 0; i < m.BandCount(); ++i) {
            if (m.LowerWidthHandle(i).contains(p) || m.UpperWidthHandle(i).contains(p)) {
                m_selected = i;
                widthHit = true;
                break;
            }
            if (m.MarkerRect(i).contains(p)) {
                m_selected = i;
                break;
            }
        }
        // Tested after the bands, so a filter wins over a band at the same place, and the low-pass
        // over the high-pass.
        if (m.HighPassHandle().contains(p))
            m_selected = m.HighPassItem();
        if (m.LowPassHandle().contains(p))
            m_selected = m.LowPassItem();
        setCursor(widthHit ? Qt::SizeHorCursor : Qt::ArrowCursor);
        update();
    }
    QLabel::mouseMoveEvent(event);
}

void CCFStatic::mouseReleaseEvent(QMouseEvent *event)
{
    // Without an armed item further moves go back to selecting by hovering.
    m_current->dragItem = -1;
    QLabel::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Spline
// ---------------------------------------------------------------------------------------------

QPainterPath CCFStatic::SmoothPath(const QVector<QPointF> &points, bool closed, double tension,
                                   int segments)
{
    // The spline takes x and y by turns in one list: (1, 2), (3, 4) becomes 1, 2, 3, 4.
    QVector<double> numbers;
    numbers.reserve(points.size() * 2);
    for (const QPointF &pt : points) {
        numbers.append(pt.x());
        numbers.append(pt.y());
    }
    return CardinalSplinePath(numbers, closed, tension, segments);
}

QPainterPath CCFStatic::CardinalSplinePath(const QVector<double> &e, bool closed, double tension,
                                           int segments)
{
    QPainterPath path;
    const int n = e.size();
    if (n < 4)
        return path; // needs two points

    // Repeat the first and the last point so that every input point has two neighbours.
    QVector<double> x;
    x.reserve(n + 4);
    x << e[0] << e[1];
    x += e;
    x << e[n - 2] << e[n - 1];

    QVector<QPointF> out;
    out.reserve((n / 2 - 1) * (qMax(segments, 0) + 1));
    const int len = x.size();
    // One turn for each stretch between two points. Three points give n = 6 and len = 10, so i is
    // 2 and then 4, and the furthest read, x[i + 5], is the last index, 9.
    for (int i = 2; i < len - 4; i += 2) {
        // The tangent at a point is the distance between its two neighbours times the tension. At
        // the ends the repeated point is one neighbour, which makes the tangent there shorter.
        const double t1x = (x[i + 2] - x[i - 2]) * tension;
        const double t2x = (x[i + 4] - x[i]) * tension;
        const double t1y = (x[i + 3] - x[i - 1]) * tension;
        const double t2y = (x[i + 5] - x[i + 1]) * tension;
        for (int s = 0; s <= segments; ++s) {
            // Zero segments would divide by zero; u = 0 then gives just the start of each stretch,
            // without the very last point.
            const double u = segments > 0 ? double(s) / segments : 0.0;
            const double u2 = u * u, u3 = u2 * u;
            // Cubic Hermite weights: u = 0 gives the start point alone and u = 1 the end point
            // alone. At u = 0.5 both points weigh 0.5 and the tangents 0.125 and -0.125. Both ends
            // are put out, so inner points occur twice.
            const double c1 = 2 * u3 - 3 * u2 + 1;
            const double c2 = -2 * u3 + 3 * u2;
            const double c3 = u3 - 2 * u2 + u;
            const double c4 = u3 - u2;
            out.append(QPointF(c1 * x[i] + c2 * x[i + 2] + c3 * t1x + c4 * t2x,
                               c1 * x[i + 1] + c2 * x[i + 3] + c3 * t1y + c4 * t2y));
        }
    }
    // Happens with a negative segment count, for which the inner loop never runs.
    if (out.isEmpty())
        return path;
    path.moveTo(out.first());
    for (int k = 1; k < out.size(); ++k)
        path.lineTo(out[k]);
    // The gap is closed by a straight line: the padding repeats the end points and does not wrap
    // round, so the curve is not smoothed across the joint.
    if (closed)
        path.closeSubpath();
    return path;
}
