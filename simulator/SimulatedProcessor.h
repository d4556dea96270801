#pragma once

#include "platform/HidBackend.h"
#include "simulator/FrameCodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace simulator {

class DelayedCalls;

// What the processor has received of its latest firmware transfer (or since
// clearUpgradeRecord()). A transfer begins with the synchronisation burst or with a start
// command that reaches the running firmware; nothing of an earlier one carries over.
struct UpgradeRecord {
    int enterCount = 0;          // start commands ('6') answered
    QByteArray panelHead;        // the 4 bytes of the panel head ('1')
    QByteArray panelData;        // every panel chunk ('2') in order, padding included
    int panelCheck = -1;         // check byte of the panel end ('3'), -1 before it came
    bool panelCheckOk = false;
    QByteArray mcuHead;          // '7'
    QByteArray mcuData;          // '8'
    bool erased = false;         // ':' arrived
    QList<QByteArray> dspChunks; // raw 48-byte payloads of ';' in order
    int finishCheck = -1;        // check byte of the finishing step ('9')
    bool finishCheckOk = false;
    bool finished = false;       // '9' answered
};

// The simulated processor: the far end of the USB cable, for tests and for running the program
// without hardware. It keeps the processor's data (system bytes with the device text, the current
// sound, six stored groups with their names, factory defaults, firmware identification, meter
// levels), answers every read of a known id or record with 'S' and every write with 'Q', recalls a
// stored group on item-0 record reads, applies the factory reset, and plays its side of a firmware
// upgrade: it drops off the bus after each start command and after the finishing step and comes
// back at the same path.
//
// Everything here is thread-safe: the link's worker reads and writes through a SimulatedHidDevice
// while a test turns the knobs from its own thread. Nominal processor-side delays (restart,
// erase) go through TimeScale; reply and write delays are real milliseconds, so keep them small.
//
// Use it through SimulatedBackend, which hands out the device and the path.
class SimulatedProcessor {
public:
    static constexpr int kForever = -1;
    static constexpr std::uint16_t kVendorId = 0x0483;
    static constexpr std::uint16_t kProductId = 0x5750;
    static constexpr std::uint16_t kReleaseNumber = 0x0200;
    static const char *const kFirmwareId;   // "MPKQ-KV1.00"
    static const char *const kProductName;  // "VXR-M70"

    // Nominal durations, scaled by TimeScale.
    static constexpr int kRestartMs = 3000;  // off the bus after a start command or a reset
    static constexpr int kEraseMs = 2000;    // DSP erase before its reply
    static constexpr int kDropAfterReplyMs = 1000; // gives up waiting for the host to read the
                                                   // reply that precedes a restart

    explicit SimulatedProcessor(const QString &path);
    ~SimulatedProcessor();
    SimulatedProcessor(const SimulatedProcessor &) = delete;
    SimulatedProcessor &operator=(const SimulatedProcessor &) = delete;

    // ---- identity and presence
    QString path() const;
    platform::HidDeviceInfo info() const;
    void setReleaseNumber(std::uint16_t release);
    // Up to 11 bytes are sent; shorter ones are padded with NULs.
    void setFirmwareId(const QByteArray &id);
    QByteArray firmwareId() const;

    bool isPresent() const;
    bool isOpen() const;   // a host holds it open
    // Pulls the cable: open handles fail from now on, pending replies are lost, the removal is
    // announced on platform::Notifier() (queued onto its thread).
    void unplug();
    // Plugs it back in (same path) and announces the arrival. Cancels a pending restart.
    void replug();
    // Unplugs now and replugs after TimeScale::Ms(nominalMs).
    void restart(int nominalMs = kRestartMs);
    // Another program holds the device: every open fails while this is set.
    void setHeldElsewhere(bool held);
    // How long a restart (after '6', '9' or a factory reset) keeps it off the bus, nominal ms;
    // negative: it never comes back by itself.
    void setRestartMs(int nominalMs);
    // Whether the factory reset is followed by a restart (it is by default).
    void setRestartOnFactoryReset(bool restart);

    // ---- faults (each "requests" count applies to the next so many answered requests;
    //      kForever keeps it on, 0 switches it off)
    void setReplyDelayMs(int ms);        // time before each reply frame becomes readable
    void setWriteDelayMs(int ms);        // time each output report takes to be accepted
    void setBusyReplies(int perRequest, int requests = kForever); // 'R' frames before the reply
    void setNoReply(int requests = kForever);      // the real reply is never sent
    void setBadCheck(int requests = kForever);     // a copy with a wrong check byte goes first
    void setJunkBeforeFrame(int requests = kForever); // stray bytes before the first frame
    void setSplitFrame(int requests = kForever);   // sync bytes end one report, the mark opens the next
    void clearFaults();

    // ---- data (group 0 is the current sound, 1..6 the stored groups)
    QByteArray systemBytes() const;                 // 136 bytes
    void setSystemBytes(const QByteArray &bytes);   // up to 136 bytes from byte 0
    void setSystemByte(int index, std::uint8_t value);
    QByteArray inputRecord(int group, int channel) const;   // 112 bytes, empty when out of range
    QByteArray outputRecord(int group, int channel) const;  // 296 bytes
    void setInputRecord(int group, int channel, const QByteArray &record);
    void setOutputRecord(int group, int channel, const QByteArray &record);
    QByteArray groupName(int group) const;                   // 16 bytes
    void setGroupName(int group, const QByteArray &name);
    // The meter reply; byte 51 always reports the current main source (system byte 0).
    QByteArray meterLevels() const;
    void setMeterLevel(int index, std::uint8_t value);
    // Everything back to the factory state (device text and identification stay).
    void factoryReset();

    // ---- what arrived
    QList<ReceivedFrame> receivedFrames() const;
    int receivedFrameCount() const;
    void clearLog();
    // Output reports carrying the upgrade's synchronisation pattern (0x43 0x11 ...).
    int syncReportCount() const;
    // Reply reports queued but not read yet.
    int pendingReplyReports() const;
    bool inUpgradeMode() const;
    UpgradeRecord upgradeRecord() const;
    void clearUpgradeRecord();

private:
    friend class SimulatedHidDevice;
    using Clock = std::chrono::steady_clock;

    struct Sound {
        QByteArray name;
        QList<QByteArray> inputs;
        QList<QByteArray> outputs;
    };
    struct Outgoing {
        Clock::time_point due;
        platform::Report report;
    };
    struct Reply {
        bool send = false;
        std::uint8_t status = 0;
        QByteArray payload;
        int extraDelayMs = 0;
        bool restartAfter = false;
    };
    enum class WaitEnd { Reached, Cancelled, Gone };

    // Host side, for SimulatedHidDevice.
    int attach();
    void detach(int connection);
    bool receiveReport(int connection, const platform::Report &report);
    platform::IoResult takeReport(int connection, platform::Report &report, int timeoutMs,
                                  const std::atomic<bool> &cancelled);
    WaitEnd sleepUntil(int connection, Clock::time_point until, const std::atomic<bool> &cancelled);
    void dropPendingReplies(int connection);
    int writeDelayMs() const;
    void wakeWaiters();

    // All of these run with mutex_ held.
    bool connectionAlive(int connection) const;
    void handleFrame(const ReceivedFrame &frame);
    Reply answerRead(const ReceivedFrame &frame);
    Reply answerWrite(const ReceivedFrame &frame);
    Reply answerUpgrade(const ReceivedFrame &frame);
    void enterUpgrade(Reply &reply);
    // A new transfer: what the last one left is forgotten.
    void beginTransfer();
    // The record of a group and channel, or null where either is out of range.
    const QByteArray *recordAt(int group, int channel, bool input) const;
    QByteArray *recordAt(int group, int channel, bool input);
    void storeName(int group, const QByteArray &name);
    QByteArray levelsNow() const;
    void queueReply(const ReceivedFrame &request, const Reply &reply);
    void queueEmission(const QByteArray &bytes, Clock::time_point due);
    void resetData();
    void goOffBus();
    void scheduleReplug(int nominalMs);
    void beginRestart(bool upgradeModeAfter);
    void announce(bool arrived) const;
    Sound &sound(int group);
    const Sound &sound(int group) const;
    static bool TakeCount(int &counter);

    mutable std::mutex mutex_;
    std::condition_variable changed_;

    QString path_;
    std::uint16_t release_ = kReleaseNumber;
    QByteArray firmwareId_;
    QByteArray deviceText_;

    bool present_ = true;
    bool heldElsewhere_ = false;
    int holder_ = 0;        // connection that holds the device open, 0 = none
    int nextConnection_ = 1;
    int restartMs_ = kRestartMs;
    bool restartOnReset_ = true;
    // Counts plug events, so that a replug scheduled before a manual unplug/replug is dropped.
    int plugEpoch_ = 0;
    // A restart waits for the host to read the reply in front of it.
    bool restartPending_ = false;
    bool upgradeModeAfterRestart_ = false;
    bool upgradeMode_ = false;

    int replyDelayMs_ = 0;
    int writeDelayMs_ = 0;
    int busyPerRequest_ = 0;
    int busyRequests_ = 0;
    int noReplyRequests_ = 0;
    int badCheckRequests_ = 0;
    int junkRequests_ = 0;
    int splitRequests_ = 0;

    QByteArray system_;
    QList<Sound> sounds_; // 0 current, 1..6 stored
    QByteArray meters_;

    FrameCodec codec_;
    std::deque<Outgoing> outgoing_;
    QList<ReceivedFrame> log_;
    int syncReports_ = 0;
    UpgradeRecord upgrade_;

    std::unique_ptr<DelayedCalls> delayed_;
};

} // namespace simulator
