#include "pages/output/OutEQControls.h"

#include "model/DataStore.h"
#include "pages/output/EQForm.h"
#include "widgets/NumLabel.h"
#include "widgets/NumSpin.h"
#include "widgets/myPushButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString ColorNormal = QStringLiteral("#576878");
const QString ColorLit = QStringLiteral("#399efc");
const QString ColorFixed = QStringLiteral("#374a5e");
const QString ColorNumber = QStringLiteral("#6e7c89");

constexpr int GainMin = 480;
constexpr int GainMax = 720;

int Scaled(int v)
{
    return int(v * UiScale);
}

bool IsBassPhase(const EqBand &b, int band)
{
    return band == BassPhaseBand && b.mode == BassPhaseMode;
}

} // namespace

OutEQControls::OutEQControls(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OutEQControls"));
    setFont(QFont(QStringLiteral("Arial"), 6));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5); // as the page's title column beside the rows

    QLabel_EQ_Number = new NumLabel(this);
    QLabel_EQ_Number->setObjectName(QStringLiteral("QLabel_EQ_Number"));
    QLabel_EQ_Number->setAlignment(Qt::AlignCenter);
    QLabel_EQ_Number->setFixedHeight(Scaled(20));
    QLabel_EQ_Number->SetTextColor(ColorNumber);
    layout->addWidget(QLabel_EQ_Number);

    auto makeSpin = [this, layout](const char *name, int kind, int min, int max, double factor,
                                   double offset) {
        auto *spin = new NumSpin(this);
        spin->setObjectName(QLatin1String(name));
        spin->setFont(QFont(QStringLiteral("Arial"), 7));
        spin->setFocusPolicy(Qt::ClickFocus);
        spin->setFrame(true);
        spin->setAlignment(Qt::AlignCenter);
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setFixedHeight(Scaled(20));
        spin->setMinimumWidth(0);
        spin->SetValueType(kind, false);
        spin->SetRange(min, max);
        spin->SetStep(factor);
        spin->SetOffset(offset);
        spin->SetTextColor(ColorNormal);
        layout->addWidget(spin);
        return spin;
    };
    QSpin_Freq = makeSpin("QSpin_Freq", NumSpin::KindEqFreq, 20, 40000, 1, 0);
    QSpin_EQBW = makeSpin("QSpin_EQBW", NumSpin::KindQ, 0, BandwidthIndexCount - 1, 1, 0);
    QSpin_EQDB = makeSpin("QSpin_EQDB", NumSpin::KindEqGain, GainMin, GainMax, 10, GainZeroRaw);

    auto *bypassRow = new QHBoxLayout;
    bypassRow->setContentsMargins(0, 0, 0, 0);
    bypassRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QB_ByPass = new myPushButton(this);
    QB_ByPass->setObjectName(QStringLiteral("QB_ByPass"));
    QB_ByPass->SetButtonPixmaps(PublicIconPath + QStringLiteral("EQ/EQByPass_Normal"),
                                PublicIconPath + QStringLiteral("EQ/EQByPass_Focus"),
                                PublicIconPath + QStringLiteral("EQ/EQByPass_Sel"),
                                PublicIconPath + QStringLiteral("EQ/EQByPass_Sel"), QString(), QString());
    QB_ByPass->setFixedSize(Scaled(16), Scaled(16));
    QB_ByPass->mFocusPartner = QSpin_EQDB;
    bypassRow->addWidget(QB_ByPass);
    bypassRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(bypassRow);

    connect(QSpin_Freq, &NumSpin::spinValue_Changed, this, &OutEQControls::On_Change_EQFreq);
    connect(QSpin_EQBW, &NumSpin::spinValue_Changed, this, &OutEQControls::On_Change_EQBW);
    connect(QSpin_EQDB, &NumSpin::spinValue_Changed, this, &OutEQControls::On_Change_EditDB);
    for (NumSpin *spin : {QSpin_Freq, QSpin_EQBW, QSpin_EQDB}) {
        connect(spin, &NumSpin::spinClicked, this, &OutEQControls::ChangeBGCol);
        connect(spin, &NumSpin::spinFocusOut, this, &OutEQControls::ClearBGCol);
    }
    QMetaObject::connectSlotsByName(this);
}

bool OutEQControls::ValidChannel() const
{
    return channel >= 0 && channel < OutputChannelCount && band >= 0 && band < OutputBandCount;
}

bool OutEQControls::Graphic() const
{
    if (!ValidChannel())
        return false;
    StoreGuard guard;
    return EditBlock.outputs[channel].ctrl.eqMode != 0;
}

void OutEQControls::SetBand(int b)
{
    band = b;
    QLabel_EQ_Number->setText(QString::number(b + 1));
}

void OutEQControls::Refresh()
{
    if (!ValidChannel())
        return;
    int freq, gain, bw;
    {
        StoreGuard guard;
        const EqBand &def = DefaultsBlock.outputs[channel].bands[band];
        const EqBand &rec = DataLocked ? def : EditBlock.outputs[channel].bands[band];
        bw = rec.bwIndex;
        gain = rec.gain;
        freq = IsBassPhase(rec, band) ? def.freq : rec.freq;
    }
    QSpin_EQBW->SetCheckedValue(bw);
    QSpin_EQDB->SetCheckedValue(gain);
    QSpin_Freq->SetCheckedValue(freq);
    if (DataLocked)
        QB_ByPass->SetSelected(false, true);
    else
        RefreshBypassButton();
}

void OutEQControls::RefreshBypassButton()
{
    if (!ValidChannel())
        return;
    bool acts;
    {
        StoreGuard guard;
        acts = EditBlock.outputs[channel].bands[band].gain != GainZeroRaw;
    }
    QB_ByPass->SetSelected(acts, true);
}

void OutEQControls::SetPeqMode(bool parametric)
{
    for (NumSpin *spin : {QSpin_Freq, QSpin_EQBW}) {
        spin->setEnabled(parametric);
        spin->SetTextColor(parametric ? ColorNormal : ColorFixed);
    }
}

void OutEQControls::On_Change_EQFreq(int m_Freq)
{
    if (ValidChannel()) {
        bool changed = false;
        {
            StoreGuard guard;
            EqBand &rec = EditBlock.outputs[channel].bands[band];
            const int current = IsBassPhase(rec, band)
                                    ? DefaultsBlock.outputs[channel].bands[BassPhaseBand].freq
                                    : rec.freq;
            if (m_Freq != current) {
                rec.freq = uint16_t(m_Freq);
                if (band == BassPhaseBand)
                    rec.mode = 0;
                changed = true;
            }
        }
        if (changed)
            emit eqChanged(band);
    }
    QSpin_Freq->SetCheckedValue(m_Freq);
}

void OutEQControls::On_Change_EQBW(int m_BW)
{
    if (!ValidChannel())
        return;
    {
        StoreGuard guard;
        EqBand &rec = EditBlock.outputs[channel].bands[band];
        if (m_BW == rec.bwIndex)
            return;
        const uint16_t defaultFreq = DefaultsBlock.outputs[channel].bands[BassPhaseBand].freq;
        if (IsBassPhase(rec, band)) {
            rec.mode = 0;
            rec.freq = defaultFreq;
        }
        rec.bwIndex = uint16_t(m_BW);
        for (int r : EQForm::EqLinkedOutputs(channel)) {
            EqBand &lb = EditBlock.outputs[r].bands[band];
            if (IsBassPhase(lb, band)) {
                lb.mode = 0;
                lb.freq = defaultFreq;
            }
            lb.bwIndex = uint16_t(m_BW);
        }
    }
    emit eqChanged(band);
}

void OutEQControls::On_Change_EditDB(int m_dB)
{
    if (!ValidChannel())
        return;
    {
        StoreGuard guard;
        EqBand &rec = EditBlock.outputs[channel].bands[band];
        if (m_dB == rec.gain)
            return;
        const int d = m_dB - int(rec.gain);
        rec.gain = uint16_t(m_dB);
        for (int r : EQForm::EqLinkedOutputs(channel)) {
            EqBand &lb = EditBlock.outputs[r].bands[band];
            lb.gain = uint16_t(std::clamp(int(lb.gain) + d, GainMin, GainMax));
        }
    }
    RefreshBypassButton();
    emit updateEQMap(band);
}

void OutEQControls::on_QB_ByPass_clicked()
{
    if (!ValidChannel())
        return;
    active = true;
    const bool bypass = QB_ByPass->IsSelected();
    int gain;
    {
        StoreGuard guard;
        EqBand &rec = EditBlock.outputs[channel].bands[band];
        uint16_t &stored = BypassStoreBlock.outputs[channel].bands[band].gain;
        if (bypass) {
            stored = rec.gain;
            EqReferenceBlock.outputs[channel].bands[band].gain = GainZeroRaw;
            gain = GainZeroRaw;
        } else {
            gain = stored;
        }
        rec.gain = uint16_t(gain);
        for (int r : EQForm::EqLinkedOutputs(channel)) {
            EqBand &lb = EditBlock.outputs[r].bands[band];
            uint16_t &ls = BypassStoreBlock.outputs[r].bands[band].gain;
            if (bypass) {
                ls = lb.gain;
                lb.gain = GainZeroRaw;
                EqReferenceBlock.outputs[r].bands[band].gain = GainZeroRaw;
            } else {
                lb.gain = ls;
            }
        }
    }
    QSpin_EQDB->SetCheckedValue(gain);
    RefreshBypassButton();
    update();
    emit eqChanged(band);
}

void OutEQControls::ChangeBGCol()
{
    emit clearLastBGCol();
    active = true;
    emit eqChanged(band);
    if (Graphic()) {
        QSpin_Freq->SetTextColor(ColorFixed);
        QSpin_EQBW->SetTextColor(ColorFixed);
    } else {
        QSpin_Freq->SetTextColor(QSpin_Freq->hasFocus() ? ColorLit : ColorNormal);
        QSpin_EQBW->SetTextColor(QSpin_EQBW->hasFocus() ? ColorLit : ColorNormal);
    }
    QSpin_EQDB->SetTextColor(QSpin_EQDB->hasFocus() ? ColorLit : ColorNormal);
    QLabel_EQ_Number->SetTextColor(ColorLit);
    update();
}

void OutEQControls::ClearBGCol()
{
    active = false;
    const QString fixed = Graphic() ? ColorFixed : ColorNormal;
    QSpin_Freq->SetTextColor(fixed);
    QSpin_EQBW->SetTextColor(fixed);
    QSpin_EQDB->SetTextColor(ColorNormal);
    QLabel_EQ_Number->SetTextColor(ColorNormal);
    update();
}

void OutEQControls::SetNumberHighlight(bool on)
{
    QLabel_EQ_Number->SetTextColor(on ? ColorLit : ColorNumber);
}

void OutEQControls::FocusGainSpin()
{
    QSpin_EQDB->setFocus(Qt::OtherFocusReason);
}

void OutEQControls::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!active)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#399efc")));
    p.setOpacity(0.2);
    p.drawRect(QRect(QPoint(0, 25), QPoint(width() - 1, height() - 25)));
}
