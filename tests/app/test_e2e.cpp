// The program's file menu end to end: the main window linked to the simulated processor, sound
// data saved to files and opened again, byte for byte, into the store and into the processor.
#include "test_linkctl_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>

using namespace linkctl;

namespace {

QStringList g_answers;

QByteArray ProcessorGroup(simulator::SimulatedProcessor &proc, int group)
{
    QByteArray out = proc.groupName(group);
    for (int ch = 0; ch < InputChannelCount; ++ch)
        out += proc.inputRecord(group, ch);
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        out += proc.outputRecord(group, ch);
    return out;
}

QByteArray StoreGroup(const GroupData &g)
{
    QByteArray out = Bytes(g.header.name);
    for (const InChannelData &r : g.inputs)
        out += Bytes(r);
    for (const OutChannelData &r : g.outputs)
        out += Bytes(r);
    return out;
}

// Gives every stored group of the processor a look of its own.
void MarkProcessorGroups(simulator::SimulatedProcessor &proc, int seed)
{
    for (int g = 1; g <= StoredGroupCount; ++g) {
        proc.setGroupName(g, QByteArray("Stored") + QByteArray::number(seed * 10 + g));
        for (int ch = 0; ch < OutputChannelCount; ch += 3) {
            QByteArray rec = proc.outputRecord(g, ch);
            rec[2] = char(0x40 + g + seed);           // band 0 gain, low byte
            rec[int(offsetof(OutChannelData, mix)) + ch % MixSourceCount] = char((g * 7 + seed) % 101);
            proc.setOutputRecord(g, ch, rec);
        }
        QByteArray in = proc.inputRecord(g, g);
        in[0] = char(0x10 + seed);                   // band 0 frequency, low byte
        proc.setInputRecord(g, g, in);
    }
}

bool OnlyMeterPollsSince(simulator::SimulatedProcessor &proc, int from)
{
    const QList<simulator::ReceivedFrame> frames = proc.receivedFrames();
    for (int i = from; i < frames.size(); ++i) {
        const simulator::ReceivedFrame &f = frames[i];
        if (!(f.command == CmdRead && f.dataType == SYSData && f.channel == SysPollMeter))
            return false;
    }
    return true;
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString Path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        SetUpProgram();
        PresetFileBtn::SetFileDialogHookForTests([](bool, const QString &, const QString &, const QString &) {
            return g_answers.isEmpty() ? QString() : g_answers.takeFirst();
        });
    }
    void init() { g_answers.clear(); }

    void singleFileThroughTheProcessor()
    {
        Fixture f;
        QVERIFY(f.link());
        QVERIFY(f.settle());
        PresetFileBtn *menu = f.ui().QB_File_Menu;

        // An edit reaches the processor; the saved file holds the sound as it is now.
        EditBlock.outputs[4].ctrl.gain = 555;
        QVERIFY(f.settle());
        g_answers << Path(QStringLiteral("evening"));
        menu->OnSaveSiglePreset();
        QCOMPARE(Shown().texts(), QStringList{QStringLiteral("保存场景成功")});
        const QByteArray saved = StoreGroup(EditBlock).mid(16);
        QVERIFY(f.settle());
        QCOMPARE(f.proc->groupName(0).left(8), QByteArray("evening\0", 8));

        // The processor's sound is changed elsewhere; opening the file puts it back.
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            QByteArray rec = f.proc->outputRecord(0, ch);
            rec[0] = char(0x33);
            f.proc->setOutputRecord(0, ch, rec);
        }
        EditBlock.outputs[4].ctrl.gain = 600;
        QVERIFY(f.settle());
        const int before = f.proc->receivedFrameCount();
        g_answers << Path(QStringLiteral("evening.vexi"));
        menu->OnOpenSiglePreset();
        QVERIFY(f.settle());
        QCOMPARE(StoreGroup(EditBlock).mid(16), saved);
        QCOMPARE(ProcessorGroup(*f.proc, 0).mid(16), saved);
        QCOMPARE(f.proc->groupName(0).left(8), QByteArray("evening\0", 8));
        QCOMPARE(int(uint8_t(f.proc->systemBytes().at(80))), 0);
        QCOMPARE(f.label(), QStringLiteral("当前音效：evening"));
        QVERIFY(!OnlyMeterPollsSince(*f.proc, before));
    }

    void completeFileThroughTheProcessor()
    {
        Fixture f;
        MarkProcessorGroups(*f.proc, 1);
        QVERIFY(f.link());
        QVERIFY(f.settle());
        PresetFileBtn *menu = f.ui().QB_File_Menu;
        QVERIFY(menu->OpenCompleteAction()->isEnabled());

        // The save first reads the processor's six groups, then writes them.
        g_answers << Path(QStringLiteral("car"));
        menu->SaveCompleteAction()->trigger();
        const QString path = Path(QStringLiteral("car.vexo"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 15000);
        QTRY_COMPARE(Shown().texts(), QStringList{QStringLiteral("保存整机场景成功")});
        QByteArray groups;
        for (int g = 1; g <= StoredGroupCount; ++g) {
            QCOMPARE(StoreGroup(StoredGroups[g - 1]), ProcessorGroup(*f.proc, g));
            groups += ProcessorGroup(*f.proc, g);
        }
        const QByteArray system = f.proc->systemBytes().left(72);
        QVERIFY(f.settle());

        // The processor's groups change; opening the file sends every one of them back.
        MarkProcessorGroups(*f.proc, 5);
        f.proc->setSystemByte(5, 77); // a keep byte of block 2
        Shown().shown.clear();
        g_answers << path;
        menu->OpenCompleteAction()->trigger();
        QVERIFY(f.settle(30000));
        QVERIFY(Shown().shown.isEmpty());
        QByteArray now;
        for (int g = 1; g <= StoredGroupCount; ++g)
            now += ProcessorGroup(*f.proc, g);
        QCOMPARE(now, groups);
        QCOMPARE(f.proc->systemBytes().left(72), system);
        QCOMPARE(f.label(), QStringLiteral("当前音效：car"));
    }

    void refusedFileSendsNothing()
    {
        Fixture f;
        QVERIFY(f.link());
        QVERIFY(f.settle());
        PresetFileBtn *menu = f.ui().QB_File_Menu;
        g_answers << Path(QStringLiteral("one"));
        menu->OnSaveSiglePreset();
        QVERIFY(f.settle());
        Shown().shown.clear();
        const QByteArray store = Bytes(EditBlock) + Bytes(EditSystem);
        const int before = f.proc->receivedFrameCount();
        // A single file offered as a complete one.
        g_answers << Path(QStringLiteral("one.vexi"));
        menu->OnOpenAllPreset();
        QCOMPARE(Shown().texts(), QStringList{QStringLiteral("加载整机场景错误")});
        QTest::qWait(100);
        QVERIFY(OnlyMeterPollsSince(*f.proc, before));
        QCOMPARE(Bytes(EditBlock) + Bytes(EditSystem), store);
    }

    void completeSaveDroppedWithTheLink()
    {
        Fixture f;
        QVERIFY(f.link());
        QVERIFY(f.settle());
        PresetFileBtn *menu = f.ui().QB_File_Menu;
        // The processor goes before the stored groups have been read.
        f.proc->setReplyDelayMs(50);
        g_answers << Path(QStringLiteral("late"));
        menu->OnSaveAllPreset();
        f.proc->unplug();
        QTRY_VERIFY(!CommEnabled);
        QTRY_VERIFY(Shown().texts().contains(QStringLiteral("保存整机场景错误")));
        QVERIFY(Shown().texts().contains(QStringLiteral("USB连接已断开")));
        f.proc->clearFaults();

        // The next link reads nothing for it and never writes to that path.
        f.proc->replug();
        QVERIFY(f.waitReady());
        QVERIFY(f.settle());
        QVERIFY(!QFile::exists(Path(QStringLiteral("late.vexo"))));
        QVERIFY(menu->PendingCompletePath().isEmpty());
    }
};

QTEST_MAIN(TestEndToEnd)
#include "test_e2e.moc"
