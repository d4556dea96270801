/*
 * Keeps a slider, a spin box and a mute button in step with the master volume and on flag in
 * EditSystem. Either value widget reports a change to its slot, which stores it through
 * StoreVolume and then sets the other widget. StoreVolume refuses a value that is already stored,
 * and this is what ends the echo between the two. RefreshFromData goes the other way, from the
 * store to the widgets.
 */
#include "app/MainGain_Dlg.h"

#include "app/Zelvan.h"
#include "model/DataStore.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// Shared by slider and spin box; with different ranges, one could hold a value that the other
// cannot show.
constexpr int MasterVolumeMax = 35;
constexpr int StatusHoldMs = 1200;
} // namespace

MainGain_Dlg::MainGain_Dlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainGain_Dlg"));
    resize(488, 61);
    setWindowTitle(QStringLiteral("Form"));
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(8);
    gridLayout->setVerticalSpacing(0);
    int left = 0, right = 0, top = 0, bottom = 0;
    // Keeps the style's left and right margins and removes only the top and bottom ones.
    gridLayout->getContentsMargins(&left, &top, &right, &bottom);
    gridLayout->setContentsMargins(left, 0, right, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(15);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    MainGainlabel = new QLabel(this);
    MainGainlabel->setObjectName(QStringLiteral("MainGainlabel"));
    MainGainlabel->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(MainGainlabel);
    QButton_GainMute = new myPushButton(this);
    QButton_GainMute->setObjectName(QStringLiteral("QButton_GainMute"));
    QButton_GainMute->setFocusPolicy(Qt::NoFocus);
    horizontalLayout->addWidget(QButton_GainMute);
    QSlider_Gain = new PixmapSlider(this);
    QSlider_Gain->setObjectName(QStringLiteral("QSlider_Gain"));
    horizontalLayout->addWidget(QSlider_Gain);
    QSP_Gain = new NumSpin(this);
    QSP_Gain->setObjectName(QStringLiteral("QSP_Gain"));
    QSP_Gain->setMinimumSize(52, 21);
    horizontalLayout->addWidget(QSP_Gain);
    gridLayout->addLayout(horizontalLayout, 0, 0);
    RetranslateTexts();
    // Finds on_QButton_GainMute_clicked through the object name QButton_GainMute, so names must be
    // set before this call.
    QMetaObject::connectSlotsByName(this);

    QSlider_Gain->SetGroovePixmaps(OutputIconPath + QStringLiteral("MainVol_Back"),
                                   OutputIconPath + QStringLiteral("MainVol_Back2"));
    QSlider_Gain->SetHandlePixmaps(OutputIconPath + QStringLiteral("Out_Gain_Thumb"),
                                   OutputIconPath + QStringLiteral("Out_Gain_Thumb"));
    QSlider_Gain->SetMargins(0, 0, 0, 0);
    QSlider_Gain->SetRange(0, MasterVolumeMax);

    QSP_Gain->SetRange(0, MasterVolumeMax);
    QSP_Gain->SetValueType(NumSpin::KindMasterVolume, false);
    QSP_Gain->SetStep(1);
    // Replaces the 52 by 21 minimum set above, since a fixed size sets both minimum and maximum.
    // At scale 1.5 it gives 75 by 31.
    QSP_Gain->setFixedSize(int(50.0f * UiScale), int(21.0f * UiScale));

    // Selected while the sound is on, so "MUTESel" marks the muted state.
    QButton_GainMute->SetButtonPixmaps(OutputIconPath + QStringLiteral("MUTESel"),
                                       OutputIconPath + QStringLiteral("MUTESel"),
                                       OutputIconPath + QStringLiteral("MUTENormal"),
                                       OutputIconPath + QStringLiteral("MUTEFocus"), QString(), QString());

    // Connected last, so value changes caused by the range setup above do not reach the store.
    connect(QSlider_Gain, &PixmapSlider::valueChanged, this, &MainGain_Dlg::SLOT_UpdateGainToEdit);
    // The signal carries two numbers and the slot needs only the first, hence the lambda.
    connect(QSP_Gain, qOverload<int, int>(&NumSpin::spinValue_Changed), this,
            [this](int value, int) { SLOT_UpdateGainToSlider(value); });
}

void MainGain_Dlg::RetranslateTexts()
{
    MainGainlabel->setText(tr("总音量"));
}

void MainGain_Dlg::HoldStatus()
{
    // Without a main window the hold is skipped and the panel still edits the store.
    if (MainWindowInstance)
        MainWindowInstance->HoldStatusSync(StatusHoldMs);
}

// With 20 stored and muted, a call with 21 stores 21, sets masterOn to 1, selects the button and
// returns true. A call with 20 returns false and stays muted, because an unchanged value does not
// count as moving the volume.
bool MainGain_Dlg::StoreVolume(int value)
{
    bool unmuted = false;
    {
        StoreGuard guard;
        if (value == EditSystem.SysBlock5.masterVolume)
            return false;
    }
    // Called between two guarded blocks, so the store is not held while the main window runs its
    // own code.
    HoldStatus();
    {
        StoreGuard guard;
        // The widgets are limited to 0..35, which fits the 16-bit field; another caller must stay
        // in range too.
        EditSystem.SysBlock5.masterVolume = uint16_t(value);
        // Moving the volume unmutes.
        if (EditSystem.SysBlock5.masterOn == 0) {
            EditSystem.SysBlock5.masterOn = 1;
            unmuted = true;
        }
    }
    // The button is touched only after the guard has ended; unmuted carries the decision out of
    // the block.
    if (unmuted)
        QButton_GainMute->SetSelected(true, true);
    return true;
}

void MainGain_Dlg::SLOT_UpdateGainToEdit(int mGain)
{
    if (!StoreVolume(mGain))
        return;
    // If this makes the spin box report back, its slot finds the value already stored and stops.
    QSP_Gain->SetCheckedValue(mGain);
}

void MainGain_Dlg::SLOT_UpdateGainToSlider(int mGain)
{
    if (!StoreVolume(mGain))
        return;
    QSlider_Gain->SetValue(mGain, false);
}

void MainGain_Dlg::on_QButton_GainMute_clicked()
{
    HoldStatus();
    // The button's state decides, not masterOn, so the two must agree before the click. Selected
    // means sound on: a click then stores 0 and clears the selection.
    const bool on = QButton_GainMute->IsSelected();
    {
        StoreGuard guard;
        EditSystem.SysBlock5.masterOn = on ? 0 : 1;
    }
    QButton_GainMute->SetSelected(!on, true);
}

void MainGain_Dlg::RefreshFromData()
{
    int volume = 0;
    bool on = false;
    {
        // Both fields are read under one guard, so volume and mute state belong together. The
        // widgets are set afterwards from the copies, and an echo carrying the stored volume is
        // turned away by StoreVolume, so a refresh does not unmute.
        StoreGuard guard;
        volume = EditSystem.SysBlock5.masterVolume;
        on = EditSystem.SysBlock5.masterOn != 0;
    }
    QSlider_Gain->SetValue(volume, false);
    QSP_Gain->SetCheckedValue(volume);
    QButton_GainMute->SetSelected(on, true);
}
