// What a link was asked and had not served when it was lost ends with it: the next link, here
// to another processor, sends that processor nothing but its own reads.

#include "LinkFixture.h"

#include <QtTest>

#include <functional>

using namespace linktest;

namespace {

using Ask = std::function<void()>;

QByteArray Pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i * 3);
    return b;
}

// Everything the processor keeps: system bytes, names and records of every group.
QByteArray Holdings(const simulator::SimulatedProcessor &p)
{
    QByteArray all = p.systemBytes();
    for (int g = 0; g <= StoredGroupCount; ++g) {
        all += p.groupName(g);
        for (int ch = 0; ch < InputChannelCount; ++ch)
            all += p.inputRecord(g, ch);
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            all += p.outputRecord(g, ch);
    }
    return all;
}

// The requests of a link to a processor that answers everything: the identification and the
// complete read.
QList<Req> LinkReads()
{
    QList<Req> r{Read(SYSData, SysFirmwareId, 0, 0), Read(SYSData, SysReadAll, 0, 0),
                 Read(SYSData, SysIdBlock52, 0, 0), Read(SYSData, SysIdBlock18, 0, 0)};
    for (int g = 0; g <= StoredGroupCount; ++g)
        r.append(Read(SYSData, SysGroupName, 0, g));
    for (int ch = 0; ch < InputChannelCount; ++ch)
        r.append(Read(MusicData, ch, WholeRecordItem, 0));
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        r.append(Read(OutputData, ch, WholeRecordItem, 0));
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Ask)

class TestLinkEnd : public QObject {
    Q_OBJECT

private slots:
    void requestOfALostLinkIsNotServedByTheNext_data();
    void requestOfALostLinkIsNotServedByTheNext();
};

void TestLinkEnd::requestOfALostLinkIsNotServedByTheNext_data()
{
    // Each as its page or menu asks it.
    QTest::addColumn<Ask>("ask");
    QTest::newRow("factory reset") << Ask([] { FactoryResetRequest = true; });
    QTest::newRow("recall preset 2") << Ask([] {
        McuPresetSlot = 2;
        PresetOpRequest = true;
        McuRecallRequest = true;
    });
    QTest::newRow("store into preset 3") << Ask([] {
        {
            StoreGuard guard;
            StoredGroups[2] = DeviceBlock;
            std::memcpy(StoredGroups[2].header.name, "Mine", 5);
        }
        McuPresetSlot = 3;
        PresetOpRequest = true;
        McuStoreRequest = true;
    });
    QTest::newRow("single-group file") << Ask([] {
        PresetOpRequest = true;
        {
            StoreGuard guard;
            EditBlock.outputs[2].bands[4].gain = std::uint16_t(EditBlock.outputs[2].bands[4].gain + 30);
            DeviceBlock = EditBlock;
        }
        DownloadCurrentRequest = true;
    });
    QTest::newRow("complete file") << Ask([] {
        PresetOpRequest = true;
        {
            StoreGuard guard;
            EditSystem.SysBlock5.masterVolume = std::uint16_t(EditSystem.SysBlock5.masterVolume + 5);
            DeviceSystem = EditSystem;
        }
        DownloadAllRequest = true;
    });
    QTest::newRow("delete preset 4") << Ask([] { DeleteGroupRequest = 4; });
}

void TestLinkEnd::requestOfALostLinkIsNotServedByTheNext()
{
    QFETCH(Ask, ask);
    LinkFixture fx;
    // The processor linked next, with stored groups that differ from its current sound.
    std::shared_ptr<simulator::SimulatedProcessor> next = fx.backend->addProcessor();
    for (int ch = 0; ch < InputChannelCount; ++ch)
        next->setInputRecord(2, ch, Pattern(InRecordSize, ch + 1));
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        next->setOutputRecord(2, ch, Pattern(OutRecordSize, ch + 40));
    next->setGroupName(4, QByteArray("Fourth\0\0\0\0\0\0\0\0\0\0", 16));

    QVERIFY(fx.link());
    QCOMPARE(DevicePath, fx.proc->path());
    QVERIFY(fx.settle());

    // The processor stops answering; the request comes while the link waits for a reply.
    fx.proc->setNoReply();
    const int sent = fx.proc->receivedFrameCount();
    QTRY_VERIFY(fx.proc->receivedFrameCount() > sent);
    ask();
    QTRY_COMPARE_WITH_TIMEOUT(fx.rec->closed, 1, 5000);
    fx.unlink();

    const QByteArray held = Holdings(*next);
    DevicePath = next->path();
    QVERIFY(fx.link());
    QCOMPARE(DevicePath, next->path());
    QVERIFY(fx.settle());
    QTest::qWait(100);   // time for anything the detector might still find

    QList<Req> got;
    for (const simulator::ReceivedFrame &f : next->receivedFrames())
        if (!IsMeterPoll(f))
            got.append(Of(f));
    QCOMPARE(got, LinkReads());
    QCOMPARE(Holdings(*next), held);
    QCOMPARE(fx.rec->closed, 0);
}

QTEST_GUILESS_MAIN(TestLinkEnd)
#include "test_link_end.moc"
