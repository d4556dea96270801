#pragma once

#include "pages/common/BandControls.h"

// One band column of the output EQ page, for band `band` of output `channel` and the outputs
// linked to it. Band 30 may serve as the bass-phase filter: it then shows its default frequency
// and leaves that use on a frequency or Q edit.
class OutEQControls : public BandControls
{
    Q_OBJECT

public:
    explicit OutEQControls(QWidget *parent = nullptr);

    // The form.
    NumLabel *const QLabel_EQ_Number;
    NumSpin *const QSpin_Freq;
    NumSpin *const QSpin_EQBW;
    NumSpin *const QSpin_EQDB;
    myPushButton *const QB_ByPass;

    using BandControls::active;
    using BandControls::band;
    // The output whose band the row edits; the page sets it on every refresh.
    using BandControls::channel;

    // The pixel sizes of the frequency and Q entries' fonts; 0 until the row was first laid out.
    int FreqFontPixels() const { return freqFontPixels; }
    int QFontPixels() const { return qFontPixels; }

signals:
    void updateEQMap(int band);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void EditFreq(int freq) override;
    int ShownFreq(const EqBand &shown) const override;
    void BeforeQEdit(EqBand &b) override;
    void BandBypassed(int ch) override;
    void GainEdited() override;
    void BypassToggled() override;
    // In graphic EQ mode frequency and Q keep the fixed colour.
    bool FixedFields() const override;

private:
    void FitEntryFonts();

    int freqFontPixels = 0;
    int qFontPixels = 0;
};
