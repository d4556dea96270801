#pragma once

#include "model/SoundRecords.h"

#include <QByteArray>

#include <cstdint>

// The wire format shared with the processor. Every frame, in both directions:
//   7C 7C 7C EE | cmd addr group type channel item 00 00 | len(u16 LE) | payload | check | AA
// The check byte is the XOR of everything from cmd through the last payload byte.

constexpr std::uint8_t SyncByte = 0x7C;
constexpr std::uint8_t FrameMarkByte = 0xEE;
constexpr std::uint8_t FrameEndByte = 0xAA;

// Commands (host to processor) and reply statuses (processor to host).
constexpr std::uint8_t CmdWrite = 0xA1;
constexpr std::uint8_t CmdRead = 0xA2;
constexpr std::uint8_t StatusData = 'S';
constexpr std::uint8_t StatusDone = 'Q';
constexpr std::uint8_t StatusBusy = 'R';

constexpr std::uint8_t DeviceAddress = 1;

// Data types.
constexpr int MusicData = 3;
constexpr int OutputData = 4;
constexpr int SYSData = 9;
constexpr int ExtData = 10;

// System ids of SYSData frames (carried in the channel byte).
constexpr int SysGroupName = 0;
constexpr int SysIdBlock2 = 2;
constexpr int SysPollMeter = 3;
constexpr int SysFirmwareId = 4;
constexpr int SysIdBlock5 = 5;
constexpr int SysIdBlock6 = 6;
constexpr int SysReadAll = 7;
constexpr int SysIdBlock10 = 10;
constexpr int SysIdBlock18 = 18;
constexpr int SysIdBlock52 = 52;
constexpr int SysFactoryReset = 96;

// Item byte of a read that asks for a whole record ('w').
constexpr int WholeRecordItem = 119;

// Byte positions within a frame.
constexpr int FrameCmdPos = 4;
constexpr int FrameAddrPos = 5;
constexpr int FrameGroupPos = 6;
constexpr int FrameDataTypePos = 7;
constexpr int FrameChannelPos = 8;
constexpr int FrameItemPos = 9;
constexpr int FrameLengthPos = 12;
constexpr int FrameHeadSize = 14;   // bytes 0..13
constexpr int FrameOverhead = 16;   // head + check + end

// Sizes of the records as they travel.
constexpr int InRecordSize = int(sizeof(InChannelData));
constexpr int OutRecordSize = int(sizeof(OutChannelData));
constexpr int ReadPayloadSize = 8;

// Bytes of one report that carry frame data (report id 0 excluded).
constexpr int ReportDataSize = 64;

struct FrameHeader {
    std::uint8_t cmd = 0;
    std::uint8_t addr = DeviceAddress;
    std::uint8_t group = 0;
    std::uint8_t dataType = 0;
    std::uint8_t channel = 0;
    std::uint8_t item = 0;
    std::uint16_t length = 0;
};

// XOR of `n` bytes.
std::uint8_t XorBytes(const std::uint8_t *data, int n);

// Writes bytes 0..13 of a frame for `h` into `head`.
void WriteFrameHead(const FrameHeader &h, std::uint8_t *head);

// Payload length of a request the program builds: reads carry 8 zero bytes; writes of a
// record item 8, of a whole record 112 / 296; system writes 48 for id 6, 16 for id 0,
// otherwise 8; ExtData 16.
int RequestPayloadLength(std::uint8_t cmd, int dataType, int channel, bool whole);

// A complete frame from a header and its payload of `h.length` bytes (nullptr: zeros).
QByteArray ComposeFrame(const FrameHeader &h, const std::uint8_t *payload);
