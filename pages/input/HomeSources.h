#pragma once

#include <QList>

class QHBoxLayout;
class QLabel;
class QObject;
class QWidget;
class myPushButton;

// The source choices of the home page's two source panels, in the order they are shown. The
// texts are translated by each panel in its own context.

struct HomeSourceChoice {
    int number;            // MainSource, 255 for none
    const char *button;    // object names
    const char *label;
    const char *text;      // source text of the translation
    const char *picture;   // skin picture
};

inline constexpr HomeSourceChoice HomeSourceChoices[] = {
    {3, "QB_Hilevel", "AudioMix_hilevel_text", "高电平", "AudioMix/HiLevel_Normal"},
    {4, "QB_AUX", "AudioMix_aux_text", "AUX", "AudioMix/AUX_Normal"},
    {0, "QB_SPDIF", "AudioMix_spdif_text", "光纤", "AudioMix/Spdif_Normal"},
    {2, "QB_BLE", "AudioMix_ble_text", "蓝牙", "AudioMix/BLE_Normal"},
    {1, "QB_Coa", "AudioMix_Coa_text", "同轴", "AudioMix/Coa_Normal"},
    {255, "QB_MixerOFF", "AudioMix_Off_text", "关闭", "AudioMix/Off_Normal"},
};
inline constexpr int MainSourceChoiceCount = 5;  // the main source has no "off"
inline constexpr int MixSourceChoiceCount = 6;

// The choice buttons of a source panel, each above its label, in the order above. The panel
// translates the labels and stores the choice; this keeps the buttons in step with it.
struct SourceChoiceRow {
    QList<myPushButton *> buttons;
    QList<QLabel *> labels;

    // The first count choices as children of owner, laid out in the returned row. The "off"
    // choice gets a label that keeps its number style.
    QHBoxLayout *Build(QWidget *owner, int count);
    // The chosen button checked and its label greyed, the others not.
    void Show(int number);
    // The choice of a clicked button (its user value), or -1 for anything else.
    static int ChoiceOf(QObject *sender);
    // Stores a main (mix == false) or mixed-in source into the edited data, holding off the
    // meter replies first so that none takes the old source back meanwhile.
    static void Store(int number, bool mix);
};
