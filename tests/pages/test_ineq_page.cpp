// The input EQ page driven as a user drives it: the main window against the simulated
// processor, widgets found by their object names, real mouse, key and wheel events.
#include "app/test_linkctl_fixture.h"

#include "app/LanguageSwitcher.h"
#include "app/OptionsMenuBtn.h"
#include "model/LinkRules.h"
#include "pages/input/CH_InRouteForm.h"
#include "pages/input/HiAUX_SelectDlg.h"
#include "pages/input/InEQControls.h"
#include "pages/input/InputEQForm.h"
#include "simulator/FrameCodec.h"
#include "support/WidgetHelpers.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/LineButton.h"
#include "widgets/NumLabel.h"
#include "widgets/NumSpin.h"
#include "widgets/SignalWidget.h"
#include "widgets/WidgetHooks.h"
#include "widgets/eq/CCFStatic.h"

#include <QLayout>
#include <QAction>
#include <QMenu>
#include <QRadioButton>

using namespace linkctl;

using widgethelpers::PlatformWheel;

namespace {

// The entry the next popup menu picks (its data), and what the last menu offered.
QVariant g_menuPick;
QStringList g_menuOffered;

QAction *PickFromMenu(QMenu *menu, const QPoint &)
{
    g_menuOffered.clear();
    QAction *chosen = nullptr;
    QList<QAction *> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction *a = actions.at(i);
        if (a->menu())
            actions += a->menu()->actions();
        g_menuOffered << a->data().toString();
        if (!chosen && g_menuPick.isValid() && a->data() == g_menuPick && !a->menu())
            chosen = a;
    }
    return chosen;
}

InputEQForm *Page(Fixture &f)
{
    return f.w().InputEq();
}

NumSpin *Entry(InputEQForm *page, int band, const char *name)
{
    return page->rows.at(band)->findChild<NumSpin *>(QLatin1String(name));
}

template <typename T>
T *Child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Shows the window with page 1 and makes it the active window, so that focus follows clicks.
// Without a window manager (pictures under a plain X server) no window becomes active.
void ShowInputPage(Fixture &f, bool needActive = true)
{
    // As the program does: the window sees every key and wheel event first.
    qApp->installEventFilter(&f.w());
    f.w().show();
    QApplication::setActiveWindow(&f.w());
    if (needActive)
        QVERIFY(QTest::qWaitForWindowActive(&f.w()));
    else
        QVERIFY(QTest::qWaitForWindowExposed(&f.w()));
    f.w().PageButtons().at(1)->click();
    QCOMPARE(f.w().CurrentPage(), 1);
}

// Selects an input by clicking its strip's name.
void ClickStrip(InputEQForm *page, int ch, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(Child<QLabel>(page->strips.at(ch), "label_inputsource"), button);
}

// Clicks into an entry, retypes it and confirms with Return.
void TypeInto(NumSpin *spin, const QString &text)
{
    QTest::mouseClick(spin, Qt::LeftButton);
    QTRY_VERIFY(spin->hasFocus());
    // The entry selects its whole text shortly after the click; typing then replaces it.
    QTRY_VERIFY(spin->Editor()->hasSelectedText() && spin->Editor()->selectedText() == spin->Editor()->text());
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
}

void SetGroup(int ch, int group)
{
    InputLinkGroup[ch] = group;
    EditBlock.inputs[ch].ctrl.linkGroup = uint8_t(group);
}

void SetOptions(bool eq, bool mute)
{
    for (bool &o : InputLinkOptions)
        o = false;
    InputLinkOptions[LinkEq] = eq;
    InputLinkOptions[LinkMute] = mute;
}

// The high-level inputs free to take any type: custom configuration, all twelve in use.
void CustomTwelve()
{
    EditSystem.SysBlock5.inputConfig = 0;
    EditSystem.SysBlock6.highLevelCount = 12;
    for (uint8_t &t : EditSystem.SysBlock6.inputTypes)
        t = 0;
}

QList<simulator::ReceivedFrame> MusicWrites(const QList<simulator::ReceivedFrame> &frames)
{
    QList<simulator::ReceivedFrame> out;
    for (const simulator::ReceivedFrame &fr : frames)
        if (fr.command == CmdWrite && fr.dataType == MusicData)
            out << fr;
    return out;
}

} // namespace

class TestInputEqPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetUpProgram();
        WidgetHooks::execMenu = PickFromMenu;
    }
    void init()
    {
        g_menuPick = QVariant();
        g_menuOffered.clear();
        EqGainStep = 1;
        CurEqBand = 0;
        CurInputChannel = 0;
        for (uint8_t &flag : InputCurveFlags)
            flag = 0;
    }

    // A gain typed into a band of input 3 moves the band of linked input 4 by the same amount,
    // within 480..720; without the EQ option only input 3 changes; input 5 of another group
    // never does.
    void gainEditFollowsLinks_data()
    {
        QTest::addColumn<bool>("eqOption");
        QTest::addColumn<int>("partnerBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("partnerAfter");
        QTest::newRow("up, clamped at +12 dB") << true << 660 << "10" << 700 << 720;
        QTest::newRow("down, clamped at -12 dB") << true << 500 << "-10" << 500 << 480;
        QTest::newRow("same amount") << true << 550 << "2.5" << 625 << 575;
        QTest::newRow("EQ option off") << false << 660 << "10" << 700 << 660;
        QTest::newRow("typed beyond the range") << true << 600 << "30" << 720 << 720;
    }
    void gainEditFollowsLinks()
    {
        QFETCH(bool, eqOption);
        QFETCH(int, partnerBefore);
        QFETCH(QString, typed);
        QFETCH(int, own);
        QFETCH(int, partnerAfter);
        Fixture f;
        InputEQForm *page = Page(f);
        SetOptions(eqOption, false);
        SetGroup(3, 1);
        SetGroup(4, 1);
        SetGroup(5, 2);
        for (int ch : {3, 5})
            EditBlock.inputs[ch].bands[6].gain = 600;
        EditBlock.inputs[4].bands[6].gain = uint16_t(partnerBefore);
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        ClickStrip(page, 3);
        QCOMPARE(CurInputChannel, 3);

        TypeInto(Entry(page, 6, "QSP_dB"), typed);
        QCOMPARE(int(EditBlock.inputs[3].bands[6].gain), own);
        QCOMPARE(int(EditBlock.inputs[4].bands[6].gain), partnerAfter);
        QCOMPARE(int(EditBlock.inputs[5].bands[6].gain), 600);
        // Return moved on to the next band's first entry, which makes it the current band.
        QVERIFY(page->rows.at(7)->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(CurEqBand, 7);
    }

    // Focusing a band's frequency entry hands the band's frequency and Q to the linked inputs at
    // once; a typed frequency follows them; the same value typed again changes nothing.
    void frequencyAndQFollowLinks()
    {
        Fixture f;
        InputEQForm *page = Page(f);
        SetOptions(true, false);
        SetGroup(3, 4);
        SetGroup(4, 4);
        EditBlock.inputs[3].ctrl.eqMode = 0;
        EditBlock.inputs[3].bands[3] = EqBand{1000, 600, 40, 0, 0};
        EditBlock.inputs[4].bands[3] = EqBand{250, 640, 90, 0, 0};
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        ClickStrip(page, 3);

        NumSpin *freq = Entry(page, 3, "QSP_Freq");
        QTest::mouseClick(freq, Qt::LeftButton);
        QTRY_VERIFY(freq->hasFocus());
        QCOMPARE(int(EditBlock.inputs[4].bands[3].freq), 1000);
        QCOMPARE(int(EditBlock.inputs[4].bands[3].bwIndex), 40);
        QCOMPARE(int(EditBlock.inputs[4].bands[3].gain), 640);
        QVERIFY(page->rows.at(3)->IsActive());

        TypeInto(freq, QStringLiteral("3150"));
        QCOMPARE(int(EditBlock.inputs[3].bands[3].freq), 3150);
        QCOMPARE(int(EditBlock.inputs[4].bands[3].freq), 3150);
        TypeInto(Entry(page, 3, "QSP_Q"), QStringLiteral("2.5"));
        const int bw = EditBlock.inputs[3].bands[3].bwIndex;
        QVERIFY(bw != 40);
        QCOMPARE(int(EditBlock.inputs[4].bands[3].bwIndex), bw);

        // With the option off the group stays highlighted but only input 3 follows the entry.
        InputLinkOptions[LinkEq] = false;
        TypeInto(freq, QStringLiteral("800"));
        QCOMPARE(int(EditBlock.inputs[3].bands[3].freq), 800);
        QCOMPARE(int(EditBlock.inputs[4].bands[3].freq), 3150);
        QVERIFY(page->strips.at(4)->IsHighlighted());

        // The same value again: the row reports only the focus changes, no edit.
        QSignalSpy edits(page->rows.at(3), &InEQControls::eqChanged);
        QList<std::shared_ptr<QSignalSpy>> focusIns;
        for (const char *name : {"QSP_Freq", "QSP_Q", "QSP_dB"})
            focusIns << std::make_shared<QSignalSpy>(Entry(page, 3, name), &NumSpin::spinClicked);
        const QByteArray record = Bytes(EditBlock.inputs);
        TypeInto(freq, QStringLiteral("800"));
        int focusCount = 0;
        for (const auto &spy : qAsConst(focusIns))
            focusCount += spy->count();
        QCOMPARE(edits.count(), focusCount);
        QCOMPARE(Bytes(EditBlock.inputs), record);
    }

    // The band's bypass keeps the gain for its restore; the reference copy is left alone.
    void bandBypassAndRestore()
    {
        Fixture f;
        InputEQForm *page = Page(f);
        SetOptions(true, false);
        SetGroup(7, 0);
        EditBlock.inputs[7].bands[2].gain = 650;
        EqReferenceBlock.inputs[7].bands[2].gain = 612;
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        ClickStrip(page, 7);
        auto *bypass = Child<myPushButton>(page->rows.at(2), "QB_ByPass");
        QVERIFY(bypass->IsSelected());

        QTest::mouseClick(bypass, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[7].bands[2].gain), 600);
        QCOMPARE(int(BypassStoreBlock.inputs[7].bands[2].gain), 650);
        QVERIFY(!bypass->IsSelected());
        QVERIFY(Entry(page, 2, "QSP_dB")->hasFocus());
        QCOMPARE(Entry(page, 2, "QSP_dB")->value(), 600);

        QTest::mouseClick(bypass, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[7].bands[2].gain), 650);
        QVERIFY(bypass->IsSelected());
        QCOMPARE(int(EqReferenceBlock.inputs[7].bands[2].gain), 612);
    }

    // The wheel and the arrow keys step a focused gain entry once per turn or press, by the step
    // of the curve bar.
    void wheelAndKeysStepOnce()
    {
        Fixture f;
        InputEQForm *page = Page(f);
        SetGroup(2, 0);
        EditBlock.inputs[2].bands[0].gain = 600;
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        ClickStrip(page, 2);
        Child<ComBoxBtn>(page, "comboBox_db_step")->setCurrentIndex(1);
        QCOMPARE(EqGainStep, 5);
        NumSpin *gain = Entry(page, 0, "QSP_dB");
        QTest::mouseClick(gain, Qt::LeftButton);
        QTRY_VERIFY(gain->hasFocus());

        PlatformWheel(gain, 120);
        QCOMPARE(int(EditBlock.inputs[2].bands[0].gain), 605);
        QTest::keyClick(gain, Qt::Key_Up);
        QCOMPARE(int(EditBlock.inputs[2].bands[0].gain), 610);
        PlatformWheel(gain, -120);
        QCOMPARE(int(EditBlock.inputs[2].bands[0].gain), 605);
    }

    // Switching between graphic and parametric EQ asks first; a cancel changes nothing.
    void eqModeSwitch()
    {
        Fixture f;
        InputEQForm *page = Page(f);
        SetOptions(true, false);
        SetGroup(9, 3);
        SetGroup(10, 3);
        EditBlock.inputs[9].ctrl.eqMode = 1;
        EditBlock.inputs[9].bands[4] = EqBand{777, 650, 12, 0, 0};
        BypassStoreBlock.inputs[9].bands[4].gain = 640;
        BypassStoreBlock.inputs[10].bands[4].gain = 630;
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        ClickStrip(page, 9);
        auto *geq = Child<QRadioButton>(page, "QRB_GEQ");
        auto *peq = Child<QRadioButton>(page, "QRB_PEQ");
        QVERIFY(geq->isChecked());
        QVERIFY(!Entry(page, 4, "QSP_Freq")->isEnabled());
        const QByteArray before = Bytes(EditBlock.inputs[9]);

        Shown() = Notices();
        Shown().answer = 0;
        QTest::mouseClick(peq, Qt::LeftButton);
        QCOMPARE(Shown().texts(), QStringList{QStringLiteral("确认GEQ转PEQ模式？")});
        QCOMPARE(Shown().shown.at(0).kind, 1);
        QVERIFY(geq->isChecked());
        QCOMPARE(Bytes(EditBlock.inputs[9]), before);

        Shown().answer = 1;
        QTest::mouseClick(peq, Qt::LeftButton);
        QVERIFY(peq->isChecked());
        QCOMPARE(int(EditBlock.inputs[9].ctrl.eqMode), 0);
        QCOMPARE(int(EditBlock.inputs[10].ctrl.eqMode), 0);
        QCOMPARE(Bytes(EditBlock.inputs[9].bands), Bytes(DefaultsBlock.inputs[9].bands));
        QCOMPARE(int(BypassStoreBlock.inputs[9].bands[4].gain), 600);
        QCOMPARE(int(BypassStoreBlock.inputs[10].bands[4].gain), 600);
        QVERIFY(Entry(page, 4, "QSP_Freq")->isEnabled());
        // Parametric: frequency and Q join the keyboard list.
        QCOMPARE(page->FocusSpinList().mid(0, 3),
                 (QList<NumSpin *>{Entry(page, 0, "QSP_Freq"), Entry(page, 0, "QSP_Q"), Entry(page, 0, "QSP_dB")}));
    }

    // A reset clears only the selected input's saved bypass gains; the bypass of all bands does
    // nothing while everything is flat, and otherwise bypasses and restores.
    void resetAndBypassAll()
    {
        Fixture f;
        InputEQForm *page = Page(f);
        SetOptions(true, false);
        SetGroup(11, 5);
        SetGroup(12, 5);
        for (int ch : {11, 12})
            for (int b = 0; b < InputBandCount; ++b) {
                EditBlock.inputs[ch].bands[b].gain = 600;
                EqReferenceBlock.inputs[ch].bands[b].gain = 600;
                BypassStoreBlock.inputs[ch].bands[b].gain = 650;
            }
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        ClickStrip(page, 11);
        auto *bypassAll = Child<myPushButton>(page, "QButton_AllBYPASS");

        Shown() = Notices();
        Shown().answer = 1;
        QTest::mouseClick(bypassAll, Qt::LeftButton);
        QVERIFY(Shown().shown.isEmpty());

        QTest::mouseClick(Child<myPushButton>(page, "QButton_ResetEQ"), Qt::LeftButton);
        QCOMPARE(Shown().texts(), QStringList{QStringLiteral("确认重置所有均衡？")});
        QCOMPARE(int(BypassStoreBlock.inputs[11].bands[5].gain), 600);
        QCOMPARE(int(BypassStoreBlock.inputs[12].bands[5].gain), 650);

        TypeInto(Entry(page, 1, "QSP_dB"), QStringLiteral("4"));
        QCOMPARE(int(EditBlock.inputs[12].bands[1].gain), 640);
        QVERIFY(bypassAll->IsSelected());
        QCOMPARE(bypassAll->CurrentText(), QStringLiteral("直通均衡"));
        Shown() = Notices();
        Shown().answer = 1;
        QTest::mouseClick(bypassAll, Qt::LeftButton);
        QCOMPARE(Shown().texts(), QStringList{QStringLiteral("确定直通所有均衡?")});
        QCOMPARE(int(EditBlock.inputs[11].bands[1].gain), 600);
        QCOMPARE(int(EditBlock.inputs[12].bands[1].gain), 600);
        QVERIFY(!bypassAll->IsSelected());
        QTest::mouseClick(bypassAll, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[11].bands[1].gain), 640);
        QCOMPARE(int(EditBlock.inputs[12].bands[1].gain), 640);
    }

    // Band numbers that no row has (from the graph's signal or left by the output page) never
    // pick a row; a band selected here moves the number highlight from band 0.
    void bandNumbersOutOfRange()
    {
        Fixture f;
        InputEQForm *page = Page(f);
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        auto *graph = Child<CCFStatic>(page, "QInputEQ_Map");
        CurEqBand = 25;
        emit graph->eqChanged(12, false);
        emit graph->eqChanged(-1, true);
        emit graph->eqChanged(40, true);
        QCOMPARE(CurEqBand, 25);
        QCOMPARE(page->lastEditedBand, 0);

        page->rows.at(0)->SetNumberHighlight(true);
        QTest::mouseClick(Entry(page, 4, "QSP_dB"), Qt::LeftButton);
        QCOMPARE(CurEqBand, 4);
        auto number = [page](int b) { return Child<NumLabel>(page->rows.at(b), "QLabel_EQ_Number")->TextColor(); };
        QCOMPARE(number(0), QStringLiteral("#6e7c89"));
        QCOMPARE(number(4), QStringLiteral("#399efc"));
    }

    // Mute of a strip follows its link group only with the mute option.
    void muteFollowsGroup_data()
    {
        QTest::addColumn<bool>("muteOption");
        QTest::newRow("mute option on") << true;
        QTest::newRow("mute option off") << false;
    }
    void muteFollowsGroup()
    {
        QFETCH(bool, muteOption);
        Fixture f;
        InputEQForm *page = Page(f);
        SetOptions(true, muteOption);
        CustomTwelve();
        EditSystem.SysBlock6.inputTypes[2] = 1;
        EditSystem.SysBlock6.inputTypes[3] = 7;
        SetGroup(5, 6);
        SetGroup(6, 6);
        EditBlock.inputs[5].ctrl.on = 1;
        EditBlock.inputs[6].ctrl.on = 1;
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        auto *mute = Child<myPushButton>(page->strips.at(5), "QCH_B_Mute");
        QVERIFY(mute->isEnabled());

        QTest::mouseClick(mute, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[5].ctrl.on), 0);
        QVERIFY(page->strips.at(5)->ShowsMuted());
        QCOMPARE(int(EditBlock.inputs[6].ctrl.on), muteOption ? 0 : 1);
        QCOMPARE(page->strips.at(6)->ShowsMuted(), muteOption);
        QTest::mouseClick(mute, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[5].ctrl.on), 1);
        QCOMPARE(int(EditBlock.inputs[6].ctrl.on), 1);

        // Without a speaker type the buttons of a high-level strip are off.
        EditSystem.SysBlock6.inputTypes[4] = 0;
        page->RefreshFromData(false);
        QVERIFY(!Child<myPushButton>(page->strips.at(7), "QCH_B_Mute")->isEnabled());
        QVERIFY(!Child<QPushButton>(page->strips.at(7), "QB_Link")->isEnabled());
    }

    // A left type on a high-level input gives the next input the right type and the same EQ,
    // unless two inputs already hold it; the last high-level input never touches another.
    void typeChangePairs_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("countByte");
        QTest::addColumn<int>("othersOfRightType");
        QTest::addColumn<bool>("paired");
        QTest::newRow("input 3 takes a partner") << 3 << 12 << 1 << true;
        QTest::newRow("two right tweeters already") << 3 << 12 << 2 << false;
        QTest::newRow("partner not in use") << 6 << 4 << 0 << false;
        QTest::newRow("last high-level input") << 14 << 12 << 0 << false;
        QTest::newRow("last one, count byte out of range") << 14 << 255 << 0 << false;
    }
    void typeChangePairs()
    {
        QFETCH(int, channel);
        QFETCH(int, countByte);
        QFETCH(int, othersOfRightType);
        QFETCH(bool, paired);
        Fixture f;
        InputEQForm *page = Page(f);
        SetOptions(true, false);
        CustomTwelve();
        for (int i = 0; i < othersOfRightType; ++i)
            EditSystem.SysBlock6.inputTypes[8 + i] = 7;
        for (int ch = 0; ch < InputChannelCount; ++ch)
            SetGroup(ch, 0);
        EditBlock.inputs[channel].bands[0].gain = 655;
        EditBlock.inputs[channel].xover.hpfFreq = 1234;
        f.w().RefreshAllPages(false);
        EditSystem.SysBlock6.highLevelCount = uint8_t(countByte);
        page->RefreshFromData(false);
        ShowInputPage(f);
        const QByteArray nextBefore = Bytes(EditBlock.inputs[channel + 1]);
        const QByteArray typesBefore = Bytes(EditSystem.SysBlock6.inputTypes);

        g_menuPick = 1; // left tweeter
        auto *type = page->strips.at(channel)->TypeButton();
        QVERIFY(type->isEnabled());
        QTest::mouseClick(type, Qt::LeftButton);
        QCOMPARE(int(EditSystem.SysBlock6.inputTypes[channel - 3]), 1);
        if (paired) {
            QCOMPARE(int(EditSystem.SysBlock6.inputTypes[channel - 2]), 7);
            QCOMPARE(Bytes(EditBlock.inputs[channel + 1].bands), Bytes(EditBlock.inputs[channel].bands));
            QCOMPARE(int(EditBlock.inputs[channel + 1].bands[0].gain), 655);
            QCOMPARE(Bytes(EditBlock.inputs[channel + 1].xover), Bytes(EditBlock.inputs[channel].xover));
            QCOMPARE(page->strips.at(channel + 1)->TypeButton()->ShownType(), 7);
        } else {
            QCOMPARE(Bytes(EditBlock.inputs[channel + 1]), nextBefore);
            for (int n = 0; n < 14; ++n)
                if (n != channel - 3)
                    QCOMPARE(EditSystem.SysBlock6.inputTypes[n], uint8_t(typesBefore.at(n)));
        }
    }

    // An input configuration byte of none of the layouts, as a processor may hold it, is the
    // custom layout everywhere: the type buttons stay free (a pair of like types too), and the
    // layout panel shows the custom layout.
    void foreignInputConfigurationIsCustom_data()
    {
        QTest::addColumn<int>("config");
        QTest::newRow("18") << 18;
        QTest::newRow("255") << 255;
    }
    void foreignInputConfigurationIsCustom()
    {
        QFETCH(int, config);
        Fixture f;
        const int block5 = int(offsetof(SystemData, SysBlock5));
        const int block6 = int(offsetof(SystemData, SysBlock6));
        f.proc->setSystemByte(block5 + int(offsetof(SysBlock5Data, inputConfig)), uint8_t(config));
        f.proc->setSystemByte(block6 + int(offsetof(SysBlock6Data, highLevelCount)), 12);
        // High-level inputs 1 and 2 a left and right tweeter: a stereo pair under a layout.
        f.proc->setSystemByte(block6 + int(offsetof(SysBlock6Data, inputTypes)), 1);
        f.proc->setSystemByte(block6 + int(offsetof(SysBlock6Data, inputTypes)) + 1, 7);
        ShowInputPage(f);
        QVERIFY(f.link());
        QVERIFY(f.settle());
        QApplication::setActiveWindow(&f.w());
        QVERIFY(QTest::qWaitForWindowActive(&f.w()));
        QCOMPARE(int(EditSystem.SysBlock5.inputConfig), config);
        InputEQForm *page = Page(f);
        for (int ch = 3; ch <= 14; ++ch)
            QVERIFY2(page->strips.at(ch)->TypeButton()->isEnabled(), qPrintable(QString::number(ch)));

        g_menuPick = 5;
        QTest::mouseClick(page->strips.at(8)->TypeButton(), Qt::LeftButton);
        QCOMPARE(int(EditSystem.SysBlock6.inputTypes[5]), 5);
        QCOMPARE(page->strips.at(8)->TypeButton()->ShownType(), 5);
        QVERIFY(page->strips.at(3)->TypeButton()->isEnabled());

        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("QBtn_InputType")), Qt::LeftButton);
        auto *panel = page->findChild<HiAUX_SelectDlg *>();
        QVERIFY(panel);
        QCOMPARE(panel->SelectedLayout(), 0);
        QVERIFY(panel->findChild<myPushButton *>(QStringLiteral("HiLevelType0"))->IsSelected());
    }

    // Tab walks the inputs, after 16 comes 0; a right click selects the strip's input and offers
    // the copy, paste and link menu for it.
    void selectionByKeysAndClicks()
    {
        Fixture f;
        InputEQForm *page = Page(f);
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        ClickStrip(page, 16);
        QCOMPARE(CurInputChannel, 16);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &f.w();
        QTest::keyClick(target, Qt::Key_Tab);
        QCOMPARE(CurInputChannel, 0);
        QVERIFY(page->strips.at(0)->IsHighlighted());
        QVERIFY(!page->strips.at(16)->IsHighlighted());
        QCOMPARE(Child<CCFStatic>(page, "QInputEQ_Map")->Channel(), 0);

        ClickStrip(page, 6, Qt::RightButton);
        QCOMPARE(CurInputChannel, 6);
        QCOMPARE(g_menuOffered, (QStringList{QStringLiteral("0_3_6"), QStringLiteral("1_3_6"), QStringLiteral("2_3_6")}));
    }

    // The signal dots follow the meter levels of the processor: above 70 lights the dot of the
    // input (optical and coaxial only while they are the main source); 3 s without one puts it out.
    void signalDots_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("lit");
        QTest::newRow("optical main source") << 0 << 31 << 200 << QList<int>{0};
        QTest::newRow("coaxial main source") << 1 << 32 << 90 << QList<int>{1};
        QTest::newRow("bluetooth") << 0 << 34 << 71 << QList<int>{2};
        QTest::newRow("exactly 70 stays dark") << 0 << 35 << 70 << QList<int>{};
        QTest::newRow("high-level 1") << 3 << 35 << 71 << QList<int>{3};
        QTest::newRow("high-level 12") << 3 << 46 << 120 << QList<int>{14};
        QTest::newRow("low-level right") << 4 << 48 << 255 << QList<int>{16};
    }
    void signalDots()
    {
        QFETCH(int, source);
        QFETCH(int, entry);
        QFETCH(int, level);
        QFETCH(QList<int>, lit);
        Fixture f;
        f.proc->setSystemByte(0, uint8_t(source));
        QVERIFY(f.link());
        QVERIFY(f.settle());
        InputEQForm *page = Page(f);
        f.proc->setMeterLevel(entry, uint8_t(level));
        QTRY_COMPARE(LampLevels[entry], level);
        QTest::qWait(150); // a few more meter replies
        for (int ch = 0; ch < InputChannelCount; ++ch) {
            QCOMPARE(page->strips.at(ch)->SignalShown(), lit.contains(ch));
            QCOMPARE(page->strips.at(ch)->SignalDot()->IsBlinking(), lit.contains(ch));
        }
        if (lit.isEmpty())
            return;
        f.proc->setMeterLevel(entry, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!page->strips.at(lit.first())->SignalShown(), 5000);
        QVERIFY(!page->strips.at(lit.first())->SignalDot()->IsBlinking());
    }

    // A gain typed into band 2 of input 4 reaches the processor as one write of that band's
    // item, and the linked input 5 as one write of its own band.
    void bandEditReachesProcessor()
    {
        Fixture f;
        QVERIFY(f.link());
        QVERIFY(f.settle());
        InputEQForm *page = Page(f);
        SetOptions(true, false);
        SetGroup(4, 2);
        SetGroup(5, 2);
        // Equal bands, so that the focus moving on after the edit has nothing to hand over.
        std::memcpy(EditBlock.inputs[5].bands, EditBlock.inputs[4].bands, sizeof EditBlock.inputs[5].bands);
        f.w().RefreshAllPages(false);
        QVERIFY(f.settle());
        ShowInputPage(f);
        ClickStrip(page, 4);
        QVERIFY(f.settle());
        const QByteArray own = f.proc->inputRecord(0, 4).mid(2 * 8, 8);
        const QByteArray linked = f.proc->inputRecord(0, 5).mid(2 * 8, 8);
        const int ownGain = uint8_t(own.at(2)) | uint8_t(own.at(3)) << 8;
        const int linkedGain = uint8_t(linked.at(2)) | uint8_t(linked.at(3)) << 8;
        f.proc->clearLog();

        TypeInto(Entry(page, 2, "QSP_dB"), QStringLiteral("3.5"));
        QVERIFY(f.settle());
        auto withGain = [](QByteArray band, int gain) {
            band[2] = char(gain & 0xFF);
            band[3] = char(gain >> 8);
            return band;
        };
        const int d = 635 - ownGain;
        const QByteArray ownAfter = withGain(own, 635);
        const QByteArray linkedAfter = withGain(linked, qBound(480, linkedGain + d, 720));
        const QList<simulator::ReceivedFrame> writes = MusicWrites(f.proc->receivedFrames());
        QCOMPARE(writes.size(), 2);
        QCOMPARE(writes.at(0).bytes, simulator::FrameCodec::Encode(CmdWrite, 0, MusicData, 4, 2, ownAfter));
        QCOMPARE(writes.at(1).bytes, simulator::FrameCodec::Encode(CmdWrite, 0, MusicData, 5, 2, linkedAfter));
        QCOMPARE(f.proc->inputRecord(0, 4).mid(16, 8), ownAfter);
        QCOMPARE(f.proc->inputRecord(0, 5).mid(16, 8), linkedAfter);
    }

    // The curve buttons toggle the extra curves; the gain step survives a language switch, and
    // the texts follow it.
    void curveBarAndLanguage()
    {
        Fixture f;
        InputEQForm *page = Page(f);
        f.w().RefreshAllPages(false);
        ShowInputPage(f);
        auto *combo = Child<ComBoxBtn>(page, "comboBox_db_step");
        QCOMPARE(combo->currentText(), QStringLiteral("0.1"));
        QCOMPARE(EqGainStep, 1);
        auto *curve5 = Child<LineButton>(page, "QCurveBtn_5");
        QSignalSpy redraws(Child<QWidget>(page, "QEQLine_Widget"), SIGNAL(updateEQMap()));
        QTest::mouseClick(curve5, Qt::LeftButton);
        QCOMPARE(int(InputCurveFlags[5]), 1);
        QTest::mouseClick(curve5, Qt::LeftButton);
        QCOMPARE(int(InputCurveFlags[5]), 0);
        QCOMPARE(redraws.count(), 2);

        combo->setCurrentIndex(2);
        QCOMPARE(EqGainStep, 10);
        f.ui().QB_Option_Menu->On_Open_Language_EN_Dlg();
        QCOMPARE(combo->currentText(), QStringLiteral("1.0"));
        QCOMPARE(EqGainStep, 10);
        QCOMPARE(Child<QRadioButton>(page, "QRB_GEQ")->text(), QStringLiteral("G.EQ Mode"));
        QCOMPARE(Child<QPushButton>(page, "QBtn_InputType")->text(), QStringLiteral("Input type"));
        QCOMPARE(Child<QLabel>(page, "EQ_Q_Title")->text(), QStringLiteral("Q Value"));
        QCOMPARE(Child<QLabel>(page->strips.at(15), "label_inputsource")->text(), InputChannelNames[15]);
        // The width a language sets is the most a button takes; none ever gets narrower than
        // its text, however little room the bar has.
        auto setWidth = [page](const char *name) {
            auto *b = Child<LineButton>(page, name);
            return b->maximumWidth() != QWIDGETSIZE_MAX ? b->maximumWidth() : -1;
        };
        auto noneClipped = [page] {
            QLayout *bar = Child<QWidget>(page, "QEQLine_Widget")->layout();
            bar->activate();
            for (int i = 0; i < InputChannelCount; ++i) {
                auto *b = Child<LineButton>(page, qPrintable(QStringLiteral("QCurveBtn_%1").arg(i)));
                QFont font;
                font.setPixelSize(b->FontPixelSize());
                const int need = QFontMetrics(font).horizontalAdvance(b->ShownText()) + b->TextLeft();
                if (b->minimumWidth() < need || (b->isVisible() && b->width() < need))
                    return b->ShownText();
            }
            return QString();
        };
        QCOMPARE(setWidth("QCurveBtn_13"), 42);
        QCOMPARE(setWidth("QCurveBtn_16"), 55);
        QCOMPARE(setWidth("QCurveBtn_1"), -1);
        QCOMPARE(noneClipped(), QString());
        // Japanese keeps the Chinese AUX names, which are longer than the width it sets.
        LanguageId = LanguageJapanese;
        SetLanguage::Instance()->ChangeLanguage(LanguageJapanese);
        QCOMPARE(noneClipped(), QString());
        f.ui().QB_Option_Menu->On_Open_Language_CN_Dlg();
        QCOMPARE(setWidth("QCurveBtn_13"), 42);
        QCOMPARE(setWidth("QCurveBtn_16"), 65);
        QCOMPARE(setWidth("QCurveBtn_4"), 42);
        QCOMPARE(noneClipped(), QString());
        QCOMPARE(Child<QRadioButton>(page, "QRB_GEQ")->text(), QStringLiteral("图示均衡"));
    }
    // Pictures of page 1 for looking at (only with VXR_SHOT_DIR; VXR_SHOT_SCALE picks the scale):
    // linked, with a link group highlighted, extra curves and signal dots lit.
    void screenshots_data()
    {
        QTest::addColumn<int>("lang");
        QTest::newRow("zh") << 2;
        QTest::newRow("en") << 1;
    }
    void screenshots()
    {
        if (qEnvironmentVariableIsEmpty("VXR_SHOT_DIR"))
            QSKIP("pictures only on request");
        QFETCH(int, lang);
        const QString scaleText = qEnvironmentVariable("VXR_SHOT_SCALE", QStringLiteral("1.0"));
        Fixture f;
        f.window.reset();
        UiScale = scaleText.toFloat();
        LanguageId = lang;
        SetLanguage::Instance()->ChangeLanguage(lang);
        LoadTheme(0);
        f.window = std::make_unique<Zelvan>();
        f.proc->setSystemByte(0, SourceHighLevel);
        QVERIFY(f.link());
        QVERIFY(f.settle());
        InputEQForm *page = Page(f);
        SetOptions(true, true);
        SetGroup(3, 1);
        SetGroup(4, 1);
        EditBlock.inputs[3].bands[1].gain = 680;
        EditBlock.inputs[3].bands[5].gain = 530;
        EditBlock.inputs[4].bands[1].gain = 680;
        EditBlock.inputs[4].bands[5].gain = 530;
        EditBlock.inputs[4].bands[7].gain = 650;
        EditBlock.inputs[6].ctrl.on = 0;
        f.w().RefreshAllPages(false);
        ShowInputPage(f, false);
        ClickStrip(page, 3);
        QTest::mouseClick(Child<LineButton>(page, "QCurveBtn_8"), Qt::LeftButton);
        QTest::mouseClick(Entry(page, 5, "QSP_dB"), Qt::LeftButton);
        for (int entry : {33, 35, 36, 39, 47})
            f.proc->setMeterLevel(entry, 200);
        QTRY_VERIFY(page->strips.at(3)->SignalShown());
        QTest::qWait(300);
        const QString name = QStringLiteral("ineq_page1_%1_%2.png").arg(QTest::currentDataTag(), scaleText);
        QVERIFY(widgethelpers::SaveShot(f.w().grab(), name));
        SetLanguage::Instance()->ChangeLanguage(2);
        LanguageId = 2;
    }
};

QTEST_MAIN(TestInputEqPage)
#include "test_ineq_page.moc"
