#pragma once

#include <QPoint>
#include <QWidget>

class CH_Map_Button;
class FreeLinkButton;
class QLabel;
class QTimer;
class SignalWidget;
class myPushButton;

// One input strip of the input EQ page: source icon, name, speaker type (high-level inputs),
// mute, link group and the signal dot that blinks while the processor reports a level.
class CH_InRouteForm : public QWidget
{
    Q_OBJECT

public:
    explicit CH_InRouteForm(int channel, QWidget *parent = nullptr);

    static constexpr int SignalThreshold = 70;
    static constexpr int SignalHoldMs = 3000;

    void SetChannel(int ch);
    void Refresh();
    // Shows the strip's mute state from the on/mute byte of its input record.
    void RefreshMuteButton();
    void SetHighlight(bool on);
    void RetranslateTexts();
    void PlaceSignalDot();
    void UpdateSignalDot();

    int Channel() const { return channel; }
    bool ShowsMuted() const;
    bool IsHighlighted() const;
    bool SignalShown() const;
    SignalWidget *SignalDot() const { return signalDot; }
    CH_Map_Button *TypeButton() const { return QB_CH_TypeName; }

signals:
    void eqChanged();

public slots:
    void on_QCH_B_Mute_clicked();
    void UpdateHLPCtrls();
    void Slot_LinkClicked();
    void CloseSingle_Buffer();
    void Slot_RightBtn_Clicked(QPoint mpos);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateNameAndIcon(bool keepTypeBinding);
    void UpdateEnables();
    bool UpdatePairLock();
    void AssignPairPartner();
    bool HasTypeChoice() const;
    int SpeakerType() const;

    QLabel *label_Source_ico = nullptr;
    QLabel *label_inputsource = nullptr;
    CH_Map_Button *QB_CH_TypeName = nullptr;
    myPushButton *QCH_B_Mute = nullptr;
    FreeLinkButton *QB_Link = nullptr;

    SignalWidget *signalDot = nullptr;
    QTimer *signalTimer = nullptr;
    int channel = 0;
};
