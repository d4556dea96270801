#pragma once

#include "pages/common/ChannelStrip.h"

class QTimer;
class SignalWidget;

// One input strip of the input EQ page: source icon, name, speaker type (high-level inputs),
// mute, link group and the signal dot that blinks while the processor reports a level.
class CH_InRouteForm : public ChannelStrip
{
    Q_OBJECT

public:
    explicit CH_InRouteForm(int channel, QWidget *parent = nullptr);

    static constexpr int SignalThreshold = 70;
    static constexpr int SignalHoldMs = 3000;

    void SetChannel(int ch);
    void Refresh();
    void RetranslateTexts();
    void PlaceSignalDot();
    void UpdateSignalDot();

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

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void UpdateNameAndIcon(bool keepTypeBinding);
    void UpdateEnables();
    bool UpdatePairLock();
    void AssignPairPartner();
    bool HasTypeChoice() const;
    int SpeakerType() const;

    QLabel *const label_Source_ico;
    QLabel *const label_inputsource;

    SignalWidget *signalDot = nullptr;
    QTimer *signalTimer = nullptr;
};
