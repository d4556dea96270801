// Input configuration change of the input EQ page: the layout panel of the high-level inputs,
// the channel-count dialog of the custom layout, and the rebuild and transfer that follow.
#include "pages/input/InputEQForm.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"
#include "pages/common/ChannelCustomDlg.h"
#include "pages/common/PageServices.h"
#include "pages/input/HiAUX_SelectDlg.h"
#include "pages/input/InPhaseGainForm.h"
#include "pages/input/MixerForm.h"

#include <QPushButton>

#include <utility>

void InputEQForm::on_QBtn_InputType_clicked()
{
    if (QBtn_InputType->isChecked()) {
        if (inputLayoutPanel)
            return;
        inputLayoutPanel = new HiAUX_SelectDlg(this);
        connect(inputLayoutPanel, &HiAUX_SelectDlg::clickedType, this,
                qOverload<int>(&InputEQForm::Slot_updateHIAUX_SelectData));
        inputLayoutPanel->show();
        PlaceInputLayoutPanel();
    } else {
        CloseInputLayoutPanel();
    }
}

void InputEQForm::PlaceInputLayoutPanel()
{
    PlaceLayoutPanel(inputLayoutPanel);
}

bool InputEQForm::CloseInputLayoutPanel()
{
    if (!inputLayoutPanel)
        return false;
    DropLayoutPanel(std::exchange(inputLayoutPanel, nullptr));
    return true;
}

void InputEQForm::Slot_updateHIAUX_SelectData(int mtype)
{
    if (mtype == 1) {
        if (InputLayoutChoice != 0) {
            CloseInputLayoutPanel();
            ApplyInputSelection();
            return;
        }
        if (channelCountDialog)
            return;
        bool applied = false;
        const bool taken = ChannelCustomDlg::RunForConfiguration(
            ChannelCustomDlg::HighLevelInputs, channelCountDialog,
            [this] { return TakeInputSelection(); }, applied);
        if (taken) {
            CloseInputLayoutPanel();
            ShowInputSelection(applied);
        }
    } else if (mtype == 2 && CustomLayoutChosen) {
        ApplyInputSelection();
        CloseInputLayoutPanel();
    }
}

void InputEQForm::ApplyInputSelection()
{
    ShowInputSelection(TakeInputSelection());
}

bool InputEQForm::TakeInputSelection()
{
    if (CustomLayoutChosen) {
        // The clear button: only the number of inputs in use goes back to all twelve.
        CustomLayoutChosen = 0;
        StoreGuard guard;
        EditSystem.SysBlock6.highLevelCount = HighLevelInputCount;
        return false;
    }
    {
        StoreGuard guard;
        EditSystem.SysBlock2.mixerMode = 0;
        // Set before the rebuild, so that the change detector sends nothing item by item
        // while the records change under it.
        if (CommEnabled)
            PresetOpRequest = true;
        ClearInputLinks();
        ApplyInputConfig();
        // The digital sources keep their sound; only the high- and low-level inputs are
        // rebuilt for the new layout.
        for (int ch = InputHighLevelFirst; ch < InputChannelCount; ++ch)
            CopyTemplate(EditBlock.inputs[ch], InputTemplate);
        for (int out = 0; out < OutputChannelCount; ++out)
            ResetMixRowByPosition(out);
        for (int n = 0; n < InputChannelCount - InputHighLevelFirst; ++n)
            InTypeDefaults(n);
        MarkConfigurationSent(ChannelKindInput);
        if (CommEnabled)
            InputConfigRequest = true;
    }
    return true;
}

void InputEQForm::ShowInputSelection(bool applied)
{
    if (applied && MainWindowInstance)
        MainWindowInstance->MarkPresetCustom();
    RefreshFromData(false);
    if (MixerFormInstance)
        MixerFormInstance->InitMixData();
}
