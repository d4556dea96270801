#pragma once

#include <QWidget>

class AudioMix;
class AudioSetDlg;
class MCUPreset_Load_Save_Dlg;

// The home page, page 0 of the main window: the main source with its attenuation, the mixed-in
// source and the six presets kept in the processor, one panel above the other. The page edits
// nothing itself; it forwards the main window's calls to its panels.
class HomeForm : public QWidget
{
    Q_OBJECT

public:
    explicit HomeForm(QWidget *parent = nullptr);

    void RefreshFromData();
    void RetranslateTexts();
    // Checks the main-source button of mainSource in EditSystem.
    void ShowInputSource();
    // The main source the page shows.
    int ShownSource() const;
    void UpdateMixClash();

    AudioSetDlg *SourcePanel() const { return m_source; }
    AudioMix *MixPanel() const { return m_mix; }
    MCUPreset_Load_Save_Dlg *PresetPanel() const { return m_presets; }

public slots:
    void Slot_update_focus_PG();

private:
    AudioSetDlg *m_source = nullptr;
    AudioMix *m_mix = nullptr;
    MCUPreset_Load_Save_Dlg *m_presets = nullptr;
};
