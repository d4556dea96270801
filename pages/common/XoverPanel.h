#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

struct GroupData;
struct XoverData;
class QLabel;
class QPushButton;
class CustomButton;
class NumSpin;
class PixmapSlider;
class myPushButton;

// What a crossover panel needs to know of the side (inputs or outputs) it edits.
struct XoverSide {
    int kind;          // ChannelKindInput or ChannelKindOutput
    int highPassBand;  // what hlpChanged reports from each filter: the graph's handle numbers
    int lowPassBand;
    int *savedHpf;     // the frequencies the switches return to, one per channel of the side
    int *savedLpf;
    // + and - at an end of the frequency scale still apply that end's frequency (the input
    // page); false ignores them there (the output page).
    bool stepsApplyAtEnds;
};

// The panel's words. The subclass fills them with its own tr(), so they keep its context.
struct XoverTexts {
    QString highPass;
    QString lowPass;
    QString type;
    QString frequency;
    QString slope;
    QString typeNames[3]; // Linkwitz-Riley, Butterworth, Bessel
    QString none;         // no type: a first-order filter, or a type byte outside the three
};

// One side (high-pass or low-pass) of the selected channel's crossover. Edits go straight into
// the edited data and follow the crossover link option. The subclass names the side, lays the
// controls out and supplies the texts.
class XoverPanel : public QWidget
{
    Q_OBJECT

public:
    ~XoverPanel() override;

    bool IsHighPass() const { return m_highPass; }
    void RefreshFromData(bool saveFreqs);
    void FocusFrequency();

signals:
    void hlpChanged(int band);

public slots:
    void SLOT_HiFreq_SpinChanged(int mHifreq);
    void on_QB_HiFreq_switch_clicked();
    void Slot_slidertype_Changed(int type);
    void Slot_sliderfreq_Changed(int m_freq);
    void Slot_sliderOct_Changed(int m_oct);
    void Slot_spinOct_Changed(int m_oct);
    void on_QBtn_type_clicked();
    void SLOT_HLP_Add();
    void SLOT_HLP_Redu();

protected:
    XoverPanel(const XoverSide &side, QWidget *parent);

    // The channel the panel edits; -1 while none of this side is selected.
    virtual int SelectedChannel() const = 0;
    virtual XoverTexts Texts() const = 0;

    // false turns the panel into the low-pass panel.
    void ChooseSide(bool highPass);
    void ShowTexts();
    void RefreshTypeControls();
    // Sizes that follow the screen scale; each page passes its own rounding.
    void SetScaledSizes(int (*scaled)(int));
    // Copies both crossover frequencies of one channel (-1: all) from the edited data into the
    // frequencies the switches restore.
    static void SaveFreqs(const XoverSide &side, int channel);

    void paintEvent(QPaintEvent *event) override;

    // Made and set up here, laid out by the subclass.
    struct Parts {
        QLabel *Label_Name = nullptr;
        myPushButton *QB_HiFreq_switch = nullptr;
        QLabel *HiTypeName = nullptr;
        QLabel *HiFreqName = nullptr;
        QLabel *HiOctName = nullptr;
        PixmapSlider *QSlider_type = nullptr;
        CustomButton *QBtn_DelayRedu = nullptr;
        PixmapSlider *QSlider_freq = nullptr;
        CustomButton *QBtn_DelayAdd = nullptr;
        PixmapSlider *QSlider_oct = nullptr;
        QPushButton *QBtn_type = nullptr;
        NumSpin *QSP_HiFreq = nullptr;
        NumSpin *spinBox_oct = nullptr;
    };
    Parts ui;

private:
    QString TypeName(int type) const;
    void FitTypeFont();
    XoverData &XoverOf(GroupData &block, int ch) const;
    XoverData ShownXover(int ch) const;
    int StoredType(int ch) const;
    template <typename Write>
    void WriteWithLinks(int ch, Write write);
    void ApplyType(int type, bool fromButton);
    void ApplySlope(int slope, bool fromSlider);
    void ShowSlope(int slope);
    void ApplyFrequency(int hz, bool fromSlider);
    void RefreshSwitch();
    void EmitChanged();

    const XoverSide m_side;
    bool m_highPass = true;
};
