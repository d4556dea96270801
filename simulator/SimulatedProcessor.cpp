/*
 * Plays the processor's side of the link: takes output reports, acts on the frames in them and
 * queues input reports for the host to read. receiveReport() feeds the codec and passes valid
 * frames to handleFrame(), which picks an answer routine; queueReply() then applies the fault
 * settings and stores reports with due times in outgoing_, where takeReport() finds them. One
 * mutex guards this state and changed_ wakes the waiters. Timed restarts run as delayed calls,
 * which do nothing once plugEpoch_ has moved on.
 */
#include "simulator/SimulatedProcessor.h"

#include "model/TimeScale.h"
#include "simulator/DelayedCalls.h"
#include "simulator/FactoryDefaults.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace simulator {

namespace fd = FactoryDefaults;

namespace {

constexpr std::uint8_t kCmdWrite = 0xA1;
constexpr std::uint8_t kCmdRead = 0xA2;
constexpr std::uint8_t kStatusData = 'S';
constexpr std::uint8_t kStatusDone = 'Q';
constexpr std::uint8_t kStatusBusy = 'R';
constexpr std::uint8_t kMusicData = 3;
constexpr std::uint8_t kOutputData = 4;
constexpr std::uint8_t kSysData = 9;
constexpr std::uint8_t kWholeRecord = 'w';
// Records are addressed in items of 8 bytes: 112 / 8 gives 14 input items and 296 / 8 gives 37
// output items. The whole-record code 'w' is 119, above both ranges, so it cannot be mistaken for
// an item number.
constexpr int kInputItems = fd::kInputSize / 8;
constexpr int kOutputItems = fd::kOutputSize / 8;
constexpr int kFirmwareIdSize = 11;
constexpr int kMainSourceLevel = 51;
constexpr int kFramePerReport = platform::kReportSize - 1;

// The processor's own check of an image it received: 0x12 XOR every byte after the head. It
// cannot tell the 0xFF padding of the last chunk from image bytes, so it accepts the check of
// the data with any run of trailing 0xFF bytes of that chunk left out.
bool CheckMatches(int check, const QByteArray &data)
{
    // For the data 01 FF the full XOR is 0x12 ^ 0x01 ^ 0xFF = 0xEC, and leaving out the trailing
    // FF gives 0x13; both are accepted. A check of -1, used for a missing check byte, matches
    // nothing because x stays within 0..255.
    std::uint8_t x = 0x12;
    for (char c : data)
        x ^= static_cast<std::uint8_t>(c);
    if (x == check)
        return true;
    const int limit = std::min<int>(47, data.size());
    for (int j = 1; j <= limit; ++j) {
        if (static_cast<std::uint8_t>(data.at(data.size() - j)) != 0xFF)
            break;
        // XOR with 0xFF a second time takes that byte out of the sum again, so the data need not
        // be walked anew for each shorter length.
        x ^= 0xFF;
        if (x == check)
            return true;
    }
    return false;
}

// True when the report holds nothing but the pair 0x43 0x11 after its id byte. One differing byte
// makes it ordinary frame data for the codec.
bool IsSyncBurst(const platform::Report &report)
{
    for (int i = 1; i < platform::kReportSize; i += 2) {
        if (report[i] != 0x43 || report[i + 1] != 0x11)
            return false;
    }
    return true;
}

// Stray bytes that must not be taken for a frame: four sync bytes before a mark, a lone sync
// byte before a mark, and noise.
QByteArray JunkBytes()
{
    static const unsigned char junk[] = {0x13, 0x7C, 0x7C, 0x7C, 0x7C, 0xEE, 0xA5, 0x7C, 0xEE, 0x01, 0xAA, 0x00};
    return QByteArray(reinterpret_cast<const char *>(junk), sizeof junk);
}

// Overwrites bytes in place and never changes the size of the target, which the fixed-size records
// rely on. The count is cut to the source, to maxCount and to the room left: 20 bytes sent to
// offset 80 of the 136 system bytes with a maxCount of 8 change bytes 80..87. A shorter source
// leaves the rest of the field as it was.
void Replace(QByteArray &target, int offset, const QByteArray &bytes, int maxCount)
{
    if (offset < 0 || offset >= target.size())
        return;
    const int count = std::min({bytes.size(), maxCount, target.size() - offset});
    if (count > 0)
        target.replace(offset, count, bytes.left(count));
}

} // namespace

const char *const SimulatedProcessor::kFirmwareId = "MPKQ-KV1.00";
const char *const SimulatedProcessor::kProductName = "VXR-M70";

SimulatedProcessor::SimulatedProcessor(const QString &path)
    : path_(path), firmwareId_(kFirmwareId), deviceText_("VXR-M70 SN:SIM00001"),
      delayed_(std::make_unique<DelayedCalls>())
{
    // Fills the tables before they are first read: levelsNow() and recordAt() index into them
    // without checking for emptiness. No lock is needed while the object is still being
    // constructed.
    resetData();
}

SimulatedProcessor::~SimulatedProcessor()
{
    // Stop the delayed calls first: they use everything below.
    delayed_.reset();
}

// ---- identity and presence

QString SimulatedProcessor::path() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return path_;
}

platform::HidDeviceInfo SimulatedProcessor::info() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    platform::HidDeviceInfo info;
    info.path = path_;
    info.vendorId = kVendorId;
    info.productId = kProductId;
    info.releaseNumber = release_;
    info.productName = QString::fromLatin1(kProductName);
    return info;
}

void SimulatedProcessor::setReleaseNumber(std::uint16_t release)
{
    std::lock_guard<std::mutex> lock(mutex_);
    release_ = release;
}

void SimulatedProcessor::setFirmwareId(const QByteArray &id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    firmwareId_ = id.left(kFirmwareIdSize);
}

QByteArray SimulatedProcessor::firmwareId() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return firmwareId_;
}

bool SimulatedProcessor::isPresent() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return present_;
}

bool SimulatedProcessor::isOpen() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return holder_ != 0;
}

void SimulatedProcessor::unplug()
{
    std::lock_guard<std::mutex> lock(mutex_);
    restartPending_ = false;
    if (present_)
        goOffBus();
    else
        ++plugEpoch_; // drops a replug that a restart had scheduled
}

void SimulatedProcessor::replug()
{
    std::lock_guard<std::mutex> lock(mutex_);
    restartPending_ = false;
    // Raised even when the processor is already present, so that a delayed drop or replug posted
    // earlier finds another epoch and does nothing.
    ++plugEpoch_;
    if (present_)
        return;
    present_ = true;
    announce(true);
    changed_.notify_all();
}

// Keeps upgradeMode_ as it is, unlike beginRestart(). A negative time leaves the processor off the
// bus until replug() is called.
void SimulatedProcessor::restart(int nominalMs)
{
    std::lock_guard<std::mutex> lock(mutex_);
    restartPending_ = false;
    if (present_)
        goOffBus();
    else
        ++plugEpoch_;
    // Has to follow the epoch change above, because it captures the epoch that its delayed call
    // later compares.
    scheduleReplug(nominalMs);
}

// Blocks new attach() calls; a connection that is already open goes on working.
void SimulatedProcessor::setHeldElsewhere(bool held)
{
    std::lock_guard<std::mutex> lock(mutex_);
    heldElsewhere_ = held;
}

void SimulatedProcessor::setRestartMs(int nominalMs)
{
    std::lock_guard<std::mutex> lock(mutex_);
    restartMs_ = nominalMs;
}

void SimulatedProcessor::setRestartOnFactoryReset(bool restart)
{
    std::lock_guard<std::mutex> lock(mutex_);
    restartOnReset_ = restart;
}

// ---- faults

void SimulatedProcessor::setReplyDelayMs(int ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    replyDelayMs_ = std::max(0, ms);
}

void SimulatedProcessor::setWriteDelayMs(int ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    writeDelayMs_ = std::max(0, ms);
}

// The next `requests` replies are each preceded by `perRequest` busy frames, so (2, 3) puts two
// busy frames before each of three replies. As with the other request counters, a negative count
// never runs out and 0 switches the fault off.
void SimulatedProcessor::setBusyReplies(int perRequest, int requests)
{
    std::lock_guard<std::mutex> lock(mutex_);
    busyPerRequest_ = std::max(0, perRequest);
    busyRequests_ = requests;
}

void SimulatedProcessor::setNoReply(int requests)
{
    std::lock_guard<std::mutex> lock(mutex_);
    noReplyRequests_ = requests;
}

void SimulatedProcessor::setBadCheck(int requests)
{
    std::lock_guard<std::mutex> lock(mutex_);
    badCheckRequests_ = requests;
}

void SimulatedProcessor::setJunkBeforeFrame(int requests)
{
    std::lock_guard<std::mutex> lock(mutex_);
    junkRequests_ = requests;
}

void SimulatedProcessor::setSplitFrame(int requests)
{
    std::lock_guard<std::mutex> lock(mutex_);
    splitRequests_ = requests;
}

// Affects replies made from now on. Reports already in outgoing_ keep their contents and due
// times.
void SimulatedProcessor::clearFaults()
{
    std::lock_guard<std::mutex> lock(mutex_);
    replyDelayMs_ = 0;
    writeDelayMs_ = 0;
    busyPerRequest_ = 0;
    busyRequests_ = 0;
    noReplyRequests_ = 0;
    badCheckRequests_ = 0;
    junkRequests_ = 0;
    splitRequests_ = 0;
}

// ---- data

SimulatedProcessor::Sound &SimulatedProcessor::sound(int group)
{
    // Group 0 is the current sound and 1..6 are the stored ones. The index is not checked here, so
    // callers test the range first.
    return sounds_[group];
}

const SimulatedProcessor::Sound &SimulatedProcessor::sound(int group) const
{
    return sounds_[group];
}

QByteArray SimulatedProcessor::systemBytes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return system_;
}

void SimulatedProcessor::setSystemBytes(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Replace(system_, 0, bytes, fd::kSystemSize);
}

void SimulatedProcessor::setSystemByte(int index, std::uint8_t value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= 0 && index < system_.size())
        system_[index] = static_cast<char>(value);
}

const QByteArray *SimulatedProcessor::recordAt(int group, int channel, bool input) const
{
    // Accepts groups 0..6 and channels below 17 for inputs or 14 for outputs; anything else yields
    // nullptr. The pointer refers into sounds_ and goes stale when resetData() rebuilds the list,
    // so it must not outlive the lock.
    const int channels = input ? fd::kInputCount : fd::kOutputCount;
    if (group < 0 || group > fd::kStoredGroups || channel < 0 || channel >= channels)
        return nullptr;
    const Sound &s = sound(group);
    return input ? &s.inputs.at(channel) : &s.outputs.at(channel);
}

QByteArray *SimulatedProcessor::recordAt(int group, int channel, bool input)
{
    if (!std::as_const(*this).recordAt(group, channel, input))
        return nullptr;
    // Through the detaching accessors, so that a write never lands in a shared copy.
    Sound &s = sound(group);
    return input ? &s.inputs[channel] : &s.outputs[channel];
}

QByteArray SimulatedProcessor::inputRecord(int group, int channel) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const QByteArray *record = recordAt(group, channel, true);
    return record ? *record : QByteArray();
}

QByteArray SimulatedProcessor::outputRecord(int group, int channel) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const QByteArray *record = recordAt(group, channel, false);
    return record ? *record : QByteArray();
}

void SimulatedProcessor::setInputRecord(int group, int channel, const QByteArray &record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (QByteArray *target = recordAt(group, channel, true))
        Replace(*target, 0, record, fd::kInputSize);
}

void SimulatedProcessor::setOutputRecord(int group, int channel, const QByteArray &record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (QByteArray *target = recordAt(group, channel, false))
        Replace(*target, 0, record, fd::kOutputSize);
}

QByteArray SimulatedProcessor::groupName(int group) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (group < 0 || group > fd::kStoredGroups)
        return {};
    return sound(group).name;
}

void SimulatedProcessor::setGroupName(int group, const QByteArray &name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    storeName(group, name);
}

void SimulatedProcessor::storeName(int group, const QByteArray &name)
{
    if (group < 0 || group > fd::kStoredGroups)
        return;
    // Always a fixed-size field with a closing zero, however long the name that came.
    QByteArray field(fd::kNameSize, '\0');
    // Copies at most 15 bytes, so a 20-byte name loses its last five, and an empty name leaves 16
    // zeros.
    Replace(field, 0, name, fd::kNameSize - 1);
    sound(group).name = field;
}

QByteArray SimulatedProcessor::meterLevels() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return levelsNow();
}

QByteArray SimulatedProcessor::levelsNow() const
{
    // The meter block carries the current main source byte in a slot of its own.
    QByteArray levels = meters_;
    // Written into a copy at the time of reading, so the slot follows system byte 0 without any
    // update step, and a value put there with setMeterLevel() does not show.
    levels[kMainSourceLevel] = system_.at(0);
    return levels;
}

void SimulatedProcessor::setMeterLevel(int index, std::uint8_t value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= 0 && index < meters_.size())
        meters_[index] = static_cast<char>(value);
}

void SimulatedProcessor::factoryReset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    resetData();
}

void SimulatedProcessor::resetData()
{
    system_ = fd::SystemBytes(deviceText_);
    meters_ = fd::MeterLevels();
    sounds_.clear();
    // Appending in group order makes the list index equal to the group number that sound() uses.
    // Fault settings, the frame log, the firmware id and the upgrade record are left alone.
    for (int g = 0; g <= fd::kStoredGroups; ++g) {
        Sound s;
        s.name = g == 0 ? fd::CurrentName() : fd::StoredName();
        for (int i = 0; i < fd::kInputCount; ++i)
            s.inputs.append(fd::InputRecord(i));
        for (int o = 0; o < fd::kOutputCount; ++o)
            s.outputs.append(fd::OutputRecord(o));
        sounds_.append(s);
    }
}

// ---- what arrived

QList<ReceivedFrame> SimulatedProcessor::receivedFrames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

int SimulatedProcessor::receivedFrameCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_.size();
}

void SimulatedProcessor::clearLog()
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
    syncReports_ = 0;
}

int SimulatedProcessor::syncReportCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return syncReports_;
}

int SimulatedProcessor::pendingReplyReports() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(outgoing_.size());
}

bool SimulatedProcessor::inUpgradeMode() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return upgradeMode_;
}

UpgradeRecord SimulatedProcessor::upgradeRecord() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return upgrade_;
}

void SimulatedProcessor::clearUpgradeRecord()
{
    std::lock_guard<std::mutex> lock(mutex_);
    upgrade_ = UpgradeRecord();
}

// ---- host side

int SimulatedProcessor::attach()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!present_ || heldElsewhere_ || holder_ != 0)
        return 0;
    // Numbers are handed out in rising order, so a handle from before an unplug does not match the
    // holder that attaches afterwards. 0 is reserved for "not attached".
    holder_ = nextConnection_++;
    // A fresh handle starts with nothing pending in either direction.
    outgoing_.clear();
    codec_.reset();
    return holder_;
}

void SimulatedProcessor::detach(int connection)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A late detach from an old handle must not free the processor for a newer holder, nor throw
    // away that holder's replies.
    if (connection != 0 && holder_ == connection) {
        holder_ = 0;
        outgoing_.clear();
        codec_.reset();
    }
    changed_.notify_all();
}

// Reads shared state without locking, so the caller must hold mutex_. Going off the bus clears
// holder_, which is why a handle stays dead after a replug.
bool SimulatedProcessor::connectionAlive(int connection) const
{
    return present_ && connection != 0 && holder_ == connection;
}

int SimulatedProcessor::writeDelayMs() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return writeDelayMs_;
}

void SimulatedProcessor::wakeWaiters()
{
    // Taking the lock orders the wake-up after the waiter's last look at its cancel flag.
    std::lock_guard<std::mutex> lock(mutex_);
    changed_.notify_all();
}

// Returns false for a dead connection alone; a damaged frame still counts as a delivered report.
// Such frames go into the log with valid unset and get no answer. Frames split over reports are
// completed by the codec's carried-over state.
bool SimulatedProcessor::receiveReport(int connection, const platform::Report &report)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!connectionAlive(connection))
        return false;
    if (IsSyncBurst(report)) {
        ++syncReports_;
        // A sync burst opens a new transfer: the upgrade record starts empty, and the report
        // bypasses the codec.
        beginTransfer();
        return true;
    }
    QList<ReceivedFrame> frames = codec_.feed(report.data() + 1, kFramePerReport);
    const Clock::time_point now = Clock::now();
    for (ReceivedFrame &frame : frames) {
        frame.arrived = now;
        log_.append(frame);
        if (frame.valid)
            handleFrame(frame);
        // A restart in front of the next frame drops it, as the cable would.
        if (!present_)
            break;
    }
    changed_.notify_all();
    return true;
}

// Waits for the next reply report. Cancellation and a lost connection are tested before the queue
// on every pass, so they win over a report that is ready, and a ready report wins over an expired
// deadline. With a timeout of 0 the call polls once.
platform::IoResult SimulatedProcessor::takeReport(int connection, platform::Report &report, int timeoutMs,
                                                  const std::atomic<bool> &cancelled)
{
    report.fill(0);
    std::unique_lock<std::mutex> lock(mutex_);
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    bool waited = false;
    for (;;) {
        if (cancelled.load() || !connectionAlive(connection))
            return platform::IoResult::Failed;
        const auto now = Clock::now();
        // Looks at the front entry alone, which keeps reports in the order they were queued: one
        // with an earlier due time still waits behind the entry before it.
        if (!outgoing_.empty() && outgoing_.front().due <= now) {
            report = outgoing_.front().report;
            outgoing_.pop_front();
            // The host has now read the last reply, which is what a pending restart was waiting
            // for. Clearing the flag first keeps the delayed fallback from handleFrame() from
            // restarting a second time.
            if (outgoing_.empty() && restartPending_) {
                restartPending_ = false;
                beginRestart(upgradeModeAfterRestart_);
            }
            return waited ? platform::IoResult::AfterWait : platform::IoResult::Immediate;
        }
        if (now >= deadline)
            return platform::IoResult::TimedOut;
        // Sleeps to the nearer of deadline and front due time: with 100 ms left and a report due
        // in 30 ms it wakes after 30. A notification ends the sleep early, and the loop then works
        // out the time afresh.
        auto until = deadline;
        if (!outgoing_.empty())
            until = std::min(until, outgoing_.front().due);
        waited = true;
        changed_.wait_until(lock, until);
    }
}

// Any change in the processor can wake this wait, so each pass tests everything again and Reached
// is returned only after the clock has passed `until`. Cancelled takes precedence over Gone, and
// Gone over Reached.
SimulatedProcessor::WaitEnd SimulatedProcessor::sleepUntil(int connection, Clock::time_point until,
                                                           const std::atomic<bool> &cancelled)
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (cancelled.load())
            return WaitEnd::Cancelled;
        if (!connectionAlive(connection))
            return WaitEnd::Gone;
        if (Clock::now() >= until)
            return WaitEnd::Reached;
        changed_.wait_until(lock, until);
    }
}

void SimulatedProcessor::dropPendingReplies(int connection)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!connectionAlive(connection))
        return;
    // Only what is readable now: a reply still on its way arrives after the purge, as it would.
    const auto now = Clock::now();
    while (!outgoing_.empty() && outgoing_.front().due <= now)
        outgoing_.pop_front();
}

// ---- the processor's side of the protocol (mutex_ held)

bool SimulatedProcessor::TakeCount(int &counter)
{
    // A counter of 2 yields true, true and then false; -1 is never decremented and yields true for
    // good.
    if (counter == 0)
        return false;
    if (counter > 0)
        --counter;
    return true;
}

// Runs with mutex_ held: chooses the answer by mode and command, queues it, and then arranges the
// restart if the answer asks for one. The reply must be queued first, because going off the bus
// empties outgoing_.
void SimulatedProcessor::handleFrame(const ReceivedFrame &frame)
{
    Reply reply;
    if (upgradeMode_) {
        // The boot loader answers upgrade frames only.
        if (frame.command == kCmdWrite && frame.dataType == kSysData)
            reply = answerUpgrade(frame);
    } else if (frame.command == kCmdRead) {
        reply = answerRead(frame);
    } else if (frame.command == kCmdWrite) {
        reply = answerWrite(frame);
    }
    if (reply.send)
        queueReply(frame, reply);
    if (!reply.restartAfter)
        return;
    // Nothing is waiting to be read, as when the no-reply fault swallowed the answer, so there is
    // no read to wait for and the restart begins at once.
    if (outgoing_.empty()) {
        beginRestart(upgradeModeAfterRestart_);
        return;
    }
    // Drop off once the host has read the reply; give up waiting after a while.
    restartPending_ = true;
    // The delayed call acts only if the same restart is still pending. If the host has read the
    // reply meanwhile, takeReport() has cleared the flag, and an unplug or replug has changed the
    // epoch.
    const int epoch = plugEpoch_;
    delayed_->post(TimeScale::Ms(kDropAfterReplyMs), [this, epoch] {
        std::lock_guard<std::mutex> lock(mutex_);
        if (restartPending_ && plugEpoch_ == epoch && present_) {
            restartPending_ = false;
            beginRestart(upgradeModeAfterRestart_);
        }
    });
}

SimulatedProcessor::Reply SimulatedProcessor::answerRead(const ReceivedFrame &frame)
{
    Reply reply;
    reply.send = true;
    reply.status = kStatusData;
    const int group = frame.group;
    const int channel = frame.channel;
    const int item = frame.item;
    auto done = [&reply] {
        reply.status = kStatusDone;
        reply.payload.clear();
    };
    // Serves both record kinds by item: 'w' gives the whole stored record, 0 gives the current
    // sound's record after a possible recall, and a number inside the range gives 8 bytes, so item
    // 3 is bytes 24..31. An item past the end or an unknown record gets the done status with no
    // data.
    auto record = [&](bool input) {
        const int items = input ? kInputItems : kOutputItems;
        QByteArray *stored = recordAt(group, channel, input);
        if (!stored)
            return done();
        if (item == kWholeRecord) {
            reply.payload = *stored;
        } else if (item == 0) {
            // Reading a stored group's record with item 0 recalls it into the current sound.
            QByteArray &current = *recordAt(0, channel, input);
            if (group != 0)
                current = *stored;
            reply.payload = current;
        } else if (item < items) {
            reply.payload = stored->mid(item * 8, 8);
        } else {
            done();
        }
    };
    switch (frame.dataType) {
    case kMusicData:
        record(true);
        break;
    case kOutputData:
        record(false);
        break;
    case kSysData:
        switch (channel) {
        case 0:
            if (group > fd::kStoredGroups)
                done();
            else
                reply.payload = sound(group).name;
            break;
        // The ids from here on are windows on the same 136 system bytes and partly overlap: 2, 5,
        // 6 and 10 return 8 + 8 + 48 + 16 bytes, which together are the 80 bytes that id 7 returns
        // at once.
        case 2: reply.payload = system_.mid(0, 8); break;
        case 3: reply.payload = levelsNow(); break;
        case 4:
            // Makes the field exactly 11 bytes, with zeros behind a shorter id.
            reply.payload = firmwareId_.leftJustified(kFirmwareIdSize, '\0', true);
            break;
        case 5: reply.payload = system_.mid(8, 8); break;
        case 6: reply.payload = system_.mid(16, 48); break;
        case 7: reply.payload = system_.mid(0, 80); break;
        case 10: reply.payload = system_.mid(64, 16); break;
        case 18: reply.payload = system_.mid(88, 48); break;
        case 52: reply.payload = system_.mid(80, 8); break;
        default: done(); break;
        }
        break;
    default:
        done();
        break;
    }
    return reply;
}

// Acknowledges every write with the done status, including those whose group, channel or offset is
// out of range and which therefore change nothing.
SimulatedProcessor::Reply SimulatedProcessor::answerWrite(const ReceivedFrame &frame)
{
    Reply reply;
    reply.send = true;
    reply.status = kStatusDone;
    const int group = frame.group;
    const int channel = frame.channel;
    const QByteArray &payload = frame.payload;
    auto record = [&](bool input) {
        const int size = input ? fd::kInputSize : fd::kOutputSize;
        QByteArray *target = recordAt(group, channel, input);
        if (!target)
            return;
        // A whole record starts at 0 whatever its item byte says; an item lands at its offset.
        const int offset = payload.size() >= size ? 0 : frame.item * 8;
        // Item 3 with 8 bytes changes bytes 24..31. An input item of 14 or more starts at or
        // beyond byte 112, and Replace() ignores it.
        Replace(*target, offset, payload, size);
    };
    switch (frame.dataType) {
    case kMusicData:
        record(true);
        break;
    case kOutputData:
        record(false);
        break;
    case kSysData:
        switch (channel) {
        case 0: storeName(group, payload); break;
        case 2: Replace(system_, 0, payload, 8); break;
        case 5: Replace(system_, 8, payload, 8); break;
        case 6: Replace(system_, 16, payload, 48); break;
        case 10: Replace(system_, 64, payload, 16); break;
        case 52: Replace(system_, 80, payload, 8); break;
        case 96:
            // The data is reset before the reply goes out, whether or not a restart follows. A
            // restart from here returns to the normal mode.
            resetData();
            if (restartOnReset_) {
                reply.restartAfter = true;
                upgradeModeAfterRestart_ = false;
            }
            break;
        case '6':
            // Clears the record before enterUpgrade() counts, so enterCount is 1 after this
            // request. The same request in upgrade mode goes through answerUpgrade(), which keeps
            // the record and counts on.
            beginTransfer();
            enterUpgrade(reply);
            break;
        default:
            break; // read-only or unknown ids are acknowledged and ignored
        }
        break;
    default:
        break;
    }
    return reply;
}

// Handles the steps of an upgrade by collecting what arrives in upgrade_. A head step stores up to
// 4 bytes and empties the matching image, the data steps append to it, and the check steps compare
// the collected image with the byte sent.
SimulatedProcessor::Reply SimulatedProcessor::answerUpgrade(const ReceivedFrame &frame)
{
    Reply reply;
    reply.send = true;
    reply.status = kStatusDone;
    const QByteArray &payload = frame.payload;
    // An empty payload becomes -1, which no XOR of bytes can equal, so a check step with nothing
    // in it does not match an image.
    const int check = payload.isEmpty() ? -1 : static_cast<std::uint8_t>(payload.at(0));
    switch (frame.channel) {
    case '6':
        enterUpgrade(reply);
        break;
    case '1':
        upgrade_.panelHead = payload.left(4);
        upgrade_.panelData.clear();
        break;
    case '2':
        upgrade_.panelData += payload;
        break;
    case '3':
        upgrade_.panelCheck = check;
        upgrade_.panelCheckOk = CheckMatches(check, upgrade_.panelData);
        // A processor that does not accept the image never finishes this step.
        if (!upgrade_.panelCheckOk)
            reply.status = kStatusBusy;
        break;
    case '7':
        upgrade_.mcuHead = payload.left(4);
        upgrade_.mcuData.clear();
        break;
    case '8':
        upgrade_.mcuData += payload;
        break;
    case ':':
        upgrade_.erased = true;
        upgrade_.dspChunks.clear();
        // The simulated erase time is added to the due time of the reply; the record itself is
        // updated at once.
        reply.extraDelayMs = TimeScale::Ms(kEraseMs);
        break;
    case ';':
        upgrade_.dspChunks.append(payload);
        break;
    case '9':
        upgrade_.finishCheck = check;
        // Without an MCU image there is nothing the check byte could cover.
        upgrade_.finishCheckOk = (upgrade_.mcuHead.isEmpty() && upgrade_.mcuData.isEmpty())
                                 || CheckMatches(check, upgrade_.mcuData);
        // Success records the end and restarts into the normal mode after the reply. A mismatch
        // answers busy and stays in upgrade mode, with the collected data kept.
        if (upgrade_.finishCheckOk) {
            upgrade_.finished = true;
            reply.restartAfter = true;
            upgradeModeAfterRestart_ = false;
        } else {
            reply.status = kStatusBusy;
        }
        break;
    default:
        // An unknown step gets no answer at all, whereas the normal mode acknowledges unknown
        // writes.
        reply.send = false;
        break;
    }
    return reply;
}

void SimulatedProcessor::beginTransfer()
{
    upgrade_ = UpgradeRecord();
}

// Both the running firmware and the boot loader take this request: restart into the boot loader.
void SimulatedProcessor::enterUpgrade(Reply &reply)
{
    ++upgrade_.enterCount;
    reply.restartAfter = true;
    upgradeModeAfterRestart_ = true;
}

// Turns one answer into a list of emissions, in the order busy frames, damaged frame, real frame,
// and gives each its due time. Junk and split padding go in front of the first one, whichever kind
// it is.
void SimulatedProcessor::queueReply(const ReceivedFrame &request, const Reply &reply)
{
    // The reply repeats the request's group, data type, channel and item, with the status in the
    // place of the command byte.
    auto frame = [&request](std::uint8_t status, const QByteArray &payload) {
        return FrameCodec::Encode(status, request.group, request.dataType, request.channel, request.item, payload);
    };
    // The counters are taken together before anything is built, so a request uses up one of each
    // active fault. With one bad check and one missing reply set, the same request gets the
    // damaged frame and nothing after it.
    const QByteArray prefix = TakeCount(junkRequests_) ? JunkBytes() : QByteArray();
    const bool split = TakeCount(splitRequests_);
    const int busy = TakeCount(busyRequests_) ? busyPerRequest_ : 0;
    const bool badCheck = TakeCount(badCheckRequests_);
    const bool silent = TakeCount(noReplyRequests_);

    QList<QByteArray> emissions;
    for (int i = 0; i < busy; ++i)
        emissions.append(frame(kStatusBusy, QByteArray()));
    if (badCheck) {
        QByteArray bad = frame(reply.status, reply.payload);
        // Flipping bits with a nonzero value always gives a wrong check byte, for example 0x12
        // becomes 0x48; the end byte stays right.
        bad[bad.size() - 2] = static_cast<char>(bad.at(bad.size() - 2) ^ 0x5A);
        emissions.append(bad);
    }
    if (!silent)
        emissions.append(frame(reply.status, reply.payload));
    // With the reply suppressed and no other frame to send, an empty emission is added so that the
    // junk bytes still go out by themselves.
    if (emissions.isEmpty() && !prefix.isEmpty())
        emissions.append(QByteArray());
    if (emissions.isEmpty())
        return;
    QByteArray first = prefix;
    if (split && !emissions.first().isEmpty()) {
        // Three sync bytes end the first report, the mark opens the next one.
        const int fill = ((kFramePerReport - 3) - prefix.size() % kFramePerReport + kFramePerReport) % kFramePerReport;
        // With 64 bytes per report and no junk the fill is 61 zeros, putting the sync bytes at
        // 61..63. After 12 junk bytes it is (61 - 12 + 64) % 64 = 49, which ends at the same
        // place.
        first.append(fill, '\0');
    }
    emissions.first().prepend(first);

    auto due = Clock::now() + std::chrono::milliseconds(reply.extraDelayMs);
    for (const QByteArray &bytes : emissions) {
        // The delay adds up over the emissions: with 5 ms, two busy frames and the answer fall due
        // after 5, 10 and 15 ms. Any extra delay shifts all of them.
        due += std::chrono::milliseconds(replyDelayMs_);
        queueEmission(bytes, due);
    }
}

void SimulatedProcessor::queueEmission(const QByteArray &bytes, Clock::time_point due)
{
    // Cuts the bytes into reports that share one due time, with byte 0 left zero as the id. A
    // 296-byte record makes a frame of 312 bytes and so five reports, the last with 56 frame bytes
    // and 8 zeros.
    for (int at = 0; at < bytes.size(); at += kFramePerReport) {
        Outgoing out;
        out.due = due;
        out.report.fill(0);
        const int count = std::min(kFramePerReport, bytes.size() - at);
        std::copy(bytes.constData() + at, bytes.constData() + at + count, out.report.begin() + 1);
        outgoing_.push_back(out);
    }
    // A reader may be sleeping until its deadline with the queue empty; waking it lets it take the
    // new due time into account.
    changed_.notify_all();
}

// Ends the connection and discards queued replies and any half-collected frame. The new epoch
// cancels delayed calls posted before, and the final wake-up makes blocked calls see that their
// connection is gone.
void SimulatedProcessor::goOffBus()
{
    present_ = false;
    holder_ = 0;
    outgoing_.clear();
    codec_.reset();
    ++plugEpoch_;
    announce(false);
    changed_.notify_all();
}

void SimulatedProcessor::scheduleReplug(int nominalMs)
{
    if (nominalMs < 0)
        return;
    // The epoch works as a ticket: an unplug, replug or further restart before the time is up
    // changes it, and this call then leaves the bus state alone.
    const int epoch = plugEpoch_;
    delayed_->post(TimeScale::Ms(nominalMs), [this, epoch] {
        std::lock_guard<std::mutex> lock(mutex_);
        if (present_ || plugEpoch_ != epoch)
            return;
        present_ = true;
        ++plugEpoch_;
        announce(true);
        changed_.notify_all();
    });
}

void SimulatedProcessor::beginRestart(bool upgradeModeAfter)
{
    // The mode is switched before the processor returns, so the first frame after the replug
    // already meets the right one. A negative restartMs_ means it stays away until replug().
    upgradeMode_ = upgradeModeAfter;
    if (present_)
        goOffBus();
    scheduleReplug(restartMs_);
}

void SimulatedProcessor::announce(bool arrived) const
{
    // Without an application object nothing could ever deliver the notification.
    if (!QCoreApplication::instance())
        return;
    const QString path = path_;
    platform::DeviceNotifier *notifier = &platform::Notifier();
    // A queued call runs later from the notifier's event loop, after this function has returned.
    // Emitting directly would run listeners while mutex_ is held, and one that asked for
    // isPresent() would block on it. The path is captured by value for the same reason: it is used
    // without the lock.
    QMetaObject::invokeMethod(
        notifier,
        [notifier, path, arrived] {
            if (arrived)
                emit notifier->deviceArrived(path);
            else
                emit notifier->deviceRemoved(path);
        },
        Qt::QueuedConnection);
}

} // namespace simulator
