/*
 * Drives two push buttons, one choosing a channel's speaker type and one its link group, without
 * showing a real menu. The hook WidgetHooks::execMenu points at PickingMenu, which records in
 * g_seen what the menu offers and returns the entry whose data equals g_pickData. A test binds a
 * button with SetChannel, sets g_pickData, triggers the button, and then compares the global
 * records EditSystem and EditBlock, the link tables, the signals or the shown text. Since that
 * state is shared, init() puts it back before each run.
 */
#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/FreeLinkButton.h"
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QtTest>
#include <cstring>

namespace {

// What the menu offered when it opened, and which entry the "user" picks.
struct MenuSeen {
    // Counts openings over a whole test. PickingMenu empties the three lists each time but leaves
    // this running, so only init() sets it back to 0.
    int opened = 0;
    QPoint pos;
    QList<int> enabledTypes;
    QList<int> checkedTypes;
    QList<int> offeredTypes;
};
MenuSeen g_seen;
int g_pickData = -1;  // entry data to choose, -1 for none

// Walks submenus depth first, so the list follows menu order across nesting levels. A widget
// action without data is left out; an ordinary action without data would be listed as 0, since
// toInt() on an invalid QVariant gives 0.
void CollectOffered(QMenu *menu, QList<int> &out)
{
    for (QAction *a : menu->actions()) {
        if (a->menu())
            CollectOffered(a->menu(), out);
        else if (!qobject_cast<QWidgetAction *>(a) || a->data().isValid())
            out << a->data().toInt();
    }
}

// Returns the first match in the same depth-first order, or null. The data must be valid, so an
// action without any is not mistaken for an entry that really carries 0.
QAction *FindByData(QMenu *menu, int data)
{
    for (QAction *a : menu->actions()) {
        if (a->menu()) {
            if (QAction *found = FindByData(a->menu(), data))
                return found;
        } else if (a->data().isValid() && a->data().toInt() == data) {
            return a;
        }
    }
    return nullptr;
}

// Takes the place of running the menu and returns at once, so a click runs to its end without
// waiting for a user. A null result stands for a menu closed without a choice.
QAction *PickingMenu(QMenu *menu, const QPoint &pos)
{
    ++g_seen.opened;
    g_seen.pos = pos;
    g_seen.enabledTypes.clear();
    g_seen.checkedTypes.clear();
    g_seen.offeredTypes.clear();
    CollectOffered(menu, g_seen.offeredTypes);
    // Samples the states before any choice takes effect, so the lists show the menu as the user
    // would meet it.
    for (int t : g_seen.offeredTypes) {
        QAction *a = FindByData(menu, t);
        if (a->isEnabled())
            g_seen.enabledTypes << t;
        if (a->isChecked())
            g_seen.checkedTypes << t;
    }
    // Tests for >= 0 because 0 is a real choice: speaker type 0 and the link menu's cancel entry
    // both carry it.
    return g_pickData >= 0 ? FindByData(menu, g_pickData) : nullptr;
}

// Returns ascending order, so a caller has to sort the offered list before comparing. Removing 4
// and 10 from 0..31 leaves 30 entries.
QList<int> AllTypesBut(QList<int> removed)
{
    QList<int> all;
    for (int t = 0; t < 32; ++t)
        if (!removed.contains(t))
            all << t;
    return all;
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each test or
// data row. A slot ending in _data supplies the rows for the slot named like it.
class TestChannelButtons : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Restores the default records the tests take for granted, for example output 0 holding
        // type 1. Without it a type written by one test would still be there in the next.
        InitAllData();
        UiScale = 1.0f;
        LanguageId = 2;
        // Fixed names make the button text predictable: a button holding type 24 must read "type
        // 24".
        for (int i = 0; i < SpeakerTypeCount; ++i)
            SpeakerTypeNames[i] = QStringLiteral("type %1").arg(i);
        g_seen = MenuSeen();
        g_pickData = -1;
        WidgetHooks::execMenu = &PickingMenu;
    }

    void cleanup()
    {
        WidgetHooks::execMenu = nullptr;
    }

    // ---- speaker-type button ----

    void menuOffersEveryTypeButTheFrontMidHighs()
    {
        CH_Map_Button b(nullptr);
        b.SetChannel(ChannelKindOutput, 0);
        b.click();
        QCOMPARE(g_seen.opened, 1);
        // Sorts a copy, because the check is about which types are offered and not about how the
        // submenus arrange them.
        QList<int> offered = g_seen.offeredTypes;
        std::sort(offered.begin(), offered.end());
        QCOMPARE(offered, AllTypesBut({4, 10}));
        // Default layout: every output distinct, nothing greyed, only the own type checked.
        QCOMPARE(g_seen.enabledTypes.size(), 30);
        QCOMPARE(g_seen.checkedTypes, QList<int>{1});
        // The menu has to open at the button's lower left corner, given in screen coordinates.
        QCOMPARE(g_seen.pos, b.mapToGlobal(QPoint(0, b.height())));
    }

    void typesHeldTwiceAreGreyedForTheWholeSide()
    {
        EditSystem.SysBlock6.outputTypes[3] = EditSystem.SysBlock6.outputTypes[2];  // two hold type 2
        // Channels 2 and 3 hold the doubled type and channel 7 does not, so the greying is checked
        // both for the holders and for an onlooker.
        for (int ch : {2, 3, 7}) {
            CH_Map_Button b(nullptr);
            b.SetChannel(ChannelKindOutput, ch);
            b.click();
            QVERIFY(!g_seen.enabledTypes.contains(2));
            QVERIFY(g_seen.enabledTypes.contains(7));  // held once: still free for the others
        }
    }

    void inputSideAlsoComparesTheSpareSlots()
    {
        // Slot 12 lies past the inputs a button can be bound to (binding to it writes nothing, as
        // a later test checks), yet its type still counts as held.
        const int spare = EditSystem.SysBlock6.inputTypes[12];
        QVERIFY(spare != 0);
        CH_Map_Button b(nullptr);
        b.SetChannel(ChannelKindInput, 0);
        b.click();
        QVERIFY(g_seen.enabledTypes.contains(spare));
        // Slots 5 and 12 now hold the same type, so it is held twice. The second click comes
        // without a new SetChannel, which shows that the greying is worked out at each opening.
        EditSystem.SysBlock6.inputTypes[5] = uint8_t(spare);
        b.click();
        QVERIFY(!g_seen.enabledTypes.contains(spare));
    }

    void choiceWritesTheTypeAndAppliesTheRules_data()
    {
        // The column name must equal the variable name in QFETCH, or the fetch fails at run time.
        QTest::addColumn<int>("mixerMode");
        QTest::newRow("mixer by position") << 0;
        QTest::newRow("mixer by side") << 1;
    }

    void choiceWritesTheTypeAndAppliesTheRules()
    {
        QFETCH(int, mixerMode);
        EditSystem.SysBlock2.mixerMode = uint8_t(mixerMode);
        const int ch = 4;
        // Marks the row with 77 and the high-pass with 1234, so that values left over from before
        // the choice can be told from freshly written ones.
        std::memset(EditBlock.outputs[ch].mix, 77, sizeof EditBlock.outputs[ch].mix);
        EditBlock.outputs[ch].xover.hpfFreq = 1234;

        CH_Map_Button b(nullptr);
        b.SetChannel(ChannelKindOutput, ch);
        QSignalSpy changed(&b, &CH_Map_Button::eqChanged);
        g_pickData = 24;
        b.click();

        QCOMPARE(int(EditSystem.SysBlock6.outputTypes[ch]), 24);
        QCOMPARE(int(EditBlock.outputs[ch].xover.hpfFreq), 21);  // subwoofer crossover
        QCOMPARE(int(EditBlock.outputs[ch].xover.lpfFreq), 50);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(b.text(), QStringLiteral("type 24"));

        // The row is the one the mode's rule gives, not the other rule's.
        OutChannelData after = EditBlock.outputs[ch];
        // At least one of these two entries must have left the marker. Otherwise the comparison
        // below could pass on a row the choice had not touched.
        QVERIFY(after.mix[0] != 77 || after.mix[8] != 77);
        // Builds the expected row by calling the mode's rule directly. It overwrites the same row
        // in EditBlock, which is why the button's result was copied to after first.
        if (mixerMode)
            ResetMixRowBySide(ch);
        else
            ResetMixRowByPosition(ch);
        QCOMPARE(std::memcmp(after.mix, EditBlock.outputs[ch].mix, sizeof after.mix), 0);
    }

    void inputChoiceResetsItsMixColumn()
    {
        const int n = 2;
        // Marks input n's column in each output's mix row, as an input choice works across outputs
        // instead of along one row.
        for (auto &out : EditBlock.outputs)
            out.mix[MixHighLevelFirst + n] = 77;
        CH_Map_Button b(nullptr);
        b.SetChannel(ChannelKindInput, n);
        g_pickData = 15;
        b.click();
        QCOMPARE(int(EditSystem.SysBlock6.inputTypes[n]), 15);
        // The button's channel number and the record index differ by an offset: type slot n
        // belongs to the record at InputHighLevelFirst + n.
        QCOMPARE(int(EditBlock.inputs[InputHighLevelFirst + n].xover.hpfFreq), 20);  // full range
        bool touched = false;
        // One changed output is enough here; the test does not fix what the column is reset to.
        for (auto &out : EditBlock.outputs)
            touched = touched || out.mix[MixHighLevelFirst + n] != 77;
        QVERIFY(touched);
    }

    void sameTypeAgainAppliesTheDefaultsAgain()
    {
        CH_Map_Button b(nullptr);
        b.SetChannel(ChannelKindOutput, 0);
        // A value unlike the default of 5000, so the check can see that choosing the type already
        // held still rewrites the crossover and still signals.
        EditBlock.outputs[0].xover.hpfFreq = 999;
        QSignalSpy changed(&b, &CH_Map_Button::eqChanged);
        g_pickData = EditSystem.SysBlock6.outputTypes[0];
        b.click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(EditBlock.outputs[0].xover.hpfFreq), 5000);
    }

    void blankLockedOrUnboundButtonsChangeNothing()
    {
        const SystemData sys = EditSystem;
        const GroupData block = EditBlock;
        // A valid choice is prepared, so a menu that opened by mistake would write type 22 and
        // show up in the comparison at the end.
        g_pickData = 22;

        CH_Map_Button blank(nullptr);
        blank.SetChannel(ChannelKindInput, 0);
        blank.SetBlank();
        blank.UpdateText();
        QVERIFY(blank.text().isEmpty());
        blank.click();

        CH_Map_Button locked(nullptr);
        locked.SetChannel(ChannelKindOutput, 1);
        locked.SetLocked(true);
        QVERIFY(!locked.isEnabled());
        // Calls the slot directly, because click() does nothing on a disabled button and would not
        // reach the lock check in the slot itself.
        locked.popupmenu();

        CH_Map_Button unbound(nullptr);
        unbound.click();
        // Hands an entry straight to the handler, past the menu, first with no channel bound and
        // then with input 12 and output 14, which are out of range.
        unbound.CH_Map_Changed(unbound.Entry(22));
        unbound.SetChannel(ChannelKindInput, 12);
        unbound.CH_Map_Changed(unbound.Entry(22));
        unbound.SetChannel(ChannelKindOutput, 14);
        unbound.CH_Map_Changed(unbound.Entry(22));

        QCOMPARE(g_seen.opened, 0);
        QCOMPARE(std::memcmp(&sys, &EditSystem, sizeof sys), 0);
        QCOMPARE(std::memcmp(&block, &EditBlock, sizeof block), 0);
    }

    void storedTypesAreShownAndBadOnesCorrected()
    {
        CH_Map_Button b(nullptr);
        // Type 4 is not offered in the menu but is still shown when stored. A value such as 200,
        // beyond the 32 types, is replaced by 0 in the record and not merely on screen.
        EditSystem.SysBlock6.outputTypes[6] = 4;
        b.SetChannel(ChannelKindOutput, 6);
        QCOMPARE(b.text(), QStringLiteral("type 4"));
        EditSystem.SysBlock6.outputTypes[6] = 200;
        b.UpdateText();
        QCOMPARE(int(EditSystem.SysBlock6.outputTypes[6]), 0);
        QCOMPARE(b.ShownType(), 0);
        QCOMPARE(b.text(), QStringLiteral("type 0"));
    }

    void textSizeFollowsLanguageAndScale_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Chinese 1.0") << 2 << 1.0f << 12;
        QTest::newRow("English 1.0") << 1 << 1.0f << 9;
        QTest::newRow("Chinese 1.5") << 2 << 1.5f << 18;
        // The expected 14 fits a base of 9 pixels, since 9 x 1.5 = 13.5 is rounded up and not cut
        // off.
        QTest::newRow("Japanese 1.5") << 3 << 1.5f << 14;
    }

    void textSizeFollowsLanguageAndScale()
    {
        QFETCH(int, language);
        QFETCH(float, scale);
        QFETCH(int, pixels);
        LanguageId = language;
        UiScale = scale;
        CH_Map_Button b(nullptr);
        b.SetChannel(ChannelKindOutput, 0);
        const QString css = QStringLiteral("font-size:%1px").arg(pixels);
        QCOMPARE(b.styleSheet(), css);
        QCOMPARE(b.TypeMenu()->styleSheet(), css);
    }

    void rebuildFreesTheOldEntries()
    {
        CH_Map_Button b(nullptr);
        b.SetChannel(ChannelKindOutput, 0);
        // A QPointer turns null when its object is deleted, so it can tell a freed entry from one
        // that was only taken out of the menu.
        QPointer<QAction> old = b.Entry(5);
        QPointer<QMenu> oldMenu = b.TypeMenu();
        for (int i = 0; i < 3; ++i)
            b.RebuildMenu();
        QVERIFY(old.isNull());
        QVERIFY(oldMenu.isNull());
        // The entries are children of the button, not of the menu, so deleting the menu alone
        // would not free them. Four builds of 32 would then leave 128.
        QCOMPARE(b.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly).size(), 32);
        g_pickData = 12;
        QSignalSpy changed(&b, &CH_Map_Button::eqChanged);
        b.click();
        QCOMPARE(changed.count(), 1);  // one connection, not one per rebuild
        QCOMPARE(int(EditSystem.SysBlock6.outputTypes[0]), 12);
    }

    // Neither button makes its menu before it is wanted; a language change before that makes
    // none either, and the menu made at the first opening answers once per choice.
    void menusMadeWhenFirstWanted()
    {
        CH_Map_Button type(nullptr);
        type.SetChannel(ChannelKindOutput, 0);
        FreeLinkButton link(nullptr);
        link.SetChannel(ChannelKindOutput, 3);
        // The cast to the common base lets one loop look at both kinds of button.
        for (QWidget *b : {static_cast<QWidget *>(&type), static_cast<QWidget *>(&link)})
            QVERIFY(b->findChildren<QMenu *>().isEmpty());
        for (int i = 0; i < 2; ++i) {
            type.RebuildMenu();
            link.RebuildMenu();
        }
        QVERIFY(type.findChildren<QMenu *>().isEmpty());
        QVERIFY(link.findChildren<QMenu *>().isEmpty());

        g_pickData = 12;
        QSignalSpy changed(&type, &CH_Map_Button::eqChanged);
        type.click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(EditSystem.SysBlock6.outputTypes[0]), 12);
        QCOMPARE(type.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly).size(), 32);

        g_pickData = 5;
        QSignalSpy clicked(&link, &FreeLinkButton::mouseClicked);
        // Calls the timer's slot directly, which opens the menu without waiting for the click
        // delay.
        link.slotTimerTimeOut();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(OutputLinkGroup[3], 5);
        QCOMPARE(link.LinkMenu()->objectName(), QStringLiteral("QMenu_LinkBtn"));
    }

    void typeButtonMouseSignals()
    {
        CH_Map_Button b(nullptr);
        b.SetChannel(ChannelKindOutput, 0);
        b.resize(60, 20);
        QSignalSpy right(&b, &CH_Map_Button::rightButtonClicked);
        QSignalSpy doubled(&b, &CH_Map_Button::doubleClicked);
        // The spy's first argument is the click position in screen coordinates, so the local point
        // (5, 6) is mapped before comparing.
        QTest::mouseClick(&b, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.at(0).at(0).toPoint(), b.mapToGlobal(QPoint(5, 6)));
        QCOMPARE(g_seen.opened, 0);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(right.count(), 1);
        QTest::mouseDClick(&b, Qt::LeftButton);
        QCOMPARE(doubled.count(), 1);
    }

    // ---- link-group button ----

    void linkMenuOpensAfterTheDelay()
    {
        FreeLinkButton b(nullptr);
        b.SetChannel(ChannelKindOutput, 5);
        b.resize(20, 20);
        QSignalSpy plain(&b, &QPushButton::clicked);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(g_seen.opened, 0);
        QVERIFY(b.MenuPending());
        // Keeps the event loop running until the timer fires; a plain compare would still see 0
        // openings.
        QTRY_COMPARE(g_seen.opened, 1);
        QCOMPARE(g_seen.pos, b.mapToGlobal(QPoint(b.width(), 0)));
        // The link button handles the mouse itself, so the base class's clicked signal must stay
        // silent and the checked state must not flip.
        QCOMPARE(plain.count(), 0);
        QVERIFY(!b.isChecked());
        QCOMPARE(b.LinkMenu()->objectName(), QStringLiteral("QMenu_LinkBtn"));
        QCOMPARE(b.EntryLabel(0)->text(), QStringLiteral("联调 1"));
        // Labels are indexed from 0 and groups from 1. The cancelling entry therefore follows the
        // eight groups at index 8, and its object name ends in 9.
        QCOMPARE(b.EntryLabel(8)->text(), QStringLiteral("取消联调"));
        QCOMPARE(b.EntryLabel(8)->objectName(), QStringLiteral("LinkActLabel9"));
    }

    void linkChoiceWritesTableAndRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("group");
        QTest::newRow("output 5 group 3") << int(ChannelKindOutput) << 5 << 3;
        QTest::newRow("output 13 group 8") << int(ChannelKindOutput) << 13 << 8;
        // Input 16 is the last one that accepts a link; 17 is refused in a later test.
        QTest::newRow("input 16 group 2") << int(ChannelKindInput) << 16 << 2;
        QTest::newRow("input 0 group 1") << int(ChannelKindInput) << 0 << 1;
    }

    void linkChoiceWritesTableAndRecord()
    {
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(int, group);
        FreeLinkButton b(nullptr);
        b.SetChannel(kind, channel);
        QSignalSpy clicked(&b, &FreeLinkButton::mouseClicked);
        g_pickData = group;
        b.slotTimerTimeOut();

        const bool out = kind == ChannelKindOutput;
        // The group is kept twice, in the link table and in the channel record, and both copies
        // have to agree after a choice.
        QCOMPARE(out ? OutputLinkGroup[channel] : InputLinkGroup[channel], group);
        QCOMPARE(int(out ? EditBlock.outputs[channel].ctrl.linkGroup : EditBlock.inputs[channel].ctrl.linkGroup),
                 group);
        QCOMPARE(b.text(), QString::number(group));
        QCOMPARE(clicked.count(), 1);

        g_pickData = 0;  // "取消联调"
        b.slotTimerTimeOut();
        QCOMPARE(out ? OutputLinkGroup[channel] : InputLinkGroup[channel], 0);
        QCOMPARE(int(out ? EditBlock.outputs[channel].ctrl.linkGroup : EditBlock.inputs[channel].ctrl.linkGroup), 0);
        // Group 0 means not linked and is shown as empty text, not as "0".
        QVERIFY(b.text().isEmpty());
        QCOMPARE(clicked.count(), 2);
    }

    void linkDoubleAndRightClicksOpenNoMenu()
    {
        FreeLinkButton b(nullptr);
        b.SetChannel(ChannelKindOutput, 1);
        b.resize(20, 20);
        QSignalSpy doubled(&b, &FreeLinkButton::doubleClicked);
        QSignalSpy right(&b, &FreeLinkButton::rightButtonClicked);
        QTest::mouseDClick(&b, Qt::LeftButton);
        QTest::mouseClick(&b, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
        // Leaves 350 ms for a timer started by the first press of the double click to fire, so a
        // menu that was not called off would be counted.
        QTest::qWait(350);
        QCOMPARE(g_seen.opened, 0);
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.at(0).at(0).toPoint(), b.mapToGlobal(QPoint(3, 4)));
    }

    void linkUnboundWritesNothingAndRebuildKeepsText()
    {
        const GroupData block = EditBlock;
        FreeLinkButton unbound(nullptr);
        // Channels -1 and 17 lie just outside the valid range on either side, and the handler must
        // write nothing for them.
        unbound.SetChannel(ChannelKindOutput, -1);
        unbound.SLOT_Link_Changed(unbound.Entry(2));
        unbound.SetChannel(ChannelKindInput, 17);
        unbound.SLOT_Link_Changed(unbound.Entry(2));
        QCOMPARE(std::memcmp(&block, &EditBlock, sizeof block), 0);

        // Only the table is set, not the record, so the "4" on the button shows that its text
        // comes from the table.
        OutputLinkGroup[2] = 4;
        FreeLinkButton b(nullptr);
        b.SetChannel(ChannelKindOutput, 2);
        QCOMPARE(b.text(), QStringLiteral("4"));
        QPointer<QMenu> old = b.LinkMenu();
        b.RebuildMenu();
        QVERIFY(old.isNull());
        QCOMPARE(b.text(), QStringLiteral("4"));
        g_pickData = 6;
        QSignalSpy clicked(&b, &FreeLinkButton::mouseClicked);
        b.slotTimerTimeOut();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(OutputLinkGroup[2], 6);
    }

    void linkLabelsScale()
    {
        UiScale = 1.25f;
        FreeLinkButton b(nullptr);
        // 100 by 37 is what an 80 by 30 label gives at 1.25 when the half pixel of 37.5 is
        // dropped.
        QCOMPARE(b.EntryLabel(3)->size(), QSize(100, 37));
    }
};

// Supplies main() with the application object that widgets need. The .moc include is required
// because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestChannelButtons)
#include "test_channelbuttons.moc"
