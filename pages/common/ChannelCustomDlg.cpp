/*
 * Asks for a channel count in a frameless modal dialog and stores it with the matching layout
 * choice. RunForConfiguration creates the dialog, calls SetMode to pick the row and load the
 * current count from EditSystem, and runs it. Picking from a list changes only the dialog's own
 * count; EditSystem is written when Next or Return is used, and accept() then triggers the
 * caller's take function. Going back or closing writes no count. SetMode has to run before the
 * dialog is shown, because it fills the list and hides the row that is not needed.
 */
#include "pages/common/ChannelCustomDlg.h"

#include "model/DataStore.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/ModalHook.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Cuts the fraction off: 25 at a UiScale of 1.5 gives 37.
int Scaled(int v)
{
    return int(v * UiScale);
}

constexpr int HighLevelListMax = 14; // high-level and low-level inputs together

} // namespace

ChannelCustomDlg::ChannelCustomDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChannelCustomDlg"));
    // Comes first: the texts, connections and sizes below all use the widgets created here.
    BuildForm();
    RetranslateForm();
    setWindowTitle(tr("自定义"));
    // Without a native frame the dialog needs its own title, minimise and close buttons, and the
    // mouse handlers below to move it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    // Qt has separate codes for the main Return key and the keypad Enter, so each gets a shortcut
    // to the slot of the Next button.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &ChannelCustomDlg::on_QB_next_clicked);
    }
    connect(m_next, &QPushButton::clicked, this, &ChannelCustomDlg::on_QB_next_clicked);
    connect(m_prev, &QPushButton::clicked, this, &ChannelCustomDlg::on_QB_Prev_clicked);
    connect(m_close, &QPushButton::clicked, this, &ChannelCustomDlg::on_QB_CloseDlg_clicked);
    connect(m_minimize, &QPushButton::clicked, this, &ChannelCustomDlg::on_QB_minimize_clicked);
    ScaleChildren();
    m_dragging = false;
}

ChannelCustomDlg::~ChannelCustomDlg() = default;

void ChannelCustomDlg::BuildForm()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(Scaled(10), 0, Scaled(10), 0);
    main->setSpacing(0);

    auto *title = new QHBoxLayout;
    title->setContentsMargins(0, Scaled(3), 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("QWidget_Title_Label"));
    m_title->setMaximumHeight(25);
    m_minimize = new QPushButton(this);
    m_minimize->setObjectName(QStringLiteral("QB_minimize"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("QB_CloseDlg"));
    for (QPushButton *b : {m_minimize, m_close}) {
        b->setFixedSize(16, 16);
        // Keeps keyboard focus from landing on the title buttons, by click or by Tab.
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
    }
    title->addWidget(m_title);
    title->addStretch(1);
    title->addWidget(m_minimize);
    title->addWidget(m_close);
    main->addLayout(title);

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("CH_Custom_label_Ties"));
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->setWordWrap(true);
    main->addStretch(1);
    main->addWidget(m_prompt);
    main->addStretch(1);

    m_rowBlock = new QWidget(this);
    m_rowBlock->setObjectName(QStringLiteral("widget1"));
    auto *rows = new QVBoxLayout(m_rowBlock);
    rows->setContentsMargins(0, 0, 0, 0);
    // The widget parameters are references to member pointers, so each call fills the members for
    // one row. Both rows are built, and SetMode hides one of them.
    auto row = [this, rows](QWidget *&rowWidget, QLabel *&label, ComBoxBtn *&combo, const char *labelName,
                            const char *comboName) {
        rowWidget = new QWidget(m_rowBlock);
        auto *h = new QHBoxLayout(rowWidget);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(Scaled(10));
        label = new QLabel(rowWidget);
        label->setObjectName(QLatin1String(labelName));
        label->setAlignment(Qt::AlignCenter);
        combo = new ComBoxBtn(rowWidget);
        combo->setObjectName(QLatin1String(comboName));
        combo->setCursor(Qt::PointingHandCursor);
        combo->SetButtonPixmaps(OutputIconPath + QStringLiteral("rta_select_normal"),
                                OutputIconPath + QStringLiteral("rta_select_focus"));
        h->addStretch(1);
        h->addWidget(label);
        h->addWidget(combo);
        h->addStretch(1);
        rows->addWidget(rowWidget);
    };
    row(m_hiRow, m_hiLabel, m_hiCombo, "QHiCustomTies", "QCombo_Hilevel_CH");
    row(m_outRow, m_outLabel, m_outCombo, "QOutCustomTies", "QCombo_Out_CH");
    main->addWidget(m_rowBlock);
    main->addStretch(1);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget"));
    auto *buttons = new QHBoxLayout(bar);
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setContentsMargins(0, Scaled(10), Scaled(9), Scaled(10));
    buttons->addStretch(1);
    m_prev = new QPushButton(bar);
    m_prev->setObjectName(QStringLiteral("QB_Prev"));
    m_next = new QPushButton(bar);
    m_next->setObjectName(QStringLiteral("QB_next"));
    for (QPushButton *b : {m_prev, m_next}) {
        b->setCursor(Qt::PointingHandCursor);
        // Push buttons in a QDialog are auto-default unless told otherwise; with it off, Return is
        // left to the shortcuts and does not press a focused Prev.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    main->addWidget(bar);
}

void ChannelCustomDlg::RetranslateForm()
{
    m_title->setText(tr("自定义"));
    m_prompt->setText(tr("请选择需要定义通道的数量，不需要请选择跳过。"));
    m_hiLabel->setText(tr("设置高电平输入通道个数"));
    m_outLabel->setText(tr("设置输出通道个数"));
    m_prev->setText(tr("上一步"));
    m_next->setText(tr("进入调音"));
}

// Replaces the unscaled title and button sizes set in BuildForm, so it has to run after it.
void ChannelCustomDlg::ScaleChildren()
{
    setMinimumSize(Scaled(368), Scaled(240));
    resize(Scaled(368), Scaled(240));
    m_title->setFixedHeight(Scaled(25));
    m_close->setFixedSize(Scaled(16), Scaled(16));
    m_minimize->setFixedSize(Scaled(16), Scaled(16));
    m_prev->setFixedSize(Scaled(80), Scaled(28));
    m_next->setFixedSize(Scaled(80), Scaled(28));
}

// Any mode other than HighLevelInputs is handled as the output count.
void ChannelCustomDlg::SetMode(int mode)
{
    m_mode = mode;
    if (mode == HighLevelInputs) {
        {
            StoreGuard guard;
            m_hiCount = EditSystem.SysBlock6.highLevelCount;
        }
        m_outRow->hide();
        m_hiRow->show();
        m_hiCombo->clear();
        // The inputs share one total, so the list ends at what the low-level choice leaves: a
        // choice of 6 gives a top of 8 and the entries 0, 2, 4, 6 and 8.
        const int top = HighLevelListMax - ChannelCountChoices[1];
        for (int n = 0; n <= top; n += 2)
            m_hiCombo->addItem(QString::number(n));
        // A stored count above the list falls back to 2, and Next then stores that 2 unless the
        // user picks another.
        if (m_hiCount > top)
            m_hiCount = 2;
        m_hiCombo->setCurrentIndex(0);
        // The count is set as text while the current index stays at 0, so the index does not tell
        // which count is shown; Next reads the text.
        m_hiCombo->setEditText(QString::number(m_hiCount));
        m_hiRow->layout()->setContentsMargins(0, 0, 0, Scaled(28));
        // activated is sent for a user's choice only, so filling the list does not change
        // m_hiCount. UniqueConnection keeps a second SetMode from connecting the slot twice.
        connect(m_hiCombo, QOverload<int>::of(&QComboBox::activated), this, &ChannelCustomDlg::OnHighLevelPicked,
                Qt::UniqueConnection);
        return;
    }
    {
        StoreGuard guard;
        m_outCount = EditSystem.SysBlock6.outputCount;
    }
    m_hiRow->hide();
    m_outRow->show();
    m_outCombo->clear();
    for (int n = 1; n <= OutputChannelCount; ++n)
        m_outCombo->addItem(QString::number(n));
    m_outCombo->setCurrentIndex(0);
    m_outCombo->setEditText(QString::number(m_outCount));
    connect(m_outCombo, QOverload<int>::of(&QComboBox::activated), this, &ChannelCustomDlg::OnOutputPicked,
            Qt::UniqueConnection);
}

// The count comes from the item's text, not its index: the list goes up in twos, so index 3 stands
// for 6.
void ChannelCustomDlg::OnHighLevelPicked(int index)
{
    Channel_Hilevel_Changed(m_hiCombo->itemText(index));
}

// This list starts at 1, so index 0 stands for one output.
void ChannelCustomDlg::OnOutputPicked(int index)
{
    Out_CH_currentIndexChanged(m_outCombo->itemText(index));
}

void ChannelCustomDlg::Channel_Hilevel_Changed(const QString &chIndex)
{
    // toInt gives 0 for text that is not a number.
    m_hiCount = chIndex.toInt();
}

void ChannelCustomDlg::Out_CH_currentIndexChanged(const QString &chIndex)
{
    m_outCount = chIndex.toInt();
}

void ChannelCustomDlg::on_QB_next_clicked()
{
    // As the layout panels do it: the new count and the page's configuration that takes it
    // (on accepted()) under one lock, so that the link never sends the count ahead of it.
    StoreGuard guard;
    if (m_mode == HighLevelInputs) {
        EditSystem.SysBlock5.inputConfig = uint8_t(InputLayoutChoice);
        // Shown only for the custom layout: the count is what the list shows.
        m_hiCount = m_hiCombo->currentText().toInt();
        EditSystem.SysBlock6.highLevelCount = uint8_t(m_hiCount);
    } else {
        EditSystem.SysBlock5.outputConfig = uint8_t(ChosenOutputLayout);
        EditSystem.SysBlock6.outputCount = uint8_t(m_outCount);
    }
    // Cleared before accept(), which emits accepted() directly: the caller's take function runs
    // inside that call, with this already 0 and the guard still held.
    CustomLayoutChosen = 0;
    accept();
}

// The only one of the three exits that leaves CustomLayoutChosen as it was.
void ChannelCustomDlg::on_QB_Prev_clicked()
{
    reject();
}

void ChannelCustomDlg::on_QB_CloseDlg_clicked()
{
    CustomLayoutChosen = 0;
    // Closing a visible QDialog rejects it, so accepted() is not emitted and RunForConfiguration
    // returns false.
    close();
}

void ChannelCustomDlg::on_QB_minimize_clicked()
{
    showMinimized();
}

void ChannelCustomDlg::mousePressEvent(QMouseEvent *event)
{
    // The top 30 scaled pixels act as the title bar.
    if (event->button() == Qt::LeftButton && event->pos().y() < Scaled(30)) {
        m_dragging = true;
        // The distance from the window's corner to the cursor stays fixed during a drag: with the
        // window at (100, 100) and a press at (150, 110) it is (50, 10), so a cursor at (200, 130)
        // puts the window at (150, 120).
        m_dragOffset = event->globalPos() - pos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void ChannelCustomDlg::mouseMoveEvent(QMouseEvent *event)
{
    // A move with no button held does not drag, even if the release never reached the dialog.
    if (m_dragging && (event->buttons() != Qt::NoButton)) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void ChannelCustomDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

// The return value tells whether the dialog was accepted, and applied holds what take returned, so
// true with applied false means the user confirmed but take reported failure. take is not called
// on the other exits.
bool ChannelCustomDlg::RunForConfiguration(int mode, ChannelCustomDlg *&running,
                                           const std::function<bool()> &take, bool &applied)
{
    auto *dialog = new ChannelCustomDlg(nullptr);
    // Set before the modal run so that the caller can reach the dialog while it is open, and reset
    // once it is deleted.
    running = dialog;
    dialog->SetMode(mode);
    bool taken = false;
    applied = false;
    // Capturing the locals by reference works because the dialog, and with it this connection, is
    // deleted before the function returns.
    connect(dialog, &QDialog::accepted, dialog, [&] {
        taken = true;
        applied = take();
    });
    ModalHook::Run(dialog);
    delete dialog;
    running = nullptr;
    return taken;
}
