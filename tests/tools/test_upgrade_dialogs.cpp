// The firmware upgrade as the user drives it: the options menu's upgrade dialog, a firmware file
// of each kind, the simulated processor receiving the exact frames, its restarts, the progress
// window and the relink; files refused before anything is sent; the progress window's maths and
// why it cannot be closed by accident.
#include "app/test_linkctl_fixture.h"

#include "app/OptionsMenuBtn.h"
#include "tools/FirmwareFile.h"
#include "tools/UpgradeDlg.h"
#include "tools/UpgradeProcessDlg.h"
#include "widgets/ModalHook.h"

#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QWindow>

using namespace linkctl;

namespace {

const QString UpgradeDone = QStringLiteral("固件更新完成");

// Filler stays between 0 and 63, below the ASCII letters, so it can never form an image tag such
// as TMCU or pass for 0xFF padding. Since 11 is odd the pattern repeats only after 64 bytes, and
// neighbouring chunks of 44 or 48 bytes differ, so a swapped or lost chunk shows up.
QByteArray Fill(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((seed + i * 11) & 0x3f);
    return b;
}

QString WriteFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("固件.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The bytes reach the disk at the latest when file is destroyed at the return, so callers can
    // read the path at once. The name is fixed: a second call with the same folder overwrites the
    // first file.
    file.write(bytes);
    return path;
}

// Rounds up: 97 bytes in chunks of 48 give 144 / 48 = 3. No bytes still give 1, because an empty
// rest counts as one chunk of padding, as Padded builds it.
int Chunks(int bytes, int chunk)
{
    return std::max(1, (bytes + chunk - 1) / chunk);
}

// The sub-commands the processor must receive for these images.
QByteArray ExpectedSubCommands(const FirmwareImages &im)
{
    QByteArray out;
    if (!im.panel.isEmpty()) {
        // The first 4 bytes go out with '1', so only the rest is counted in chunks: a 101-byte
        // panel image leaves 97, thus 661, three times 2, then 3. The closing '9' appears once in
        // the whole string, after the last image present, which is why this block looks at the
        // images that follow it.
        out += "661" + QByteArray(Chunks(im.panel.size() - 4, 48), '2') + "3";
        if (im.dsp.isEmpty() && im.mcu.isEmpty())
            out += "9";
    }
    if (!im.dsp.isEmpty()) {
        out += "6:" + QByteArray(Chunks(im.dsp.size(), 44), ';');
        if (im.mcu.isEmpty())
            out += "9";
    }
    if (!im.mcu.isEmpty())
        out += (im.mcuStep == 0 ? "67" : "7") + QByteArray(Chunks(im.mcu.size() - 4, 48), '8') + "9";
    return out;
}

// What the data chunks must add up to: 97 bytes have a rest of 1 and get 47 bytes of 0xFF, making
// 144. Empty data becomes one full chunk of 48.
QByteArray Padded(const QByteArray &data)
{
    QByteArray out = data;
    const int rest = data.size() % 48;
    if (rest != 0 || data.isEmpty())
        out.append(48 - rest, char(0xFF));
    return out;
}

// The upgrade frames: from the first start command to the finishing step.
QList<simulator::ReceivedFrame> UpgradeFrames(const QList<simulator::ReceivedFrame> &all)
{
    QList<simulator::ReceivedFrame> out;
    for (const simulator::ReceivedFrame &f : all) {
        const bool upgrade = f.command == CmdWrite && f.dataType == SYSData
                             && QByteArray("1236789:;").contains(char(f.channel));
        // Frames before the start are dropped, but from then on every frame up to '9' is kept, so
        // a stray one in the middle fails the caller's checks and is not filtered away. Without a
        // start command the list stays empty.
        if (!upgrade && out.isEmpty())
            continue;
        out.append(f);
        if (f.channel == '9')
            break;
    }
    return out;
}

// topLevelWidgets also lists hidden windows, so visibility decides; null means no such window is
// on screen. T needs Q_OBJECT for the qobject_cast.
template <typename T>
T *FindTopLevel()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets) {
        if (auto *found = qobject_cast<T *>(w))
            if (found->isVisible())
                return found;
    }
    return nullptr;
}

} // namespace

class TestUpgradeDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }
    void cleanup()
    {
        // Runs after each test row, passed or failed. The file dialog hook refers to locals of the
        // test that set it, so it must not outlive that test.
        UpgradeDlg::SetFileDialogHookForTests(nullptr);
        ModalHook::SetForTests(nullptr);
        Shown().answer = 0;
    }

    void wholeUpgrade_data();
    void wholeUpgrade();
    void twoProcessorsAskWhichOne();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void browseRemembersTheChosenFile();
    void progressMaths();
    void progressWindowCannotBeClosedByAccident();
    void closingTheProgramDuringAnUpgradeAsks();
};

void TestUpgradeDialogs::wholeUpgrade_data()
{
    QTest::addColumn<QByteArray>("file");
    // Without their first 4 bytes these two leave 146 and 97; neither divides by 48, so both end
    // in a padded chunk.
    const QByteArray mcu = Fill(150, 3);
    const QByteArray panel = Fill(101, 5);
    QTest::newRow("small, MCU only") << QByteArray("TMCU") + mcu;
    QTest::newRow("small, panel only") << QByteArray("TPAN") + panel;
    // The file has the MCU first, yet ExpectedSubCommands puts the panel first: the sending order
    // does not follow the file.
    QTest::newRow("small, MCU and panel") << QByteArray("TMCU") + mcu + "TPAN" + panel;
    QTest::newRow("second family, MCU and panel") << QByteArray("NMCU") + mcu + "NPAN" + panel;
    QTest::newRow("large, DSP, MCU and panel")
        << QByteArray("TDSP") + Fill(0x40008 - 4, 7) + "TMCU" + mcu + "TPAN" + panel;
}

void TestUpgradeDialogs::wholeUpgrade()
{
    QFETCH(QByteArray, file);
    Fixture f(0.05);
    QVERIFY(f.link());
    QTemporaryDir dir;
    FirmwareFilePath = WriteFile(dir, file);
    FirmwareImages expect;
    QCOMPARE(SplitFirmwareFile(file, expect), FirmwareError::None);
    // The expected images come from SplitFirmwareFile itself, so this test is about the sending;
    // how a file is split it takes as given.
    const QByteArray subs = ExpectedSubCommands(expect);
    // Wait for the link's own traffic to end before clearing, or its frames would land in the log
    // read below.
    QVERIFY(f.settle());
    f.proc->clearLog();
    f.proc->clearUpgradeRecord();

    // The user presses OK in the upgrade dialog; the steps the progress window is given are
    // recorded on their way to it.
    QList<int> steps;
    bool closedEarly = false;
    bool clicked = false;
    // The engine may be deleted when the link is dropped; QPointer then turns null, and the driver
    // below can pick up the next one.
    QPointer<DataCommunication> engine;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        if (!clicked) {
            if (UpgradeDlg *dlg = FindTopLevel<UpgradeDlg>()) {
                // Set before the click, because the click may run a nested event loop in which
                // this timer fires again; otherwise the button could be pressed twice.
                clicked = true;
                QCOMPARE(dlg->m_EHexFile->text(), FirmwareFilePath);
                QTest::mouseClick(dlg->QButton_Upgrade, Qt::LeftButton);
            }
        }
        if (!engine && UpgradeMode && f.w().Engine()) {
            engine = f.w().Engine();
            connect(engine.data(), &DataCommunication::submitPersent, this, [&](int step) {
                steps.append(step);
                // Before the last answer the window is still up.
                if (step < int(expect.stepTotal) && !FindTopLevel<UpgradeProcessDlg>())
                    closedEarly = true;
            });
        }
    });
    driver.start(2);
    // Started from the event loop, not called, so that the wait below is already running if the
    // slot blocks in a modal dialog; the driver timer works in either loop.
    QTimer::singleShot(0, f.ui().QB_Option_Menu, &OptionsMenuBtn::On_Open_Upgrade_Dlg);
    QTRY_VERIFY_WITH_TIMEOUT(Shown().count(UpgradeDone) == 1, 120000);
    driver.stop();
    // The link was dropped quietly; nothing else was said.
    QCOMPARE(Shown().texts(), QStringList{UpgradeDone});
    QVERIFY(!closedEarly);

    const QList<simulator::ReceivedFrame> frames = UpgradeFrames(f.proc->receivedFrames());
    QByteArray got;
    QByteArray panelData, mcuData, dspData;
    int dspIndex = 0;
    for (const simulator::ReceivedFrame &fr : frames) {
        QVERIFY(fr.valid);
        QCOMPARE(int(fr.command), int(CmdWrite));
        QCOMPARE(int(fr.dataType), SYSData);
        got.append(char(fr.channel));
        switch (fr.channel) {
        case '6': case ':': QCOMPARE(fr.payload, QByteArray(16, '\0')); break;
        case '1': QCOMPARE(fr.payload, expect.panel.left(4)); break;
        case '2': panelData += fr.payload; break;
        // Through uint8_t, since char may be signed: a check byte of 0xF0 would otherwise compare
        // as -16.
        case '3': QCOMPARE(int(std::uint8_t(fr.payload.at(0))), expect.panelCheck); break;
        case '7': QCOMPARE(fr.payload, expect.mcu.left(4)); break;
        case '8': mcuData += fr.payload; break;
        case '9': QCOMPARE(int(std::uint8_t(fr.payload.at(0))), expect.mcuCheck); break;
        case ';': {
            // Addressed chunks of 44 bytes; the last carries its bytes from payload byte 0.
            const int left = expect.dsp.size() - dspData.size();
            // While more than 44 bytes are missing, the payload starts with the chunk's offset,
            // low byte first: the third chunk has 88, sent as hex 58 00 00 00. With 44 or fewer
            // left there is no address.
            if (left > 44) {
                const quint32 address = quint32(std::uint8_t(fr.payload[0]))
                                        | quint32(std::uint8_t(fr.payload[1])) << 8
                                        | quint32(std::uint8_t(fr.payload[2])) << 16
                                        | quint32(std::uint8_t(fr.payload[3])) << 24;
                QCOMPARE(int(address), dspIndex * 44);
                dspData += fr.payload.mid(4, 44);
            } else {
                dspData += fr.payload.left(left);
            }
            ++dspIndex;
            break;
        }
        default: QFAIL("unexpected sub-command");
        }
    }
    QCOMPARE(got, subs);
    if (!expect.panel.isEmpty())
        QCOMPARE(panelData, Padded(expect.panel.mid(4)));
    if (!expect.mcu.isEmpty())
        QCOMPARE(mcuData, Padded(expect.mcu.mid(4)));
    // No padding here: the last chunk was cut to the bytes still missing, so the pieces must equal
    // the image itself.
    QCOMPARE(dspData, expect.dsp);

    const simulator::UpgradeRecord rec = f.proc->upgradeRecord();
    QCOMPARE(rec.enterCount, int(subs.count('6')));
    QVERIFY(rec.finished);
    QVERIFY(rec.finishCheckOk);
    if (!expect.panel.isEmpty())
        QVERIFY(rec.panelCheckOk);

    // One step per answer, the total with the last; no middle step reached the total.
    QList<int> counting;
    // For eight sub-commands the steps must be 1 to 8 and then stepTotal.
    for (int i = 1; i <= subs.size(); ++i)
        counting.append(i);
    counting.append(int(expect.stepTotal));
    QCOMPARE(steps, counting);
    // The progress window closes at the total, so a count that reached it would close the window
    // before the last answer.
    QVERIFY(subs.size() < int(expect.stepTotal));

    // Both windows are gone; after the processor's restart the program links to it again.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!FindTopLevel<UpgradeDlg>());
    QVERIFY(!UpgradeMode && !UpgradeRunning);
    QVERIFY(f.waitReady(30000));
    QCOMPARE(DevicePath, f.proc->path());
    QCOMPARE(Shown().texts(), QStringList{UpgradeDone});
}

void TestUpgradeDialogs::twoProcessorsAskWhichOne()
{
    Fixture f(0.05);
    // The second processor has to be there before the press: with one, as in wholeUpgrade, the
    // same press starts the upgrade at once.
    auto second = f.backend->addProcessor();
    QVERIFY(f.link());
    QTemporaryDir dir;
    FirmwareFilePath = WriteFile(dir, QByteArray("TMCU") + Fill(60, 1));

    UpgradeDlg dlg;
    QSignalSpy opened(&dlg, &UpgradeDlg::openProcess);
    QTest::mouseClick(dlg.QButton_Upgrade, Qt::LeftButton);
    // The first press drops the link and only offers the choice.
    QVERIFY(!CommEnabled);
    // The paths stand in the order USB1, USB2, which the chosen index refers to. The outer
    // parentheses stop the macro from splitting the list at its comma.
    QCOMPARE(ReopenPaths, (QStringList{f.proc->path(), second->path()}));
    QVERIFY(dlg.DeviceMenu());
    QCOMPARE(dlg.QButton_Upgrade->menu(), dlg.DeviceMenu());
    const QList<QAction *> entries = dlg.DeviceMenu()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->text(), QStringLiteral("USB1"));
    QCOMPARE(entries[1]->text(), QStringLiteral("USB2"));
    QCOMPARE(opened.count(), 0);
    QVERIFY(McuImage.isEmpty());

    entries[1]->trigger();
    QCOMPARE(ReopenPathIndex, 1);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(McuImage, Fill(60, 1));
    QVERIFY(Shown().shown.isEmpty());
}

void TestUpgradeDialogs::refusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<int>("what");   // 0 empty field, 1 no such file, 2 bytes of the file
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("kind");
    const QString error = QStringLiteral("固件文件错误\n");
    QTest::newRow("no file named") << 0 << QByteArray() << "未选择固件文件" << int(MsgKindInfo);
    QTest::newRow("no such file") << 1 << QByteArray() << "没有固件文件打开" << int(MsgKindInfo);
    // The MCU image is whole and only the panel after it breaks off; the file is still refused as
    // a whole.
    QTest::newRow("truncated") << 2 << QByteArray("TMCU") + Fill(40, 2) + "TPANab"
                               << error + "文件不完整" << int(MsgKindError);
    QTest::newRow("too short") << 2 << QByteArray("TPAN1") << error + "文件太短" << int(MsgKindError);
    QTest::newRow("no image") << 2 << QByteArray("XXXX") + Fill(40, 2) << error + "文件中没有固件映像"
                              << int(MsgKindError);
}

void TestUpgradeDialogs::refusedBeforeAnythingIsSent()
{
    QFETCH(int, what);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, notice);
    QFETCH(int, kind);
    Fixture f(0.05);
    QVERIFY(f.link());
    QVERIFY(f.settle());
    QTemporaryDir dir;
    FirmwareFilePath = what == 0 ? QString()
                       : what == 1 ? dir.filePath(QStringLiteral("没有.bin"))
                                   : WriteFile(dir, bytes);
    {
        // The guard ends with this block, before the dialog works on the store. The text here and
        // the 55 below are marks that a write by the refused upgrade would replace.
        StoreGuard guard;
        McuImage = "earlier";
    }
    Upgrade.UpgradeStepTotal = 55;
    DataCommunication *engine = f.w().Engine();

    UpgradeDlg dlg;
    QSignalSpy opened(&dlg, &UpgradeDlg::openProcess);
    QTest::mouseClick(dlg.QButton_Upgrade, Qt::LeftButton);
    QCOMPARE(Shown().texts(), QStringList{notice});
    QCOMPARE(Shown().shown[0].kind, kind);
    QCOMPARE(Shown().shown[0].layout, int(MsgLayoutNoButton));
    QCOMPARE(Shown().shown[0].ms, 2200);
    QCOMPARE(opened.count(), 0);
    // The link stays, the store is as it was, the processor has seen no upgrade.
    QVERIFY(CommEnabled);
    QCOMPARE(f.w().Engine(), engine);
    QCOMPARE(McuImage, QByteArray("earlier"));
    QCOMPARE(Upgrade.UpgradeStepTotal, 55);
    // Give frames under way time to arrive, or the empty list would prove nothing.
    QVERIFY(f.settle());
    QVERIFY(UpgradeFrames(f.proc->receivedFrames()).isEmpty());
    QCOMPARE(f.proc->syncReportCount(), 0);
    QCOMPARE(f.proc->upgradeRecord().enterCount, 0);
}

void TestUpgradeDialogs::browseRemembersTheChosenFile()
{
    Fixture f;
    QTemporaryDir dir;
    FirmwareFilePath = QStringLiteral("/old/file.bin");
    // A folder that does not exist makes the dialog start at /, as checked after the first click.
    FirmwareFolder = QStringLiteral("/no/such/folder");
    UpgradeDlg dlg;
    QString askedFolder;
    QString answer;
    UpgradeDlg::SetFileDialogHookForTests([&](QWidget *, const QString &caption, const QString &folder,
                                              const QString &filter) {
        askedFolder = folder;
        // QCOMPARE leaves with a plain return, which a lambda returning QString cannot contain;
        // the inner lambda returns nothing.
        [&] {
            QCOMPARE(caption, QStringLiteral("请选择固件文件"));
            QCOMPARE(filter, QStringLiteral("files(*.bin);;All files (*.*)"));
        }();
        return answer;
    });
    // Cancelled: nothing changes.
    dlg.m_bBrowse->click();
    QCOMPARE(askedFolder, QStringLiteral("/"));
    QCOMPARE(dlg.m_EHexFile->text(), QStringLiteral("/old/file.bin"));
    QCOMPARE(FirmwareFilePath, QStringLiteral("/old/file.bin"));

    // The hook reads answer by reference, so the second click gets this path. The file is never
    // created; only its name is taken over.
    answer = dir.filePath(QStringLiteral("新固件.bin"));
    dlg.m_bBrowse->click();
    QCOMPARE(dlg.m_EHexFile->text(), answer);
    QCOMPARE(FirmwareFilePath, answer);
    QCOMPARE(FirmwareFolder, dir.path());
    // A fresh QSettings object shows that the choice was stored, not just kept in the globals.
    QSettings settings(SettingsOrg, SettingsAppPcFile);
    QCOMPARE(settings.value(SettingsKeyHexName).toString(), answer);
    QCOMPARE(settings.value(SettingsKeyHexPath).toString(), dir.path());
}

void TestUpgradeDialogs::progressMaths()
{
    Upgrade.UpgradeStepTotal = 200;
    UpgradeProcessDlg dlg;
    dlg.show();
    QCOMPARE(dlg.Qlabel_Upgrade_Text->text(), QStringLiteral("固件升级中，请勿关闭！"));
    // A bar whose range is 0 to 0 shows Qt's busy display; it lasts through steps 1 and 2, and
    // step 3 brings the real range.
    QCOMPARE(dlg.QUpgrade_Bar->maximum(), 0);
    dlg.SetProgress(1);
    QCOMPARE(dlg.Qlabel_Upgrade_Text->text(), QStringLiteral("固件升级中，当前进度：0.50%"));
    QCOMPARE(dlg.QUpgrade_Bar->maximum(), 0);
    dlg.SetProgress(2);
    QCOMPARE(dlg.QUpgrade_Bar->maximum(), 0);   // still busy
    QCOMPARE(dlg.QUpgrade_Bar->value(), 2);
    dlg.SetProgressText(QStringLiteral("擦除中..."));
    QCOMPARE(dlg.Qlabel_Upgrade_Text->text(), QStringLiteral("固件升级中，当前进度：擦除中..."));
    dlg.SetProgress(3);
    QCOMPARE(dlg.QUpgrade_Bar->maximum(), 200);
    QCOMPARE(dlg.QUpgrade_Bar->value(), 3);
    QCOMPARE(dlg.Qlabel_Upgrade_Text->text(), QStringLiteral("固件升级中，当前进度：1.50%"));
    QVERIFY(dlg.isVisible());
    // The total closes the window, even after missed steps.
    dlg.SetProgress(200);
    QCOMPARE(dlg.Qlabel_Upgrade_Text->text(), QStringLiteral("固件升级中，当前进度：100.00%"));
    QVERIFY(!dlg.isVisible());
}

void TestUpgradeDialogs::progressWindowCannotBeClosedByAccident()
{
    Fixture f;
    Upgrade.UpgradeStepTotal = 100;
    UpgradeMode = 1;
    UpgradeRunning = 1;
    UpgradeProcessDlg dlg;
    QSignalSpy stop(&dlg, &UpgradeProcessDlg::closeUSB);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    QVERIFY(Shown().shown.isEmpty());

    // A close from the window system asks; "no" keeps the upgrade going.
    Shown().answer = 0;
    // Closing through the QWindow takes the path of the title bar's close button, unlike close()
    // on the dialog; the handle exists only once the window has been created.
    dlg.windowHandle()->close();
    QCOMPARE(Shown().shown.size(), 1);
    QCOMPARE(Shown().shown[0].layout, int(MsgLayoutYesNo));
    QVERIFY(dlg.isVisible());
    QCOMPARE(stop.count(), 0);
    // "Yes" gives it up: the main window is asked to drop the link.
    Shown().answer = 1;
    dlg.windowHandle()->close();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(stop.count(), 1);
    QCOMPARE(stop.at(0).at(0).toBool(), true);

    // The program's own close at the end asks nothing.
    Shown().shown.clear();
    UpgradeProcessDlg done;
    done.show();
    done.SetProgress(100);
    QVERIFY(!done.isVisible());
    QVERIFY(Shown().shown.isEmpty());
}

void TestUpgradeDialogs::closingTheProgramDuringAnUpgradeAsks()
{
    Fixture f;
    UpgradeMode = 1;
    UpgradeRunning = 1;
    Shown().answer = 0;
    f.w().on_btnMenu_Close_clicked();
    QCOMPARE(Shown().shown.size(), 1);
    QCOMPARE(Shown().shown[0].layout, int(MsgLayoutYesNo));
    // The fade is a QPropertyAnimation below the main window; none means the close has not begun.
    QVERIFY(f.w().findChildren<QPropertyAnimation *>().isEmpty());

    // Without an upgrade the window fades out at once, unasked.
    UpgradeMode = 0;
    UpgradeRunning = 0;
    Shown().shown.clear();
    f.w().on_btnMenu_Close_clicked();
    QVERIFY(Shown().shown.isEmpty());
    QCOMPARE(f.w().findChildren<QPropertyAnimation *>().size(), 1);
    // Deleted before the event loop can run the fade to its end while the fixture is being taken
    // down.
    qDeleteAll(f.w().findChildren<QPropertyAnimation *>());
}

QTEST_MAIN(TestUpgradeDialogs)
#include "test_upgrade_dialogs.moc"
