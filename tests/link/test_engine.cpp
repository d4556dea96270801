// The protocol engine against the simulated processor: the link sequence, idle polling, busy
// replies, every cause of a lost link, and stopping without waiting.

#include "LinkFixture.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using namespace linktest;

namespace {

using Edit = std::function<void()>;

QByteArray Pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i * 5);
    return b;
}

// A HID device that fails its writes on demand; the rest goes to the simulated processor.
class FailingWrites : public platform::HidDevice {
public:
    FailingWrites(std::unique_ptr<platform::HidDevice> inner, std::shared_ptr<std::atomic<bool>> fail)
        : m_inner(std::move(inner)), m_fail(std::move(fail)) {}
    QString path() const override { return m_inner->path(); }
    platform::IoResult write(const platform::Report &r, int t) override
    {
        return m_fail->load() ? platform::IoResult::Failed : m_inner->write(r, t);
    }
    platform::IoResult waitWrite(int t) override { return m_inner->waitWrite(t); }
    platform::IoResult read(platform::Report &r, int t) override { return m_inner->read(r, t); }
    void purge() override { m_inner->purge(); }
    void cancel() override { m_inner->cancel(); }
    void close() override { m_inner->close(); }

private:
    std::unique_ptr<platform::HidDevice> m_inner;
    std::shared_ptr<std::atomic<bool>> m_fail;
};

class FailingBackend : public platform::HidBackend {
public:
    explicit FailingBackend(platform::HidBackend &inner) : m_inner(inner) {}
    QList<platform::HidDeviceInfo> enumerate() override { return m_inner.enumerate(); }
    std::unique_ptr<platform::HidDevice> open(const QString &path) override
    {
        auto dev = m_inner.open(path);
        if (!dev)
            return nullptr;
        return std::make_unique<FailingWrites>(std::move(dev), fail);
    }
    std::shared_ptr<std::atomic<bool>> fail = std::make_shared<std::atomic<bool>>(false);

private:
    platform::HidBackend &m_inner;
};

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(linktest::Req)

class TestEngine : public QObject {
    Q_OBJECT

private slots:
    void linkSequence();
    void nothingWrittenBeforeTheCompleteRead();
    void idleLinkPollsTheMeters();
    void editAfterAHeldWindowIsNotQueuedBehindPolls_data();
    void editAfterAHeldWindowIsNotQueuedBehindPolls();
    void pauseBetweenExchanges();
    void busyRepliesKeepTheRequest();
    void longReplyAfterALongBusyRun();
    void editsDuringTheCompleteReadAreSent();
    void replyFaultsAreRidden();
    void wrongIdentificationStopsAtOnce_data();
    void wrongIdentificationStopsAtOnce();
    void linkLoss_data();
    void linkLoss();
    void stopDuringBulkWritesNothingMore();
    void destructorDoesNotWaitForTheReadLimit();
};

void TestEngine::linkSequence()
{
    LinkFixture fx;
    // Something recognisable in the processor, unlike our start-up data.
    fx.proc->setOutputRecord(0, 13, Pattern(296, 3));
    fx.proc->setInputRecord(0, 16, Pattern(112, 4));
    fx.proc->setSystemByte(80, 4);   // current preset 4; we hold 0
    fx.proc->setGroupName(5, QByteArray("Fifth\0\0\0\0\0\0\0\0\0\0\0", 16));

    QVERIFY(fx.open());
    // The identification read is queued before the worker exists.
    fx.engine->StartComm();
    QCOMPARE(fx.engine->PendingFrames().size(), 1);
    fx.engine->start();
    QTRY_COMPARE_WITH_TIMEOUT(fx.rec->dataOver, 1, 10000);

    QList<Req> expected{Read(SYSData, SysFirmwareId, 0, 0), Read(SYSData, SysReadAll, 0, 0),
                        Read(SYSData, SysIdBlock52, 0, 0), Read(SYSData, SysIdBlock18, 0, 0)};
    for (int g = 0; g <= 6; ++g)
        expected.append(Read(SYSData, SysGroupName, 0, g));
    for (int ch = 0; ch < 17; ++ch)
        expected.append(Read(MusicData, ch, WholeRecordItem, 0));
    for (int ch = 0; ch < 14; ++ch)
        expected.append(Read(OutputData, ch, WholeRecordItem, 0));
    // Nothing is written before the complete read has ended.
    const QList<Req> got = fx.requestsSince(0);
    QVERIFY(got.size() >= expected.size());
    QCOMPARE(got.mid(0, expected.size()), expected);
    QCOMPARE(fx.frames().at(0).payload, QByteArray(8, '\0'));

    QList<int> steps;
    for (int i = 1; i <= 40; ++i)
        steps.append(i);
    QCOMPARE(fx.rec->progress, steps);
    QCOMPARE(fx.rec->bars, 1);
    QCOMPARE(fx.engine->GetRequestCount(), 40);
    QCOMPARE(DeviceVersion, QStringLiteral("MPKQ-KV1.00"));
    {
        StoreGuard guard;
        QCOMPARE(Bytes(EditBlock.outputs[13]), Pattern(296, 3));
        QCOMPARE(Bytes(EditBlock.inputs[16]), Pattern(112, 4));
        QCOMPARE(Bytes(EditSystem).left(80), fx.proc->systemBytes().left(80));
        QCOMPARE(Bytes(EditSystem).mid(88), fx.proc->systemBytes().mid(88));
        QCOMPARE(Bytes(StoredGroups[4].header).left(5), QByteArray("Fifth"));
    }
    // The processor's preset number differs from ours: written back once, then quiet.
    QVERIFY(fx.settle());
    const QList<Req> after = fx.requestsSince(expected.size());
    QCOMPARE(after, (QList<Req>{Write(SYSData, SysIdBlock52, 0, 0, 8)}));
    QVERIFY(!fx.rec->closed);
}

void TestEngine::nothingWrittenBeforeTheCompleteRead()
{
    // The main window's order: the worker runs before the identification read is queued.
    LinkFixture fx;
    QVERIFY(fx.open());
    {
        StoreGuard guard;
        EditSystem.SysBlock5.masterVolume = 3;   // made while unlinked
        EditBlock.inputs[2].ctrl.gain = 100;
    }
    fx.engine->start();
    QTest::qWait(50);
    QCOMPARE(fx.frames().size(), 0);
    fx.engine->StartComm();
    QTRY_COMPARE_WITH_TIMEOUT(fx.rec->dataOver, 1, 10000);
    QVERIFY(fx.settle());
    // The read replaced the unlinked edits; nothing went the other way.
    for (const Req &r : fx.requestsSince(0))
        QCOMPARE(r.cmd, int(CmdRead));
    QCOMPARE(fx.requestsSince(0).size(), 42);
}

void TestEngine::idleLinkPollsTheMeters()
{
    LinkFixture fx;
    QVERIFY(fx.link());
    fx.proc->setMeterLevel(50, 77);
    const int lampsBefore = fx.rec->lamps;
    QTRY_VERIFY(fx.rec->lamps >= lampsBefore + 5);
    QTRY_COMPARE(LampLevels[50], 77);
    // Every meter reply reaches the main window; nothing else is sent while idle.
    const QList<simulator::ReceivedFrame> all = fx.frames();
    int polls = 0;
    for (int i = 42; i < all.size(); ++i)
        polls += IsMeterPoll(all[i]) ? 1 : 0;
    QVERIFY(polls >= 5);
    QTRY_VERIFY(fx.rec->lamps >= polls);
}

void TestEngine::editAfterAHeldWindowIsNotQueuedBehindPolls_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Req>("write");
    QTest::newRow("output band gain")
        << Edit([] { EditBlock.outputs[3].bands[7].gain += 15; }) << Write(OutputData, 3, 7, 0, 8);
    QTest::newRow("master volume")
        << Edit([] { EditSystem.SysBlock5.masterVolume += 4; }) << Write(SYSData, SysIdBlock5, 0, 0, 8);
}

void TestEngine::editAfterAHeldWindowIsNotQueuedBehindPolls()
{
    // The worker keeps passing while the window's thread is busy (a slow save, say); the
    // meter polls it asks for meanwhile must not all be sent ahead of the next edit.
    QFETCH(Edit, edit);
    QFETCH(Req, write);
    LinkFixture fx;
    QVERIFY(fx.link());
    QVERIFY(fx.settle());
    const int from = fx.frames().size();

    QThread::msleep(2000);
    {
        StoreGuard guard;
        edit();
    }
    const auto edited = std::chrono::steady_clock::now();
    auto pollsQueued = [&fx] {
        int n = 0;
        for (const QByteArray &f : fx.engine->PendingFrames())
            n += std::uint8_t(f[FrameCmdPos]) == CmdRead && f[FrameDataTypePos] == SYSData
                 && f[FrameChannelPos] == SysPollMeter;
        return n;
    };
    auto sentAt = [&fx, &write, from]() -> int {
        const QList<simulator::ReceivedFrame> all = fx.frames();
        for (int i = from; i < all.size(); ++i)
            if (Of(all[i]) == write)
                return i;
        return -1;
    };
    int mostPolls = 0;
    QElapsedTimer t;
    t.start();
    while (sentAt() < 0 && t.elapsed() < 10000) {
        QCoreApplication::processEvents();   // what the hold kept back reaches the engine
        mostPolls = std::max(mostPolls, pollsQueued());
        QThread::usleep(200);
    }
    const int at = sentAt();
    QVERIFY(at >= 0);
    const double delayMs =
        std::chrono::duration<double, std::milli>(fx.frames().at(at).arrived - edited).count();
    QVERIFY2(mostPolls <= 1 && delayMs < 50,
             qPrintable(QStringLiteral("%1 polls queued at most, written %2 ms after the edit")
                            .arg(mostPolls).arg(delayMs)));
    // Polling goes on afterwards, one at a time.
    const int lamps = fx.rec->lamps;
    QTRY_VERIFY(fx.rec->lamps >= lamps + 5);
    QVERIFY(pollsQueued() <= 1);
    QCOMPARE(fx.rec->closed, 0);
}

void TestEngine::pauseBetweenExchanges()
{
    // However the worker paces itself, no request follows the end of the exchange before it
    // sooner than 5 ms.
    LinkFixture fx(1.0);
    QVERIFY(fx.link());
    QVERIFY(fx.settle());
    const int from = fx.frames().size();
    for (int i = 0; i < 40; ++i)
        fx.engine->QueueReadCmd(SYSData, SysReadAll, 0, 0, 0);
    QTRY_VERIFY(fx.frames().size() >= from + 40);
    const QList<simulator::ReceivedFrame> frames = fx.frames();
    for (int i = from + 1; i < frames.size(); ++i) {
        const auto gap = frames[i].arrived - frames[i - 1].arrived;
        QVERIFY2(gap >= std::chrono::milliseconds(5),
                 qPrintable(QString::number(std::chrono::duration<double, std::milli>(gap).count())));
    }
}

void TestEngine::busyRepliesKeepTheRequest()
{
    LinkFixture fx;
    QVERIFY(fx.link());
    QVERIFY(fx.settle());
    fx.proc->setBusyReplies(3, 1);
    const int from = fx.frames().size();
    {
        StoreGuard guard;
        EditBlock.outputs[4].ctrl.on = 0;
    }
    QVERIFY(fx.settle());
    // Sent once, answered after three busy frames.
    QCOMPARE(fx.requestsSince(from), (QList<Req>{Write(OutputData, 4, 31, 0, 8)}));
    QCOMPARE(fx.proc->outputRecord(0, 4).at(248), '\0');
    QVERIFY(!fx.rec->closed);
}

void TestEngine::longReplyAfterALongBusyRun()
{
    LinkFixture fx;
    QVERIFY(fx.link());
    QVERIFY(fx.settle());
    // Exchange limit 100 ms; every reply comes after eight busy frames, 20 ms apart, each in
    // time for its read. The five reports of a record then arrive together, past the limit.
    TimeScale::SetFactorForTests(0.02);
    const QByteArray record = Pattern(296, 9);
    fx.proc->setOutputRecord(0, 5, record);
    fx.proc->setReplyDelayMs(20);
    fx.proc->setBusyReplies(8);
    fx.engine->QueueReadCmd(OutputData, 5, WholeRecordItem, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(Bytes(EditBlock.outputs[5]) == record || fx.rec->closed, 5000);
    QCOMPARE(fx.rec->closed, 0);
    QVERIFY(!fx.engine->IsHalted());
}

void TestEngine::editsDuringTheCompleteReadAreSent()
{
    // Edits made while the complete read runs, each of a record that has already arrived.
    LinkFixture fx;
    fx.proc->setReplyDelayMs(20);
    QVERIFY(fx.open());
    fx.start();
    auto arrived = [&fx](int seq) { return fx.rec->progress.contains(seq); };
    QTRY_VERIFY_WITH_TIMEOUT(arrived(12), 10000);   // input 2
    {
        StoreGuard guard;
        EditBlock.inputs[2].ctrl.gain = std::uint16_t(EditBlock.inputs[2].ctrl.gain + 7);
    }
    QVERIFY(!fx.engine->IsDataReady());
    QTRY_VERIFY_WITH_TIMEOUT(arrived(28), 10000);   // output 1
    {
        StoreGuard guard;
        EditBlock.outputs[1].bands[3].gain = std::uint16_t(EditBlock.outputs[1].bands[3].gain + 9);
    }
    QVERIFY(!fx.engine->IsDataReady());   // more records still to come
    QTRY_COMPARE_WITH_TIMEOUT(fx.rec->dataOver, 1, 10000);
    fx.proc->setReplyDelayMs(0);
    QVERIFY(fx.settle());
    StoreGuard guard;
    QCOMPARE(fx.proc->inputRecord(0, 2), Bytes(EditBlock.inputs[2]));
    QCOMPARE(fx.proc->outputRecord(0, 1), Bytes(EditBlock.outputs[1]));
}

void TestEngine::replyFaultsAreRidden()
{
    // Bad check bytes, junk before the frame and sync split across reports: the request is
    // answered by the next good frame, with nothing lost.
    LinkFixture fx;
    fx.proc->setBadCheck(20);
    fx.proc->setJunkBeforeFrame(20);
    fx.proc->setSplitFrame(20);
    QVERIFY(fx.link());
    QVERIFY(fx.settle());
    {
        StoreGuard guard;
        QCOMPARE(Bytes(DeviceBlock), Bytes(EditBlock));
        for (int ch = 0; ch < 14; ++ch)
            QCOMPARE(Bytes(EditBlock.outputs[ch]), fx.proc->outputRecord(0, ch));
    }
    QVERIFY(!fx.rec->closed);
}

void TestEngine::wrongIdentificationStopsAtOnce_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::newRow("other processor") << QByteArray("ABCD-XY1.00");
    QTest::newRow("too short") << QByteArray("MPKQ");
    QTest::newRow("nothing") << QByteArray();
}

void TestEngine::wrongIdentificationStopsAtOnce()
{
    QFETCH(QByteArray, id);
    LinkFixture fx;
    fx.proc->setFirmwareId(id);
    {
        StoreGuard guard;
        EditBlock.outputs[0].bands[3].gain = 700;   // an unsent edit must stay unsent
        EditSystem.SysBlock2.mainSource = 1;
    }
    QVERIFY(fx.open());
    fx.start();
    QTRY_COMPARE(fx.rec->closed, 1);
    QTest::qWait(100);
    // Only the identification read went out; nothing was written, nothing more was read.
    QCOMPARE(fx.requestsSince(0), (QList<Req>{Read(SYSData, SysFirmwareId, 0, 0)}));
    QCOMPARE(fx.frames().size(), 1);
    QCOMPARE(fx.rec->closed, 1);
    QVERIFY(DeviceVersion.isEmpty());
    QVERIFY(fx.unlink() < 500);
}

void TestEngine::linkLoss_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("write error") << "write";
    QTest::newRow("write that never completes") << "stuckwrite";
    QTest::newRow("no reply within the read limit") << "noreply";
    QTest::newRow("busy beyond the exchange limit") << "busy";
    QTest::newRow("unplug mid-exchange") << "unplug";
    QTest::newRow("device closed under the worker") << "close";
    QTest::newRow("no reply to the identification") << "noid";
}

void TestEngine::linkLoss()
{
    QFETCH(QString, cause);
    LinkFixture fx;
    FailingBackend failing(*fx.backend);
    platform::InstallBackend(&failing);

    if (cause == "noid") {
        TimeScale::SetFactorForTests(0.02);   // read and exchange limits of 100 ms
        fx.proc->setNoReply();
        QVERIFY(fx.open());
        fx.start();
    } else {
        QVERIFY(fx.link());
        QVERIFY(fx.settle());
        // Short limits, but not where a read must still be waiting when the fault comes.
        if (cause != "unplug" && cause != "close")
            TimeScale::SetFactorForTests(0.02);
        if (cause == "write")
            *failing.fail = true;
        else if (cause == "stuckwrite")
            fx.proc->setWriteDelayMs(60000);
        else if (cause == "noreply")
            fx.proc->setNoReply();
        else if (cause == "busy") {
            // The simulated processor makes up all its busy replies to the next request before
            // the engine can read one, and that takes long under a sanitizer: the clock below
            // starts once they are there.
            // On an idle machine a release build reads 100000 busy replies well inside a 100 ms
            // exchange limit, so this case runs with a 10 ms one.
            TimeScale::SetFactorForTests(0.002);
            const int before = fx.proc->receivedFrameCount();
            fx.proc->setBusyReplies(100000);
            QTRY_VERIFY_WITH_TIMEOUT(fx.proc->receivedFrameCount() > before, 20000);
        }
        else if (cause == "unplug") {
            fx.proc->setReplyDelayMs(2000);
            QTest::qWait(50);   // a read is now waiting for its reply
            fx.proc->unplug();
        } else if (cause == "close") {
            fx.proc->setReplyDelayMs(2000);
            QTest::qWait(50);
            QElapsedTimer closing;
            closing.start();
            fx.usb.CloseUsb();   // wakes the waiting read instead of waiting for it
            // Well below both the 2 s reply and the 1 s read limit.
            QVERIFY2(closing.elapsed() < 800, qPrintable(QString::number(closing.elapsed())));
        }
    }
    QElapsedTimer t;
    t.start();
    QTRY_COMPARE_WITH_TIMEOUT(fx.rec->closed, 1, 3000);
    QVERIFY2(t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
    QVERIFY(fx.engine->IsHalted());
    QTest::qWait(50);
    QCOMPARE(fx.rec->closed, 1);   // reported once
    QVERIFY(fx.unlink() < 500);
    platform::InstallBackend(nullptr);
}

void TestEngine::stopDuringBulkWritesNothingMore()
{
    LinkFixture fx;
    QVERIFY(fx.link());
    QVERIFY(fx.settle());
    fx.proc->setReplyDelayMs(10);
    PresetOpRequest = true;
    DownloadAllRequest = true;
    QTRY_VERIFY(fx.frames().size() > 60);
    fx.engine->StopComm();
    QVERIFY(fx.engine->PendingFrames().isEmpty());
    const int sent = fx.frames().size();
    QTest::qWait(100);
    QVERIFY(fx.frames().size() <= sent + 1);   // at most the one in progress
    QVERIFY(fx.unlink() < 500);
    QCOMPARE(fx.rec->closed, 0);
}

void TestEngine::destructorDoesNotWaitForTheReadLimit()
{
    LinkFixture fx(1.0);   // the full 5-second limits
    QVERIFY(fx.link());
    fx.proc->setReplyDelayMs(4000);
    QTest::qWait(100);     // the worker is inside a read now
    const qint64 took = fx.unlink();
    QVERIFY2(took < 2000, qPrintable(QString::number(took)));   // not the 4 s reply nor the 5 s limit
    QCOMPARE(fx.rec->closed, 0);
}

QTEST_GUILESS_MAIN(TestEngine)
#include "test_engine.moc"
