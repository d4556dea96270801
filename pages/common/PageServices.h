#pragma once

#include <QPoint>

class MixerForm;

// The program's layers, lowest first: model/; platform/; simulator/ and link/ on those two;
// widgets/ (with the message box and the modal hook) on model/; resources/; pages/common/ (this
// interface among what both page sides share) on widgets/; pages/input/; pages/output/, which
// also refreshes the mixer page of pages/input/; tools/, on link/ and the output EQ page too;
// app/, the shell, on top. A folder includes headers of its own and of the folders below it that
// it stands on, never of one above, and its library links exactly those.
// Pages and tools reach the main window only through this interface: the main window (Zelvan)
// implements it and sets MainWindowInstance, which is null while there is no window.
class PageServices
{
public:
    // Status hold for msec ms: the meter reply's main source is not taken over meanwhile.
    virtual void HoldStatusSync(int msec) = 0;
    // While linked, the current sound becomes the custom preset.
    virtual void MarkPresetCustom() = 0;
    // Every page and open tool window from the data; quick false also re-reads the lock.
    virtual void RefreshAllPages(bool quick) = 0;
    // After a bridge change: the open signal generator's and analyser's paired entries.
    virtual void RefreshBridgeViews() = 0;
    // The master-volume panel of the navigation bar from the data.
    virtual void RefreshMainGain() = 0;
    // The keyboard focus list of the current page, built again.
    virtual void UpdateFocusList() = 0;
    // A channel strip's menu (copy, paste, link setting) for side kind (3 input, 4 output).
    virtual void ShowCopyPasteMenu(int kind, int channel, const QPoint &globalPos) = 0;
    // An output's mute passed on to its linked outputs and their views (mType 2: generator).
    virtual void SLOT_CHMute_Clicked(int mRoute, int mType) = 0;
    // The current preset's name in the title row.
    virtual void SLOT_Show_CurEffName() = 0;
    // Drops the link; mShowDlg says so to the user.
    virtual void SLOT_USB_UnLink(bool mShowDlg) = 0;
    // The mixer page; null until the window has built it.
    virtual MixerForm *Mixer() const = 0;
    // The open analyser window shows the analyser channel again after a page moved it.
    virtual void SyncAnalyserChoice() = 0;

protected:
    ~PageServices() = default;
};
