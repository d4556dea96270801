#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// A firmware file split into the images the processor takes: panel, DSP and MCU, with their
// check bytes, the MCU transfer's start step and the number of progress steps. The split works
// on a copy; the store and the transfer state change only through ApplyFirmwareImages, once the
// whole file has been accepted.

constexpr int FirmwareMinSize = 10;          // files of 9 bytes or fewer are no firmware
constexpr int FirmwareSmallMax = 0x40003;    // larger files carry a DSP image
constexpr int FirmwareDspBegin = 4;
constexpr int FirmwareDspSize = 0x3FFFB;     // bytes 4 .. 0x3FFFE
constexpr int FirmwareLargeMcuBegin = 0x40008;
constexpr int FirmwareHeadSize = 4;          // the head of a panel or MCU image

struct FirmwareImages {
    QByteArray panel;
    QByteArray dsp;
    QByteArray mcu;
    bool panelPresent = false;
    bool dspPresent = false;
    bool mcuPresent = false;   // also with an empty MCU image, when its tag is there
    int panelCheck = 0x12;
    int mcuCheck = 0x12;
    int mcuStep = 0;           // 1: an earlier start command serves the MCU transfer too
    std::uint32_t stepTotal = 0;
};

enum class FirmwareError {
    None,
    Unreadable,   // the file cannot be opened or read
    TooLarge,     // far larger than any firmware: not read at all
    TooShort,     // 9 bytes or fewer
    NoImage,      // no tag of the file's family, or only empty images
    Truncated,    // an image ends inside its 4-byte head
};

// 0x12 XOR every image byte after the head.
int FirmwareCheckByte(const QByteArray &image);

// The step total as the progress window counts it, from the file size and what was taken.
std::uint32_t FirmwareStepTotal(int fileSize, bool dspTaken, bool panelTaken);

// Replies the processor gives to the transfer of these images, start commands included; the
// link reports one progress step for each.
int UpgradeReplyCount(int panelSize, int dspSize, int mcuSize, int mcuStep);

// Splits the bytes of a firmware file. On failure `out` is left as it was.
FirmwareError SplitFirmwareFile(const QByteArray &file, FirmwareImages &out);

// Reads and splits the named file. Opens by the name as given (any characters).
FirmwareError ReadFirmwareFile(const QString &path, FirmwareImages &out);

// Puts accepted images into the store and prepares the transfer state for the link.
void ApplyFirmwareImages(const FirmwareImages &images);
