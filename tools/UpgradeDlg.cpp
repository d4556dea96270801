/*
 * Lets the user name a firmware file and a device, then hands the prepared images over to the
 * transfer. The path in the field, typed or browsed, is what gets read. Pressing the upgrade
 * button checks the file, drops the link and lists the devices. A single device starts at once,
 * several go through a menu whose choice lands in On_Select_USB. Both ways end in StartUpgrade,
 * which reads the file again, applies it and emits openProcess(). ReopenPaths and ReopenPathIndex
 * carry the chosen device out of the dialog.
 */
#include "tools/UpgradeDlg.h"

#include "link/UsbValues.h"
#include "model/DataStore.h"
#include "model/Helpers.h"
#include "pages/common/PageServices.h"
#include "widgets/QMsgBox.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>

namespace {

constexpr int NoticeMs = 2200;
constexpr int DragStrip = 30;   // not scaled

// The hook stays empty until a test sets one, and an empty hook makes the browse slot open the
// real file dialog.
UpgradeDlg::FileDialogFn &FileDialogHook()
{
    static UpgradeDlg::FileDialogFn hook;
    return hook;
}

} // namespace

void UpgradeDlg::SetFileDialogHookForTests(FileDialogFn fn)
{
    FileDialogHook() = std::move(fn);
}

UpgradeDlg::UpgradeDlg(QWidget *parent) : QDialog(parent)
{
    BuildForm();
    m_chosenPath.clear();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    m_EHexFile->setText(FirmwareFilePath);
    // This runs after BuildForm, because only existing children are scaled, and before the margin
    // below, which needs the browse button's final width.
    ScaleToolForm(this, QSize(368, 240));
    // The browse button sits on the field's right end; typed text stops before it.
    m_EHexFile->setTextMargins(0, 0, m_bBrowse->width(), 0);
    // The layout sets the geometry of these two buttons itself, so the scaling pass cannot fix
    // their size; a scaled minimum does.
    QButton_Cancle->setMinimumSize(Scaled(80), Scaled(28));
    QButton_Upgrade->setMinimumSize(Scaled(80), Scaled(28));
}

void UpgradeDlg::BuildForm()
{
    setObjectName(QStringLiteral("UpgradeDlg"));
    resize(368, 240);
    QWidget_Title_Label = new QLabel(this);
    QWidget_Title_Label->setObjectName(QStringLiteral("QWidget_Title_Label"));
    QWidget_Title_Label->setGeometry(7, 4, 291, 21);
    QWidget_Title_Label->setMaximumHeight(25);
    QB_CloseDlg = new QPushButton(this);
    QB_CloseDlg->setObjectName(QStringLiteral("QB_CloseDlg"));
    QB_CloseDlg->setGeometry(345, 6, 16, 16);
    QB_CloseDlg->setCursor(Qt::PointingHandCursor);
    QB_CloseDlg->setFocusPolicy(Qt::NoFocus);

    Qlabel_Upgradeico = new QLabel(this);
    Qlabel_Upgradeico->setObjectName(QStringLiteral("Qlabel_Upgradeico"));
    Qlabel_Upgradeico->setGeometry(22, 76, 60, 60);
    Qlabel_UpgradeTie = new QLabel(this);
    Qlabel_UpgradeTie->setObjectName(QStringLiteral("Qlabel_UpgradeTie"));
    Qlabel_UpgradeTie->setGeometry(92, 50, 260, 48);
    Qlabel_UpgradeTie->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Qlabel_UpgradeTie->setWordWrap(true);

    m_EHexFile = new QLineEdit(this);
    m_EHexFile->setObjectName(QStringLiteral("m_EHexFile"));
    m_EHexFile->setGeometry(92, 106, 260, 28);
    m_EHexFile->setFrame(false);
    m_EHexFile->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette palette = m_EHexFile->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(240, 240, 240));
    m_EHexFile->setPalette(palette);
    m_bBrowse = new QPushButton(this);
    m_bBrowse->setObjectName(QStringLiteral("m_bBrowse"));
    // Right-aligned inside the field: the field spans x 92 to 352, so the 28 pixel button starts
    // at 324.
    m_bBrowse->setGeometry(92 + 260 - 28, 106, 28, 28);
    m_bBrowse->setCursor(Qt::PointingHandCursor);

    layoutWidget = new QWidget(this);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(10, 192, 342, 32);
    horizontalLayout = new QHBoxLayout(layoutWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addStretch();
    QButton_Cancle = new QPushButton(layoutWidget);
    QButton_Cancle->setObjectName(QStringLiteral("QButton_Cancle"));
    QButton_Cancle->setCursor(Qt::PointingHandCursor);
    horizontalLayout->addWidget(QButton_Cancle);
    QButton_Upgrade = new QPushButton(layoutWidget);
    QButton_Upgrade->setObjectName(QStringLiteral("QButton_Upgrade"));
    QButton_Upgrade->setCursor(Qt::PointingHandCursor);
    horizontalLayout->addWidget(QButton_Upgrade);

    RetranslateForm();
    // Binds the slots named on_<object name>_<signal>, such as on_m_bBrowse_clicked. It must come
    // after the children are created and named, and renaming an object or its slot breaks the
    // connection.
    QMetaObject::connectSlotsByName(this);
}

void UpgradeDlg::RetranslateForm()
{
    setWindowTitle(tr("固件更新"));
    QWidget_Title_Label->setText(tr("固件更新"));
    Qlabel_UpgradeTie->setText(tr("请选择固件文件"));
    QButton_Cancle->setText(tr("取消"));
    QButton_Upgrade->setText(tr("确定"));
}

void UpgradeDlg::on_m_bBrowse_clicked()
{
    // A folder that no longer exists is replaced by the root. The replacement stays in
    // FirmwareFolder even if the dialog is then cancelled, but it is not saved in that case.
    if (!DirExists(FirmwareFolder))
        FirmwareFolder = QStringLiteral("/");
    const QString caption = tr("请选择固件文件");
    const QString filter = QStringLiteral("files(*.bin);;All files (*.*)");
    m_chosenPath = FileDialogHook() ? FileDialogHook()(this, caption, FirmwareFolder, filter)
                                    : QFileDialog::getOpenFileName(this, caption, FirmwareFolder, filter);
    // An empty path means the dialog was cancelled; the field, the remembered file and the saved
    // settings keep their values.
    if (m_chosenPath.isEmpty())
        return;
    FirmwareFilePath = m_chosenPath;
    FirmwareFolder = QFileInfo(m_chosenPath).absolutePath();
    m_EHexFile->setText(m_chosenPath);
    QSettings settings(SettingsOrg, SettingsAppPcFile);
    settings.setValue(SettingsKeyHexName, FirmwareFilePath);
    settings.setValue(SettingsKeyHexPath, FirmwareFolder);
}

// Takes the path from the field rather than from FirmwareFilePath, so a name typed by hand counts.
// The images go to the caller's object and nothing is applied here, which lets the button slot use
// it as a dry run.
bool UpgradeDlg::ReadChecked(FirmwareImages &images)
{
    const FirmwareError error = ReadFirmwareFile(m_EHexFile->text(), images);
    if (error == FirmwareError::None)
        return true;
    QString why;
    switch (error) {
    case FirmwareError::Unreadable: why = tr("无法读取文件"); break;
    case FirmwareError::TooShort: why = tr("文件太短"); break;
    case FirmwareError::TooLarge: why = tr("文件太大"); break;
    case FirmwareError::Truncated: why = tr("文件不完整"); break;
    default: why = tr("文件中没有固件映像"); break;
    }
    // A file that cannot be read or is too short is forgotten; one with bad content stays
    // chosen, so that its name can be seen and corrected.
    if (error == FirmwareError::Unreadable || error == FirmwareError::TooShort)
        FirmwareFilePath.clear();
    ShowMsgBox(tr("固件文件错误") + QLatin1Char('\n') + why, MsgKindError, MsgLayoutNoButton, NoticeMs);
    return false;
}

bool UpgradeDlg::ParseFirmwareFile()
{
    // Read into a local object first, so that ApplyFirmwareImages runs only on a file that passed
    // the check.
    FirmwareImages images;
    if (!ReadChecked(images))
        return false;
    ApplyFirmwareImages(images);
    return true;
}

// Reads the file a second time, since the images checked by the button slot were local to it. If
// the file has become unreadable meanwhile, the message is shown and openProcess() is not emitted.
void UpgradeDlg::StartUpgrade()
{
    UpgradeRunning = 0;
    if (ParseFirmwareFile())
        emit openProcess();
}

void UpgradeDlg::on_QButton_Upgrade_clicked()
{
    const QString path = m_EHexFile->text();
    if (path.isEmpty()) {
        ShowMsgBox(tr("未选择固件文件"), MsgKindInfo, MsgLayoutNoButton, NoticeMs);
        return;
    }
    // Turns away folders as well as missing files.
    if (!QFileInfo(path).isFile()) {
        ShowMsgBox(tr("没有固件文件打开"), MsgKindInfo, MsgLayoutNoButton, NoticeMs);
        return;
    }
    // Checked before the link goes: a bad file leaves the processor linked and the store as
    // it was.
    FirmwareImages checked;
    if (!ReadChecked(checked))
        return;

    ReopenPaths.clear();
    if (MainWindowInstance)
        MainWindowInstance->SLOT_USB_UnLink(false);
    m_usb.EnumHidDevices();
    // Copied right after the enumeration, so that the menu indexes below and ReopenPathIndex refer
    // to this one list.
    ReopenPaths = HidPaths;
    if (ReopenPaths.isEmpty()) {
        ShowMsgBox(tr("未连接设备"), MsgKindInfo, MsgLayoutNoButton, NoticeMs);
        return;
    }
    if (ReopenPaths.size() == 1) {
        ReopenPathIndex = 0;
        StartUpgrade();
        return;
    }
    // Several processors: from the next press on, the button opens the choice.
    delete m_deviceMenu;
    m_deviceMenu = new QMenu(this);
    for (int i = 0; i < ReopenPaths.size(); ++i) {
        // Labels count from 1 but the data counts from 0: "USB1" carries index 0 of ReopenPaths.
        QAction *action = m_deviceMenu->addAction(QStringLiteral("USB") + QString::number(i + 1));
        action->setData(i);
    }
    connect(m_deviceMenu, &QMenu::triggered, this, &UpgradeDlg::On_Select_USB);
    QButton_Upgrade->setMenu(m_deviceMenu);
}

void UpgradeDlg::On_Select_USB(QAction *mAct)
{
    if (!mAct)
        return;
    // The index is tested against the current list before it is stored; with three paths, 0 to 2
    // pass.
    const int index = mAct->data().toInt();
    if (index < 0 || index >= ReopenPaths.size())
        return;
    ReopenPathIndex = index;
    StartUpgrade();
}

void UpgradeDlg::on_QB_CloseDlg_clicked()
{
    close();
}

void UpgradeDlg::on_QButton_Cancle_clicked()
{
    close();
}

void UpgradeDlg::mousePressEvent(QMouseEvent *event)
{
    // A press on the title label arrives here too, because a plain QLabel ignores mouse presses
    // and Qt passes them to the parent.
    m_drag.Press(this, event, DragStrip);
    QDialog::mousePressEvent(event);
}

void UpgradeDlg::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.Move(this, event);
    QDialog::mouseMoveEvent(event);
}

void UpgradeDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.Release();
    QDialog::mouseReleaseEvent(event);
}
