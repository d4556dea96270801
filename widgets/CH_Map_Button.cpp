/*
 * Shows the speaker type of one input or output channel and lets the user change it from a menu.
 * SetChannel binds the button to a slot in EditSystem.SysBlock6, and UpdateText reads the label
 * from there. A click runs popupmenu, which refreshes the marks on the entries, and a choice goes
 * to CH_Map_Changed, which stores the type, resets the dependent settings and emits eqChanged().
 * The menu is built on first need and kept until RebuildMenu replaces it.
 */
#include "widgets/CH_Map_Button.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "widgets/MyMenuItem.h"
#include "widgets/StyleSheet.h"
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>
#include <cmath>

namespace {

// The order must match the sources array in BuildMenu, since these values index m_bandTexts.
enum BandText { TextLeft, TextRight, TextHigh, TextMid, TextLow, TextMidHigh, TextMidLow, TextFull };

// Types 4 and 10 (front mid-high) have entries but stand in no menu.
struct SideRows {
    int high, mid, midLow, low, full;
};
// The numbers are speaker types, used as indexes into m_entries. Mind the field order: midLow (5)
// stands before low (3).
constexpr SideRows FrontLeft{1, 2, 5, 3, 6};
constexpr SideRows FrontRight{7, 8, 11, 9, 12};
constexpr SideRows RearLeft{13, 25, 30, 14, 15};
constexpr SideRows RearRight{16, 26, 31, 17, 18};
constexpr int CentreTypes[] = {19, 20, 21, 29};
constexpr int SubwooferTypes[] = {22, 23, 24};
constexpr int SurroundTypes[] = {27, 28};
constexpr int TypeSlotsCompared = 14;

} // namespace

CH_Map_Button::CH_Map_Button(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &CH_Map_Button::popupmenu);
}

CH_Map_Button::~CH_Map_Button() = default;

int CH_Map_Button::TextPixelSize()
{
    const double base = LanguageId == 2 ? 12.0 : 9.0;
    // Rounds to the nearest pixel: at UiScale 1.5, a base of 12 gives 18 and a base of 9 gives 14
    // (from 13.5).
    return int(std::floor(UiScale * base + 0.5));
}

QMenu *CH_Map_Button::TypeMenu()
{
    BuildMenu();
    return m_typeMenu;
}

QAction *CH_Map_Button::Entry(int type)
{
    if (type < 0 || type >= EntryCount)
        return nullptr;
    BuildMenu();
    return m_entries[type];
}

void CH_Map_Button::SetChannel(int kind, int channel)
{
    mKind = kind;
    mChannel = channel;
    UpdateText();
}

bool CH_Map_Button::IsBound() const
{
    if (mKind == ChannelKindInput)
        return mChannel >= 0 && mChannel < HighLevelInputCount;
    return mChannel >= 0 && mChannel < OutputChannelCount;
}

// Points straight into the edited store, so writing through it changes the data; null when no
// valid channel is bound.
uint8_t *CH_Map_Button::TypeSlot() const
{
    if (!IsBound())
        return nullptr;
    if (mKind == ChannelKindInput)
        return &EditSystem.SysBlock6.inputTypes[mChannel];
    return &EditSystem.SysBlock6.outputTypes[mChannel];
}

void CH_Map_Button::BuildMenu()
{
    if (m_typeMenu)
        return;
    // QT_TR_NOOP only marks the texts for translation. tr() runs at each build, so a language
    // change needs RebuildMenu.
    static const char *const sources[8] = {QT_TR_NOOP("左"),   QT_TR_NOOP("右"),     QT_TR_NOOP("高频"),
                                           QT_TR_NOOP("中频"), QT_TR_NOOP("低频"),   QT_TR_NOOP("中高频"),
                                           QT_TR_NOOP("中低频"), QT_TR_NOOP("全频")};
    for (int i = 0; i < 8; ++i)
        m_bandTexts[i] = tr(sources[i]);

    for (int i = 0; i < 4; ++i)
        m_sideTitleWidgets[i] = new MyMenuItem(m_bandTexts[i % 2 == 0 ? TextLeft : TextRight]);

    m_typeMenu = new QMenu(this);
    for (int i = 0; i < EntryCount; ++i) {
        // One action per type, even for types that stand in no menu, so that the other methods can
        // index m_entries by type. Their parent is the button, hence deleting the menu does not
        // delete them.
        m_entries[i] = new QAction(this);
        m_entries[i]->setData(i);
        m_entries[i]->setCheckable(true);
    }

    auto entry = [this](int type, const QString &text) {
        m_entries[type]->setText(text);
        return m_entries[type];
    };
    auto named = [this, &entry](int type) {
        return entry(type, SpeakerTypeNames[type]);
    };

    m_typeMenu->addAction(named(0));
    m_front = m_typeMenu->addMenu(tr("前置"));
    m_rear = m_typeMenu->addMenu(tr("后置"));
    m_centre = m_typeMenu->addMenu(tr("中置"));
    m_subwoofer = m_typeMenu->addMenu(tr("超低"));
    m_surround = m_typeMenu->addMenu(tr("环绕"));

    auto addSide = [this, &entry](QMenu *menu, int titleIndex, const SideRows &rows) {
        auto *title = new QWidgetAction(menu);
        // The action takes ownership of the title widget and is itself a child of the submenu, so
        // both go when the menu is deleted.
        title->setDefaultWidget(m_sideTitleWidgets[titleIndex]);
        title->setEnabled(false);
        m_sideTitles[titleIndex] = title;
        menu->addAction(title);
        menu->addAction(entry(rows.high, m_bandTexts[TextHigh]));
        menu->addAction(entry(rows.mid, m_bandTexts[TextMid]));
        menu->addAction(entry(rows.midLow, m_bandTexts[TextMidLow]));
        menu->addAction(entry(rows.low, m_bandTexts[TextLow]));
        menu->addAction(entry(rows.full, m_bandTexts[TextFull]));
    };
    addSide(m_front, 0, FrontLeft);
    addSide(m_front, 1, FrontRight);
    addSide(m_rear, 2, RearLeft);
    addSide(m_rear, 3, RearRight);
    for (int t : CentreTypes)
        m_centre->addAction(named(t));
    for (int t : SubwooferTypes)
        m_subwoofer->addAction(named(t));
    for (int t : SurroundTypes)
        m_surround->addAction(named(t));

    m_typeMenu->setStyleSheet(QStringLiteral("font-size:%1px").arg(TextPixelSize()));

    // QMenu also reports actions triggered in its submenus, so this one connection covers the
    // whole tree.
    connect(m_typeMenu, &QMenu::triggered, this, &CH_Map_Button::CH_Map_Changed);
}

void CH_Map_Button::FreeEntries()
{
    // Taken by reference so that the array slot itself becomes null.
    for (QAction *&a : m_entries) {
        delete a;
        a = nullptr;
    }
}

void CH_Map_Button::RebuildMenu()
{
    // Nothing to rebuild yet; the first use will build the menu with the current texts.
    if (!m_typeMenu) {
        UpdateText();
        return;
    }
    disconnect(m_typeMenu, &QMenu::triggered, nullptr, nullptr);
    // The submenus, titles and title widgets go with the menu; the entries belong to the button
    // and would pile up at every language change.
    delete m_typeMenu;
    m_typeMenu = nullptr;
    FreeEntries();
    BuildMenu();
    UpdateText();
}

void CH_Map_Button::UpdateText()
{
    uint8_t *slot = TypeSlot();
    if (slot && (mKind == ChannelKindInput || mKind == ChannelKindOutput)) {
        StoreGuard guard;
        // A stored type outside the name table is corrected in the store itself, not just on the
        // label.
        if (*slot > SpeakerTypeCount - 1)
            *slot = 0;
    }
    m_shownType = slot ? *slot : 0;
    SetStyleSheetIfChanged(this, QStringLiteral("font-size:%1px").arg(TextPixelSize()));
    // Still needed for a kind that is neither input nor output, whose slot is not corrected above.
    if (m_shownType > SpeakerTypeCount - 1)
        m_shownType = 0;
    // A blank button stays an empty label.
    setText(m_blank ? QString() : SpeakerTypeNames[m_shownType]);
}

void CH_Map_Button::SetBlank(bool blank)
{
    if (!blank)
        return;  // nothing clears the blank state
    m_blank = true;
    setCursor(Qt::ArrowCursor);
    setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    setText(QString());
    update();
}

void CH_Map_Button::SetLocked(bool locked)
{
    m_locked = locked;
    setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setEnabled(!locked);
    update();
}

void CH_Map_Button::popupmenu()
{
    if (m_blank || m_locked || !IsBound())
        return;
    BuildMenu();

    // The entries are reused, so marks left from the previous opening are cleared first.
    for (QAction *a : m_entries) {
        a->setChecked(false);
        a->setEnabled(true);
    }

    // A type held by two or more channels of the side is greyed for every button of the side.
    const uint8_t *types = mKind == ChannelKindInput ? EditSystem.SysBlock6.inputTypes
                                                     : EditSystem.SysBlock6.outputTypes;
    // Compares each pair once. Slots holding 1, 3, 1 grey entry 1 but leave 3 selectable; type 0
    // is never greyed, so several channels can share it.
    for (int i = 0; i < TypeSlotsCompared; ++i) {
        for (int j = i + 1; j < TypeSlotsCompared; ++j) {
            if (types[i] == types[j] && types[i] != 0 && types[i] < EntryCount)
                m_entries[types[i]]->setEnabled(false);
        }
    }
    // The slot cannot be null here, as IsBound() was tested on entry. The channel's own type is
    // checked even if it was greyed above.
    const uint8_t own = *TypeSlot();
    if (own != 0 && own < EntryCount)
        m_entries[own]->setChecked(true);

    WidgetHooks::RunMenu(m_typeMenu, mapToGlobal(QPoint(0, height())));
}

void CH_Map_Button::CH_Map_Changed(QAction *mAct)
{
    if (!mAct || !IsBound())
        return;
    bool ok = false;
    // An action without a type number fails the conversion and is dropped.
    const int t = mAct->data().toInt(&ok);
    if (!ok || t < 0 || t >= EntryCount)
        return;
    {
        // The guard spans the type and all the resets that follow from it. Its block ends before
        // UpdateText, which may take a guard of its own, and before the receivers of eqChanged()
        // run.
        StoreGuard guard;
        if (mKind == ChannelKindInput) {
            // Stored before the helpers run, because they are given just the channel number.
            EditSystem.SysBlock6.inputTypes[mChannel] = uint8_t(t);
            InTypeDefaults(mChannel);
            ResetInputMixColumn(mChannel);
        } else {
            EditSystem.SysBlock6.outputTypes[mChannel] = uint8_t(t);
            OutTypeDefaults(mChannel);
            // A nonzero mixer mode fills the row by side, zero by position.
            if (EditSystem.SysBlock2.mixerMode != 0)
                ResetMixRowBySide(mChannel);
            else
                ResetMixRowByPosition(mChannel);
        }
    }
    UpdateText();
    emit eqChanged();
}

void CH_Map_Button::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void CH_Map_Button::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    // QPushButton clicks with the left button only, so a right release opens no type menu and is
    // reported with its screen position instead.
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
}
