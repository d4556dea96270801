#include "pages/input/MixControl.h"

#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "pages/input/MixRouteWidget.h"
#include "pages/input/MixerForm.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/PixelRects.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

constexpr int LevelMax = 100;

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

void MixControl::On_SliderMix_Changed(int nPos)
{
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
}
