#pragma once

#include "model/SoundDataFile.h"

#include <QList>
#include <QPushButton>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QShortcut;

// The file button of the title row: a menu that opens and saves sound-data files, single
// (.vexi, the current sound) and complete (.vexo, everything the processor holds). The complete
// entries need a linked processor; a complete save first has the link read the six stored
// groups and writes the file when that read has ended.
class PresetFileBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit PresetFileBtn(QWidget *parent = nullptr);

    // The complete-file entries work only while a processor is linked. Disabling them also
    // drops a complete save still waiting for its reads: that link will never deliver them.
    void EnableDeviceActions(bool enabled);
    void RetranslateMenu();
    bool DeviceActionsEnabled() const { return m_deviceActions; }

    QMenu *Menu() const { return m_menu; }
    QAction *OpenSingleAction() const { return m_openSingle; }
    QAction *SaveSingleAction() const { return m_saveSingle; }
    QAction *OpenCompleteAction() const { return m_openAll; }
    QAction *SaveCompleteAction() const { return m_saveAll; }
    // The device-preset entries: recall, store, delete; each runs the preset panel alone.
    const QList<QAction *> &DevicePresetActions() const { return m_presetActions; }
    QString RememberedFolder() const { return m_folder; }
    QString PendingCompletePath() const { return m_pendingPath; }
    SoundDataFile &File() { return m_file; }

    // The path a save of that kind writes to: the kind's extension is added when it is missing.
    static QString WithExtension(const QString &path, bool complete);
    // The name a file gives the current sound: its file name without the kind's extension (only
    // when it has it), cut to 13 GBK bytes.
    static QString PresetNameFromPath(const QString &path, bool complete);

    // Test seam for the file dialogs: while set, no dialog is shown and the hook's answer (empty:
    // cancelled) is taken as the chosen file.
    using FileDialogFn = std::function<QString(bool save, const QString &caption, const QString &folder,
                                               const QString &filter)>;
    static void SetFileDialogHookForTests(FileDialogFn fn);

signals:
    void updateEffName();

public slots:
    void popupmenu();
    void OnOpenSiglePreset();
    void OnSaveSiglePreset();
    void OnOpenAllPreset();
    void OnSaveAllPreset();
    void SaveAllPresetFile();
    void OpenDevicePresets(bool load);

private:
    void BuildMenu();
    void CheckFolder();
    void RememberFolder(const QString &path);
    QString AskFile(bool save, const QString &caption, const QString &filter);
    // The file a save of that kind writes; empty when the dialog was cancelled or the user would
    // not replace the file the added extension names.
    QString AskSavePath(const QString &caption, bool complete);
    void NameFromFile(const QString &path, bool complete);
    void RefreshAfterLoad();
    void ShowNotice(const QString &text, int kind);
    void DropPendingSave();

    QString m_pendingPath;
    const QString m_settingsKey;
    QString m_folder;
    QMenu *m_menu = nullptr;
    QAction *m_saveSingle = nullptr;
    QAction *m_saveAll = nullptr;
    QAction *m_openSingle = nullptr;
    QAction *m_openAll = nullptr;
    QList<QAction *> m_presetActions;
    QShortcut *m_saveShortcut = nullptr;
    QShortcut *m_openShortcut = nullptr;
    SoundDataFile m_file;
    bool m_deviceActions = false;
};
