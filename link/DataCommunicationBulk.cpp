// Bulk operations of the protocol engine: downloads, preset store and recall, configuration
// changes, reading all stored groups, deleting a group. Each runs on the user-interface thread,
// builds all of its frames first (under the store lock, so that the change detector sees none
// of the intermediate mute state) and appends them to the queue as one batch.

#include "link/DataCommunication.h"

#include "model/DataStore.h"

namespace {

// Range check for groups 1 to StoredGroupCount, both ends included. Group 0 is the current sound
// and fails here, so callers that accept it test for it separately.
bool IsStoredGroup(int g)
{
    return g >= 1 && g <= StoredGroupCount;
}

} // namespace

// Changes masterOn in the store and appends the block that carries it, so the order of calls in a
// batch is the order of mute and unmute. Callers already hold a StoreGuard, so the one taken here
// relies on the lock being re-entrant.
void DataCommunication::SetSysFlag(QList<QueuedFrame> &frames, int v)
{
    StoreGuard guard;
    DeviceSystem.SysBlock5.masterOn = static_cast<std::uint8_t>(v);
    frames.append(MakeRequest(CmdWrite, SYSData, SysIdBlock5, 0, 0, false, NextSeq()));
}

// Appends one frame per input channel, then one per output channel, for a single group. Writes ask
// for whole records; for reads, `item` decides where the replies land.
void DataCommunication::AppendRecordRequests(QList<QueuedFrame> &frames, std::uint8_t cmd,
                                             int item, int group)
{
    const bool whole = cmd == CmdWrite;
    for (int ch = 0; ch < InputChannelCount; ++ch)
        frames.append(MakeRequest(cmd, MusicData, ch, item, group, whole, NextSeq()));
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        frames.append(MakeRequest(cmd, OutputData, ch, item, group, whole, NextSeq()));
}

void DataCommunication::DownPresetFile()
{
    if (Stopping())
        return;
    {
        StoreGuard guard;
        QList<QueuedFrame> frames;
        m_requestCount = 0;
        // Must be read before SetSysFlag overwrites masterOn; otherwise the test at the end would
        // find 0 and the unmute would be left out.
        const bool wasOn = DeviceSystem.SysBlock5.masterOn != 0;
        SetSysFlag(frames, 0);
        // exchange reads and clears the request in one step, so one set meanwhile by another
        // thread is not lost and the same one is not served twice.
        if (DownloadCurrentRequest.exchange(false))
            AppendRecordRequests(frames, CmdWrite, 0, 0);
        if (DownloadAllRequest.exchange(false)) {
            // SysIdBlock5 is built here while masterOn is still 0, so sending it does not lift the
            // mute early.
            for (int id : {SysIdBlock2, SysIdBlock5, SysIdBlock6, SysIdBlock10})
                frames.append(MakeRequest(CmdWrite, SYSData, id, 0, 0, false, NextSeq()));
            AppendRecordRequests(frames, CmdWrite, 0, 0);
            for (int g = 1; g <= StoredGroupCount; ++g) {
                frames.append(MakeRequest(CmdWrite, SYSData, SysGroupName, 0, g, false, NextSeq()));
                AppendRecordRequests(frames, CmdWrite, 0, g);
            }
        }
        if (wasOn)
            SetSysFlag(frames, 1);
        AppendFrames(frames);
    }
    // Emitted after the guard's scope has closed, so a directly connected slot does not run under
    // the store lock.
    emit sendDownPresetFile(true);
}

void DataCommunication::DownMCUPreset()
{
    DownMCUPreset(true);
}

void DataCommunication::DownMCUPreset(bool nFlag)
{
    Q_UNUSED(nFlag)   // only ever used with true
    if (Stopping())
        return;
    // Loaded once, so the range check and all frames use the same slot even if it changes
    // meanwhile. 0 means the current sound; other values outside the stored range end the call
    // without a signal.
    const int slot = McuPresetSlot.load();
    if (slot != 0 && !IsStoredGroup(slot))
        return;
    {
        StoreGuard guard;
        QList<QueuedFrame> frames;
        m_requestCount = 0;
        if (slot != 0) {
            // The preset panel has already copied the sound into the stored group; no mute.
            frames.append(MakeRequest(CmdWrite, SYSData, SysGroupName, 0, slot, false, NextSeq()));
            frames.append(MakeRequest(CmdWrite, SYSData, SysGroupName, 0, 0, false, NextSeq()));
            AppendRecordRequests(frames, CmdWrite, 0, slot);
        } else {
            SetSysFlag(frames, 0);
            AppendRecordRequests(frames, CmdWrite, 0, 0);
            SetSysFlag(frames, 1);
        }
        AppendFrames(frames);
    }
    emit showProcessBar();
    if (slot != 0)
        emit updateEffName();
}

void DataCommunication::UpMCUPreset()
{
    if (Stopping())
        return;
    const int slot = McuPresetSlot.load();
    if (slot != 0 && !IsStoredGroup(slot))
        return;
    {
        StoreGuard guard;
        QList<QueuedFrame> frames;
        m_requestCount = 0;
        if (slot != 0) {
            // Recalling a stored group replaces the current sound, so the output is muted around
            // the reads and unmuted only if it was on before.
            const bool wasOn = DeviceSystem.SysBlock5.masterOn != 0;
            SetSysFlag(frames, 0);
            // Item 0 (not 'w'): the replies land in the current sound.
            AppendRecordRequests(frames, CmdRead, 0, slot);
            frames.append(MakeRequest(CmdWrite, SYSData, SysGroupName, 0, 0, false, NextSeq()));
            if (wasOn)
                SetSysFlag(frames, 1);
        } else {
            AppendRecordRequests(frames, CmdRead, 0, 0);
        }
        AppendFrames(frames);
    }
    emit showProcessBar();
    emit updateEffName();
}

void DataCommunication::DelPGGroupID(int mPGID)
{
    if (Stopping())
        return;
    if (!IsStoredGroup(mPGID))
        return;
    bool current = false;
    {
        StoreGuard guard;
        QList<QueuedFrame> frames;
        // This method does not alter the name itself; the frames are built from the store as it
        // stands. Unlike the other batches, these carry sequence 0 and leave m_requestCount alone.
        frames.append(MakeRequest(CmdWrite, SYSData, SysGroupName, 0, mPGID, false, 0));
        frames.append(MakeRequest(CmdWrite, SYSData, SysGroupName, 0, 0, false, 0));
        frames.append(MakeRequest(CmdWrite, SYSData, SysIdBlock52, 0, 0, false, 0));
        AppendFrames(frames);
        // Compared under the lock but acted on after it is released, so MarkPresetCustom runs
        // without the guard.
        current = EditSystem.SysBlock52.currentPreset == mPGID;
    }
    if (current) {
        EditedFlag = true;
        MarkPresetCustom(false);
    }
}

void DataCommunication::SetCHType_Config(int nType)
{
    if (Stopping())
        return;
    {
        StoreGuard guard;
        QList<QueuedFrame> frames;
        m_requestCount = 0;
        const bool wasOn = DeviceSystem.SysBlock5.masterOn != 0;
        SetSysFlag(frames, 0);
        // SysIdBlock5 is left out because SetSysFlag already sends it.
        for (int id : {SysIdBlock2, SysIdBlock6, SysIdBlock10})
            frames.append(MakeRequest(CmdWrite, SYSData, id, 0, 0, false, NextSeq()));
        // Any value other than ChannelKindInput takes the output branch.
        if (nType == ChannelKindInput) {
            for (int ch = 0; ch < InputChannelCount; ++ch)
                frames.append(MakeRequest(CmdWrite, MusicData, ch, 0, 0, true, NextSeq()));
            // The input layout moves the mixer levels of every output too.
            const int firstMix = ItemOf(offsetof(OutChannelData, mix));
            for (int ch = 0; ch < OutputChannelCount; ++ch)
                for (int item = firstMix; item < firstMix + 3; ++item)
                    frames.append(MakeRequest(CmdWrite, OutputData, ch, item, 0, false, NextSeq()));
        } else {
            for (int ch = 0; ch < OutputChannelCount; ++ch)
                frames.append(MakeRequest(CmdWrite, OutputData, ch, 0, 0, true, NextSeq()));
        }
        if (wasOn)
            SetSysFlag(frames, 1);
        AppendFrames(frames);
    }
    emit showProcessBar();
}

void DataCommunication::GetAllUserProgroms()
{
    if (Stopping())
        return;
    {
        QList<QueuedFrame> frames;
        m_requestCount = 0;
        // WholeRecordItem, unlike the item 0 used for a recall, keeps the replies out of the
        // current sound, so no mute is needed. Nothing in the store is changed here, hence no
        // guard.
        for (int g = 1; g <= StoredGroupCount; ++g)
            AppendRecordRequests(frames, CmdRead, WholeRecordItem, g);
        AppendFrames(frames);
    }
    emit sendDownPresetFile(false);
}
