/*
 * Sends changes of the edited settings on to the processor and turns frames into reports.
 * CheckDataChange makes one pass: pending requests come first, then the edited copy is compared
 * with the device copy, and a meter poll goes out when neither gave work. A difference is copied
 * into the device copy before its signal is emitted, and BuildFrame fills ordinary payloads from
 * that device copy, so a frame built afterwards carries the new bytes. LoadFrame then takes a
 * finished frame, and NextReport cuts it into reports until it returns false. The store is shared,
 * so both the comparing and the payload copying hold a StoreGuard.
 */
#include "link/BufDataProce.h"

#include "model/DataStore.h"

#include <algorithm>
#include <cstring>

namespace {

// Views a record as raw bytes, so that comparing and sending work by offset. The memory layout of
// the records is therefore also the layout of the payload, and reordering a field changes what is
// sent.
template <typename T>
std::uint8_t *BytesOf(T &block)
{
    return reinterpret_cast<std::uint8_t *>(&block);
}

// Copies every byte of [from, to) that differs; true when one did.
bool CopyDiffering(const std::uint8_t *edit, std::uint8_t *device, int from, int to)
{
    bool any = false;
    for (int i = from; i < to; ++i) {
        if (edit[i] != device[i]) {
            device[i] = edit[i];
            any = true;
        }
    }
    return any;
}

// Copies the first differing byte of [from, to) only; true when there was one.
bool CopyFirstDiffering(const std::uint8_t *edit, std::uint8_t *device, int from, int to)
{
    // Stopping at the first difference spreads several changed bytes over several passes, with one
    // message for each byte.
    for (int i = from; i < to; ++i) {
        if (edit[i] != device[i]) {
            device[i] = edit[i];
            return true;
        }
    }
    return false;
}

// Copies a whole 8-byte item when any of its bytes differs.
bool CopyItem(const std::uint8_t *edit, std::uint8_t *device, int item)
{
    // Item 13, for example, covers bytes 104 to 111.
    const int at = item * ItemSize;
    if (std::memcmp(edit + at, device + at, ItemSize) == 0)
        return false;
    std::memcpy(device + at, edit + at, ItemSize);
    return true;
}

// The item numbers follow from the field offsets and go out in the signals, so moving a field in
// its record changes the number sent for it.
constexpr int kInCtrlItem = ItemOf(offsetof(InChannelData, ctrl));         // 10
constexpr int kInXoverItem = ItemOf(offsetof(InChannelData, xover));       // 11
constexpr int kInReservedItem = ItemOf(offsetof(InChannelData, reserved)); // 12
constexpr int kInTagItem = ItemOf(offsetof(InChannelData, tag));           // 13
constexpr int kOutCtrlItem = ItemOf(offsetof(OutChannelData, ctrl));       // 31
constexpr int kOutXoverItem = ItemOf(offsetof(OutChannelData, xover));     // 32
constexpr int kOutMixItem = ItemOf(offsetof(OutChannelData, mix));         // 33
constexpr int kOutTagItem = ItemOf(offsetof(OutChannelData, tag));         // 36
constexpr int kMixOffset = int(offsetof(OutChannelData, mix));

// Copies up to `len` bytes of `src` (of `srcSize` bytes) into `dst`.
void CopyPayload(std::uint8_t *dst, int len, const std::uint8_t *src, int srcSize)
{
    // The smaller length wins: a short source is not read past its end, and the rest of the
    // destination keeps the zeros BuildFrame put there.
    std::memcpy(dst, src, static_cast<size_t>(std::min(len, srcSize)));
}

} // namespace

BufDataProce::BufDataProce(QObject *parent) : QObject(parent) {}

// Does at most one comparison's worth of work per call, so several edits need several calls. Every
// path returns true, so the result does not tell whether anything was sent. The guard is held
// while the signals are emitted, so a directly connected slot runs inside it.
bool BufDataProce::CheckDataChange()
{
    StoreGuard guard;
    if (serveRequests())
        return true;
    if (compareSystem() || compareInputs() || compareOutputs())
        return true;
    askForMeters();
    return true;
}

void BufDataProce::askForMeters()
{
    // The exchange lets a poll out only if none was pending; further idle passes stay silent until
    // the flag is cleared.
    if (!m_meterPollPending.exchange(true))
        emit sendSYSData(SysPollMeter);
}

// Returns true when the pass is used up and no comparison may follow. Except under
// PresetOpRequest, one request is served per pass, and those further down keep their flags for a
// later one.
bool BufDataProce::serveRequests()
{
    if (PresetOpRequest.load()) {
        // The two download flags are only read here, not cleared, so they are still set when
        // sendPresetFile is emitted.
        if (DownloadCurrentRequest.load() || DownloadAllRequest.load()) {
            PresetOpRequest = false;
            emit sendPresetFile();
            return true;
        }
        // There is no return after this signal or the recall one: the checks below still run, and
        // the pass ends with a meter poll.
        if (McuStoreRequest.exchange(false)) {
            PresetOpRequest = false;
            emit setDownMCUPreset();
        }
        if (McuRecallRequest.exchange(false)) {
            PresetOpRequest = false;
            emit setUpMCUPreset();
        }
        if (InputConfigRequest.exchange(false)) {
            PresetOpRequest = false;
            emit setConfigFlg(ChannelKindInput);
            return true;
        }
        if (OutputConfigRequest.exchange(false)) {
            PresetOpRequest = false;
            emit setConfigFlg(ChannelKindOutput);
        }
        // A bulk operation is being prepared: nothing is compared until its flag arrives.
        askForMeters();
        return true;
    }
    if (ReadAllGroupsRequest.exchange(false)) {
        emit getAllUserProgrom();
        return true;
    }
    if (FactoryResetRequest.exchange(false)) {
        emit sendSYSData(SysFactoryReset);
        return true;
    }
    // Zero means no request, so the exchange both fetches the group number and clears the request.
    const int group = DeleteGroupRequest.exchange(0);
    if (group != 0) {
        emit delPGGroup(group);
        return true;
    }
    if (GroupNameRequest.exchange(false)) {
        emit sendSYSData(SysGroupName);
        return true;
    }
    return false;
}

bool BufDataProce::compareSystem()
{
    const std::uint8_t *edit = BytesOf(EditSystem);
    std::uint8_t *device = BytesOf(DeviceSystem);
    struct WholeBlock {
        int from, to, id;
    };
    // Half-open byte ranges of the system record, each sent whole under its id: a change in bytes
    // 20 and 40 gives a single SysIdBlock6 message.
    static constexpr WholeBlock kBlocks[] = {
        {0, 8, SysIdBlock2}, {8, 16, SysIdBlock5}, {16, 64, SysIdBlock6}};
    for (const WholeBlock &b : kBlocks) {
        if (CopyDiffering(edit, device, b.from, b.to)) {
            emit sendSYSData(b.id);
            return true;
        }
    }
    // These eight bytes go one per pass, unlike the blocks above: three changed bytes give three
    // SysIdBlock52 messages.
    if (CopyFirstDiffering(edit, device, 80, 88)) {
        emit sendSYSData(SysIdBlock52);
        return true;
    }
    // Only the first half of block 10 reaches the processor.
    if (CopyDiffering(edit, device, 64, 72)) {
        emit sendSYSData(SysIdBlock10);
        return true;
    }
    return false;
}

bool BufDataProce::compareInputs()
{
    // The usual idle case: nothing differs anywhere.
    if (std::memcmp(EditBlock.inputs, DeviceBlock.inputs, sizeof EditBlock.inputs) == 0)
        return false;
    // The bands of all channels come before any other item, so a band edit on the last channel
    // goes out ahead of a ctrl edit on channel 0.
    for (int ch = 0; ch < InputChannelCount; ++ch) {
        const std::uint8_t *edit = BytesOf(EditBlock.inputs[ch]);
        std::uint8_t *device = BytesOf(DeviceBlock.inputs[ch]);
        for (int band = 0; band < InputBandCount; ++band) {
            if (CopyItem(edit, device, band)) {
                EditedFlag = true;
                emit sendMusicData(ch, band);
                return true;
            }
        }
    }
    for (int ch = 0; ch < InputChannelCount; ++ch) {
        const std::uint8_t *edit = BytesOf(EditBlock.inputs[ch]);
        std::uint8_t *device = BytesOf(DeviceBlock.inputs[ch]);
        // The ctrl and tag items are sent without setting EditedFlag; the other input items set
        // it.
        if (CopyItem(edit, device, kInCtrlItem)) {
            emit sendMusicData(ch, kInCtrlItem);
            return true;
        }
        if (CopyItem(edit, device, kInXoverItem)) {
            EditedFlag = true;
            emit sendMusicData(ch, kInXoverItem);
            return true;
        }
        if (CopyItem(edit, device, kInReservedItem)) {
            EditedFlag = true;
            emit sendMusicData(ch, kInReservedItem);
            return true;
        }
        const int tag = kInTagItem * ItemSize;
        // Only one tag byte is copied per pass, though the signal names the whole item.
        if (CopyFirstDiffering(edit, device, tag, tag + ItemSize)) {
            emit sendMusicData(ch, kInTagItem);
            return true;
        }
    }
    return false;
}

bool BufDataProce::compareOutputs()
{
    // One comparison of the whole block spares the per-channel loops when no output differs.
    if (std::memcmp(EditBlock.outputs, DeviceBlock.outputs, sizeof EditBlock.outputs) == 0)
        return false;
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        const std::uint8_t *edit = BytesOf(EditBlock.outputs[ch]);
        std::uint8_t *device = BytesOf(DeviceBlock.outputs[ch]);
        for (int band = 0; band < OutputBandCount; ++band) {
            if (CopyItem(edit, device, band)) {
                EditedFlag = true;
                emit sendOutputData(ch, band);
                return true;
            }
        }
    }
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        const std::uint8_t *edit = BytesOf(EditBlock.outputs[ch]);
        std::uint8_t *device = BytesOf(DeviceBlock.outputs[ch]);
        if (CopyItem(edit, device, kOutCtrlItem)) {
            emit sendOutputData(ch, kOutCtrlItem);
            return true;
        }
        if (CopyItem(edit, device, kOutXoverItem)) {
            EditedFlag = true;
            emit sendOutputData(ch, kOutXoverItem);
            return true;
        }
        // Levels 0..15 interleaved: 0, 8, 1, 9, ... 7, 15; one level per pass.
        for (int i = 0; i < 16; ++i) {
            // For i = 3 this gives 8 + 1 = 9, the fourth level in the order above.
            const int level = (i % 2 == 0) ? i / 2 : 8 + i / 2;
            const int at = kMixOffset + level;
            if (edit[at] != device[at]) {
                device[at] = edit[at];
                EditedFlag = true;
                // The signal names the item holding the level: 0 to 7 lie in item 33, 8 to 15 in
                // item 34.
                emit sendOutputData(ch, level < 8 ? kOutMixItem : kOutMixItem + 1);
                return true;
            }
        }
        if (CopyItem(edit, device, kOutTagItem)) {
            emit sendOutputData(ch, kOutTagItem);
            return true;
        }
        // The last eight mix bytes are item 35. They are copied together, and only after the tag
        // item 36 has been found equal.
        if (CopyDiffering(edit, device, kMixOffset + 16, kMixOffset + 24)) {
            EditedFlag = true;
            emit sendOutputData(ch, kOutMixItem + 2);
            return true;
        }
    }
    return false;
}

// The payload starts as zeros and keeps the header's length whatever happens: commands other than
// CmdWrite, and channels, items or groups out of range, leave it zero. Group 0 means the current
// settings, and 1 to StoredGroupCount the stored groups.
QByteArray BufDataProce::BuildFrame(const FrameHeader &head)
{
    const int len = head.length;
    QByteArray payload(len, '\0');
    auto *out = reinterpret_cast<std::uint8_t *>(payload.data());
    if (head.cmd == CmdWrite && len > 0) {
        StoreGuard guard;
        const int group = head.group;
        const int ch = head.channel;
        // Stored groups count from 1, so group 3 is read from StoredGroups[2].
        const bool stored = group >= 1 && group <= StoredGroupCount;
        switch (head.dataType) {
        case MusicData:
            if (ch >= InputChannelCount)
                break;
            if (group == 0) {
                // The length decides the form: room for a full record sends the record from its
                // start, anything shorter sends the single item named in the header.
                const std::uint8_t *rec = BytesOf(DeviceBlock.inputs[ch]);
                if (len >= InRecordSize)
                    CopyPayload(out, len, rec, InRecordSize);
                else if (head.item < InItemCount)
                    CopyPayload(out, len, rec + head.item * ItemSize, ItemSize);
            } else if (stored) {
                // A stored group ignores the item number: the copy starts at the beginning of the
                // record and is cut to the payload length.
                CopyPayload(out, len, BytesOf(StoredGroups[group - 1].inputs[ch]), InRecordSize);
            }
            break;
        case OutputData:
            if (ch >= OutputChannelCount)
                break;
            if (group == 0) {
                const std::uint8_t *rec = BytesOf(DeviceBlock.outputs[ch]);
                if (len >= OutRecordSize)
                    CopyPayload(out, len, rec, OutRecordSize);
                else if (head.item < OutItemCount)
                    CopyPayload(out, len, rec + head.item * ItemSize, ItemSize);
            } else if (stored) {
                CopyPayload(out, len, BytesOf(StoredGroups[group - 1].outputs[ch]), OutRecordSize);
            }
            break;
        case SYSData: {
            const std::uint8_t *sys = BytesOf(DeviceSystem);
            // For system data the channel field carries the block id. The ranges below must match
            // those in compareSystem, or a change would be announced with the wrong bytes.
            switch (ch) {
            case SysGroupName: {
                // The name travels from the edited copy: the device copy never holds it.
                const std::uint8_t *name = nullptr;
                if (group == 0)
                    name = EditBlock.header.name;
                else if (stored)
                    name = StoredGroups[group - 1].header.name;
                if (name)
                    CopyPayload(out, len, name, 15);   // byte 15 stays 0
                break;
            }
            case SysIdBlock2: CopyPayload(out, len, sys + 0, 8); break;
            case SysIdBlock5: CopyPayload(out, len, sys + 8, 8); break;
            case SysIdBlock6: CopyPayload(out, len, sys + 16, 48); break;
            case SysIdBlock10: CopyPayload(out, len, sys + 64, 8); break;
            case SysIdBlock52: CopyPayload(out, len, sys + 80, 8); break;
            default: break;   // factory reset and the rest: zeros
            }
            break;
        }
        default:
            break;
        }
    }
    // The guard is already released here; the frame is composed from the local payload, which
    // later edits cannot touch.
    return ComposeFrame(head, out);
}

// Replaces whatever was being sent and rewinds to the start. A frame larger than the buffer is
// refused and leaves the length at 0, so NextReport then has nothing to give.
bool BufDataProce::LoadFrame(const QByteArray &frame)
{
    m_sendPos = 0;
    if (frame.size() > kSendBufferSize) {
        m_sendLength = 0;
        return false;
    }
    m_sendLength = frame.size();
    std::memcpy(m_sendBuffer, frame.constData(), static_cast<size_t>(m_sendLength));
    return true;
}

// Fills m_outReport with the next piece of the loaded frame; false means the frame is used up.
// With 64 data bytes per report, a frame of 100 bytes gives pieces of 64 and 36.
bool BufDataProce::NextReport()
{
    if (m_sendPos >= m_sendLength)
        return false;
    // Clearing first keeps bytes of the previous report out of the tail of a short last piece, and
    // leaves byte 0 at zero, since the data starts at byte 1.
    m_outReport.fill(0);
    const int n = std::min(ReportDataSize, m_sendLength - m_sendPos);
    std::memcpy(m_outReport.data() + 1, m_sendBuffer + m_sendPos, static_cast<size_t>(n));
    m_sendPos += n;
    return true;
}
