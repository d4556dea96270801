#include "pages/output/OutEQControls.h"

#include "model/DataStore.h"
#include "widgets/NumSpin.h"

#include <QVBoxLayout>

namespace {

bool IsBassPhase(const EqBand &b, int band)
{
    return band == BassPhaseBand && b.mode == BassPhaseMode;
}

} // namespace

OutEQControls::OutEQControls(QWidget *parent)
    : BandControls(ChannelKindOutput, "QSpin_Freq", "QSpin_EQBW", "QSpin_EQDB", parent),
      QLabel_EQ_Number(numberLabel), QSpin_Freq(freqSpin), QSpin_EQBW(qSpin), QSpin_EQDB(gainSpin),
      QB_ByPass(bypassButton)
{
    setObjectName(QStringLiteral("OutEQControls"));
    channel = 0;
    setFont(QFont(QStringLiteral("Arial"), 6));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5); // as the page's title column beside the rows
    for (NumSpin *spin : {freqSpin, qSpin, gainSpin}) {
        spin->setFont(QFont(QStringLiteral("Arial"), 7));
        spin->setFocusPolicy(Qt::ClickFocus);
    }
}

int OutEQControls::ShownFreq(const EqBand &shown) const
{
    return IsBassPhase(shown, band) ? DefaultsBlock.outputs[channel].bands[band].freq : shown.freq;
}

// A frequency edit stays on this output; it does not follow the EQ link.
void OutEQControls::EditFreq(int freq)
{
    if (HasRecord()) {
        bool changed = false;
        {
            StoreGuard guard;
            EqBand &rec = EditBlock.outputs[channel].bands[band];
            if (freq != ShownFreq(rec)) {
                rec.freq = uint16_t(freq);
                if (band == BassPhaseBand)
                    rec.mode = 0;
                changed = true;
            }
        }
        if (changed)
            emit eqChanged(band);
    }
    freqSpin->SetCheckedValue(freq);
}

void OutEQControls::BeforeQEdit(EqBand &b)
{
    if (IsBassPhase(b, band)) {
        b.mode = 0;
        b.freq = DefaultsBlock.outputs[channel].bands[BassPhaseBand].freq;
    }
}

void OutEQControls::BandBypassed(int ch)
{
    EqReferenceBlock.outputs[ch].bands[band].gain = GainZeroRaw;
}

void OutEQControls::GainEdited()
{
    RefreshBypassButton();
    emit updateEQMap(band);
}

void OutEQControls::BypassToggled()
{
    update();
    emit eqChanged(band);
}

bool OutEQControls::FixedFields() const
{
    if (!HasRecord())
        return false;
    StoreGuard guard;
    return EditBlock.outputs[channel].ctrl.eqMode != 0;
}
