#include "pages/input/MixControl.h"

#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "pages/input/MixRouteWidget.h"
#include "pages/input/MixerForm.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/PixelRects.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

constexpr int LevelMax = 100;

bool EntryPictures = true;

// Drawing a picture takes longer than one paint of the entry, so a new value is painted as it
// is and its picture drawn afterwards, a few at a time while the program is idle: a refresh of
// all 280 entries must not cost more than before.
constexpr int PictureDelayMs = 50;
constexpr int PictureSliceMs = 6;

QList<QPointer<MixControl>> &WaitingPictures()
{
    static QList<QPointer<MixControl>> waiting;
    return waiting;
}

// Owned by the application, so that it ends before the event loop it runs in.
QTimer *PictureTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] { MixControl::DrawWaitingPictures(); });
    }
    return timer;
}

int Scaled(int v)
{
    return int(std::lround(v * UiScale));
}

} // namespace

MixControl::MixControl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MixControl"));
    resize(Scaled(126), Scaled(26));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, Scaled(2), 0);
    grid->setHorizontalSpacing(Scaled(2));
    m_reduce = new CustomButton(this);
    m_reduce->setObjectName(QStringLiteral("QBtn_Redu"));
    m_slider = new PixmapSlider(this);
    m_slider->setObjectName(QStringLiteral("QSlider_Mix"));
    m_slider->setFixedWidth(Scaled(39));
    m_slider->setMinimumHeight(6);
    m_add = new CustomButton(this);
    m_add->setObjectName(QStringLiteral("QBtn_Add"));
    m_spin = new NumSpin(this);
    m_spin->setObjectName(QStringLiteral("QSP_MixEdit"));
    m_spin->setFrame(false);
    m_spin->setAlignment(Qt::AlignCenter);
    m_spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(6);
    m_spin->setFont(font);
    grid->addWidget(m_reduce, 0, 0, Qt::AlignVCenter);
    grid->addWidget(m_slider, 0, 1, Qt::AlignVCenter);
    grid->addWidget(m_add, 0, 2, Qt::AlignVCenter);
    grid->addWidget(m_spin, 0, 3, Qt::AlignVCenter);
    for (CustomButton *b : {m_reduce, m_add}) {
        b->setText(QString());
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedSize(Scaled(11), Scaled(11));
        // 560 of them on the page: drawn from a shared picture on every repaint.
        b->SetSharedLook(true);
    }

    m_spin->SetValueType(NumSpin::KindMixLevel, false);
    m_spin->SetRange(0, LevelMax);
    // Wide enough for "100" in whatever face stands in for Arial here.
    m_spin->setFixedWidth(qMax(Scaled(20), m_spin->fontMetrics().horizontalAdvance(QStringLiteral("100")) + 6));
    m_slider->SetRange(0, LevelMax);
    m_slider->step = 1;
    m_slider->SetGroovePixmaps(ThemePath + QStringLiteral("MixInput/Channel_Normal"),
                               ThemePath + QStringLiteral("MixInput/Channel_ACT"));
    m_slider->SetHandlePixmaps(ThemePath + QStringLiteral("MixInput/Thumb"),
                               ThemePath + QStringLiteral("MixInput/Thumb"));
    m_slider->SetMargins(2, 0, 2, 0);
    m_slider->SetFocusWidget(m_spin, true);

    connect(m_spin, &NumSpin::spinValue_Changed, this, [this](int v) { On_SPMIXEdit_Changed(v); });
    connect(m_slider, &PixmapSlider::valueChanged, this, &MixControl::On_SliderMix_Changed);
    connect(m_spin, &NumSpin::spinClicked, this, [this] { On_Spin_Clicked(); });
    connect(m_spin, &NumSpin::spinFocusOut, this, &MixControl::On_SpinFocus_Out);
    connect(m_add, &CustomButton::mouseClicked, this, &MixControl::QBtn_Add_clicked);
    connect(m_reduce, &CustomButton::mouseClicked, this, &MixControl::QBtn_Redu_clicked);
    m_spin->installEventFilter(this);
    m_spin->Editor()->installEventFilter(this);
    m_builtSize = size();
}

void MixControl::SetChannel(int ch)
{
    m_channel = ch;
}

void MixControl::SetSourceIndex(int index)
{
    m_sourceIndex = index;
    if (index >= MixOpticalL && index <= MixCoaxialR && !m_cover) {
        // The optical and coaxial rows can be taken away while the other one is the main source.
        m_cover = new QLabel(this);
        m_cover->setObjectName(QStringLiteral("MixerCtrlBK"));
        m_cover->setGeometry(0, 0, int(std::lround(width() * UiScale)), int(std::lround(height() * UiScale)));
        m_cover->raise();
        m_cover->hide();
    }
}

uint8_t *MixControl::Level() const
{
    if (m_channel < 0 || m_channel >= OutputChannelCount || m_sourceIndex < 0 || m_sourceIndex >= MixSourceCount)
        return nullptr;
    return &EditBlock.outputs[m_channel].mix[m_sourceIndex];
}

void MixControl::RefreshFromData()
{
    int v = 0;
    {
        StoreGuard guard;
        const uint8_t *level = Level();
        if (!DataLocked && level)
            v = qMin(int(*level), LevelMax);
    }
    m_slider->SetValue(v, false);
    m_spin->SetCheckedValue(v);
}

void MixControl::SetEditable(bool editable)
{
    m_spin->setEnabled(editable);
    if (!editable)
        RefreshFromData();
}

void MixControl::SetAvailable(bool available)
{
    if (m_cover) {
        if (available) {
            m_cover->hide();
        } else {
            m_cover->setGeometry(rect());
            m_cover->raise();
            m_cover->show();
        }
    }
    SetEditable(available);
}

bool MixControl::RefuseWhileCovered()
{
    if (!IsCoveredPartner(m_channel))
        return false;
    RefreshFromData();
    return true;
}

void MixControl::On_SliderMix_Changed(int nPos)
{
    if (RefuseWhileCovered())
        return;
    {
        StoreGuard guard;
        uint8_t *level = Level();
        if (!level || *level == nPos)
            return;
        *level = uint8_t(nPos);
    }
    m_spin->SetCheckedValue(nPos);
    CopyToBridgedPartner(nPos);
}

void MixControl::On_SPMIXEdit_Changed(int m_MixPos)
{
    if (RefuseWhileCovered())
        return;
    {
        StoreGuard guard;
        uint8_t *level = Level();
        if (!level || *level == m_MixPos)
            return;
        *level = uint8_t(qBound(0, m_MixPos, LevelMax));
    }
    m_slider->SetValue(m_MixPos, false);
    CopyToBridgedPartner(m_MixPos);
}

void MixControl::QBtn_Add_clicked()
{
    m_slider->StepValueUp();
}

void MixControl::QBtn_Redu_clicked()
{
    m_slider->StepValueDown();
}

void MixControl::On_Spin_Clicked()
{
    m_focused = true;
    m_spin->SetTextColor(QStringLiteral("#fff"));
    update();
}

void MixControl::On_SpinFocus_Out()
{
    m_focused = false;
    m_spin->SetTextColor(QStringLiteral("#fff"));
    update();
}

void MixControl::CopyToBridgedPartner(int value)
{
    if ((m_channel != 8 && m_channel != 10) || !IsBtlMode(m_channel) || m_sourceIndex < 0
        || m_sourceIndex >= MixSourceCount)
        return;
    {
        StoreGuard guard;
        EditBlock.outputs[m_channel + 1].mix[m_sourceIndex] = uint8_t(qBound(0, value, LevelMax));
    }
    if (MixerFormInstance) {
        if (MixRouteWidget *partner = MixerFormInstance->Column(m_channel + 1))
            partner->RefreshControl(MixRouteWidget::RowOfSource(m_sourceIndex));
    }
}

void MixControl::paintEvent(QPaintEvent *)
{
    QColor outline(QStringLiteral("#3b4756"));
    QColor fill(QStringLiteral("#2b333c"));
    if (!isEnabled()) {
        outline = QColor(QStringLiteral("#1b2228"));
        fill = QColor(QStringLiteral("#151a1e"));
    } else if (m_focused) {
        outline = QColor(QStringLiteral("#4791ec"));
        fill = QColor(QStringLiteral("#263647"));
    }
    QPainter p(this);
    pixelrects::FramedRect(p, QRect(0, 0, width() - 2, height() - 2), outline, fill);
    if (size() != m_builtSize && m_cover)
        m_cover->setGeometry(rect());
    m_fill = fill;
    PrepareEntryPicture();
}

void MixControl::SetEntryPictures(bool on)
{
    EntryPictures = on;
}

bool MixControl::EntryAtRest() const
{
    const QLineEdit *editor = m_spin->Editor();
    // On a screen of a fractional pixel ratio the entry falls on other pixel boundaries in
    // place than in a picture of its own, and the two differ in their edges.
    const qreal ratio = devicePixelRatioF();
    return EntryPictures && ratio == std::round(ratio) && m_spin->isVisible() && editor->isVisible()
        && !m_spin->hasFocus() && !editor->hasFocus() && !editor->hasSelectedText()
        && !m_spin->graphicsEffect() && !editor->graphicsEffect();
}

MixControl::EntryLook MixControl::CurrentEntryLook() const
{
    const QLineEdit *editor = m_spin->Editor();
    EntryLook look;
    look.text = editor->text();
    look.size = m_spin->size();
    look.editor = editor->geometry();
    look.overFill = EntryOverFill();
    look.background = m_fill.rgb();
    look.flags = (m_spin->isEnabled() ? 1 : 0) | (editor->isEnabled() ? 2 : 0) | (m_spin->underMouse() ? 4 : 0)
                 | (editor->underMouse() ? 8 : 0) | (editor->isReadOnly() ? 16 : 0) | (isActiveWindow() ? 32 : 0);
    look.cursor = editor->cursorPosition();
    look.generation = m_entryGeneration;
    return look;
}

QRect MixControl::EntryOverFill() const
{
    // Inside the outline drawn by paintEvent.
    const QRect fill(1, 1, width() - 3, height() - 3);
    return fill.translated(-m_spin->pos()).intersected(m_spin->rect());
}

void MixControl::PrepareEntryPicture()
{
    if (!EntryAtRest()) {
        m_entryPictureValid = false;
        return;
    }
    if (m_entryPictureValid && CurrentEntryLook() == m_entryLook)
        return;
    m_entryPictureValid = false;
    if (m_entryPictureWaiting)
        return;
    m_entryPictureWaiting = true;
    WaitingPictures().append(this);
    if (QTimer *timer = PictureTimer(); !timer->isActive())
        timer->start(PictureDelayMs);
}

void MixControl::DrawWaitingPictures()
{
    QList<QPointer<MixControl>> &waiting = WaitingPictures();
    QElapsedTimer slice;
    slice.start();
    while (!waiting.isEmpty() && slice.elapsed() < PictureSliceMs) {
        const QPointer<MixControl> c = waiting.takeFirst();
        if (c) {
            c->m_entryPictureWaiting = false;
            c->DrawEntryPicture();
        }
    }
    if (!waiting.isEmpty())
        PictureTimer()->start(0);
}

void MixControl::DrawEntryPicture()
{
    // Drawn with the fill of the last paint; a control painted since with another fill, or an
    // entry no longer at rest, shows another look and draws itself.
    if (!EntryAtRest() || !m_fill.isValid())
        return;
    const QColor background = m_fill;
    const EntryLook look = CurrentEntryLook();
    // The entry drawn as it is drawn in place, the entry first, then its editor, once: over
    // this control's fill where it lies over the fill, and over nothing elsewhere, which shows
    // where it draws at all. Every drawing of a widget first walks the whole window, so one
    // drawing instead of two halves what a picture costs.
    const qreal ratio = devicePixelRatioF();
    const QRect over(look.overFill.topLeft() * ratio, look.overFill.size() * ratio);
    QImage under(m_spin->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    under.fill(Qt::transparent);
    {
        QPainter p(&under);
        p.fillRect(over, background);
    }
    QPixmap picture = QPixmap::fromImage(std::move(under));
    picture.setDevicePixelRatio(ratio);
    m_drawingEntry = true;
    m_spin->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    m_drawingEntry = false;
    const QImage drawn = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool usable = !look.overFill.isEmpty();
    for (int y = 0; usable && y < drawn.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            if (line[x] != 0 && !over.contains(x, y)) {
                usable = false;
                break;
            }
        }
    }
    m_entryPicture = picture;
    m_entryLook = look;
    m_entryPictureValid = true;
    m_entryPictureUsable = usable;
}

bool MixControl::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *editor = m_spin->Editor();
    if (watched != m_spin && watched != editor)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::LocaleChange:
        ++m_entryGeneration;
        m_entryPictureValid = false;
        break;
    case QEvent::Paint:
        // The picture stands in for both only while it still shows what they would draw.
        if (!m_drawingEntry && m_entryPictureValid && m_entryPictureUsable && EntryAtRest()
            && CurrentEntryLook() == m_entryLook) {
            auto *w = static_cast<QWidget *>(watched);
            // The editor is painted after the entry, and wherever the entry is painted: where
            // it covers the part over the fill, it draws the picture alone.
            const QRect overFill = m_entryLook.overFill;
            if (w == m_spin && editor->geometry().contains(overFill))
                return true;
            const QPoint origin = w == m_spin ? QPoint() : -w->pos();
            QPainter p(w);
            p.setClipRect(overFill.translated(origin));
            p.drawPixmap(origin, m_entryPicture);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
