/*
 * Declares a push button that keeps its drop-down menu, a language menu and their entries as
 * member pointers and hands them out through accessors. Work is started through slots, and two
 * signals without arguments pass requests on to whatever is connected.
 */
#pragma once

#include <QPushButton>

// Forward declarations suffice while only pointers are used here; code that calls into these
// classes needs their full headers.
class QAction;
class QMenu;
class UpgradeDlg;

// The options button of the title row and its drop-down menu of device tools and settings.
class OptionsMenuBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit OptionsMenuBtn(QWidget *parent = nullptr);

    void BuildMenu();
    void RetranslateMenu();
    // Greys out the entry of the language in use.
    void UpdateLanguageActions();

    // The accessors are const but return the live objects, so a caller can trigger or disable an
    // entry; before assignment they return null.
    QMenu *Menu() const { return m_menu; }
    QMenu *LanguageMenu() const { return m_languageMenu; }
    QAction *SignalGenAction() const { return m_signalGen; }
    QAction *InputLinkAction() const { return m_inputLink; }
    QAction *OutputLinkAction() const { return m_outputLink; }
    QAction *AmpAction() const { return m_amp; }
    QAction *UpgradeAction() const { return m_upgrade; }
    QAction *FactoryResetAction() const { return m_factoryReset; }
    QAction *PowerOffDelayAction() const { return m_powerOffDelay; }
    QAction *ChineseAction() const { return m_chinese; }
    QAction *EnglishAction() const { return m_english; }
    QAction *AboutAction() const { return m_about; }

signals:
    void showSignalGen_Dlg();
    void showUpdateProcess();

public slots:
    // Slots without parameters can take QAction::triggered(bool) directly, since Qt drops the
    // surplus argument.
    void popupmenu();
    void On_Open_SignalGen_Dlg();
    void On_Open_InLinkSet_Dlg();
    void On_Open_OutLinkSet_Dlg();
    void Slot_Open_AMPDlg();
    void On_Open_Upgrade_Dlg();
    void SLOT_Show_UpgradeProcess();
    void ResetFactoryFunc();
    void On_Open_DefaultSource_Dlg();
    void On_Open_Language_CN_Dlg();
    void On_Open_Language_EN_Dlg();
    void ShowAboutDlg();

private:
    // Shows the refusal while the tuning is locked; true when locked.
    bool RefuseWhileLocked();
    void OpenLinkSettings(int mode);
    void ChooseLanguage(int lang);
    // No label is passed in, so the entry's text has to be set separately.
    QAction *AddEntry(QMenu *menu, const char *icon);

    QMenu *m_menu = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_signalGen = nullptr;
    QAction *m_inputLink = nullptr;
    QAction *m_outputLink = nullptr;
    QAction *m_amp = nullptr;
    QAction *m_upgrade = nullptr;
    QAction *m_factoryReset = nullptr;
    QAction *m_powerOffDelay = nullptr;
    QAction *m_chinese = nullptr;
    QAction *m_english = nullptr;
    QAction *m_about = nullptr;
    // A plain pointer does not turn null when the dialog is deleted, so any deletion must also
    // reset it.
    UpgradeDlg *m_upgradeDlg = nullptr;
};
