/*
 * Builds the options menu behind a push button and carries out its entries. Some entries emit a
 * signal for others to handle, some run a modal dialog, and the rest request a factory reset or
 * switch the language. The signal generator and the two link settings are refused while the data
 * is locked. The menu is built once in the constructor, so its texts must be set again when the
 * language changes.
 */
#include "app/OptionsMenuBtn.h"

#include "app/AboutDlg.h"
#include "app/LanguageSwitcher.h"
#include "app/Zelvan.h"
#include "model/DataStore.h"
#include "model/TimeScale.h"
#include "pages/output/SetLinkDlg.h"
#include "tools/AMPDialog.h"
#include "tools/DelayOFFDlg.h"
#include "tools/UpgradeDlg.h"
#include "widgets/ModalHook.h"
#include "widgets/QMsgBox.h"
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTimer>

namespace {
constexpr int NoticeMs = 2200;
constexpr int RelinkAfterResetMs = 16000;
constexpr int CloseUpgradeDialogMs = 1000;
} // namespace

OptionsMenuBtn::OptionsMenuBtn(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    BuildMenu();
}

// The button owns the action; the menu only lists it. A null icon name, as for the language
// entries, leaves the action without an icon.
QAction *OptionsMenuBtn::AddEntry(QMenu *menu, const char *icon)
{
    auto *action = new QAction(this);
    if (icon)
        action->setIcon(QIcon(ThemePath + QStringLiteral("Menu_ico/") + QLatin1String(icon)));
    menu->addAction(action);
    return action;
}

// The order of the calls is the order on screen, so the language submenu stands between the
// power-off delay and the about entry.
void OptionsMenuBtn::BuildMenu()
{
    m_menu = new QMenu(this);
    m_signalGen = AddEntry(m_menu, "signalgen_ico");
    m_inputLink = AddEntry(m_menu, "inlink_ico");
    m_outputLink = AddEntry(m_menu, "outlink_ico");
    m_amp = AddEntry(m_menu, "amp_ico");
    m_upgrade = AddEntry(m_menu, "upgrade_ico");
    m_factoryReset = AddEntry(m_menu, "reset_ico");
    m_powerOffDelay = AddEntry(m_menu, "DelayOFF");
    m_languageMenu = new QMenu(m_menu);
    m_languageMenu->setIcon(QIcon(ThemePath + QStringLiteral("Menu_ico/Lang_ico")));
    m_menu->addMenu(m_languageMenu);
    m_chinese = AddEntry(m_languageMenu, nullptr);
    m_english = AddEntry(m_languageMenu, nullptr);
    m_about = AddEntry(m_menu, "about_ico");
    // Needs all the actions and the submenu to exist, as they are created without text.
    RetranslateMenu();

    connect(m_signalGen, &QAction::triggered, this, &OptionsMenuBtn::On_Open_SignalGen_Dlg);
    connect(m_inputLink, &QAction::triggered, this, &OptionsMenuBtn::On_Open_InLinkSet_Dlg);
    connect(m_outputLink, &QAction::triggered, this, &OptionsMenuBtn::On_Open_OutLinkSet_Dlg);
    connect(m_amp, &QAction::triggered, this, &OptionsMenuBtn::Slot_Open_AMPDlg);
    connect(m_upgrade, &QAction::triggered, this, &OptionsMenuBtn::On_Open_Upgrade_Dlg);
    connect(m_factoryReset, &QAction::triggered, this, &OptionsMenuBtn::ResetFactoryFunc);
    connect(m_powerOffDelay, &QAction::triggered, this, &OptionsMenuBtn::On_Open_DefaultSource_Dlg);
    connect(m_chinese, &QAction::triggered, this, &OptionsMenuBtn::On_Open_Language_CN_Dlg);
    connect(m_english, &QAction::triggered, this, &OptionsMenuBtn::On_Open_Language_EN_Dlg);
    connect(m_about, &QAction::triggered, this, &OptionsMenuBtn::ShowAboutDlg);
    connect(this, &QPushButton::clicked, this, &OptionsMenuBtn::popupmenu);
}

void OptionsMenuBtn::RetranslateMenu()
{
    m_signalGen->setText(tr("信号发生器"));
    m_inputLink->setText(tr("输入联调设置"));
    m_outputLink->setText(tr("输出联调设置"));
    m_amp->setText(tr("内置功放"));
    m_upgrade->setText(tr("固件更新"));
    m_factoryReset->setText(tr("恢复出厂设置"));
    m_powerOffDelay->setText(tr("关机延时"));
    m_languageMenu->setTitle(tr("语言"));
    m_chinese->setText(tr("中文"));
    m_english->setText(tr("英文"));
    m_about->setText(tr("关于"));
}

void OptionsMenuBtn::UpdateLanguageActions()
{
    // The current language cannot be chosen again. With Chinese active only English is enabled,
    // with English only Chinese, and with Japanese both.
    m_chinese->setEnabled(LanguageId != LanguageChinese);
    m_english->setEnabled(LanguageId == LanguageChinese || LanguageId == LanguageJapanese);
}

void OptionsMenuBtn::popupmenu()
{
    // The point is the button's lower left corner, so the menu opens beneath it.
    WidgetHooks::RunMenu(m_menu, mapToGlobal(QPoint(0, height())));
}

// Returns true after showing the notice, and the caller must then stop; the function itself blocks
// nothing.
bool OptionsMenuBtn::RefuseWhileLocked()
{
    if (!DataLocked)
        return false;
    ShowMsgBox(tr("数据已加密!"), MsgKindWarning, MsgLayoutOk, NoticeMs);
    return true;
}

void OptionsMenuBtn::On_Open_SignalGen_Dlg()
{
    if (RefuseWhileLocked())
        return;
    emit showSignalGen_Dlg();
}

void OptionsMenuBtn::OpenLinkSettings(int mode)
{
    if (RefuseWhileLocked())
        return;
    // The dialog lives on the stack and ends with this function, and its mode must be set before
    // it runs.
    SetLinkDlg dialog(nullptr);
    dialog.SetMode(mode);
    ModalHook::Run(&dialog);
}

void OptionsMenuBtn::On_Open_InLinkSet_Dlg()
{
    OpenLinkSettings(ChannelKindInput);
}

void OptionsMenuBtn::On_Open_OutLinkSet_Dlg()
{
    OpenLinkSettings(ChannelKindOutput);
}

void OptionsMenuBtn::Slot_Open_AMPDlg()
{
    AMPDialog dialog(nullptr);
    ModalHook::Run(&dialog);
}

void OptionsMenuBtn::On_Open_Upgrade_Dlg()
{
    // Held in a member, unlike the other dialogs, because SLOT_Show_UpgradeProcess has to reach it
    // while it runs. The queued connection lets that slot run from the event loop instead of
    // inside the dialog's own signal.
    m_upgradeDlg = new UpgradeDlg(nullptr);
    connect(m_upgradeDlg, &UpgradeDlg::openProcess, this, &OptionsMenuBtn::SLOT_Show_UpgradeProcess,
            Qt::QueuedConnection);
    ModalHook::Run(m_upgradeDlg);
    // Deleted through the event loop, and the member is cleared so that a late slot call does not
    // find the old dialog.
    m_upgradeDlg->deleteLater();
    m_upgradeDlg = nullptr;
}

void OptionsMenuBtn::SLOT_Show_UpgradeProcess()
{
    // The guarded pointer turns null if the dialog is deleted within the second before the timer
    // fires, and the lambda then does nothing. The signal below does not wait for that timer.
    QPointer<UpgradeDlg> dialog(m_upgradeDlg);
    QTimer::singleShot(CloseUpgradeDialogMs, this, [dialog] {
        if (dialog)
            dialog->close();
    });
    emit showUpdateProcess();
}

void OptionsMenuBtn::ResetFactoryFunc()
{
    if (ShowMsgBox(tr("确定恢复出厂设置？"), MsgKindWarning, MsgLayoutOkCancel, 0) != 1)
        return;
    // Tested after the confirmation, so a link lost while the question was open is noticed.
    if (!CommEnabled) {
        ShowMsgBox(tr("未连接设备"), MsgKindInfo, MsgLayoutNoButton, NoticeMs);
        return;
    }
    // Only raises a request flag; no reset is carried out here. The window is then told to relink
    // after 16 seconds and to refresh. Without a window the flag alone remains set.
    FactoryResetRequest = true;
    if (Zelvan *window = Zelvan::Instance()) {
        window->RelinkLater(RelinkAfterResetMs);
        window->RefreshAfterFactoryReset();
    }
}

void OptionsMenuBtn::On_Open_DefaultSource_Dlg()
{
    // Like the amplifier, upgrade and about entries, this one also opens while the data is locked.
    DelayOFFDlg dialog(nullptr);
    ModalHook::Run(&dialog);
}

void OptionsMenuBtn::ChooseLanguage(int lang)
{
    // Set before ChangeLanguage, which emits its signal during the call, so slots that read
    // LanguageId already see the new code.
    LanguageId = lang;
    SetLanguage::Instance()->ChangeLanguage(lang);
    QSettings settings(SettingsOrg, SettingsAppSetting);
    settings.setValue(SettingsKeyLang, lang);
    // Comes after LanguageId has changed, since the enabled states are worked out from it.
    UpdateLanguageActions();
}

void OptionsMenuBtn::On_Open_Language_CN_Dlg()
{
    ChooseLanguage(LanguageChinese);
}

void OptionsMenuBtn::On_Open_Language_EN_Dlg()
{
    ChooseLanguage(LanguageEnglish);
}

void OptionsMenuBtn::ShowAboutDlg()
{
    // Created anew each time, because AboutDlg reads versions and texts only in its constructor.
    AboutDlg dialog(nullptr);
    ModalHook::Run(&dialog);
}
