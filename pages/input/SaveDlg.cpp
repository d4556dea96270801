#include "pages/input/SaveDlg.h"

#include "model/DataStore.h"
#include "model/TextFields.h"
#include "widgets/QMsgBox.h"
#include "widgets/TextFit.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QValidator>

#include <cmath>

namespace {

constexpr int NoticeMs = 2200;
constexpr int DragZone = 30;     // the top band that moves the frameless window
constexpr int NameFieldSize = 14;

int Scaled(int v)
{
    return int(std::lround(v * UiScale));
}

// Holds the edit to a number of GBK bytes while the user types. The edit itself asks it about
// every change, so nothing is set back into the edit from its own change signal and the cursor
// stays where the user typed. Characters just typed are dropped first, whole ones only, so a
// double-byte character is never split; a text that was already too long is cut at its end.
class GbkLimitValidator : public QValidator
{
public:
    GbkLimitValidator(int maxBytes, const QString &current, QObject *parent)
        : QValidator(parent), m_maxBytes(maxBytes), m_last(current)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        if (StringToGbk(input).size() > m_maxBytes) {
            int inserted = input.size() - m_last.size();
            while (inserted > 0 && pos > 0 && StringToGbk(input).size() > m_maxBytes) {
                // Surrogate pairs go as one character.
                const int len = pos >= 2 && input.at(pos - 1).isLowSurrogate()
                                        && input.at(pos - 2).isHighSurrogate() ? 2 : 1;
                input.remove(pos - len, len);
                pos -= len;
                inserted -= len;
            }
            if (StringToGbk(input).size() > m_maxBytes)
                input = TruncateGbk(input, m_maxBytes);
            pos = qBound(0, pos, input.size());
        }
        m_last = input;
        return Acceptable;
    }

private:
    int m_maxBytes;
    mutable QString m_last;  // the text as last accepted, to tell what was just typed
};

} // namespace

SaveDlg::SaveDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveDlg"));
    resize(328, 220);
    setMinimumSize(328, 220);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("QWidget_Title_Label"));
    m_title->setGeometry(11, 5, 291, 16);
    m_title->setMinimumWidth(100);
    m_title->setMaximumHeight(25);

    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("QB_CloseDlg"));
    m_close->setGeometry(305, 6, 16, 16);
    m_close->setMinimumSize(16, 16);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setAutoDefault(false);

    m_row = new QWidget(this);
    m_row->setObjectName(QStringLiteral("layoutWidget"));
    m_row->setGeometry(20, 80, 291, 32);
    auto *row = new QHBoxLayout(m_row);
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    m_number = new QLabel(m_row);
    m_number->setObjectName(QStringLiteral("QLabel_Name"));
    m_edit = new QLineEdit(m_row);
    m_edit->setObjectName(QStringLiteral("QEdit_Name"));
    m_edit->setMinimumHeight(24);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setMouseTracking(false);
    m_edit->setAcceptDrops(false);
    row->addWidget(m_number);
    row->addWidget(m_edit);

    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("QB_next"));
    m_next->setGeometry(230, 171, 80, 28);
    m_skip = new QPushButton(this);
    m_skip->setObjectName(QStringLiteral("QB_skip"));
    m_skip->setGeometry(138, 171, 80, 28);
    for (QPushButton *b : {m_next, m_skip}) {
        b->setMaximumHeight(28);
        b->setCursor(Qt::PointingHandCursor);
        // Return has its own shortcut; the dialog must not press a default button as well.
        b->setAutoDefault(false);
    }

    RetranslateTexts();
    setWindowTitle(m_title->text());
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);

    m_next->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter));
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    returnKey->setContext(Qt::WindowShortcut);
    connect(returnKey, &QShortcut::activated, this, &SaveDlg::on_QB_next_clicked);
    // Enter without the keypad mark, as some keyboards and input tools report it.
    auto *enterKey = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    enterKey->setContext(Qt::WindowShortcut);
    connect(enterKey, &QShortcut::activated, this, &SaveDlg::on_QB_next_clicked);
    // As shortcuts these keys reach the dialog before any key filter of the program.
    auto *escapeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escapeKey->setContext(Qt::WindowShortcut);
    connect(escapeKey, &QShortcut::activated, this, &SaveDlg::reject);

    for (QWidget *w : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_close), m_row,
                       static_cast<QWidget *>(m_next), static_cast<QWidget *>(m_skip)}) {
        const QRect g = w->geometry();
        w->setGeometry(Scaled(g.x()), Scaled(g.y()), Scaled(g.width()), Scaled(g.height()));
    }
    m_close->setMinimumSize(Scaled(16), Scaled(16));
    m_edit->setMinimumHeight(Scaled(24));
    m_next->setMaximumHeight(Scaled(28));
    m_skip->setMaximumHeight(Scaled(28));
    PlaceButtons();
    setMinimumSize(Scaled(328), Scaled(220));
    resize(Scaled(328), Scaled(220));

    connect(m_next, &QPushButton::clicked, this, &SaveDlg::on_QB_next_clicked);
    connect(m_skip, &QPushButton::clicked, this, &SaveDlg::on_QB_skip_clicked);
    connect(m_close, &QPushButton::clicked, this, &SaveDlg::on_QB_CloseDlg_clicked);
    // The user comes to type a name, not to press the close button.
    m_edit->setFocus();
}

void SaveDlg::RetranslateTexts()
{
    m_title->setText(tr("请输入场景名"));
    m_next->setText(tr("确定"));
    m_skip->setText(tr("取消"));
}

// 80 wide unless a translation needs more ("キャンセル"); right-aligned with their gap of 12.
void SaveDlg::PlaceButtons()
{
    const int next = WidthForButtonText(m_next, Scaled(80));
    const int skip = WidthForButtonText(m_skip, Scaled(80));
    const int right = Scaled(310);
    m_next->setFixedSize(next, Scaled(28));
    m_next->move(right - next, Scaled(171));
    m_skip->setFixedSize(skip, Scaled(28));
    m_skip->move(right - next - Scaled(12) - skip, Scaled(171));
}

void SaveDlg::SetPresetNumber(int n)
{
    const QString label = tr("序号") + QString::number(n) + QStringLiteral("：");
    m_number->setText(label);
    setWindowTitle(label);
    QString stored;
    if (n >= 1 && n <= StoredGroupCount) {
        StoreGuard guard;
        stored = NameFieldToString(StoredGroups[n - 1].header.name, int(sizeof(StoredGroups[0].header.name)));
    }
    m_edit->setText(stored);
    m_keptText = stored;
    // Only from here on: a stored name that is already too long stays until the user edits it.
    m_edit->setValidator(new GbkLimitValidator(NameMaxBytes, stored, m_edit));
    connect(m_edit, &QLineEdit::textChanged, this, &SaveDlg::SLOT_CheckEditLimit, Qt::UniqueConnection);
}

void SaveDlg::SLOT_CheckEditLimit(const QString &str)
{
    // The validator has already held the edit to the limit; this only keeps the text.
    m_keptText = TruncateGbk(str, NameMaxBytes);
}

void SaveDlg::on_QB_next_clicked()
{
    m_acceptedName = m_edit->text().trimmed();
    if (m_acceptedName.isEmpty()) {
        ShowMsgBox(tr("名称不能为空"), MsgKindInfo, MsgLayoutNoButton, NoticeMs);
        return;
    }
    bool written = false;
    {
        StoreGuard guard;
        written = SetGbkName(PresetNameBuffer, NameFieldSize, m_acceptedName);
    }
    if (!written) {
        ShowMsgBox(tr("字符长度错误"), MsgKindError, MsgLayoutNoButton, NoticeMs);
        return;
    }
    accept();
}

void SaveDlg::on_QB_skip_clicked()
{
    reject();
}

void SaveDlg::on_QB_CloseDlg_clicked()
{
    reject();
}

void SaveDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() < DragZone * UiScale) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - pos();
    }
    QDialog::mousePressEvent(event);
}

void SaveDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && event->buttons() != Qt::NoButton)
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void SaveDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
