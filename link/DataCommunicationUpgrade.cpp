// The upgrade exchange of the protocol engine. While UpgradeMode is set the worker loop calls
// ExchangeUpgradeOnce instead of the normal exchange and never runs the change detector: the
// worker builds the upgrade frames itself, one step machine per image, and exchanges them one
// by one, each with the reply wait of its sub-command. After every start command the
// processor restarts; the worker waits for it and asks the main window to reopen the device.
//
// Failure is final: the first reply problem halts the engine (LinkLost), which reports it once
// and sends nothing more. Every long wait is sliced and ends as soon as the engine is stopped.

#include "link/DataCommunication.h"

#include "link/UsbValues.h"
#include "model/DataStore.h"
#include "model/TimeScale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

UpgradeState Upgrade;

namespace {

constexpr int kIdlePauseMs = 50;        // nothing (more) to send
constexpr int kRestartWaitMs = 13500;   // the processor restarts after a start command
constexpr int kSyncBurstMs = 1000;      // length of the synchronisation burst
constexpr int kWaitStepMs = 1000;       // reply waits are counted in steps of this
constexpr int kPollMs = 20;             // a stop or a closed device is noticed within this

constexpr int kHeadSize = 4;            // panel and MCU heads
constexpr int kChunkSize = 48;          // payload of every data chunk
constexpr int kDspDataSize = 44;        // image bytes of an addressed DSP chunk
constexpr int kCommandSize = 16;        // start and erase commands carry zeros
constexpr char kPadByte = char(0xFF);

// Number of kWaitStepMs steps a reply to `subCmd` may take.
int ReplyWaits(int subCmd)
{
    switch (subCmd) {
    case UpgEnter: return 8;
    case UpgPanelHead: return 12;
    case UpgPanelData: return 5;
    case UpgPanelEnd: return 3;
    case UpgMcuHead: return 12;
    case UpgMcuData: return 5;
    case UpgFinish: return 3;
    case UpgDspErase: return 40;
    case UpgDspData: return 10;
    case UpgWait20: return 20;
    default: return 5;
    }
}

int ImageSize(const QByteArray &image)
{
    StoreGuard guard;
    return image.size();
}

// Removes up to `n` bytes from the front of an image and returns them: the size of an image
// is always what is still to be sent.
QByteArray TakeFront(QByteArray &image, int n)
{
    StoreGuard guard;
    const QByteArray part = image.left(n);
    image.remove(0, part.size());
    return part;
}

// The next 48 bytes; the last chunk is filled up with 0xFF.
QByteArray DataChunk(QByteArray &image)
{
    QByteArray chunk = TakeFront(image, kChunkSize);
    chunk.append(kChunkSize - chunk.size(), kPadByte);
    return chunk;
}

QByteArray CheckPayload(int check)
{
    return QByteArray(1, char(check & 0xFF));
}

// An addressed DSP chunk: the address, then 44 image bytes. The last chunk (44 bytes or fewer
// left) carries its bytes from payload byte 0, over the address, as the boot loader expects.
QByteArray DspChunk(std::uint32_t address, QByteArray &image, bool &last)
{
    QByteArray payload(kChunkSize, '\0');
    for (int i = 0; i < 4; ++i)
        payload[i] = char((address >> (8 * i)) & 0xFF);
    last = ImageSize(image) <= kDspDataSize;
    const QByteArray bytes = TakeFront(image, kDspDataSize);
    std::memcpy(payload.data() + (last ? 0 : 4), bytes.constData(), size_t(bytes.size()));
    return payload;
}

} // namespace

// ---------------------------------------------------------------- frames

DataCommunication::QueuedFrame DataCommunication::UpgradeFrame(int subCmd, const QByteArray &payload,
                                                               int length)
{
    FrameHeader head;
    head.cmd = CmdWrite;
    head.addr = DeviceAddress;
    head.group = 0;
    head.dataType = SYSData;
    head.channel = static_cast<std::uint8_t>(subCmd);
    head.item = 0;
    head.length = static_cast<std::uint16_t>(length);
    QByteArray body = payload.left(length);
    body.append(length - body.size(), '\0');
    QueuedFrame entry;
    entry.frame = ComposeFrame(head, reinterpret_cast<const std::uint8_t *>(body.constData()));
    entry.seq = 0;
    entry.upgradeCmd = subCmd;
    return entry;
}

void DataCommunication::AppendUpgradeFrames(const QList<QueuedFrame> &frames)
{
    // Tested under the lock: StopComm sets the flag before it clears the queues, so nothing
    // appended here can survive a stop.
    QMutexLocker locker(&m_queueLock);
    if (Stopping() || m_halted.load())
        return;
    for (const QueuedFrame &f : frames) {
        TxQueue.append(f.frame);
        SeqQueue.append(f.seq);
        UpgradeCmdQueue.append(f.upgradeCmd);
    }
}

void DataCommunication::QueueUsbSync()
{
    QueuedFrame burst;
    burst.upgradeCmd = SyncBurst;   // a placeholder: the burst is written, not a frame
    AppendUpgradeFrames({burst});
}

void DataCommunication::ChooseUpgradeFrames()
{
    if (Upgrade.SyncBurstPending) {
        Upgrade.SyncBurstPending = false;
        QueueUsbSync();
    } else if (ImageSize(PanelImage) > 0) {
        PanelImageStep();
    } else if (ImageSize(DspImage) > 0) {
        DspImageStep();
    } else if (ImageSize(McuImage) > 0) {
        // Only with an MCU image: the finishing step of the last image has already been sent
        // otherwise, and a second start, a chunk of padding and a second finish would reach a
        // processor that has just been flashed.
        McuImageStep();
    }
}

// The head step and the data step after it, alike for the panel and the MCU image: the head
// goes with `headCmd`, the chunks with `dataCmd`. Returns false while more chunks follow (one
// per call); after the last one `step` moves past the data step.
bool DataCommunication::HeadOrDataStep(QList<QueuedFrame> &out, QByteArray &image, int headCmd,
                                       int dataCmd, int headStep, int &step)
{
    if (step == headStep) {
        out.append(UpgradeFrame(headCmd, TakeFront(image, kHeadSize), kHeadSize));
        step = headStep + 1;
        return true;
    }
    const bool last = ImageSize(image) <= kChunkSize;
    out.append(UpgradeFrame(dataCmd, DataChunk(image), kChunkSize));
    if (last)
        step = headStep + 2;
    return last;
}

// Each step machine starts at its step and falls through the following ones, one frame per
// step, until a data step still has more than one chunk to send or the machine is done.

void DataCommunication::PanelImageStep()
{
    QList<QueuedFrame> out;
    for (bool more = true; more;) {
        switch (Upgrade.PanelStep) {
        case 0:
        case 1:
            out.append(UpgradeFrame(UpgEnter, QByteArray(), kCommandSize));
            ++Upgrade.PanelStep;
            break;
        case 2:
        case 3:
            more = HeadOrDataStep(out, PanelImage, UpgPanelHead, UpgPanelData, 2,
                                  Upgrade.PanelStep);
            break;
        case 4:
            out.append(UpgradeFrame(UpgPanelEnd, CheckPayload(Upgrade.PanelCheckByte), 1));
            if (ImageSize(McuImage) > 0 || ImageSize(DspImage) > 0) {
                Upgrade.PanelStep = 6;   // a later image sends the finishing step
                more = false;
            } else {
                Upgrade.PanelStep = 5;
            }
            break;
        case 5:
            out.append(UpgradeFrame(UpgFinish, CheckPayload(Upgrade.McuCheckByte), 1));
            Upgrade.PanelStep = 6;
            more = false;
            break;
        default:
            more = false;
            break;
        }
    }
    AppendUpgradeFrames(out);
}

void DataCommunication::DspImageStep()
{
    QList<QueuedFrame> out;
    for (bool more = true; more;) {
        switch (Upgrade.DspStep) {
        case 0:
            out.append(UpgradeFrame(UpgEnter, QByteArray(), kCommandSize));
            out.append(UpgradeFrame(UpgDspErase, QByteArray(), kCommandSize));
            Upgrade.DspStep = 1;
            break;
        case 1: {
            bool last = false;
            out.append(UpgradeFrame(UpgDspData, DspChunk(Upgrade.DspAddress, DspImage, last),
                                    kChunkSize));
            if (!last) {
                Upgrade.DspAddress += kDspDataSize;
                more = false;
            } else if (ImageSize(McuImage) > 0) {
                Upgrade.DspStep = 3;   // the MCU image follows and finishes
                more = false;
            } else {
                Upgrade.DspStep = 2;
            }
            break;
        }
        case 2:
            out.append(UpgradeFrame(UpgFinish, CheckPayload(Upgrade.McuCheckByte), 1));
            Upgrade.DspStep = 4;
            more = false;
            break;
        default:
            more = false;
            break;
        }
    }
    AppendUpgradeFrames(out);
}

void DataCommunication::McuImageStep()
{
    QList<QueuedFrame> out;
    for (bool more = true; more;) {
        switch (Upgrade.McuStep) {
        case 0:
            out.append(UpgradeFrame(UpgEnter, QByteArray(), kCommandSize));
            Upgrade.McuStep = 1;
            break;
        case 1:
        case 2:
            more = HeadOrDataStep(out, McuImage, UpgMcuHead, UpgMcuData, 1, Upgrade.McuStep);
            break;
        case 3:
            out.append(UpgradeFrame(UpgFinish, CheckPayload(Upgrade.McuCheckByte), 1));
            Upgrade.McuStep = 4;
            more = false;
            break;
        default:
            more = false;
            break;
        }
    }
    AppendUpgradeFrames(out);
}

// ---------------------------------------------------------------- the exchange

void DataCommunication::BeginUpgrade()
{
    m_upgradeStarted = true;
    m_upgradeFinished = false;
    // Whatever an earlier use of the queues left behind would be sent with the wrong
    // sub-command.
    ClearQueues();
    m_requestCount = 0;
    m_assembler.reset();
    Upgrade.CurrentUpgradeCommand = 0;

    int panel = 0, dsp = 0, mcu = 0;
    {
        StoreGuard guard;
        panel = PanelImage.size();
        dsp = DspImage.size();
        mcu = McuImage.size();
    }
    // An image shorter than its head, or nothing to send at all: refused before the processor
    // has seen anything.
    const bool shortHead = (panel > 0 && panel < kHeadSize) || (mcu > 0 && mcu < kHeadSize);
    if (shortHead || (panel == 0 && dsp == 0 && mcu == 0))
        LinkLost();
}

void DataCommunication::ExchangeUpgradeOnce()
{
    QMutexLocker locker(&m_mutex);
    m_exchangeStart.start();
    if (!m_upgradeStarted) {
        BeginUpgrade();
        if (m_halted.load())
            return;
    }
    std::shared_ptr<platform::HidDevice> device;
    if (WriteUpgradeFrame(device) && device)
        ReadUpgradeReply(*device);
}

bool DataCommunication::WriteUpgradeFrame(std::shared_ptr<platform::HidDevice> &device)
{
    QueuedFrame head;
    if (!HeadFrame(head)) {
        if (!m_upgradeFinished)
            ChooseUpgradeFrames();
        if (!HeadFrame(head)) {
            if (!m_upgradeFinished && !Stopping()) {
                // Nothing left to send, yet no finishing step was answered: the step state
                // leads nowhere, and waiting would leave the progress window open for good.
                LinkLost();
                return false;
            }
            SleepUnlessStopped(kIdlePauseMs);
            return false;
        }
    }
    if (Stopping() || m_halted.load())
        return false;
    device = UsbHandle();
    if (!device || !DeviceOpen.load()) {
        // A frame to send and no processor: a reopen that failed, or the device went away.
        LinkLost();
        return false;
    }

    m_currentSubCmd = head.upgradeCmd;
    Upgrade.CurrentUpgradeCommand = head.upgradeCmd;
    if (head.upgradeCmd == SyncBurst) {
        SendSyncBurst(*device);
        return false;
    }
    if (head.frame.size() > ReportDataSize) {
        PopFrame();   // every upgrade frame fits one report; ours never get here
        return false;
    }
    platform::Report report{};
    std::memcpy(report.data() + 1, head.frame.constData(), size_t(head.frame.size()));
    if (!WriteReport(*device, report)) {
        LinkLost();
        return false;
    }
    return true;
}

void DataCommunication::SendSyncBurst(platform::HidDevice &device)
{
    platform::Report pattern{};
    for (int i = 1; i + 1 < platform::kReportSize; i += 2) {
        pattern[i] = 0x43;
        pattern[i + 1] = 0x11;
    }
    // One status text for the whole burst, not one per report.
    emit showHexProcess(tr("连接Usb"));
    const double limit = TimeScale::Ms(kSyncBurstMs) / 1000.0;
    for (;;) {
        if (Stopping() || m_halted.load() || !DeviceOpen.load())
            return;   // a closed device is reported by the next exchange
        if (!WriteReport(device, pattern)) {
            LinkLost();
            return;
        }
        if (ElapsedSeconds() > limit) {
            PopFrame();
            return;
        }
    }
}

void DataCommunication::ReadUpgradeReply(platform::HidDevice &device)
{
    const int cmd = m_currentSubCmd.load();
    if (cmd == UpgDspErase)
        emit showHexProcess(tr("擦除中..."));
    const int limitMs = TimeScale::Ms(ReplyWaits(cmd) * kWaitStepMs);
    int queued = 0;
    {
        QMutexLocker locker(&m_queueLock);
        queued = TxQueue.size();
    }

    enum class Outcome { Accepted, Missing, Rejected };
    Outcome outcome = Outcome::Missing;
    QElapsedTimer timer;
    timer.start();
    m_inReport.fill(0);
    for (;;) {
        if (Stopping() || m_halted.load())
            return;
        if (!DeviceOpen.load())
            break;   // the processor went off the bus
        // A report that is already waiting is taken even when the time is up.
        const qint64 left = limitMs - timer.elapsed();
        const platform::IoResult r
            = ReadReport(device, int(std::clamp<qint64>(left, 1, kPollMs)));
        if (r == platform::IoResult::TimedOut) {
            if (left <= 0)
                break;
            continue;
        }
        if (r == platform::IoResult::Failed) {
            if (Stopping())
                return;
            break;   // the handle is dead: nothing more can arrive on it
        }
        m_upgradeFrameSeen = false;
        TakeInReport();
        if (m_halted.load())
            return;
        // The processor answers with the sub-command it was sent; anything else (another
        // sub-command, a busy frame, bytes that make no valid frame) is a failed step.
        const bool echoed = m_upgradeFrameSeen && RxFrameHeader.channel == cmd
                            && RxFrameHeader.cmd != StatusBusy;
        outcome = echoed ? Outcome::Accepted : Outcome::Rejected;
        break;
    }

    switch (outcome) {
    case Outcome::Accepted: {
        bool stillQueued = false;
        {
            QMutexLocker locker(&m_queueLock);
            stillQueued = TxQueue.size() == queued;
        }
        if (stillQueued)
            PopFrame();   // the reply handling keeps some statuses at the head
        emit submitPersent(++m_requestCount);
        if (cmd == UpgFinish) {
            m_upgradeFinished = true;
            emit submitPersent(Upgrade.UpgradeStepTotal);
            emit closeUpDateHex();
        } else if (cmd == UpgEnter) {
            AwaitRestart();
        }
        return;
    }
    case Outcome::Missing:
        if (cmd == UpgEnter) {
            // The processor may restart before its answer is read; whether it comes back is
            // decided by the reopen.
            PopFrame();
            AwaitRestart();
            return;
        }
        LinkLost();
        return;
    case Outcome::Rejected:
        LinkLost();
        return;
    }
}

void DataCommunication::AwaitRestart()
{
    if (!SleepUnlessStopped(TimeScale::Ms(kRestartWaitMs)))
        return;
    // The request is marked before the last look at the stop flag: a destructor that sets
    // the flag later sees the mark and answers the request instead of waiting for ever.
    m_reopenPending = true;
    if (!Stopping())
        emit ReOpenUSB();   // blocking: returns once the main window has reopened the device
    m_reopenPending = false;
    if (Stopping() || m_halted.load())
        return;
    m_assembler.reset();
    if (!UsbHandle() || !DeviceOpen.load())
        LinkLost();   // the processor did not come back
}

void DataCommunication::NoteUpgradeReply()
{
    // Progress counts accepted replies only; ReadUpgradeReply decides on acceptance.
    m_upgradeFrameSeen = true;
}

void DataCommunication::WaitForWorker()
{
    if (QThread::currentThread() == this)
        return;
    // A worker blocked in the reopen request waits for this very thread to run the slot; a
    // plain wait would never end. Deliver the queued calls instead; the receiver finds the
    // link already down.
    const bool ownThread = QThread::currentThread() == thread();
    while (!wait(kPollMs)) {
        if (ownThread && m_reopenPending.load())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
}
