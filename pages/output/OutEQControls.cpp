#include "pages/output/OutEQControls.h"

#include "model/DataStore.h"
#include "widgets/NumSpin.h"
#include "widgets/TextFit.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

bool IsBassPhase(const EqBand &b, int band)
{
    return band == BassPhaseBand && b.mode == BassPhaseMode;
}

constexpr int EditorTextMargin = 2; // what a line edit keeps beside its text on either side
constexpr int FitTextMargin = 1;    // and what stays free beyond that, at scale 1.0
constexpr int SmallestEntryFont = 6;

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
        // 31 rows share the band area: the entries' own minimum (room for "40000" and more)
        // would ask for more width than the page has, and the last bands would run past it.
        spin->setMinimumWidth(1);
    }
    freqSpin->Editor()->installEventFilter(this);
}

bool OutEQControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == freqSpin->Editor() && event->type() == QEvent::Resize)
        FitEntryFonts();
    return BandControls::eventFilter(watched, event);
}

// The frequency and Q entries are the narrowest fit of the page: five digits, and the Q of
// bandwidth index 0 (28.852), in a thirty-first of the band area. They take the entries' font,
// or a smaller one where their widest value would not keep a margin. All rows get the same
// width from the band area, so all take the same sizes.
void OutEQControls::FitEntryFonts()
{
    QLineEdit *editor = freqSpin->Editor();
    const QWidget *area = parentWidget();
    if (!area || width() <= 0)
        return;
    const int room = area->width() / OutputBandCount - (width() - editor->width())
        - 2 * (EditorTextMargin + qMax(1, int(FitTextMargin * UiScale)));
    gainSpin->Editor()->ensurePolished();
    const QFont font = gainSpin->Editor()->font();
    const int freqPx = FontPixelsToFit(font, {freqSpin->TextForValue(freqSpin->RangeMax())}, room, SmallestEntryFont);
    const int qPx = FontPixelsToFit(font, {qSpin->TextForValue(qSpin->RangeMin())}, room, SmallestEntryFont);
    if (freqPx == freqFontPixels && qPx == qFontPixels)
        return;
    freqFontPixels = freqPx;
    qFontPixels = qPx;
    // On the row: a closer sheet than the band area's, and the entries' own sheets are their colours.
    setStyleSheet(QStringLiteral("QSpinBox#QSpin_Freq,QSpinBox#QSpin_Freq QLineEdit{font-size:%1px;}"
                                 "QSpinBox#QSpin_EQBW,QSpinBox#QSpin_EQBW QLineEdit{font-size:%2px;}")
                      .arg(freqPx)
                      .arg(qPx));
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
        if (changed) {
            lastChange = BandChange::Shape;
            emit eqChanged(band);
        }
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
