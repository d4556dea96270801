/*
 * Turns clicks on the preset buttons into changes of the shared edit and stored records, then
 * raises request flags that the device link picks up. A click goes through OnClickPresetBtn, which
 * calls LoadPreset or SavePreset depending on the mode last set by the switch or its setters; a
 * right press goes to DeletePreset. Shared records are touched only under StoreGuard, and the flag
 * that starts a transfer is raised after the guarded block, so the link finds the data complete.
 * Buttons and StoredGroups count from 0, while preset numbers, McuPresetSlot and currentPreset
 * count from 1.
 */
#include "pages/input/MCUPreset_Load_Save_Dlg.h"

#include "model/DataStore.h"
#include "model/TextFields.h"
#include "pages/common/PageServices.h"
#include "pages/input/SaveDlg.h"
#include "widgets/ModalHook.h"
#include "widgets/QMsgBox.h"
#include "widgets/SwitchButton.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QSpacerItem>

#include <cmath>
#include <cstring>

namespace {

constexpr int NoticeMs = 2200;
// Master volume set when a preset without a name is recalled over a live link.
constexpr int EmptyPresetVolume = 12;
constexpr int NameBytes = 16;

// Rounds to the nearest pixel, halves away from zero: with a UiScale of 1.5, 25 gives 37.5 and so
// 38.
int Scaled(int v)
{
    return int(std::lround(v * UiScale));
}

void NotLinkedNotice()
{
    ShowMsgBox(MCUPreset_Load_Save_Dlg::tr("未连接设备"), MsgKindInfo, MsgLayoutNoButton, NoticeMs);
}

// Takes the guard itself; the index must already be in range, which LoadPreset checks first.
bool StoredNameEmpty(int index)
{
    StoreGuard guard;
    return NameFieldToString(StoredGroups[index].header.name, NameBytes).isEmpty();
}

} // namespace

MCUPreset_Load_Save_Dlg::MCUPreset_Load_Save_Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MCUPreset_Load_Save_Dlg"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(Scaled(1149), Scaled(229));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(Scaled(10));
    grid->setContentsMargins(Scaled(30), Scaled(15), Scaled(30), 0);

    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("main_Title_Label"));
    m_title->setMinimumWidth(Scaled(100));
    m_title->setMaximumHeight(Scaled(25));
    m_switch = new SwitchButton(this);
    m_switch->setObjectName(QStringLiteral("widget_call_save"));
    top->addWidget(m_title);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(m_switch);
    grid->addLayout(top, 0, 0);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

    auto *row = new QHBoxLayout;
    for (int i = 0; i < StoredGroupCount; ++i) {
        // Spacers go between buttons only, so the outer two sit flush with the grid's margins.
        if (i > 0)
            row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        auto *b = new myPushButton(this);
        b->setObjectName(QStringLiteral("QB_UserID%1").arg(i + 1));
        b->setCheckable(true);
        row->addWidget(b);
    }
    grid->addLayout(row, 2, 0);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("label_del_PGTies"));
    grid->addWidget(m_hint, 3, 0);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);

    // These flags replace the dialog's own window type: with a parent the panel becomes a plain
    // child that can sit inside a page, without one it is still a frameless top-level window. The
    // isWindow test in paintEvent tells the two apart.
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);

    m_switch->setFixedSize(Scaled(138), Scaled(30));
    connect(m_switch, &SwitchButton::changeType, this, &MCUPreset_Load_Save_Dlg::Slot_ChangedType);

    // In creation order: list index i is preset i + 1.
    const QList<myPushButton *> children = findChildren<myPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (myPushButton *b : children) {
        // The name prefix set in the loop above is what admits a button to m_buttons; renaming the
        // buttons there without changing it here would leave the list empty.
        if (!b->objectName().startsWith(QLatin1String("QB_UserID")))
            continue;
        m_buttons.append(b);
        b->SetFrameVisible(true);
        b->SetButtonPixmaps(ThemePath + QStringLiteral("MCUPreset/Normal_nav"),
                            ThemePath + QStringLiteral("MCUPreset/Normal_nav"),
                            ThemePath + QStringLiteral("MCUPreset/Focus_nav"), QString(), QString(), QString());
        b->setMinimumSize(Scaled(136), Scaled(88));
        // Lifts any upper size limit, so that the buttons can grow with the row.
        b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        b->SetTextColors(QColor(QStringLiteral("#cbd3db")), QColor(QStringLiteral("#cbd3db")),
                         QColor(QStringLiteral("#3da6ff")));
        b->SetTextTop(10);
        connect(b, &QPushButton::clicked, this, &MCUPreset_Load_Save_Dlg::OnClickPresetBtn);
    }

    // The texts only: the buttons are filled by the home page's refresh, or when shown alone.
    m_title->setText(tr("预置音效"));
    m_hint->setText(tr("*鼠标右键可删除预置音效。"));
    m_prefix = tr("预置");

    if (!parent) {
        // Run alone it closes with Escape; as a shortcut the key reaches it before any key
        // filter of the program.
        auto *escapeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        escapeKey->setContext(Qt::WindowShortcut);
        connect(escapeKey, &QShortcut::activated, this, &QDialog::reject);
    }
}

QString MCUPreset_Load_Save_Dlg::NumberedText(int number) const
{
    return m_prefix + QString::number(number);
}

// Leaves the switch where it is; ShowMode moves both.
void MCUPreset_Load_Save_Dlg::SetLoadMode(bool load)
{
    m_loadMode = load;
}

void MCUPreset_Load_Save_Dlg::ShowMode(bool load)
{
    m_switch->SetType(load ? 0 : 1);
    // Set here as well, so the mode is right whether or not SetType emits changeType.
    m_loadMode = load;
}

void MCUPreset_Load_Save_Dlg::Slot_ChangedType(int type)
{
    m_loadMode = type == 0;
}

// An index that matches no button, such as -1, turns every highlight off.
void MCUPreset_Load_Save_Dlg::HighlightPreset(int index)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->SetSelected(i == index, false);
}

void MCUPreset_Load_Save_Dlg::UpdatePresetLabels()
{
    // Without a link the stored names are not consulted: the buttons show plain numbers and the
    // highlight stays as it was.
    if (!CommEnabled) {
        for (int i = 0; i < m_buttons.size(); ++i)
            m_buttons[i]->SetTexts(NumberedText(i + 1));
        return;
    }
    int current = 0;
    QStringList names;
    {
        StoreGuard guard;
        for (int i = 0; i < StoredGroupCount; ++i)
            names << NameFieldToString(StoredGroups[i].header.name, NameBytes);
        // Read under the same guard as the names, so both belong to one state of the store.
        current = CurrentPresetChecked(EditSystem);
    }
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->SetTexts(names.value(i).isEmpty() ? NumberedText(i + 1) : names.value(i));
    // A current preset of 0 becomes -1 here and lights nothing.
    HighlightPreset(current - 1);
}

void MCUPreset_Load_Save_Dlg::RetranslateTexts()
{
    m_title->setText(tr("预置音效"));
    m_hint->setText(tr("*鼠标右键可删除预置音效。"));
    // Must precede UpdatePresetLabels, which builds the numbered texts from this prefix.
    m_prefix = tr("预置");
    UpdatePresetLabels();
    m_switch->RetranslateTexts();
}

void MCUPreset_Load_Save_Dlg::OnClickPresetBtn()
{
    // Works only as a slot: called directly there is no sender and nothing happens.
    auto *button = qobject_cast<myPushButton *>(sender());
    if (!button)
        return;
    if (!CommEnabled) {
        // The click has already toggled the checkable button, so this puts it back; setChecked
        // does not emit clicked, so the slot is not entered again.
        button->setChecked(!button->isChecked());
        NotLinkedNotice();
        return;
    }
    const int i = m_buttons.indexOf(button);
    if (i < 0)
        return;
    // The two calls count differently: the third button gives LoadPreset(2) or SavePreset(3).
    if (m_loadMode)
        LoadPreset(i);
    else
        SavePreset(i + 1);
}

// Copies only the name and the preset number here; the sound itself is left to the recall request.
// Without a link the name, number and highlight still change, but no request is raised.
void MCUPreset_Load_Save_Dlg::LoadPreset(int index)
{
    if (index < 0 || index >= StoredGroupCount)
        return;
    // Read once, so that a link that comes or goes midway cannot leave one request flag raised
    // without the other.
    const bool linked = CommEnabled;
    // The link compares nothing from here until the recall flag: the data goes first.
    if (linked)
        PresetOpRequest = true;
    const bool emptyName = StoredNameEmpty(index);
    {
        StoreGuard guard;
        std::memcpy(EditBlock.header.name, StoredGroups[index].header.name, NameBytes);
        McuPresetSlot = index + 1;
        EditSystem.SysBlock52.currentPreset = uint8_t(index + 1);
        if (linked && emptyName)
            EditSystem.SysBlock5.masterVolume = EmptyPresetVolume;
    }
    if (linked) {
        McuRecallRequest = true;
        // Needed because the volume was changed in the data, not through its control.
        if (emptyName && MainWindowInstance)
            MainWindowInstance->RefreshMainGain();
    }
    HighlightPreset(index);
}

void MCUPreset_Load_Save_Dlg::SavePreset(int number)
{
    if (number < 1 || number > StoredGroupCount)
        return;
    const int current = [] {
        StoreGuard guard;
        return CurrentPresetChecked(EditSystem);
    }();
    // The clicked button is lit only if it is already the current preset, so cancelling the name
    // dialog does not leave another one looking chosen.
    m_buttons[number - 1]->SetSelected(number == current, false);

    SaveDlg dialog(nullptr);
    dialog.SetPresetNumber(number);
    if (ModalHook::Run(&dialog) != QDialog::Accepted)
        return;
    // The link may have gone while the name was typed: without it nothing can be stored, and a
    // name without its records would only pretend the preset was saved.
    if (!CommEnabled) {
        NotLinkedNotice();
        return;
    }
    // Raised before the records change, as in LoadPreset; McuStoreRequest follows once they are
    // complete.
    PresetOpRequest = true;
    {
        StoreGuard guard;
        std::memcpy(EditBlock.header.name, PresetNameBuffer, NameBytes);
        GroupData &group = StoredGroups[number - 1];
        std::memcpy(group.header.name, PresetNameBuffer, NameBytes);
        McuPresetSlot = number;
        EditSystem.SysBlock52.currentPreset = uint8_t(number);
        // What the processor holds now, not the edits still on their way.
        std::memcpy(group.inputs, DeviceBlock.inputs, sizeof(group.inputs));
        // The sizes come from the destination, so DeviceBlock must keep the same array layout as a
        // stored group.
        std::memcpy(group.outputs, DeviceBlock.outputs, sizeof(group.outputs));
    }
    McuStoreRequest = true;
    m_buttons[number - 1]->SetTexts(dialog.AcceptedName());
    HighlightPreset(number - 1);
}

void MCUPreset_Load_Save_Dlg::DeletePreset(int number)
{
    if (number < 1 || number > StoredGroupCount)
        return;
    const QString question = tr("确定删除预置") + QString::number(number) + tr("？");
    if (!ShowMsgBox(question, MsgKindInfo, MsgLayoutOkCancel, 0))
        return;
    // Checked after the question, since the link may drop while the box is open.
    if (!CommEnabled) {
        NotLinkedNotice();
        return;
    }
    // One deletion at a time: a second request would overwrite the first before the link sent it,
    // and that preset would be gone here but not in the processor.
    if (DeleteGroupRequest.load() != 0) {
        ShowMsgBox(tr("正在删除预置，请稍后再试"), MsgKindInfo, MsgLayoutNoButton, NoticeMs);
        return;
    }
    bool current = false;
    {
        StoreGuard guard;
        // Only the name is cleared; the group's input and output records stay as they are.
        std::memset(StoredGroups[number - 1].header.name, 0, NameBytes);
        // Must be read before currentPreset is zeroed below, or the deleted preset would no longer
        // be recognised as the current one.
        current = CurrentPresetChecked(EditSystem) == number;
        if (current) {
            // Both copies: the deletion itself sends the current-preset byte.
            EditSystem.SysBlock52.currentPreset = 0;
            DeviceSystem.SysBlock52.currentPreset = 0;
            std::memset(EditBlock.header.name, 0, NameBytes);
        }
    }
    // Doubles as the busy mark tested above, which works because preset numbers start at 1 and 0
    // means no deletion is pending.
    DeleteGroupRequest = number;
    m_buttons[number - 1]->SetTexts(NumberedText(number));
    if (current && MainWindowInstance)
        MainWindowInstance->SLOT_Show_CurEffName();
}

// The target is the button with keyboard focus, not the one under the pointer: focus on the third
// button gives DeletePreset(3), and with no button focused nothing is deleted.
void MCUPreset_Load_Save_Dlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        for (int i = 0; i < m_buttons.size(); ++i) {
            if (m_buttons[i]->hasFocus()) {
                DeletePreset(i + 1);
                // Stops after one deletion: its message boxes can move the focus, and a loop that
                // went on could meet a second focused button.
                break;
            }
        }
        return;
    }
    QDialog::mousePressEvent(event);
}

void MCUPreset_Load_Save_Dlg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A window of its own has nothing behind its corners.
    if (isWindow())
        p.fillRect(rect(), QColor(QStringLiteral("#0f1317")));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(rect(), 10, 10);
}

void MCUPreset_Load_Save_Dlg::showEvent(QShowEvent *event)
{
    // Run alone (from the file menu) nobody else fills the buttons.
    if (!parentWidget())
        UpdatePresetLabels();
    QDialog::showEvent(event);
}
