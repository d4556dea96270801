#include "pages/input/InEQControls.h"

#include "model/DataStore.h"
#include "pages/input/InputEQForm.h"
#include "widgets/NumLabel.h"
#include "widgets/NumSpin.h"
#include "widgets/myPushButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int GainMin = 480;
constexpr int GainMax = 720;
const QString NumberColor = QStringLiteral("#6e7c89");

int Scaled(int v)
{
    return int(v * UiScale);
}

} // namespace

InEQControls::InEQControls(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InEQControls"));
    resize(82, 140);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->setContentsMargins(column->contentsMargins().left(), 0, column->contentsMargins().right(), 0);

    QLabel_EQ_Number = new NumLabel(this);
    QLabel_EQ_Number->setObjectName(QStringLiteral("QLabel_EQ_Number"));
    QLabel_EQ_Number->setAlignment(Qt::AlignCenter);
    QLabel_EQ_Number->setFixedHeight(Scaled(20));
    QLabel_EQ_Number->SetTextColor(NumberColor);
    column->addWidget(QLabel_EQ_Number);

    struct Entry {
        NumSpin *&spin;
        const char *name;
        int kind, min, max;
        double factor, offset;
    };
    const Entry entries[] = {
        {QSP_Freq, "QSP_Freq", NumSpin::KindEqFreq, 20, 40000, 1, 0},
        {QSP_Q, "QSP_Q", NumSpin::KindQ, 0, BandwidthIndexCount - 1, 1, 0},
        {QSP_dB, "QSP_dB", NumSpin::KindEqGain, GainMin, GainMax, 10, GainZeroRaw},
    };
    for (const Entry &e : entries) {
        e.spin = new NumSpin(this);
        e.spin->setObjectName(QString::fromLatin1(e.name));
        e.spin->setFocusPolicy(Qt::StrongFocus);
        e.spin->setFrame(true);
        e.spin->setAlignment(Qt::AlignCenter);
        e.spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e.spin->setFixedHeight(Scaled(20));
        e.spin->SetValueType(e.kind, false);
        e.spin->SetRange(e.min, e.max);
        e.spin->SetStep(e.factor);
        e.spin->SetOffset(e.offset);
        e.spin->SetTextColor(BandEditColor);
        column->addWidget(e.spin);
        connect(e.spin, &NumSpin::spinClicked, this, &InEQControls::ChangeBGCol);
        connect(e.spin, &NumSpin::spinFocusOut, this, &InEQControls::ClearBGCol);
    }
    connect(QSP_Freq, &NumSpin::spinValue_Changed, this, &InEQControls::Freq_ValueChanged);
    connect(QSP_Q, &NumSpin::spinValue_Changed, this, &InEQControls::Q_ValueChanged);
    connect(QSP_dB, &NumSpin::spinValue_Changed, this, &InEQControls::DB_ValueChanged);

    auto *bypassRow = new QHBoxLayout;
    bypassRow->setContentsMargins(0, 0, 0, 3);
    bypassRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QB_ByPass = new myPushButton(this);
    QB_ByPass->setObjectName(QStringLiteral("QB_ByPass"));
    const QString sel = PublicIconPath + QStringLiteral("EQ/EQByPass_Sel");
    QB_ByPass->SetButtonPixmaps(PublicIconPath + QStringLiteral("EQ/EQByPass_Normal"),
                                PublicIconPath + QStringLiteral("EQ/EQByPass_Focus"), sel, sel, QString(),
                                QString());
    QB_ByPass->setFixedSize(Scaled(16), Scaled(16));
    // A press on the button gives the gain entry the keyboard focus.
    QB_ByPass->mFocusPartner = QSP_dB;
    bypassRow->addWidget(QB_ByPass);
    bypassRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(bypassRow);
    connect(QB_ByPass, &QPushButton::clicked, this, &InEQControls::on_QB_ByPass_clicked);
}

bool InEQControls::HasRecord() const
{
    return channel >= 0 && channel < InputChannelCount && band >= 0 && band < InputBandCount;
}

void InEQControls::SetBand(int b)
{
    band = b;
    QLabel_EQ_Number->setText(QString::number(b + 1));
}

void InEQControls::SetChannel(int ch)
{
    channel = ch;
}

void InEQControls::Refresh()
{
    if (!HasRecord())
        return;
    EqBand shown;
    {
        StoreGuard guard;
        shown = DataLocked ? DefaultsBlock.inputs[channel].bands[band] : EditBlock.inputs[channel].bands[band];
    }
    QSP_Freq->SetCheckedValue(shown.freq);
    QSP_Q->SetCheckedValue(shown.bwIndex);
    QSP_dB->SetCheckedValue(shown.gain);
    if (DataLocked)
        QB_ByPass->SetSelected(false, true);
    else
        RefreshBypassButton();
}

void InEQControls::RefreshBypassButton()
{
    if (!HasRecord())
        return;
    bool acts;
    {
        StoreGuard guard;
        acts = EditBlock.inputs[channel].bands[band].gain != GainZeroRaw;
    }
    QB_ByPass->SetSelected(acts, true);
}

void InEQControls::SetPeqMode(bool parametric)
{
    QSP_Freq->setEnabled(parametric);
    QSP_Q->setEnabled(parametric);
    const QString colour = parametric ? BandEditColor : BandFixedColor;
    QSP_Freq->SetTextColor(colour);
    QSP_Q->SetTextColor(colour);
}

void InEQControls::Freq_ValueChanged(int mFreq)
{
    if (!HasRecord())
        return;
    {
        StoreGuard guard;
        EqBand &own = EditBlock.inputs[channel].bands[band];
        if (own.freq == mFreq)
            return;
        own.freq = uint16_t(mFreq);
        for (int i = 0; i < InputChannelCount; ++i)
            if (InputEQForm::IsEqLinked(channel, i))
                EditBlock.inputs[i].bands[band].freq = uint16_t(mFreq);
    }
    emit eqChanged(band);
}

void InEQControls::Q_ValueChanged(int mQ)
{
    if (!HasRecord())
        return;
    {
        StoreGuard guard;
        EqBand &own = EditBlock.inputs[channel].bands[band];
        if (own.bwIndex == mQ)
            return;
        own.bwIndex = uint16_t(mQ);
        for (int i = 0; i < InputChannelCount; ++i)
            if (InputEQForm::IsEqLinked(channel, i))
                EditBlock.inputs[i].bands[band].bwIndex = uint16_t(mQ);
    }
    emit eqChanged(band);
}

void InEQControls::DB_ValueChanged(int mDB)
{
    if (!HasRecord())
        return;
    {
        StoreGuard guard;
        EqBand &own = EditBlock.inputs[channel].bands[band];
        if (own.gain == mDB)
            return;
        const int d = mDB - int(own.gain);
        own.gain = uint16_t(mDB);
        // Linked inputs move by the same amount, each within the band gain range.
        for (int i = 0; i < InputChannelCount; ++i) {
            if (!InputEQForm::IsEqLinked(channel, i))
                continue;
            uint16_t &g = EditBlock.inputs[i].bands[band].gain;
            g = uint16_t(qBound(GainMin, int(g) + d, GainMax));
        }
    }
    emit eqChanged(band);
    emit checkByPass();
    RefreshBypassButton();
}

void InEQControls::on_QB_ByPass_clicked()
{
    if (!HasRecord())
        return;
    active = true;
    const bool bypass = QB_ByPass->IsSelected();
    int shown;
    {
        StoreGuard guard;
        EqBand &own = EditBlock.inputs[channel].bands[band];
        uint16_t &saved = BypassStoreBlock.inputs[channel].bands[band].gain;
        if (bypass)
            saved = own.gain;
        own.gain = bypass ? GainZeroRaw : saved;
        shown = own.gain;
        for (int i = 0; i < InputChannelCount; ++i) {
            if (!InputEQForm::IsEqLinked(channel, i))
                continue;
            uint16_t &g = EditBlock.inputs[i].bands[band].gain;
            uint16_t &s = BypassStoreBlock.inputs[i].bands[band].gain;
            if (bypass) {
                s = g;
                g = GainZeroRaw;
            } else {
                g = s;
            }
        }
    }
    QSP_dB->SetCheckedValue(shown);
    RefreshBypassButton();
    FocusGainSpin();
    emit eqChanged(band);
    emit checkByPass();
}

void InEQControls::ChangeBGCol()
{
    emit clearLastBGCol();
    active = true;
    emit eqChanged(band);
    for (NumSpin *spin : {QSP_dB, QSP_Freq, QSP_Q})
        spin->SetTextColor(spin->hasFocus() ? BandFocusColor : BandEditColor);
    QLabel_EQ_Number->SetTextColor(BandFocusColor);
    update();
}

void InEQControls::ClearBGCol()
{
    active = false;
    for (NumSpin *spin : {QSP_dB, QSP_Freq, QSP_Q})
        spin->SetTextColor(BandEditColor);
    QLabel_EQ_Number->SetTextColor(BandEditColor);
    update();
}

void InEQControls::SetNumberHighlight(bool on)
{
    QLabel_EQ_Number->SetTextColor(on ? BandFocusColor : NumberColor);
}

void InEQControls::FocusGainSpin()
{
    QSP_dB->setFocus(Qt::OtherFocusReason);
}

void InEQControls::paintEvent(QPaintEvent *)
{
    if (!active)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::transparent);
    p.setBrush(QColor(BandFocusColor));
    p.setOpacity(0.2);
    p.drawRect(QRect(QPoint(0, 25), QPoint(width() - 1, height() - 25)));
}
