/*
 * Builds a modal box from two tables, one giving title and icon by kind, the other giving the
 * three buttons by layout, then scales the finished form. A button stores its result before it
 * closes the box, since closing ends the wait in exec(). ShowMsgBox turns the outcome into the
 * caller's answer, or asks a hook instead when one is set. The box can also close by timer, which
 * counts as not accepted.
 */
#include "widgets/QMsgBox.h"

#include "model/DataStore.h"
#include "model/Helpers.h"
#include "model/TimeScale.h"
#include "ui_QMsgBox.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>

namespace {

// Built on first use, so a hook may be set even while other statics are still being initialised.
MsgBoxAnswerHook &AnswerHook()
{
    static MsgBoxAnswerHook hook;
    return hook;
}

struct KindLook {
    int kind;
    const char *title;
    const char *picture;
};

const KindLook kKinds[] = {
    {MsgKindInfo, QT_TRANSLATE_NOOP("QMsgBox", "提示"), "MsgBox/Info_ico"},
    {MsgKindError, QT_TRANSLATE_NOOP("QMsgBox", "错误"), "MsgBox/Error_ico"},
    {MsgKindUpgradeFailed, QT_TRANSLATE_NOOP("QMsgBox", "固件更新失败"), "MsgBox/Upgrade_fail"},
    {MsgKindUpgradeDone, QT_TRANSLATE_NOOP("QMsgBox", "固件更新成功"), "MsgBox/Upgrade_success"},
    {MsgKindUsbClosed, QT_TRANSLATE_NOOP("QMsgBox", "USB连接已断开"), "MsgBox/CloseUSB"},
};
const KindLook kWarning = {MsgKindWarning, QT_TRANSLATE_NOOP("QMsgBox", "警告"), "MsgBox/Warn_ico"};

// One button of a layout: hidden (nullptr text and !shown), or shown with a text to translate.
struct ButtonLook {
    bool shown;
    const char *text;
};

struct LayoutLook {
    int layout;
    ButtonLook skip, cancel, next;
};

const ButtonLook kHidden = {false, nullptr};
const ButtonLook kBlank = {true, nullptr};

// Layouts 5, 7 and 16 have a language or state twist and are finished in ApplyLayout.
const LayoutLook kLayouts[] = {
    {MsgLayoutOk, kHidden, kHidden, {true, QT_TRANSLATE_NOOP("QMsgBox", "确定")}},
    {MsgLayoutOkCancel, kHidden, {true, QT_TRANSLATE_NOOP("QMsgBox", "取消")}, {true, QT_TRANSLATE_NOOP("QMsgBox", "确定")}},
    {MsgLayoutIgnoreCancelOk, {true, QT_TRANSLATE_NOOP("QMsgBox", "忽略")}, {true, QT_TRANSLATE_NOOP("QMsgBox", "取消")},
     {true, QT_TRANSLATE_NOOP("QMsgBox", "确定")}},
    {MsgLayoutYesNo, kHidden, {true, QT_TRANSLATE_NOOP("QMsgBox", "否")}, {true, QT_TRANSLATE_NOOP("QMsgBox", "是")}},
    {MsgLayoutCancelClearDefault, {true, QT_TRANSLATE_NOOP("QMsgBox", "取消")}, {true, QT_TRANSLATE_NOOP("QMsgBox", "清空")},
     {true, QT_TRANSLATE_NOOP("QMsgBox", "默认")}},
    {MsgLayoutQuit, {true, QT_TRANSLATE_NOOP("QMsgBox", "退出")}, kHidden, kHidden},
    {MsgLayoutNoButton, kHidden, kHidden, kBlank},
    {MsgLayoutOkCancelPlain, kHidden, {true, QT_TRANSLATE_NOOP("QMsgBox", "取消")}, {true, QT_TRANSLATE_NOOP("QMsgBox", "确定")}},
};
const LayoutLook kUnknownLayout = {-1, kBlank, kBlank, kBlank};

// The layout-5 left button says "取消 " (trailing blank) outside Chinese: a message of its own.
const char *const kCancelSpaced = QT_TRANSLATE_NOOP("QMsgBox", "取消 ");

void ApplyButton(QPushButton *button, const ButtonLook &look)
{
    button->setVisible(look.shown);
    button->setEnabled(look.shown);
    button->setText(look.text ? QMsgBox::tr(look.text) : QString());
}

int Scaled(int v)
{
    // Truncates: at scale 1.25 a width of 330 becomes 412.
    return static_cast<int>(v * UiScale);
}

} // namespace

QMsgBox::QMsgBox(QWidget *parent, const QString &text, int kind, int layout, int autoCloseMs)
    : QDialog(parent), ui(new Ui::QMsgBox)
{
    // Also connects the slots named on_..._clicked to the form's buttons by name, so renaming a
    // slot or its button breaks the link without a compile error.
    ui->setupUi(this);
    m_dragging = false;
    m_layout = layout;
    m_autoCloseMs = autoCloseMs;
    m_kind = kind;
    m_text = text;
    m_result = 0;
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);

    // ApplyKind and ApplyLayout read m_kind and m_layout, so those fields must be set by now.
    ApplyKind();
    ApplyLayout();
    ui->QMSG_content->setText(m_text);

    if (m_autoCloseMs > 0) {
        // Counts from construction; the timer dies with the box if it closes earlier. A negative
        // time would never fire, so it means no auto-close.
        QTimer::singleShot(TimeScale::Ms(m_autoCloseMs), this, &QWidget::close);
    }

    // A button holds one shortcut, so keypad Enter uses it and the main Return key gets a shortcut
    // object that calls the same slot.
    ui->QB_next->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter));
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    returnKey->setContext(Qt::WindowShortcut);
    connect(returnKey, &QShortcut::activated, this, &QMsgBox::on_QB_next_clicked);

    // Unscaled sizes: ApplyScale multiplies them below, so they must be set before it.
    ui->QB_skip->setFixedSize(80, 28);
    ui->QB_cancel->setFixedSize(80, 28);
    ui->QB_next->setFixedSize(80, 28);
    ApplyScale();
}

QMsgBox::~QMsgBox()
{
    // Frees only the struct of pointers; the widgets are children of the dialog, which deletes
    // them.
    delete ui;
}

void QMsgBox::ApplyKind()
{
    const KindLook *look = &kWarning;
    for (const KindLook &k : kKinds) {
        if (k.kind == m_kind)
            look = &k;
    }
    const QPixmap icon = LoadScaledPixmap(ThemePath + QLatin1String(look->picture));
    if (!icon.isNull())
        ui->QMsg_ICON->setPixmap(icon);
    const QString title = tr(look->title);
    ui->QWidget_Title_Label->setText(title);
    setWindowTitle(title);
}

void QMsgBox::ApplyLayout()
{
    // An unknown layout leaves all three buttons shown and blank.
    const LayoutLook *look = &kUnknownLayout;
    for (const LayoutLook &l : kLayouts) {
        if (l.layout == m_layout)
            look = &l;
    }
    ApplyButton(ui->QB_skip, look->skip);
    ApplyButton(ui->QB_cancel, look->cancel);
    ApplyButton(ui->QB_next, look->next);

    const bool chinese = LanguageId == 2;
    if (m_layout == MsgLayoutCancelClearDefault && !chinese)
        ui->QB_skip->setText(tr(kCancelSpaced));
    if (m_layout == MsgLayoutOkCancelPlain && !chinese)
        ui->QB_next->setText(QStringLiteral("OK"));
    if (m_layout == MsgLayoutNoButton)
        ui->QB_next->setEnabled(false); // shown but invisible through the skin
}

// Multiplies the current sizes and positions, so it must run only once: at scale 1.5 a button of
// 80 by 28 becomes 120 by 42, and a second run would make it 180 by 63.
void QMsgBox::ApplyScale()
{
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *w : children) {
        w->setFixedSize(Scaled(w->width()), Scaled(w->height()));
        w->move(Scaled(w->x()), Scaled(w->y()));
    }
    resize(Scaled(330), Scaled(204));
}

void QMsgBox::on_QB_CloseDlg_clicked()
{
    // Leaves m_result at its initial 0, so closing from the title strip gives the same result as
    // skip.
    close();
}

void QMsgBox::on_QB_skip_clicked()
{
    m_result = 0;
    close();
}

void QMsgBox::on_QB_cancel_clicked()
{
    m_result = 1;
    reject();
}

void QMsgBox::on_QB_next_clicked()
{
    m_result = 2;
    accept();
}

void QMsgBox::mousePressEvent(QMouseEvent *event)
{
    // Only the top strip drags the box: at scale 1.5, presses with y under 45.
    if (event->button() == Qt::LeftButton && qRound(event->localPos().y()) < 30 * UiScale) {
        m_dragging = true;
        // Distance from the box's corner to the cursor; subtracting it on each move keeps the
        // grabbed point under the cursor.
        m_dragOffset = event->globalPos() - pos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void QMsgBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void QMsgBox::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

int ShowMsgBox(const QString &text, int kind, int layout, int autoCloseMs)
{
    if (AnswerHook())
        return AnswerHook()(text, kind, layout, autoCloseMs);
    QMsgBox box(nullptr, text, kind, layout, autoCloseMs);
    const int code = box.exec();
    // Skip and cancel both end exec() with Rejected, so its code cannot tell cancel's 1 from
    // skip's 0; the stored result can.
    if (layout == MsgLayoutCancelClearDefault)
        return box.Result();
    return code == QDialog::Accepted ? 1 : 0;
}

void SetMsgBoxAnswerHook(MsgBoxAnswerHook hook)
{
    // An empty function makes ShowMsgBox build real boxes again.
    AnswerHook() = std::move(hook);
}
