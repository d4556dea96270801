#pragma once

#include "link/HID_UsbTool.h"
#include "tools/FirmwareFile.h"
#include "tools/ToolForm.h"

#include <QDialog>

#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The firmware-upgrade dialog, opened from the options menu: the user names a firmware file and,
// when several processors are connected, chooses one. The file is read and split before the
// link is dropped, so a bad file changes nothing; an accepted one goes into the store and the
// transfer state, and openProcess() is emitted.
class UpgradeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit UpgradeDlg(QWidget *parent = nullptr);

    // Splits the file named in the path field into the store; false (with the message shown)
    // when the file is refused, and then nothing has changed.
    bool ParseFirmwareFile();

    QMenu *DeviceMenu() const { return m_deviceMenu; }

    // Tests answer the open-file dialog: (parent, caption, folder, filter) -> path or empty.
    using FileDialogFn = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    static void SetFileDialogHookForTests(FileDialogFn fn);

    QLabel *QWidget_Title_Label = nullptr;
    QPushButton *QB_CloseDlg = nullptr;
    QLabel *Qlabel_UpgradeTie = nullptr;
    QLabel *Qlabel_Upgradeico = nullptr;
    QLineEdit *m_EHexFile = nullptr;
    QPushButton *m_bBrowse = nullptr;
    QWidget *layoutWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *QButton_Cancle = nullptr;
    QPushButton *QButton_Upgrade = nullptr;

signals:
    // Once per started upgrade, after the images are prepared.
    void openProcess();

public slots:
    void on_m_bBrowse_clicked();
    void on_QButton_Upgrade_clicked();
    void on_QB_CloseDlg_clicked();
    void on_QButton_Cancle_clicked();
    void On_Select_USB(QAction *mAct);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void BuildForm();
    void RetranslateForm();
    // Reads and checks the file into `images`; shows why when it is refused.
    bool ReadChecked(FirmwareImages &images);
    void StartUpgrade();

    HID_UsbTool m_usb;
    QString m_chosenPath;
    QMenu *m_deviceMenu = nullptr;
    FramelessDrag m_drag;
};
