// The main window's control of the device link against the simulated processor: linking at
// start, on the link button and on arrival; unlinking on the button, removal and lost links;
// meter replies with the status hold; the preset label; the factory reset's relink; the
// loading overlay; the firmware upgrade's side of the window; and shutting down.
#include "test_linkctl_fixture.h"

#include "app/LoadDisplayDlg.h"
#include "app/OptionsMenuBtn.h"
#include "pages/input/HomeForm.h"
#include "tools/UpgradeProcessDlg.h"

#include <QPointer>

#include <atomic>
#include <thread>

using namespace linkctl;

namespace {

// Tests compare these texts as whole strings with what the fixture's hook recorded in Shown(), so
// rewording a notice in the window must be followed here.
const QString NotLinked = QStringLiteral("未连接设备");
const QString Disconnected = QStringLiteral("USB连接已断开");
const QString UpgradeFailed = QStringLiteral("固件更新失败");
const QString UpgradeDone = QStringLiteral("固件更新完成");

// Runs `fn` on a thread of its own, as the engine's worker emits its blocking reopen request.
class Worker
{
public:
    // The thread starts inside the initialiser list, so the member order matters: `done` is
    // declared before m_thread and is therefore initialised before the thread can set it. The
    // thread also keeps `this`, so the object has to stay where it was built.
    explicit Worker(std::function<void()> fn) : m_thread([this, fn] {
        fn();
        done = true;
    })
    {
    }
    // Joining blocks the destroying thread until fn has returned. The tests wait for `done` first,
    // so that a request still waiting for the user-interface thread can be served.
    ~Worker() { m_thread.join(); }
    std::atomic<bool> done{false};

private:
    std::thread m_thread;
};

// An MCU-only image of 4 + `bytes` bytes, as the upgrade dialog leaves it for the processor.
void PrepareMcuUpgrade(Fixture &f, int bytes)
{
    QByteArray image(4 + bytes, 0);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 7 + 3) & 0xff);
    // The check byte is an XOR seeded with 0x12 over the image from byte 4 on; the first four
    // bytes stay out of it. The first step takes image[4] = 4 * 7 + 3 = 0x1f and gives 0x12 ^ 0x1f
    // = 0x0d.
    std::uint8_t check = 0x12;
    for (int i = 4; i < image.size(); ++i)
        check ^= std::uint8_t(image[i]);
    {
        StoreGuard guard;
        McuImage = image;
    }
    Upgrade.SyncBurstPending = false;
    Upgrade.PanelStep = 0;
    Upgrade.DspStep = 0;
    Upgrade.McuStep = 0;
    Upgrade.DspAddress = 0;
    Upgrade.McuCheckByte = check;
    // Three fixed steps plus one for each started piece of 48 bytes, rounded up by the + 47. For
    // 60 bytes that is 3 + 107 / 48 = 5, for 48 * 40 bytes it is 3 + 40 = 43.
    Upgrade.UpgradeStepTotal = 3 + (bytes + 47) / 48;
    // The list holds a single path, so 0 is the one valid index; upgradeCannotOpenTheDevice sets
    // it to 3 to point past the end.
    ReopenPaths = QStringList{f.proc->path()};
    ReopenPathIndex = 0;
}

} // namespace

// Drives the window through its slots, its buttons, the platform notifier and the engine's
// signals, then checks three sides of the outcome: the global link state, the recorded notices and
// what the simulated processor saw. The globals outlive a test, so each test builds its own
// Fixture, whose constructor resets them and empties Shown(). A check made right after a call
// demands that the work was done within it; the QTRY forms are for results that need the event
// loop or the engine's worker.
class TestLinkCtl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }

    // ---------------------------------------------------------------- linking

    void startWithoutProcessorIsSilent()
    {
        Fixture f;
        f.proc->unplug();
        QTest::qWait(20);
        f.w().SLOT_AutoConnectUSB();
        QVERIFY(!CommEnabled);
        QVERIFY(Shown().shown.isEmpty());
        // The link button asks out loud.
        f.ui().QTemp_widget->LinkButton()->click();
        QCOMPARE(Shown().texts(), QStringList{NotLinked});
        QCOMPARE(Shown().shown[0].kind, int(MsgKindInfo));
        QCOMPARE(Shown().shown[0].layout, int(MsgLayoutNoButton));
        QCOMPARE(Shown().shown[0].ms, 2000);
        QVERIFY(!f.linkButtonOn());
    }

    // The name and one gain byte are changed in the processor before linking, so the comparisons
    // below can succeed only with data that was really read from it, not with the defaults the
    // fixture loaded.
    void silentStartLinksAndReadsTheProcessor()
    {
        Fixture f;
        f.proc->setGroupName(0, "Road");
        QByteArray record = f.proc->outputRecord(0, 5);
        record[2] = char(0x2a); // band 0 gain, low byte
        f.proc->setOutputRecord(0, 5, record);
        // Set beforehand so that the check after linking proves that the link clears it.
        DataErrorSuppressed = true;
        QVERIFY(f.link());
        QVERIFY(Shown().shown.isEmpty());
        QVERIFY(f.linkButtonOn());
        QVERIFY(f.ui().QB_File_Menu->DeviceActionsEnabled());
        QVERIFY(!DataErrorSuppressed);
        QCOMPARE(Bytes(EditBlock.outputs[5]), record);
        // The window makes the reference copies after the engine has reported the read as done.
        // waitReady() waits for EqReferenceBlock to match, which is why both copies can be
        // compared here without another wait.
        QCOMPARE(Bytes(EqReferenceBlock), Bytes(EditBlock));
        QCOMPARE(Bytes(BypassStoreBlock), Bytes(EditBlock));
        QCOMPARE(int(EditSystem.SysBlock6.guideClosed), 1);
        QCOMPARE(f.label(), QStringLiteral("当前音效：Road"));
        QCOMPARE(DevicePath, f.proc->path());
        QVERIFY(f.proc->isOpen());
    }

    void linkButtonUnlinksAndLinksAgain()
    {
        Fixture f;
        QVERIFY(f.link());
        // Engine() is null as soon as the click returns, while the object itself lives on until
        // its worker has ended. The QPointer follows that second step, which needs the event loop.
        QPointer<DataCommunication> engine = f.w().Engine();
        f.ui().QTemp_widget->LinkButton()->click();
        QVERIFY(!CommEnabled);
        QVERIFY(!f.w().Engine());
        QCOMPARE(Shown().texts(), QStringList{Disconnected});
        QCOMPARE(Shown().shown[0].kind, int(MsgKindUsbClosed));
        QCOMPARE(Shown().shown[0].layout, int(MsgLayoutNoButton));
        QCOMPARE(Shown().shown[0].ms, 2200);
        QVERIFY(f.label().isEmpty());
        QCOMPARE(f.temperature(), 0);
        QVERIFY(!f.linkButtonOn());
        QVERIFY(!f.ui().QB_File_Menu->DeviceActionsEnabled());
        QVERIFY(!f.proc->isOpen());
        // The stopped engine goes once its worker has ended.
        QTRY_VERIFY(engine.isNull());

        // Emptied so that an empty list after the second click shows that linking again was
        // silent.
        Shown().shown.clear();
        f.ui().QTemp_widget->LinkButton()->click();
        QVERIFY(f.waitReady());
        QVERIFY(Shown().shown.isEmpty());
        QVERIFY(f.linkButtonOn());
    }

    void unplugAndReplug()
    {
        Fixture f;
        QVERIFY(f.link());
        // The first reading is shown at once.
        QTRY_COMPARE(f.temperature(), 38);
        f.proc->unplug();
        QTRY_VERIFY(!CommEnabled);
        QCOMPARE(Shown().texts(), QStringList{Disconnected});
        QCOMPARE(f.temperature(), 0);
        QVERIFY(f.label().isEmpty());
        QVERIFY(!f.ui().QB_File_Menu->DeviceActionsEnabled());
        QVERIFY(DevicePath.isEmpty());
        QVERIFY(!f.w().Engine());

        f.proc->replug();
        QVERIFY(f.waitReady());
        // The list was not cleared after the removal, so a single entry still in it means that the
        // arrival linked without a notice.
        QCOMPARE(Shown().texts(), QStringList{Disconnected});
        QCOMPARE(DevicePath, f.proc->path());
    }

    void removalOfAnotherDevice_data()
    {
        // The column holds a code rather than the path, because the processor exists only once the
        // test has built its Fixture: an empty string stands for the linked path, "upper" for the
        // same path in capitals and "none" for an empty path. Other text is used as the path
        // itself.
        QTest::addColumn<QString>("removed");
        QTest::addColumn<bool>("unlinks");
        QTest::newRow("the linked one") << "" << true;
        QTest::newRow("same path, other case") << "upper" << true;
        QTest::newRow("another path") << "simulated:vxr-m70:9" << false;
        QTest::newRow("empty path") << "none" << false;
    }
    void removalOfAnotherDevice()
    {
        QFETCH(QString, removed);
        QFETCH(bool, unlinks);
        Fixture f;
        QVERIFY(f.link());
        QString path = removed;
        if (removed.isEmpty())
            path = f.proc->path();
        else if (removed == QLatin1String("upper"))
            path = f.proc->path().toUpper();
        else if (removed == QLatin1String("none"))
            path.clear();
        // Left over from an upgrade that failed in its restart: it means nothing outside one.
        Upgrade.CurrentUpgradeCommand = UpgEnter;
        emit platform::Notifier().deviceRemoved(path);
        // Put back ahead of the checks, because a failing check returns from the test at once.
        Upgrade.CurrentUpgradeCommand = 0;
        QCOMPARE(bool(CommEnabled), !unlinks);
        QCOMPARE(Shown().count(Disconnected), unlinks ? 1 : 0);
        QCOMPARE(DevicePath.isEmpty(), unlinks);
    }

    void arrivals()
    {
        Fixture f;
        // A second processor while linked: nothing happens.
        QVERIFY(f.link());
        DataCommunication *engine = f.w().Engine();
        auto second = f.backend->addProcessor();
        emit platform::Notifier().deviceArrived(second->path());
        QCOMPARE(f.w().Engine(), engine);
        QCOMPARE(DevicePath, f.proc->path());
        QVERIFY(!second->isOpen());
        QVERIFY(Shown().shown.isEmpty());

        // Unlinked, an arrival links without a click, and says so when nothing opens.
        f.w().SLOT_LinkUSB_Func(false);
        Shown().shown.clear();
        // With both processors held, no link can be opened whatever path the arrival names.
        // Releasing just the second one afterwards also shows that linking passes over the first,
        // which is still held, since DevicePath must become the second's.
        f.proc->setHeldElsewhere(true);
        second->setHeldElsewhere(true);
        emit platform::Notifier().deviceArrived(QStringLiteral("hidraw-other"));
        QVERIFY(!CommEnabled);
        QCOMPARE(Shown().texts(), QStringList{NotLinked});
        second->setHeldElsewhere(false);
        emit platform::Notifier().deviceArrived(second->path());
        QVERIFY(f.waitReady());
        QCOMPARE(DevicePath, second->path());
    }

    void lostLinkUnlinks()
    {
        Fixture f;
        QVERIFY(f.link());
        // The processor stops answering: the engine reports the lost link after its time limit.
        f.proc->setNoReply();
        QTRY_VERIFY_WITH_TIMEOUT(!CommEnabled, 10000);
        QCOMPARE(Shown().texts(), QStringList{Disconnected});
        QVERIFY(!f.proc->isOpen());
        QCOMPARE(f.temperature(), 0);
    }

    // Unlinks with a notice hook that calls back into the unlinking code, the way an event
    // delivered by the box's own loop could. The link state must be fully taken down before the
    // notice appears, and the nested calls must add no second notice.
    void noticeDuringUnlinkCannotReenter_data()
    {
        QTest::addColumn<bool>("upgrading");
        QTest::newRow("disconnect notice") << false;
        QTest::newRow("upgrade-failed notice") << true;
    }
    void noticeDuringUnlinkCannotReenter()
    {
        QFETCH(bool, upgrading);
        Fixture f;
        QVERIFY(f.link());
        struct Seen {
            QString text;
            bool linked;
            bool deviceOpen;
            bool engine;
        };
        QList<Seen> seen;
        // The box runs an event loop: whatever it delivers must find the link already gone.
        SetMsgBoxAnswerHook([&](const QString &text, int, int, int) {
            seen.append({text, bool(CommEnabled), f.proc->isOpen(), f.w().Engine() != nullptr});
            // Just the first notice tries the three ways back in: both forms of the slot and a
            // device removal. A nested notice would be appended to `seen` and fail the size check,
            // while this condition keeps it from recursing without end.
            if (seen.size() == 1) {
                f.w().SLOT_USB_UnLink(true);
                emit platform::Notifier().deviceRemoved(f.proc->path());
                f.w().SLOT_USB_UnLink();
            }
            return 0;
        });
        // Set by hand on an ordinary link: this is enough to select the upgrade-failed notice
        // without running an upgrade.
        if (upgrading)
            UpgradeMode = 1;
        f.w().SLOT_LinkUSB_Func(false);
        // The hook above refers to locals of this test. The recording hook goes back in before the
        // checks, since a failing one returns and would leave the hook pointing at dead variables.
        InstallNoticeHook();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, upgrading ? UpgradeFailed : Disconnected);
        QVERIFY(!seen[0].linked);
        QVERIFY(!seen[0].deviceOpen);
        QVERIFY(!seen[0].engine);
        QVERIFY(!UpgradeMode && !UpgradeRunning);
    }

    // ---------------------------------------------------------------- meter replies

    void meterSource_data()
    {
        // Each row starts from source 3. The reported value is taken over up to 4; 5, 255 and -1
        // lie outside the range and leave the 3 in place, and so does a hold, even for the valid
        // value 1.
        QTest::addColumn<bool>("hold");
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("expected");
        QTest::newRow("taken over") << false << 1 << 1;
        QTest::newRow("held") << true << 1 << 3;
        QTest::newRow("same source") << false << 3 << 3;
        QTest::newRow("last valid source") << false << 4 << 4;
        QTest::newRow("unknown source") << false << 5 << 3;
        QTest::newRow("byte 255") << false << 255 << 3;
        QTest::newRow("negative") << false << -1 << 3;
    }
    void meterSource()
    {
        QFETCH(bool, hold);
        QFETCH(int, reported);
        QFETCH(int, expected);
        Fixture f;
        // Both copies start equal and must end equal. SentEverything() counts a difference between
        // them as data still to be sent, so a source reported by the processor has to land in both
        // or it would look like an edit of the user's.
        EditSystem.SysBlock2.mainSource = 3;
        DeviceSystem.SysBlock2.mainSource = 3;
        StatusHoldFlag = hold;
        LampLevels[LampMainSource] = reported;
        f.w().SLOT_ReLampDataOver();
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), expected);
        QCOMPARE(int(DeviceSystem.SysBlock2.mainSource), expected);
        // The page is compared only after a takeover, because the starting 3 was written straight
        // into the stores and the page was not told of it.
        if (expected != 3)
            QCOMPARE(f.w().Home()->ShownSource(), expected);
        StatusHoldFlag = false;
    }

    void meterSourceOnlyFromTheReplyThatCarriedIt()
    {
        Fixture f;
        LampLevels[LampMainSource] = 1;
        f.w().SLOT_ReLampDataOver();
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), 1);
        // The user picks another source; a later reply too short to carry the entry must not
        // bring the old one back.
        EditSystem.SysBlock2.mainSource = 2;
        DeviceSystem.SysBlock2.mainSource = 2;
        // LampLevels is not written again before this second call. The first reply must have used
        // up its entry, otherwise the old 1 would replace the user's 2 here.
        f.w().SLOT_ReLampDataOver();
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), 2);
    }

    void meterRepliesFromTheProcessor()
    {
        Fixture f;
        QVERIFY(f.link());
        QVERIFY(f.settle());
        // The processor switches its source by itself: the window follows.
        const int other = EditSystem.SysBlock2.mainSource == 1 ? 2 : 1;
        f.proc->setSystemByte(0, uint8_t(other));
        QTRY_COMPARE(int(EditSystem.SysBlock2.mainSource), other);
        QCOMPARE(int(DeviceSystem.SysBlock2.mainSource), other);
        QCOMPARE(f.w().Home()->ShownSource(), other);

        // While held, replies leave it alone; when the hold ends they take over again.
        f.w().HoldStatusSync(600000);
        f.proc->setSystemByte(0, 4);
        QSignalSpy replies(f.w().Engine(), &DataCommunication::reLampDataOver);
        // Several replies are awaited because the first may have been under way before the byte
        // changed. By the third, the new value 4 has been reported and held back.
        QTRY_VERIFY(replies.count() >= 3);
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), other);
        StatusHoldFlag = false;
        QTRY_COMPARE(int(EditSystem.SysBlock2.mainSource), 4);

        // The temperature display follows the meter reply.
        QTRY_COMPARE(f.temperature(), 38);
    }

    // ---------------------------------------------------------------- preset label

    void presetLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // An empty name and exactly "Custom" get the label for a custom preset. The match depends
        // on case, so "custom" in the last row is shown as an ordinary name.
        QTest::newRow("empty") << "" << "当前音效：自定义";
        QTest::newRow("custom") << "Custom" << "当前音效：自定义";
        QTest::newRow("a name") << "Road" << "当前音效：Road";
        QTest::newRow("GBK name") << "前左高频" << "当前音效：前左高频";
        QTest::newRow("custom, other case") << "custom" << "当前音效：custom";
    }
    void presetLabel()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Fixture f;
        // The whole field is zeroed first, so that no rest of the default name can follow a
        // shorter one.
        std::memset(EditBlock.header.name, 0, sizeof(EditBlock.header.name));
        SetGbkName(EditBlock.header.name, 14, name);
        f.w().SLOT_Show_CurEffName();
        QCOMPARE(f.label(), shown);
    }

    void customPresetRenameReachesTheProcessor()
    {
        Fixture f;
        f.proc->setGroupName(0, "Road");
        f.proc->setSystemByte(80, 3);
        QVERIFY(f.link());
        QCOMPARE(f.label(), QStringLiteral("当前音效：Road"));
        f.w().MarkPresetCustom();
        QCOMPARE(f.label(), QStringLiteral("当前音效：自定义"));
        // The label changes at once, but the processor gets the name through the engine, hence the
        // wait. Seven bytes are compared to include the terminating zero, so a longer name
        // starting with "Custom" does not pass; the explicit length keeps that zero in the
        // expected value.
        QTRY_COMPARE(f.proc->groupName(0).left(7), QByteArray("Custom\0", 7));
        QTRY_COMPARE(int(uint8_t(f.proc->systemBytes().at(80))), 0);
        // Without a link nothing is renamed.
        f.w().SLOT_LinkUSB_Func(false);
        // A name other than "Custom" is needed to see that MarkPresetCustom() leaves the store
        // alone without a link.
        SetGbkName(EditBlock.header.name, 14, QStringLiteral("Kept"));
        f.w().MarkPresetCustom();
        QCOMPARE(NameFieldToString(EditBlock.header.name, 16), QStringLiteral("Kept"));
    }

    // ---------------------------------------------------------------- factory reset

    void factoryResetRelinksAfterItsDelay()
    {
        Fixture f(0.1);
        QVERIFY(f.link());
        QVERIFY(f.settle());
        // The processor stays away after its reset until the test brings it back.
        f.proc->setRestartMs(-1);
        // A volume set as a marker: if it is still 30 after the relink, the window did not read
        // the state that the reset left behind.
        f.proc->setSystemByte(8, 30);
        Shown().answer = 1; // the confirmation
        QElapsedTimer clock;
        clock.start();
        f.ui().QB_Option_Menu->ResetFactoryFunc();
        QTRY_VERIFY_WITH_TIMEOUT(!CommEnabled, 5000);
        QVERIFY(!FactoryResetRequest);
        bool resetSent = false;
        for (const simulator::ReceivedFrame &frame : f.proc->receivedFrames())
            resetSent |= frame.command == CmdWrite && frame.dataType == SYSData && frame.channel == SysFactoryReset;
        QVERIFY(resetSent);
        QCOMPARE(Shown().count(Disconnected), 1);
        // Back on the bus but held by someone else: the arrival finds nothing to open.
        f.proc->setHeldElsewhere(true);
        // The arrival makes one attempt, which fails while the device is held. Letting go of the
        // device afterwards sends no arrival, so the link that follows must come from the planned
        // relink.
        f.proc->replug();
        QTRY_COMPARE(Shown().count(NotLinked), 1);
        f.proc->setHeldElsewhere(false);
        // 16 s (scaled) after the reset command the window links by itself.
        QTRY_VERIFY_WITH_TIMEOUT(f.ready(), 15000);
        // At factor 0.1 the 16 s become 1600 ms, and 1520 ms is that less 5 % for timer
        // inaccuracy. The clock starts before the reset is requested, so a relink that keeps its
        // delay cannot measure short.
        QVERIFY2(clock.elapsed() >= 1520, QByteArray::number(clock.elapsed()).constData());
        // What was read is the processor's factory state.
        QCOMPARE(int(EditSystem.SysBlock5.masterVolume), int(uint8_t(f.proc->systemBytes().at(8))));
        QVERIFY(EditSystem.SysBlock5.masterVolume != 30);
    }

    // ---------------------------------------------------------------- overlay and old links

    void overlayWithoutEngineDoesNothing()
    {
        Fixture f;
        QElapsedTimer clock;
        clock.start();
        // Without an engine there is no progress to wait for, so both calls must return at once
        // and leave the overlay hidden. The time limit catches a wait that would end by itself.
        f.w().SLOT_showProcessBar();
        f.w().SLOT_PresetFile_Func(false);
        QVERIFY(f.w().LoadingOverlay()->isHidden());
        QVERIFY(clock.elapsed() < 1000);
    }

    void signalsOfAnEndedLinkAreDropped()
    {
        Fixture f;
        QVERIFY(f.link());
        QVERIFY(f.settle());
        QPointer<DataCommunication> old = f.w().Engine();
        f.w().SLOT_LinkUSB_Func(false);
        // Linked again before the old engine is gone.
        f.w().ConnectDevice(false);
        QVERIFY(CommEnabled);
        QVERIFY(!old.isNull());
        QVERIFY(f.w().Engine() != old.data());
        Shown().shown.clear();
        const int source = EditSystem.SysBlock2.mainSource;
        // Chosen to differ from the present source, 0 becoming 1 and anything else 0, so that
        // acting on the old engine's reply would show.
        LampLevels[LampMainSource] = source == 0 ? 1 : 0;
        emit old->USB_Closed();
        emit old->reLampDataOver();
        emit old->submitPersent(1);
        emit old->showProcessBar();
        emit old->readOutAllData();
        // Gives queued deliveries time to arrive; checking at once would miss a slot that runs
        // later from the event loop.
        QTest::qWait(50);
        QVERIFY(CommEnabled);
        QVERIFY(Shown().shown.isEmpty());
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), source);
        QVERIFY(f.waitReady());
    }

    // ---------------------------------------------------------------- firmware upgrade

    void upgradeSucceeds()
    {
        Fixture f(0.1);
        PrepareMcuUpgrade(f, 60);
        // Started from the event loop because the call returns only once the progress window is
        // closed; called directly, it would hold up the test until then.
        QTimer::singleShot(0, &f.w(), &Zelvan::Show_UpgradeProcess_Dlg);
        QTRY_VERIFY_WITH_TIMEOUT(!Shown().shown.isEmpty(), 20000);
        QCOMPARE(Shown().texts(), QStringList{UpgradeDone});
        const Notice done = Shown().shown[0];
        QCOMPARE(done.kind, int(MsgKindUpgradeDone));
        QCOMPARE(done.layout, int(MsgLayoutNoButton));
        QCOMPARE(done.ms, 2000);
        QVERIFY(!UpgradeMode && !UpgradeRunning);
        const simulator::UpgradeRecord rec = f.proc->upgradeRecord();
        QCOMPARE(rec.enterCount, 1);
        QVERIFY(rec.finished);
        // The restart after the start command closed the device without dropping the upgrade;
        // the reopen found the processor at the same path.
        QCOMPARE(rec.mcuData.size(), 96);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The processor comes back after its own restart and is linked again, quietly.
        QVERIFY(f.waitReady(20000));
        QCOMPARE(Shown().texts(), QStringList{UpgradeDone});
        QCOMPARE(DevicePath, f.proc->path());
    }

    void relinkTriedAfterAnUpgrade()
    {
        Fixture f(0.1);
        PrepareMcuUpgrade(f, 60);
        // The processor leaves for its restart and stays away.
        f.proc->setRestartMs(-1);
        QElapsedTimer clock;
        bool done = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            DataCommunication *e = f.w().Engine();
            // Upgrading with the device closed marks the span of the processor's restart. The
            // engine is created inside the upgrade call, so the state has to be polled for.
            if (done || !e || !UpgradeMode || DeviceOpen)
                return;
            // The engine waits for the restart; the processor reports the end meanwhile.
            done = true;
            clock.start();
            emit e->closeUpDateHex();
        });
        driver.start(5);
        QTimer::singleShot(0, &f.w(), &Zelvan::Show_UpgradeProcess_Dlg);
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QCOMPARE(Shown().texts(), QStringList{UpgradeDone});
        QVERIFY(!CommEnabled);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // 26 s (scaled) later the window tries to link and says that nothing is there.
        QTRY_VERIFY_WITH_TIMEOUT(Shown().count(NotLinked) == 1, 15000);
        // 26 s at factor 0.1 are 2600 ms; 2470 ms allows 5 % for timer inaccuracy. The clock was
        // started just before the end was reported, from which the delay counts.
        QVERIFY2(clock.elapsed() >= 2470, QByteArray::number(clock.elapsed()).constData());
    }

    void upgradeCannotOpenTheDevice_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("held by another program") << "held";
        QTest::newRow("held by this program") << "path";
        QTest::newRow("no such processor") << "index";
    }
    void upgradeCannotOpenTheDevice()
    {
        QFETCH(QString, why);
        Fixture f;
        PrepareMcuUpgrade(f, 60);
        // Three ways to fail before the first frame: the device is held elsewhere, its path is
        // already entered in the settings as used by this program, or the index lies beyond the
        // one-entry path list. The processor must have received nothing in any of them.
        if (why == QLatin1String("held"))
            f.proc->setHeldElsewhere(true);
        else if (why == QLatin1String("path"))
            QSettings(SettingsOrg, SettingsAppUsb).setValue(SettingsKeyPath, f.proc->path());
        else
            ReopenPathIndex = 3;
        QElapsedTimer clock;
        clock.start();
        // Returns only once the progress window has been closed.
        f.w().Show_UpgradeProcess_Dlg();
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(Shown().texts(), QStringList{UpgradeFailed});
        QCOMPARE(Shown().shown[0].kind, int(MsgKindUpgradeFailed));
        QCOMPARE(Shown().shown[0].layout, int(MsgLayoutOk));
        QCOMPARE(Shown().shown[0].ms, 0);
        QVERIFY(!CommEnabled && !UpgradeMode && !UpgradeRunning);
        QVERIFY(!f.w().Engine());
        QCOMPARE(f.proc->receivedFrameCount(), 0);
    }

    void upgradeFailsWhenTheProcessorGoes()
    {
        Fixture f(0.1);
        // Forty pieces make 43 steps in all, so pulling the processor at step 8 falls well inside
        // the image and leaves plenty unsent.
        PrepareMcuUpgrade(f, 48 * 40);
        std::atomic<bool> pulled{false};
        QPointer<DataCommunication> engine;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            if (engine || !f.w().Engine())
                return;
            engine = f.w().Engine();
            // Pulled on the worker, in the middle of the image.
            connect(
                engine.data(), &DataCommunication::submitPersent, engine.data(),
                [&](int step) {
                    if (step == 8 && !pulled.exchange(true))
                        f.proc->unplug();
                },
                Qt::DirectConnection);
        });
        driver.start(2);
        QTimer::singleShot(0, &f.w(), &Zelvan::Show_UpgradeProcess_Dlg);
        QTRY_VERIFY_WITH_TIMEOUT(!Shown().shown.isEmpty(), 20000);
        QVERIFY(pulled);
        QCOMPARE(Shown().texts(), QStringList{UpgradeFailed});
        QCOMPARE(Shown().shown[0].kind, int(MsgKindUpgradeFailed));
        QCOMPARE(Shown().shown[0].layout, int(MsgLayoutOk));
        QVERIFY(!UpgradeMode && !UpgradeRunning && !CommEnabled);
        QVERIFY(!f.proc->upgradeRecord().finished);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(engine.isNull());
    }

    void reopenThatFails()
    {
        Fixture f(0.1);
        PrepareMcuUpgrade(f, 60);
        // The processor never returns from the restart: the reopen after the wait fails.
        f.proc->setRestartMs(-1);
        QPointer<DataCommunication> engine;
        QTimer driver;
        // Catches the engine while it exists, since Engine() no longer gives it after the failure;
        // the pointer then shows that the object itself is deleted too.
        connect(&driver, &QTimer::timeout, this, [&] {
            if (!engine)
                engine = f.w().Engine();
        });
        driver.start(2);
        QTimer::singleShot(0, &f.w(), &Zelvan::Show_UpgradeProcess_Dlg);
        QTRY_VERIFY_WITH_TIMEOUT(Shown().count(UpgradeFailed) == 1, 20000);
        QCOMPARE(Shown().texts(), QStringList{UpgradeFailed});
        QVERIFY(!CommEnabled && !UpgradeMode && !UpgradeRunning);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(engine.isNull());
        // The start command arrived once, but the head of the image did not: the upgrade ended
        // between the two, at the reopen.
        QCOMPARE(f.proc->upgradeRecord().enterCount, 1);
        QVERIFY(f.proc->upgradeRecord().mcuHead.isEmpty());
    }

    void unlinkWhileTheWorkerWaitsForTheReopen()
    {
        Fixture f(0.1);
        PrepareMcuUpgrade(f, 60);
        f.proc->setRestartMs(-1);
        QPointer<DataCommunication> engine;
        std::unique_ptr<Worker> worker;
        qint64 unlinkMs = -1;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            DataCommunication *e = f.w().Engine();
            // `worker` doubles as the mark that this has run. It is set before the unlink, so a
            // tick that arrives during the unlink returns here.
            if (worker || !e || !UpgradeMode || DeviceOpen)
                return;
            engine = e;
            // A reopen request the user-interface thread has not served yet when the link drops.
            worker = std::make_unique<Worker>([e] { emit e->ReOpenUSB(); });
            // Sleeping without running events leaves the worker time to post its request while
            // this thread cannot serve it. The unlink then starts with the request pending.
            QTest::qSleep(20);
            QElapsedTimer took;
            took.start();
            f.w().SLOT_LinkUSB_Func(false);
            unlinkMs = took.elapsed();
        });
        driver.start(5);
        QTimer::singleShot(0, &f.w(), &Zelvan::Show_UpgradeProcess_Dlg);
        QTRY_VERIFY_WITH_TIMEOUT(worker, 10000);
        // The unlink must not wait for the blocked worker, which in turn waits for this thread; -1
        // would mean that the unlink did not finish.
        QVERIFY2(unlinkMs >= 0 && unlinkMs < 1000, QByteArray::number(unlinkMs).constData());
        // The emit must also return by itself: a request left unanswered after the link is gone
        // would block the worker for good.
        QTRY_VERIFY(worker->done);
        QTRY_VERIFY(engine.isNull());
        QCOMPARE(Shown().texts(), QStringList{UpgradeFailed});
        QVERIFY(!CommEnabled && !DeviceOpen);
    }

    void closingWhileTheWorkerWaitsForTheReopen()
    {
        Fixture f(0.1);
        PrepareMcuUpgrade(f, 60);
        f.proc->setRestartMs(-1);
        std::unique_ptr<Worker> worker;
        qint64 closeMs = -1;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            if (worker)
                return;
            DataCommunication *e = f.w().Engine();
            if (!e || !UpgradeMode || DeviceOpen)
                return;
            worker = std::make_unique<Worker>([e] { emit e->ReOpenUSB(); });
            QTest::qSleep(20);
            QElapsedTimer took;
            took.start();
            f.w().SLOT_CloseWindows();
            closeMs = took.elapsed();
        });
        driver.start(5);
        QTimer::singleShot(0, &f.w(), &Zelvan::Show_UpgradeProcess_Dlg);
        // Waits for closeMs rather than for `worker`, which is set before closing begins; a value
        // of 0 or more means that SLOT_CloseWindows() has returned.
        QTRY_VERIFY_WITH_TIMEOUT(closeMs >= 0, 10000);
        QVERIFY2(closeMs < 3000, QByteArray::number(closeMs).constData());
        QTRY_VERIFY(worker->done);
        QVERIFY(!CommEnabled);
        QVERIFY(!f.proc->isOpen());
    }

    // ---------------------------------------------------------------- shutting down

    void closingWhileLinked()
    {
        Fixture f;
        QVERIFY(f.link());
        QPointer<DataCommunication> engine = f.w().Engine();
        QElapsedTimer took;
        took.start();
        f.window.reset();
        QVERIFY(took.elapsed() < 3000);
        // Checked without waiting, unlike after an unlink: destroying the window must end the
        // worker and delete the engine before it returns, as no event loop of the window's is left
        // to do it later.
        QVERIFY(engine.isNull());
        QVERIFY(!CommEnabled);
        QVERIFY(!f.proc->isOpen());
        // The same entry makes an upgrade refuse the device in upgradeCannotOpenTheDevice, so one
        // left behind would keep the processor marked as in use.
        QVERIFY(!QSettings(SettingsOrg, SettingsAppUsb).contains(SettingsKeyPath));
    }
};

QTEST_MAIN(TestLinkCtl)
#include "test_linkctl.moc"
