#include "link/DataCommunication.h"

#include "link/BufDataProce.h"
#include "link/UsbValues.h"
#include "model/DataStore.h"
#include "model/TextFields.h"
#include "model/TimeScale.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

// Nominal limits of an exchange; tests shorten them through the time scale.
constexpr int kReadLimitMs = 5000;       // one read that has to wait
constexpr int kExchangeLimitMs = 5000;   // the exchange as a whole
constexpr int kWriteWaitMs = 20;         // first wait for a report write
constexpr int kPauseMs = 5;              // between the end of one exchange and the next
constexpr int kSliceMs = 20;             // a stop is noticed within this
// The system timer wakes a sleeper late, often by a good part of a millisecond on a busy
// machine; the last stretch of a pause is therefore waited out against the clock.
constexpr std::chrono::microseconds kPauseFinalStretch{150};

template <typename T>
std::uint8_t *BytesOf(T &block)
{
    return reinterpret_cast<std::uint8_t *>(&block);
}

bool IsMeterPoll(const QByteArray &frame)
{
    return frame.size() > FrameChannelPos && std::uint8_t(frame[FrameCmdPos]) == CmdRead
           && frame[FrameDataTypePos] == SYSData && frame[FrameChannelPos] == SysPollMeter;
}

} // namespace

DataCommunication::DataCommunication(QObject *parent)
    : QThread(parent), m_detector(new BufDataProce(nullptr))
{
    connect(m_detector, &BufDataProce::sendSYSData, this, &DataCommunication::SendSYSID);
    connect(m_detector, &BufDataProce::delPGGroup, this, &DataCommunication::DelPGGroupID);
    connect(m_detector, &BufDataProce::sendMusicData, this, &DataCommunication::SendMusicDataID);
    connect(m_detector, &BufDataProce::sendOutputData, this, &DataCommunication::SendOutDataID);
    connect(m_detector, &BufDataProce::sendPresetFile, this, &DataCommunication::DownPresetFile);
    connect(m_detector, &BufDataProce::getAllUserProgrom, this,
            &DataCommunication::GetAllUserProgroms);
    connect(m_detector, &BufDataProce::setDownMCUPreset, this,
            qOverload<>(&DataCommunication::DownMCUPreset));
    connect(m_detector, &BufDataProce::setUpMCUPreset, this, &DataCommunication::UpMCUPreset);
    connect(m_detector, &BufDataProce::setConfigFlg, this, &DataCommunication::SetCHType_Config);
}

DataCommunication::~DataCommunication()
{
    // Every wait of the worker is sliced and checks the stop flag, so this returns promptly.
    m_stop = true;
    requestInterruption();
    quit();
    WaitForWorker();
    delete m_detector;
}

bool DataCommunication::StartComm()
{
    ClearQueues();
    m_halted = false;
    m_identified = false;
    m_dataReady = false;
    m_requestCount = 0;
    QueueReadCmd(SYSData, SysFirmwareId, 0, 0, 0);
    return true;
}

void DataCommunication::StopComm()
{
    {
        // Under the store lock, as a detector pass runs: a pass made before has its requests
        // dropped here, a pass after finds the engine stopped and takes nothing.
        StoreGuard guard;
        // The flag first: a worker that appends under the queue lock sees it once the queues
        // have been cleared.
        m_stop = true;
        // Nothing asked of this link may be carried out by the next one, whose processor may
        // be another; nor may an edit made here rename the next one's sound.
        DropRequests();
        EditedFlag = false;
    }
    ClearQueues();
    requestInterruption();
}

// ---------------------------------------------------------------- queues

DataCommunication::QueuedFrame DataCommunication::MakeRequest(std::uint8_t cmd, int dataType,
                                                              int channel, int item, int group,
                                                              bool whole, int seq)
{
    FrameHeader head;
    head.cmd = cmd;
    head.addr = DeviceAddress;
    head.group = static_cast<std::uint8_t>(group);
    head.dataType = static_cast<std::uint8_t>(dataType);
    head.channel = static_cast<std::uint8_t>(channel);
    head.item = static_cast<std::uint8_t>(item);
    head.length = static_cast<std::uint16_t>(RequestPayloadLength(cmd, dataType, channel, whole));
    QueuedFrame entry;
    entry.frame = BufDataProce::BuildFrame(head);
    entry.seq = seq;
    return entry;
}

void DataCommunication::AppendFrames(const QList<QueuedFrame> &frames)
{
    QMutexLocker locker(&m_queueLock);
    for (const QueuedFrame &f : frames) {
        TxQueue.append(f.frame);
        SeqQueue.append(f.seq);
        UpgradeCmdQueue.append(f.upgradeCmd);
    }
}

bool DataCommunication::HeadFrame(QueuedFrame &out) const
{
    QMutexLocker locker(&m_queueLock);
    if (TxQueue.isEmpty())
        return false;
    out.frame = TxQueue.first();
    out.seq = SeqQueue.value(0);
    out.upgradeCmd = UpgradeCmdQueue.value(0);
    return true;
}

void DataCommunication::ClearQueues()
{
    QMutexLocker locker(&m_queueLock);
    TxQueue.clear();
    SeqQueue.clear();
    UpgradeCmdQueue.clear();
    m_detector->MeterPollDone();   // whatever was asked for is gone with the queue
}

void DataCommunication::PopFrame()
{
    QMutexLocker locker(&m_queueLock);
    if (!TxQueue.isEmpty() && IsMeterPoll(TxQueue.takeFirst()))
        m_detector->MeterPollDone();   // the detector may ask for the next one
    if (!SeqQueue.isEmpty())
        SeqQueue.removeFirst();
    if (!UpgradeCmdQueue.isEmpty())
        UpgradeCmdQueue.removeFirst();
}

QList<QByteArray> DataCommunication::PendingFrames() const
{
    QMutexLocker locker(&m_queueLock);
    return TxQueue;
}

QList<int> DataCommunication::PendingSequence() const
{
    QMutexLocker locker(&m_queueLock);
    return SeqQueue;
}

void DataCommunication::QueueWriteCmd(int dataType, int channel, int item, int group, bool whole,
                                      int seq)
{
    AppendFrames({MakeRequest(CmdWrite, dataType, channel, item, group, whole, seq)});
}

void DataCommunication::QueueReadCmd(int dataType, int channel, int item, int group, int seq)
{
    AppendFrames({MakeRequest(CmdRead, dataType, channel, item, group, false, seq)});
}

// ---------------------------------------------------------------- worker loop

void DataCommunication::run()
{
    while (!isInterruptionRequested()) {
        if (CommEnabled.load() && !m_stop.load() && !m_halted.load()) {
            if (UpgradeMode.load() != 0)
                ExchangeUpgradeOnce();
            else
                ExchangeOnce();
        } else {
            QThread::msleep(1);
        }
    }
}

bool DataCommunication::Stopping() const
{
    return m_stop.load() || isInterruptionRequested();
}

bool DataCommunication::SleepUnlessStopped(int ms)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (Stopping())
            return false;
        const qint64 left = ms - timer.elapsed();
        if (left <= 0)
            return true;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, kSliceMs)));
    }
}

double DataCommunication::ElapsedSeconds() const
{
    return static_cast<double>(m_exchangeStart.nsecsElapsed()) / 1e9;
}

void DataCommunication::LinkLost()
{
    if (m_halted.exchange(true))
        return;
    ClearQueues();
    if (!Stopping())
        emit USB_Closed();
}

bool DataCommunication::AwaitPauseEnd()
{
    using Clock = std::chrono::steady_clock;
    for (;;) {
        if (Stopping())
            return false;
        const Clock::time_point now = Clock::now();
        if (now >= m_pauseEnd)
            return true;
        if (m_pauseEnd - now > kPauseFinalStretch)
            std::this_thread::sleep_until(std::min(m_pauseEnd - kPauseFinalStretch,
                                                   now + std::chrono::milliseconds(kSliceMs)));
        else
            std::this_thread::yield();
    }
}

void DataCommunication::ExchangeOnce()
{
    QMutexLocker locker(&m_mutex);
    // The pause is measured from the end of the last exchange, so the time the loop takes to
    // come back here is part of it, and the next exchange starts on time.
    if (!AwaitPauseEnd())
        return;
    m_exchangeStart.start();
    const std::shared_ptr<platform::HidDevice> device = UsbHandle();
    if (device && DeviceOpen.load()) {
        if (WriteFrame(*device))
            ReadReply(*device);
    }
    m_pauseEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPauseMs);
}

bool DataCommunication::WriteReport(platform::HidDevice &device, const platform::Report &report)
{
    platform::IoResult r = device.write(report, kWriteWaitMs);
    if (r == platform::IoResult::Failed)
        return false;
    if (r != platform::IoResult::TimedOut)
        return true;
    // Still pending: wait for it, but never without bound.
    QElapsedTimer timer;
    timer.start();
    const int limit = TimeScale::Ms(kReadLimitMs);
    while (!Stopping() && timer.elapsed() < limit) {
        r = device.waitWrite(kSliceMs);
        if (r == platform::IoResult::Failed)
            return false;
        if (r != platform::IoResult::TimedOut)
            return true;
    }
    return false;
}

bool DataCommunication::WriteFrame(platform::HidDevice &device)
{
    QueuedFrame head;
    if (!HeadFrame(head)) {
        // Nothing queued: look for an edit, but only once the processor has been
        // identified and read, so that an unknown processor is never written.
        if (m_dataReady.load()) {
            StoreGuard guard;   // StopComm drops the requests under it
            if (!m_stop.load())
                m_detector->CheckDataChange();
        }
        return false;
    }
    if (!m_detector->LoadFrame(head.frame)) {
        PopFrame();   // cannot be sent; our builders never make such a frame
        return false;
    }
    while (m_detector->NextReport()) {
        if (!WriteReport(device, m_detector->OutReport())) {
            LinkLost();
            return false;
        }
        if (!DeviceOpen.load()) {
            LinkLost();
            return false;
        }
    }
    return true;
}

platform::IoResult DataCommunication::ReadReport(platform::HidDevice &device, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    bool first = true;
    for (;;) {
        if (Stopping())
            return platform::IoResult::Failed;
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return platform::IoResult::TimedOut;
        const int slice = static_cast<int>(std::min<qint64>(left, kSliceMs));
        const platform::IoResult r = device.read(m_inReport, slice);
        switch (r) {
        case platform::IoResult::Immediate:
            return first ? platform::IoResult::Immediate : platform::IoResult::AfterWait;
        case platform::IoResult::AfterWait:
        case platform::IoResult::Failed:
            return r;
        case platform::IoResult::TimedOut:
            break;
        }
        first = false;
    }
}

void DataCommunication::ReadReply(platform::HidDevice &device)
{
    m_inReport.fill(0);
    const double limit = TimeScale::Ms(kExchangeLimitMs) / 1000.0;
    // Past the limit a reply already under way is still taken; the longest frame the
    // assembler holds bounds how many reports that can be.
    constexpr int kLateReportsMax = FrameAssembler::kBufferSize / ReportDataSize + 2;
    int lateReports = 0;
    for (;;) {
        if (!DeviceOpen.load() || Stopping() || m_halted.load())
            return;
        const platform::IoResult r = ReadReport(device, TimeScale::Ms(kReadLimitMs));
        if (r == platform::IoResult::Failed || r == platform::IoResult::TimedOut) {
            LinkLost();
            return;
        }
        const bool done = TakeInReport();
        if (m_halted.load())
            return;
        m_elapsed = ElapsedSeconds();
        if (done)
            return;
        if (r == platform::IoResult::Immediate && m_elapsed > limit) {
            // Reports keep coming but no reply finishes. The limit ends the waiting for a
            // reply, not the taking of one whose reports have arrived: a long run of busy
            // replies may well be followed by a reply of several reports.
            if (!m_assembler.midFrame() || ++lateReports > kLateReportsMax) {
                LinkLost();
                return;
            }
        }
    }
}

// ---------------------------------------------------------------- replies

bool DataCommunication::TakeReport(const platform::Report &report)
{
    m_inReport = report;
    return TakeInReport();
}

bool DataCommunication::TakeInReport()
{
    const bool complete = m_assembler.feed(m_inReport.data() + 1, ReportDataSize);
    std::fill(m_inReport.begin() + 1, m_inReport.end(), 0);
    if (!complete)
        return false;
    RxFrameHeader = m_assembler.header();
    return ParseFrame();
}

bool DataCommunication::ParseFrame()
{
    if (UpgradeMode.load() != 0) {
        NoteUpgradeReply();
    } else {
        QMutexLocker locker(&m_queueLock);
        const int seq = SeqQueue.value(0, 0);
        locker.unlock();
        if (seq > 0)
            emit submitPersent(seq);
    }

    const std::uint8_t status = RxFrameHeader.cmd;
    if (status == StatusBusy)
        return false;

    if (UpgradeMode.load() == 0 && !m_identified.load()) {
        // Until the identification is accepted nothing else may happen: a reply that is
        // not the identification data drops the link at once.
        if (status != StatusData || RxFrameHeader.dataType != SYSData
            || RxFrameHeader.channel != SysFirmwareId) {
            {
                StoreGuard guard;
                DeviceVersion.clear();
            }
            LinkLost();
            return true;
        }
    }

    switch (status) {
    case StatusData:
        DispatchFrame();
        return true;
    case StatusDone:
        PopFrame();
        return true;
    default:
        // Unknown status: the request stays at the head and is sent again.
        return true;
    }
}

void DataCommunication::DispatchFrame()
{
    switch (RxFrameHeader.dataType) {
    case MusicData:
        SaveMusicData();
        break;
    case OutputData:
        SaveOutputData();
        break;
    case SYSData:
        SaveSysData();
        break;
    default:
        return;   // not stored; the request stays at the head
    }
    if (!m_halted.load())
        PopFrame();
}

void DataCommunication::SaveMusicData()
{
    const int ch = RxFrameHeader.channel;
    const int group = RxFrameHeader.group;
    if (ch >= InputChannelCount || group > StoredGroupCount)
        return;   // outside the records: consumed, nothing stored
    const int n = std::min(m_assembler.payloadLength(), InRecordSize);
    const bool intoStored = RxFrameHeader.item == WholeRecordItem && group >= 1;
    StoreGuard guard;
    if (intoStored) {
        std::memcpy(&StoredGroups[group - 1].inputs[ch], m_assembler.payload(), static_cast<size_t>(n));
        return;
    }
    // The processor holds what it just sent; the device copy learns that much and no more.
    std::memcpy(&EditBlock.inputs[ch], m_assembler.payload(), static_cast<size_t>(n));
    std::memcpy(&DeviceBlock.inputs[ch], m_assembler.payload(), static_cast<size_t>(n));
}

void DataCommunication::SaveOutputData()
{
    const int ch = RxFrameHeader.channel;
    const int group = RxFrameHeader.group;
    const int item = RxFrameHeader.item;
    if (ch >= OutputChannelCount || group > StoredGroupCount)
        return;
    const int n = std::min(m_assembler.payloadLength(), OutRecordSize);
    const bool intoStored = item == WholeRecordItem && group >= 1;
    {
        StoreGuard guard;
        if (intoStored) {
            std::memcpy(&StoredGroups[group - 1].outputs[ch], m_assembler.payload(), static_cast<size_t>(n));
        } else {
            // Only the record that arrived: copying the whole sound would make an edit of a
            // record read earlier look sent, and it would never reach the processor.
            std::memcpy(&EditBlock.outputs[ch], m_assembler.payload(), static_cast<size_t>(n));
            std::memcpy(&DeviceBlock.outputs[ch], m_assembler.payload(), static_cast<size_t>(n));
        }
    }
    if (ch != OutputChannelCount - 1)
        return;
    if (item == WholeRecordItem && group == StoredGroupCount) {
        emit readOutAllData();
    } else if (group == 0 || item != WholeRecordItem) {
        if (m_identified.load())
            m_dataReady = true;
        emit reDataOver();
    }
}

void DataCommunication::SaveSysData()
{
    const int id = RxFrameHeader.channel;
    const int group = RxFrameHeader.group;
    const int len = m_assembler.payloadLength();
    const std::uint8_t *p = m_assembler.payload();
    if (id > SysIdBlock52)
        return;
    // A reply shorter than its id's data is consumed without storing anything: the bytes
    // behind it are not the processor's.
    switch (id) {
    case SysGroupName: {
        if (len < 13 || group > StoredGroupCount)
            return;
        StoreGuard guard;
        std::uint8_t *name = group == 0 ? EditBlock.header.name
                                        : StoredGroups[group - 1].header.name;
        std::memcpy(name, p, 13);
        name[13] = 0;
        name[14] = 0;
        return;
    }
    case SysPollMeter: {
        const int n = std::min(len, LampLevelCount);
        {
            StoreGuard guard;
            for (int i = 0; i < n; ++i)
                LampLevels[i] = p[i];
        }
        emit reLampDataOver();
        return;
    }
    case SysFirmwareId:
        CheckFirmwareId();
        return;
    case SysReadAll: {
        if (len < SystemLinkReadBytes)
            return;
        StoreGuard guard;
        std::memcpy(BytesOf(EditSystem), p, SystemLinkReadBytes);
        DeviceSystem = EditSystem;
        return;
    }
    case SysIdBlock18: {
        if (len < 48)
            return;
        StoreGuard guard;
        std::memcpy(BytesOf(EditSystem) + 88, p, 48);
        return;
    }
    case SysIdBlock52: {
        if (len < 8)
            return;
        StoreGuard guard;
        std::memcpy(BytesOf(EditSystem) + 80, p, 8);
        return;
    }
    default:
        return;   // write-only blocks: nothing to store
    }
}

void DataCommunication::CheckFirmwareId()
{
    if (m_identified.load())
        return;   // only the read that opens the link is checked
    const int n = std::min(m_assembler.payloadLength(), 11);
    const char *text = reinterpret_cast<const char *>(m_assembler.payload());
    const int end = static_cast<int>(std::find(text, text + n, '\0') - text);
    const QString version = QString::fromLatin1(text, end);
    const bool accepted = version.size() >= 9 && version.left(9) == FirmwareId.left(9);
    {
        StoreGuard guard;
        DeviceVersion = accepted ? version.left(11) : QString();
    }
    if (!accepted) {
        LinkLost();
        return;
    }
    m_identified = true;
    ReadAllData();
    emit showProcessBar();
}

bool DataCommunication::ReadAllData()
{
    QList<QueuedFrame> frames;
    int seq = 0;
    frames.append(MakeRequest(CmdRead, SYSData, SysReadAll, 0, 0, false, seq++));
    frames.append(MakeRequest(CmdRead, SYSData, SysIdBlock52, 0, 0, false, seq++));
    frames.append(MakeRequest(CmdRead, SYSData, SysIdBlock18, 0, 0, false, seq++));
    for (int g = 0; g <= StoredGroupCount; ++g)
        frames.append(MakeRequest(CmdRead, SYSData, SysGroupName, 0, g, false, seq++));
    for (int ch = 0; ch < InputChannelCount; ++ch)
        frames.append(MakeRequest(CmdRead, MusicData, ch, WholeRecordItem, 0, false, seq++));
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        frames.append(MakeRequest(CmdRead, OutputData, ch, WholeRecordItem, 0, false, seq++));
    m_requestCount = seq - 1;
    AppendFrames(frames);
    return true;
}

// ---------------------------------------------------------------- renaming

void DataCommunication::MarkPresetCustom(bool force)
{
    if (!force && !EditedFlag.load())
        return;
    EditedFlag = false;
    {
        StoreGuard guard;
        EditSystem.SysBlock52.currentPreset = 0;
        SetGbkName(EditBlock.header.name, 14, CustomName);
    }
    GroupNameRequest = true;
    emit updateEffName();
}

// ---------------------------------------------------------------- single requests

void DataCommunication::SendSYSID(int mID)
{
    if (Stopping())
        return;
    if (mID == SysPollMeter)
        QueueReadCmd(SYSData, SysPollMeter, 0, 0, 0);
    else
        QueueWriteCmd(SYSData, mID, 0, 0, false, 0);
}

void DataCommunication::SendOutDataID(int nChannelID, int nDataID)
{
    if (Stopping())
        return;
    QueueWriteCmd(OutputData, nChannelID, nDataID, 0, false, 0);
    MarkPresetCustom(false);
}

void DataCommunication::SendMusicDataID(int nChannelID, int nDataID)
{
    if (Stopping())
        return;
    QueueWriteCmd(MusicData, nChannelID, nDataID, 0, false, 0);
    MarkPresetCustom(false);
}
