#pragma once

#include <QWidget>

class NumSpin;
class PixmapSlider;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class myPushButton;

// The master-volume panel of the navigation bar: label, master mute, slider and spin box.
// It edits masterVolume and masterOn of EditSystem; the change detector sends them.
class MainGain_Dlg : public QWidget
{
    Q_OBJECT

public:
    explicit MainGain_Dlg(QWidget *parent = nullptr);

    void RefreshFromData();
    void RetranslateTexts();

    myPushButton *MuteButton() const { return QButton_GainMute; }
    PixmapSlider *Slider() const { return QSlider_Gain; }
    NumSpin *Spin() const { return QSP_Gain; }

public slots:
    void SLOT_UpdateGainToEdit(int mGain);
    void SLOT_UpdateGainToSlider(int mGain);
    void on_QButton_GainMute_clicked();

private:
    // The step both value slots share; false when the value was already stored.
    bool StoreVolume(int value);
    void HoldStatus();

    QGridLayout *gridLayout;
    QHBoxLayout *horizontalLayout;
    QLabel *MainGainlabel;
    myPushButton *QButton_GainMute;
    PixmapSlider *QSlider_Gain;
    NumSpin *QSP_Gain;
};
