// Output configuration change of the output EQ page: the layout panel over the EQ area, the
// channel-count dialog of the custom layout, and applying the chosen configuration.
#include "pages/output/EQForm.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "pages/common/ChannelCustomDlg.h"
#include "pages/common/PageServices.h"
#include "pages/input/MixerForm.h"
#include "pages/output/DelayForm.h"
#include "pages/output/SetOutputModeDlg.h"

#include <QPushButton>

#include <utility>

void EQForm::on_QBtn_InputType_clicked()
{
    if (QBtn_InputType->isChecked()) {
        if (outputLayoutPanel)
            return;
        outputLayoutPanel = new SetOutputModeDlg(this);
        connect(outputLayoutPanel, &SetOutputModeDlg::clickedType, this, &EQForm::Slot_updateOutput_SelectData);
        outputLayoutPanel->show();
        PlaceOutputLayoutPanel();
    } else {
        CloseOutputLayoutPanel();
    }
}

void EQForm::PlaceOutputLayoutPanel()
{
    PlaceLayoutPanel(outputLayoutPanel);
}

bool EQForm::CloseOutputLayoutPanel()
{
    if (!outputLayoutPanel)
        return false;
    // This often runs inside the panel's own signal: it goes once that emission has returned.
    DropLayoutPanel(std::exchange(outputLayoutPanel, nullptr));
    return true;
}

void EQForm::Slot_updateOutput_SelectData(int mtype)
{
    if (mtype == 2) {
        ApplyOutputSelection();
        return;
    }
    if (mtype != 1)
        return;
    if (ChosenOutputLayout != 0) {
        ApplyOutputSelection();
        return;
    }
    bool applied = false;
    const bool taken = ChannelCustomDlg::RunForConfiguration(
        ChannelCustomDlg::Outputs, channelCountDialog, [this] { return TakeOutputSelection(); },
        applied);
    if (taken) {
        CloseOutputLayoutPanel();
        ShowOutputSelection(applied);
    }
}

void EQForm::ApplyOutputSelection()
{
    CloseOutputLayoutPanel();
    ShowOutputSelection(TakeOutputSelection());
}

bool EQForm::TakeOutputSelection()
{
    bool applied = false;
    {
        // One lock over the whole change: the link's worker sees the configuration whole or not
        // at all, and its flag only after the records it sends.
        StoreGuard guard;
        if (CustomLayoutChosen) {
            CustomLayoutChosen = 0;
            EditSystem.SysBlock6.outputCount = OutputChannelCount;
        } else if (EditSystem.SysBlock5.outputConfig <= OutputConfigLast) {
            // A configuration byte of none of our layouts changes nothing and asks for nothing,
            // so the link is never left waiting for a flag that does not come.
            EditSystem.SysBlock2.mixerMode = 0;
            SetBtlMode(8, false);
            SetBtlMode(10, false);
            const bool linked = CommEnabled;
            if (linked)
                PresetOpRequest = true;
            ClearOutputLinks();
            applied = ApplyOutputConfig();
            if (linked) {
                if (applied)
                    OutputConfigRequest = true;
                else
                    PresetOpRequest = false;
            }
        }
    }
    return applied;
}

void EQForm::ShowOutputSelection(bool applied)
{
    if (applied && MainWindowInstance) {
        MainWindowInstance->MarkPresetCustom();
        MainWindowInstance->RefreshBridgeViews();
    }
    RefreshFromData(false);
    if (MixerFormInstance)
        MixerFormInstance->InitMixData();
    if (DelayFormInstance) {
        DelayFormInstance->RefreshFromData();
        if (applied) {
            // The delay groups went with the links; their buttons must not show them any more.
            DelayFormInstance->ClearDelayGroupButtons();
            DelayFormInstance->UpdateDelayGroupHighlight(CurOutputChannel);
        }
    }
}
