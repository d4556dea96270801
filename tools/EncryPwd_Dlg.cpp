/*
 * Locks the tuning data with a six-character password, or unlocks it again, depending on
 * DataLocked. The OK slot checks the typed text, then under one StoreGuard changes the password
 * bytes in the tag of output record 0, the LockPassword copy, the lock marks and DataLocked
 * together. The other button cancels while the data is open; while it is locked it resets the
 * outputs through ClearLockedData, which ends the lock without a password. Lock, unlock and clear
 * finish with accept(), the remaining ways out with close().
 */
#include "tools/EncryPwd_Dlg.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"
#include "pages/output/EQForm.h"
#include "widgets/QMsgBox.h"
#include "widgets/TextFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>


namespace {

constexpr int NoticeMs = 2200;
// Also the array size SamePassword demands of LockPassword, so the two can only be changed
// together.
constexpr int PasswordLength = 6;
constexpr int PasswordOffset = 2;          // tag bytes 2..7 of output record 0
// The tag therefore starts at record byte 288 (290 - 2). This index is used on OutputTemplate,
// PasswordOffset on the tag itself.
constexpr int PasswordRecordByte = 290;    // the same, counted in the record

// Overwrites bytes that held a password; the writes are not optimised away.
void Wipe(void *data, size_t size)
{
    volatile uint8_t *p = static_cast<volatile uint8_t *>(data);
    for (size_t i = 0; i < size; ++i)
        p[i] = 0;
}

void Wipe(QByteArray &bytes)
{
    // data() detaches a shared array, so the zeros reach only this object's own buffer. The
    // zeroing has to precede clear(), which gives the buffer up.
    if (!bytes.isEmpty())
        Wipe(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

// Compares all six positions whatever the first difference.
bool SamePassword(const QByteArray &typed, const uint8_t (&stored)[PasswordLength])
{
    // A difference in any position leaves a bit that later positions cannot remove: 0x41 against
    // 0x43 gives 0x02. The caller must have checked that typed holds six bytes, since at() does
    // not allow an index past the end.
    uint8_t diff = 0;
    for (int i = 0; i < PasswordLength; ++i)
        diff |= uint8_t(uint8_t(typed.at(i)) ^ stored[i]);
    return diff == 0;
}

} // namespace

EncryPwd_Dlg::EncryPwd_Dlg(QWidget *parent) : QDialog(parent)
{
    BuildForm();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    // An empty or short text still passes while typing, so on_QB_next_clicked has to test the
    // length itself. The field owns the validator.
    QEdit_Encry->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]+$")), QEdit_Encry));
    QEdit_Encry->setMaxLength(PasswordLength);
    QEdit_Encry->setEchoMode(QLineEdit::Password);

    // Title and button text are fixed here for the life of the dialog, whereas the slots read
    // DataLocked afresh on each click.
    const bool locked = DataLocked;
    const QString title = locked ? tr("解密") : tr("加密");
    setWindowTitle(title);
    QWidget_Title_Label->setText(title);
    QB_skip->setText(locked ? tr("清空数据") : tr("取消"));

    // Key_Enter is the keypad key and Key_Return the main one. A button holds a single shortcut,
    // so the second key needs its own QShortcut; both end in on_QB_next_clicked.
    QB_next->setShortcut(QKeySequence(Qt::Key_Enter));
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(returnKey, &QShortcut::activated, this, &EncryPwd_Dlg::on_QB_next_clicked);

    ScaleToolForm(this, QSize(318, 204));
    QEdit_Encry->setFixedHeight(Scaled(26));
    // 85 wide in Japanese, else 80, unless the text needs more ("キャンセル", "データ消去"); the
    // button grows to the left, away from OK.
    const int design = Scaled(LanguageId == LanguageJapanese ? 85 : 80);
    const int width = WidthForButtonText(QB_skip, design);
    QB_skip->setFixedWidth(width);
    // Keeps the right edge in place. At scale 1, a text that needs 96 instead of 80 moves x from
    // 128 to 112, and the edge stays at 208.
    QB_skip->move(QB_skip->x() + design - width, QB_skip->y());
}

EncryPwd_Dlg::~EncryPwd_Dlg()
{
    QEdit_Encry->clear();
}

// Sizes here are unscaled design units. The object names matter beyond styling: the closing
// connectSlotsByName ties the on_..._clicked slots to the buttons through them, so a renamed
// button loses its slot.
void EncryPwd_Dlg::BuildForm()
{
    setObjectName(QStringLiteral("EncryPwd_Dlg"));
    resize(318, 204);
    QWidget_Title_Label = new QLabel(this);
    QWidget_Title_Label->setObjectName(QStringLiteral("QWidget_Title_Label"));
    QWidget_Title_Label->setGeometry(7, 4, 240, 21);
    QWidget_Title_Label->setMaximumHeight(25);
    QB_CloseDlg = new QPushButton(this);
    QB_CloseDlg->setObjectName(QStringLiteral("QB_CloseDlg"));
    QB_CloseDlg->setGeometry(295, 6, 16, 16);
    QB_CloseDlg->setCursor(Qt::PointingHandCursor);
    QB_CloseDlg->setFocusPolicy(Qt::NoFocus);

    layoutWidget = new QWidget(this);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(34, 84, 250, 30);
    horizontalLayout = new QHBoxLayout(layoutWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    Qlabel_PWD_Text = new QLabel(layoutWidget);
    Qlabel_PWD_Text->setObjectName(QStringLiteral("Qlabel_PWD_Text"));
    Qlabel_PWD_Text->setMinimumWidth(50);
    Qlabel_PWD_Text->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(Qlabel_PWD_Text);
    QEdit_Encry = new QLineEdit(layoutWidget);
    QEdit_Encry->setObjectName(QStringLiteral("QEdit_Encry"));
    QEdit_Encry->setFrame(false);
    QEdit_Encry->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette palette = QEdit_Encry->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    QEdit_Encry->setPalette(palette);
    horizontalLayout->addWidget(QEdit_Encry);

    QB_skip = new QPushButton(this);
    QB_skip->setObjectName(QStringLiteral("QB_skip"));
    QB_skip->setGeometry(128, 160, 80, 28);
    QB_skip->setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return could then
    // press this one, which clears the outputs while the data is locked.
    QB_skip->setAutoDefault(false);
    QB_next = new QPushButton(this);
    QB_next->setObjectName(QStringLiteral("QB_next"));
    QB_next->setGeometry(220, 160, 80, 28);
    QB_next->setCursor(Qt::PointingHandCursor);
    QB_next->setAutoDefault(false);

    Qlabel_PWD_Text->setText(tr("密码："));
    QB_next->setText(tr("确定"));
    QMetaObject::connectSlotsByName(this);
}

void EncryPwd_Dlg::on_QB_next_clicked()
{
    if (QEdit_Encry->text().isEmpty()) {
        ShowMsgBox(tr("密码不能为空"), MsgKindInfo, MsgLayoutNoButton, NoticeMs);
        return;
    }
    // Letters and digits only (the field accepts nothing else): one byte each.
    QByteArray typed = QEdit_Encry->text().toLatin1();
    if (typed.size() != PasswordLength) {
        Wipe(typed);
        ShowMsgBox(tr("请输入六位密码"), MsgKindInfo, MsgLayoutNoButton, NoticeMs);
        return;
    }

    // Carries the result out of the guarded block, so the message below is shown with the guard
    // already released.
    bool wrong = false;
    {
        StoreGuard guard;
        uint8_t *field = EditBlock.outputs[0].tag + PasswordOffset;
        if (DataLocked) {
            if (SamePassword(typed, LockPassword)) {
                // The reverse of the locking order: the marks go first, then the password bytes.
                SetLockMarks(false);
                // What a fresh record holds there, so the old password goes nowhere.
                for (int i = 0; i < PasswordLength; ++i)
                    field[i] = uint8_t(OutputTemplate[PasswordRecordByte + i]);
                Wipe(LockPassword, sizeof(LockPassword));
                DataLocked = false;
            } else {
                wrong = true;
            }
        } else {
            // The password goes in before the marks: a device copy taken in between never
            // holds a lock without its password.
            for (int i = 0; i < PasswordLength; ++i) {
                field[i] = uint8_t(typed.at(i));
                LockPassword[i] = uint8_t(typed.at(i));
            }
            SetLockMarks(true);
            DataLocked = true;
        }
    }
    // Reached after a right and a wrong password alike. On a wrong one the dialog stays open with
    // the field as it was.
    Wipe(typed);
    if (wrong) {
        ShowMsgBox(tr("密码错误"), MsgKindError, MsgLayoutNoButton, NoticeMs);
        return;
    }
    QEdit_Encry->clear();
    accept();
}

void EncryPwd_Dlg::on_QB_skip_clicked()
{
    if (!DataLocked) {
        close();
        return;
    }
    ClearLockedData();
    QEdit_Encry->clear();
    accept();
}

void EncryPwd_Dlg::ClearLockedData()
{
    {
        StoreGuard guard;
        // Set first: until the download request follows, the link compares nothing, so the
        // half-rewritten records are never sent item by item.
        if (CommEnabled)
            PresetOpRequest = true;
        // Record 0 gets its tag from the template as well, which removes the password kept there.
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            CopyTemplate(EditBlock.outputs[ch], OutputTemplate);
            ResetGainByType(ch, ChannelKindOutput);
        }
        // A second pass, so that it starts only when every output record has been reset.
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            OutTypeDefaults(ch);
            ResetMixRowByPosition(ch);
        }
        // Makes the two blocks equal, so the rewrite leaves no differences behind; with
        // CommEnabled the data goes out through the download request instead.
        DeviceBlock = EditBlock;
    }
    // Called between the two guarded parts, with no guard held here.
    if (EqFormInstance)
        EqFormInstance->ClearAllLinks();
    StoreGuard guard;
    Wipe(LockPassword, sizeof(LockPassword));
    DataLocked = false;
    // Requested last, when the records are complete and the lock is gone.
    if (CommEnabled)
        DownloadCurrentRequest = true;
}

void EncryPwd_Dlg::on_QB_CloseDlg_clicked()
{
    close();
}

void EncryPwd_Dlg::mousePressEvent(QMouseEvent *event)
{
    m_drag.Press(this, event, 30.0 * double(UiScale));
    QDialog::mousePressEvent(event);
}

void EncryPwd_Dlg::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.Move(this, event);
    QDialog::mouseMoveEvent(event);
}

void EncryPwd_Dlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.Release();
    QDialog::mouseReleaseEvent(event);
}
