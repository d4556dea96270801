#pragma once

#include <QVector>
#include <QWidget>

class CustomButton;
class NumSpin;
class PixmapSlider;
class QPushButton;

// The "channel settings" panel of either EQ page: gain and polarity of the selected channel.
// Edits go straight into the edited data, follow the gain and polarity link options, and a gain
// change switches a muted channel on. Ordinary channels show the gain in dB (raw units, the
// slider in tenths of them); subwoofers show it in 16 positions.
//
// The subclass builds the widgets in its own layout, hands the shared ones over with
// AttachGainControls() and supplies the side through the hooks below.
class GainPanel : public QWidget
{
    Q_OBJECT

public:
    ~GainPanel() override;

    // Loads every control for the selected channel.
    void RefreshFromData();

    // The last gain change: raw units on ordinary channels, positions on subwoofers.
    int LastGainChange() const { return m_lastGainChange; }

public slots:
    void CHGain_Changed(int mGain);
    void Slot_SliderGainChanged(int mGain);
    void SLOT_DelayAdd();
    void SLOT_DelayRedu();
    void on_QBtn_Phase_clicked(bool checked);

protected:
    // kind: ChannelKindInput or ChannelKindOutput, the side whose records are edited.
    GainPanel(int kind, QWidget *parent);

    struct GainControls {
        CustomButton *down = nullptr;
        CustomButton *up = nullptr;
        PixmapSlider *slider = nullptr;
        NumSpin *entry = nullptr;
        QPushButton *polarity = nullptr;
    };
    // Gives the controls their common look and connects them; call once from the constructor.
    void AttachGainControls(const GainControls &controls);

    // The channel being edited, or -1 for none.
    virtual int SelectedChannel() const = 0;
    // Whether the selected channel is shown on the subwoofer scale.
    virtual bool SubwooferScale() const = 0;
    // The scale a gain edit is read in; the one shown since the last refresh unless overridden.
    virtual bool EditScale() const { return m_subwoofer; }
    // Button text of the polarity, translated in the subclass's context.
    virtual QString PolarityText(bool inverted) const = 0;
    // Called under the store lock after a gain or polarity edit of ch (linked: the channels that
    // followed it; empty when the gain did not change).
    virtual void AfterEdit(int ch, const QVector<int> &linked);
    // The mute button of ch's strip, after a gain edit switched ch on.
    virtual void RefreshMute(int ch) = 0;
    // The subclass's own controls, at the end of RefreshFromData.
    virtual void RefreshOwnControls(bool locked);

    void paintEvent(QPaintEvent *event) override;

private:
    void ApplyScale(bool subwoofer);
    void ApplyGain(int value, bool fromSlider);
    void ShowPolarity(bool inverted);

    const int m_kind;
    GainControls m_controls;
    bool m_subwoofer = false;
    int m_lastGainChange = 0;
};
