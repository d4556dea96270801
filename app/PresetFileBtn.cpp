#include "app/PresetFileBtn.h"

#include "app/Zelvan.h"
#include "model/DataStore.h"
#include "model/Helpers.h"
#include "model/TextFields.h"
#include "pages/input/HomeForm.h"
#include "pages/input/MCUPreset_Load_Save_Dlg.h"
#include "pages/output/EQForm.h"
#include "widgets/ModalHook.h"
#include "widgets/QMsgBox.h"
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QTimer>

namespace {

constexpr int NoticeMs = 2200;
constexpr int NotLinkedMs = 2000;
constexpr int CompleteLoadHoldMs = 1200;
// The name field holds 14 bytes; one stays for the terminating NUL.
constexpr int NameFieldBytes = 14;
constexpr int NameMaxBytes = NameFieldBytes - 1;

PresetFileBtn::FileDialogFn &DialogHook()
{
    static PresetFileBtn::FileDialogFn hook;
    return hook;
}

const QString &ExtensionOf(bool complete)
{
    return complete ? CompleteFileExt : SingleFileExt;
}

} // namespace

PresetFileBtn::PresetFileBtn(QWidget *parent)
    : QPushButton(parent), m_settingsKey(SettingsKeyPresetPath)
{
    setCursor(Qt::PointingHandCursor);
    // The file class leaves the locale codec alone: file paths stay UTF-8, and the records' name
    // fields are converted with an explicit GBK codec.
    BuildMenu();
}

void PresetFileBtn::BuildMenu()
{
    m_menu = new QMenu(this);
    m_openSingle = new QAction(this);
    m_saveSingle = new QAction(this);
    m_openAll = new QAction(this);
    m_saveAll = new QAction(this);
    m_openSingle->setIcon(QIcon(ThemePath + QStringLiteral("Menu_ico/open_ico")));
    m_saveSingle->setIcon(QIcon(ThemePath + QStringLiteral("Menu_ico/savesignal_ico")));
    m_menu->addAction(m_openSingle);
    m_menu->addAction(m_saveSingle);
    m_menu->addAction(m_openAll);
    m_menu->addAction(m_saveAll);
    for (int i = 0; i < 3; ++i) {
        m_presetActions.append(new QAction(this));
        m_menu->addAction(m_presetActions.last());
    }
    RetranslateMenu();

    connect(this, &QPushButton::clicked, this, &PresetFileBtn::popupmenu);
    connect(m_openSingle, &QAction::triggered, this, &PresetFileBtn::OnOpenSiglePreset);
    connect(m_saveSingle, &QAction::triggered, this, &PresetFileBtn::OnSaveSiglePreset);
    connect(m_openAll, &QAction::triggered, this, &PresetFileBtn::OnOpenAllPreset);
    connect(m_saveAll, &QAction::triggered, this, &PresetFileBtn::OnSaveAllPreset);
    // Only the store entry opens on the store half: a click there must not recall instead.
    connect(m_presetActions[0], &QAction::triggered, this, [this] { OpenDevicePresets(true); });
    connect(m_presetActions[1], &QAction::triggered, this, [this] { OpenDevicePresets(false); });
    connect(m_presetActions[2], &QAction::triggered, this, [this] { OpenDevicePresets(true); });

    m_saveShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    m_saveShortcut->setContext(Qt::WindowShortcut);
    connect(m_saveShortcut, &QShortcut::activated, this, &PresetFileBtn::OnSaveSiglePreset);
    m_openShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+O")), this);
    m_openShortcut->setContext(Qt::WindowShortcut);
    connect(m_openShortcut, &QShortcut::activated, this, &PresetFileBtn::OnOpenSiglePreset);

    EnableDeviceActions(true);

    m_folder = QSettings(SettingsOrg, SettingsAppPcFile).value(m_settingsKey).toString();
    CheckFolder();
}

void PresetFileBtn::RetranslateMenu()
{
    m_openSingle->setText(tr("加载电脑上场景文件"));
    m_saveSingle->setText(tr("另存为电脑上场景文件"));
    m_openAll->setText(tr("加载整机场景"));
    m_saveAll->setText(tr("保存整机场景"));
    m_presetActions[0]->setText(tr("调用设备预置"));
    m_presetActions[1]->setText(tr("保存设备预置"));
    m_presetActions[2]->setText(tr("删除设备预置"));
}

void PresetFileBtn::EnableDeviceActions(bool enabled)
{
    m_deviceActions = enabled;
    m_openAll->setEnabled(enabled);
    m_saveAll->setEnabled(enabled);
    for (QAction *a : qAsConst(m_presetActions))
        a->setEnabled(enabled);
    if (!enabled)
        DropPendingSave();
}

void PresetFileBtn::DropPendingSave()
{
    if (m_pendingPath.isEmpty())
        return;
    // The link that was to read the stored groups is gone. A later link must not complete this
    // save with its own data, and its request must not linger into the next link.
    m_pendingPath.clear();
    ReadAllGroupsRequest = false;
    // The unlink that brought us here is still running: the notice waits until it has ended.
    QTimer::singleShot(0, this, [this] { ShowNotice(tr("保存整机场景错误"), MsgKindError); });
}

void PresetFileBtn::popupmenu()
{
    WidgetHooks::RunMenu(m_menu, mapToGlobal(QPoint(0, height())));
}

void PresetFileBtn::SetFileDialogHookForTests(FileDialogFn fn)
{
    DialogHook() = std::move(fn);
}

void PresetFileBtn::CheckFolder()
{
    if (m_folder.isEmpty() || !DirExists(m_folder))
        m_folder = QStringLiteral("/");
}

void PresetFileBtn::RememberFolder(const QString &path)
{
    m_folder = QFileInfo(path).absolutePath();
    QSettings(SettingsOrg, SettingsAppPcFile).setValue(m_settingsKey, m_folder);
}

QString PresetFileBtn::AskFile(bool save, const QString &caption, const QString &filter)
{
    if (DialogHook())
        return DialogHook()(save, caption, m_folder, filter);
    QWidget *owner = window();
    return save ? QFileDialog::getSaveFileName(owner, caption, m_folder, filter)
                : QFileDialog::getOpenFileName(owner, caption, m_folder, filter);
}

QString PresetFileBtn::AskSavePath(const QString &caption, bool complete)
{
    const QString chosen = AskFile(true, caption, complete ? CompleteFileFilter : SingleFileFilter);
    const QString path = WithExtension(chosen, complete);
    if (path == chosen)
        return path;
    // The dialog asked about the name as typed; the file we write under the lengthened name it
    // never saw, so the question is ours, in the dialog's own words. A folder there is left to
    // fail the save.
    const QFileInfo target(path);
    if ((target.exists() || target.isSymLink()) && !target.isDir()) {
        const QString question = QCoreApplication::translate("QFileDialog",
                                                             "%1 already exists.\nDo you want to replace it?")
                                     .arg(target.fileName());
        if (ShowMsgBox(question, MsgKindWarning, MsgLayoutYesNo, 0) != 1)
            return QString();
    }
    return path;
}

void PresetFileBtn::ShowNotice(const QString &text, int kind)
{
    ShowMsgBox(text, kind, MsgLayoutNoButton, NoticeMs);
}

QString PresetFileBtn::WithExtension(const QString &path, bool complete)
{
    const QString &ext = ExtensionOf(complete);
    if (path.isEmpty() || path.endsWith(ext, Qt::CaseInsensitive))
        return path;
    return path + ext;
}

QString PresetFileBtn::PresetNameFromPath(const QString &path, bool complete)
{
    QString name = QFileInfo(path).fileName();
    const QString &ext = ExtensionOf(complete);
    if (name.endsWith(ext, Qt::CaseInsensitive))
        name.chop(ext.size());
    return TruncateGbk(name, NameMaxBytes);
}

void PresetFileBtn::NameFromFile(const QString &path, bool complete)
{
    if (!CommEnabled)
        return;
    const QString name = PresetNameFromPath(path, complete);
    {
        StoreGuard guard;
        // No longer one of the stored presets; both copies agree, so nothing is sent for it.
        EditSystem.SysBlock52.currentPreset = 0;
        DeviceSystem.SysBlock52.currentPreset = 0;
        SetGbkName(EditBlock.header.name, NameFieldBytes, name);
    }
    emit updateEffName();
    GroupNameRequest = true;
}

void PresetFileBtn::RefreshAfterLoad()
{
    Zelvan *window = Zelvan::Instance();
    if (!window)
        return;
    if (EQForm *eq = window->OutputEq())
        eq->ClearAllLinks();
    window->RefreshAllPages(false);
}

void PresetFileBtn::OnOpenSiglePreset()
{
    CheckFolder();
    const QString path = AskFile(false, tr("加载电脑上场景文件"), SingleFileFilter);
    if (path.isEmpty())
        return;
    // Read after the dialog: the link may have come or gone while it was open.
    const bool linked = CommEnabled;
    // Keeps the change detector off the blocks while the load rewrites them.
    if (linked)
        PresetOpRequest = true;
    if (!m_file.LoadFile(path, true)) {
        ShowNotice(tr("场景文件错误"), MsgKindError);
        if (linked)
            PresetOpRequest = false;
        return;
    }
    if (linked)
        DownloadCurrentRequest = true;
    NameFromFile(path, false);
    RefreshAfterLoad();
}

void PresetFileBtn::OnOpenAllPreset()
{
    CheckFolder();
    const QString path = AskFile(false, tr("加载整机场景"), CompleteFileFilter);
    if (path.isEmpty())
        return;
    // A complete file replaces what the processor holds; without a link that cannot be done.
    if (!CommEnabled) {
        ShowMsgBox(tr("未连接设备"), MsgKindInfo, MsgLayoutNoButton, NotLinkedMs);
        return;
    }
    PresetOpRequest = true;
    if (MainWindowInstance)
        MainWindowInstance->HoldStatusSync(CompleteLoadHoldMs);
    if (!m_file.LoadFile(path, false)) {
        ShowNotice(tr("加载整机场景错误"), MsgKindError);
        PresetOpRequest = false;
        return;
    }
    DownloadAllRequest = true;
    NameFromFile(path, true);
    RefreshAfterLoad();
}

void PresetFileBtn::OnSaveSiglePreset()
{
    CheckFolder();
    const QString path = AskSavePath(tr("另存为电脑上场景文件"), false);
    if (path.isEmpty())
        return;
    RememberFolder(path);
    if (!m_file.SaveFile(path, true)) {
        ShowNotice(tr("另存为电脑上场景保存错误"), MsgKindError);
        return;
    }
    NameFromFile(path, false);
    ShowNotice(tr("保存场景成功"), MsgKindInfo);
}

void PresetFileBtn::OnSaveAllPreset()
{
    CheckFolder();
    const QString path = AskSavePath(tr("保存整机场景"), true);
    m_pendingPath = path;
    if (path.isEmpty())
        return;
    if (!CommEnabled) {
        // The link went while the dialog was open: nobody will read the stored groups.
        m_pendingPath.clear();
        ShowMsgBox(tr("未连接设备"), MsgKindInfo, MsgLayoutNoButton, NotLinkedMs);
        return;
    }
    RememberFolder(path);
    ReadAllGroupsRequest = true;
}

void PresetFileBtn::SaveAllPresetFile()
{
    // Only a save this link was asked for; the path is used once.
    const QString path = m_pendingPath;
    m_pendingPath.clear();
    if (path.isEmpty())
        return;
    if (!m_file.SaveFile(path, false)) {
        ShowNotice(tr("保存整机场景错误"), MsgKindError);
        return;
    }
    NameFromFile(path, true);
    ShowNotice(tr("保存整机场景成功"), MsgKindInfo);
}

void PresetFileBtn::OpenDevicePresets(bool load)
{
    MCUPreset_Load_Save_Dlg dialog(nullptr);
    dialog.SetLoadMode(true);
    if (!load)
        dialog.ShowMode(false);
    ModalHook::Run(&dialog);
    // The home page's own panel shows what changed meanwhile.
    Zelvan *window = Zelvan::Instance();
    if (window && window->Home())
        window->Home()->PresetPanel()->UpdatePresetLabels();
}
