/*
 * Builds outgoing frames and supplies the XOR used for the check byte. ComposeFrame() puts the
 * head from WriteFrameHead() before the payload and closes the frame with the check and end bytes.
 * h.length sets both the declared length and the allocation, so it must match the payload that is
 * passed in.
 */
#include "link/FrameFormat.h"

#include <cstring>

std::uint8_t XorBytes(const std::uint8_t *data, int n)
{
    std::uint8_t x = 0;
    for (int i = 0; i < n; ++i)
        x ^= data[i];
    return x;
}

void WriteFrameHead(const FrameHeader &h, std::uint8_t *head)
{
    head[0] = head[1] = head[2] = SyncByte;
    head[3] = FrameMarkByte;
    head[FrameCmdPos] = h.cmd;
    head[FrameAddrPos] = h.addr;
    head[FrameGroupPos] = h.group;
    head[FrameDataTypePos] = h.dataType;
    head[FrameChannelPos] = h.channel;
    head[FrameItemPos] = h.item;
    head[10] = 0;
    head[11] = 0;
    head[FrameLengthPos] = static_cast<std::uint8_t>(h.length & 0xFF);
    head[FrameLengthPos + 1] = static_cast<std::uint8_t>(h.length >> 8);
}

// `whole` matters only when writing MusicData or OutputData, and `channel` only when writing
// SYSData.
int RequestPayloadLength(std::uint8_t cmd, int dataType, int channel, bool whole)
{
    if (cmd != CmdWrite)
        return ReadPayloadSize;
    switch (dataType) {
    case MusicData:
        return whole ? InRecordSize : ItemSize;
    case OutputData:
        return whole ? OutRecordSize : ItemSize;
    case SYSData:
        if (channel == SysIdBlock6)
            return 48;
        if (channel == SysGroupName)
            return 16;
        return 8;
    case ExtData:
        return 16;
    default:
        return ItemSize;
    }
}

QByteArray ComposeFrame(const FrameHeader &h, const std::uint8_t *payload)
{
    const int len = h.length;
    QByteArray frame(len + FrameOverhead, '\0');
    auto *bytes = reinterpret_cast<std::uint8_t *>(frame.data());
    WriteFrameHead(h, bytes);
    if (payload && len > 0)
        std::memcpy(bytes + FrameHeadSize, payload, static_cast<size_t>(len));
    // With an 8-byte payload the frame has 24 bytes: the XOR covers bytes 4 to 21, the check goes
    // to byte 22 and the end to byte 23.
    bytes[FrameHeadSize + len] = XorBytes(bytes + FrameCmdPos, FrameHeadSize - FrameCmdPos + len);
    bytes[FrameHeadSize + len + 1] = FrameEndByte;
    return frame;
}
