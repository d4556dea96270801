#include "tools/FirmwareFile.h"

#include "link/DataCommunication.h"
#include "model/DataStore.h"

#include <QFile>

#include <algorithm>

namespace {

// The two tag families; byte 0 of the file chooses one.
struct TagFamily {
    const char *dsp;
    const char *mcu;
    const char *panel;
};
constexpr TagFamily FirstFamily{"TDSP", "TMCU", "TPAN"};
constexpr TagFamily SecondFamily{"NDSP", "NMCU", "NPAN"};

constexpr int PanelChunk = 48;   // panel and MCU data steps
constexpr int DspChunk = 44;     // image bytes of an addressed DSP step

int Chunks(int bytes, int chunk)
{
    // A data step is sent even when nothing is left after the head.
    return std::max(1, (bytes + chunk - 1) / chunk);
}

// A taken image that ends inside its head cannot be sent.
bool EndsInHead(const QByteArray &image)
{
    return !image.isEmpty() && image.size() < FirmwareHeadSize;
}

} // namespace

int FirmwareCheckByte(const QByteArray &image)
{
    std::uint8_t x = 0x12;
    for (int i = FirmwareHeadSize; i < image.size(); ++i)
        x ^= std::uint8_t(image.at(i));
    return x;
}

std::uint32_t FirmwareStepTotal(int fileSize, bool dspTaken, bool panelTaken)
{
    const std::uint32_t n = std::uint32_t(fileSize);
    const std::uint32_t v = fileSize <= FirmwareSmallMax ? n : n - 5u;
    const std::uint32_t base = dspTaken ? (v - 262143u) / 48u + 5957u : v / 48u;
    return base + (panelTaken ? 9u : 6u);
}

int UpgradeReplyCount(int panelSize, int dspSize, int mcuSize, int mcuStep)
{
    int replies = 0;
    if (panelSize > 0) {
        // two start commands, head, data, end; the finishing step when nothing follows
        replies += 4 + Chunks(panelSize - FirmwareHeadSize, PanelChunk);
        if (dspSize == 0 && mcuSize == 0)
            ++replies;
    }
    if (dspSize > 0) {
        // start and erase commands, data; the finishing step when no MCU image follows
        replies += 2 + Chunks(dspSize, DspChunk);
        if (mcuSize == 0)
            ++replies;
    }
    if (mcuSize > 0)
        replies += (mcuStep == 0 ? 1 : 0) + 2 + Chunks(mcuSize - FirmwareHeadSize, PanelChunk);
    return replies;
}

FirmwareError SplitFirmwareFile(const QByteArray &file, FirmwareImages &out)
{
    const int n = file.size();
    if (n < FirmwareMinSize)
        return FirmwareError::TooShort;

    const TagFamily &tags = file.at(0) == FirstFamily.panel[0] ? FirstFamily : SecondFamily;
    const int p = file.indexOf(tags.panel);
    const bool panelTag = p >= 0;
    const bool mcuTag = file.indexOf(tags.mcu) >= 0;
    const int e = panelTag ? p : n;

    FirmwareImages got;
    if (n <= FirmwareSmallMax) {
        if (mcuTag) {
            // A panel tag inside the first four bytes leaves no room for an MCU image.
            got.mcu = file.mid(4, std::max(0, e - 4));
            got.mcuPresent = true;
        }
        if (panelTag) {
            got.panel = file.mid(p + 4);
            got.panelPresent = true;
            got.mcuStep = got.mcuPresent ? 1 : 0;
        }
    } else {
        if (file.indexOf(tags.dsp) >= 0) {
            got.dsp = file.mid(FirmwareDspBegin, FirmwareDspSize);
            got.dspPresent = true;
            got.mcuStep = 1;
        }
        if (mcuTag) {
            if (e > FirmwareLargeMcuBegin)
                got.mcu = file.mid(FirmwareLargeMcuBegin, e - FirmwareLargeMcuBegin);
            got.mcuPresent = true;
        }
        if (panelTag) {
            got.panel = file.mid(p + 4);
            got.panelPresent = true;
        }
    }

    if (!got.panelPresent && !got.dspPresent && !got.mcuPresent)
        return FirmwareError::NoImage;
    if (EndsInHead(got.panel) || EndsInHead(got.mcu))
        return FirmwareError::Truncated;
    if (got.panel.isEmpty() && got.dsp.isEmpty() && got.mcu.isEmpty())
        return FirmwareError::NoImage;

    if (got.mcuPresent)
        got.mcuCheck = FirmwareCheckByte(got.mcu);
    if (got.panelPresent)
        got.panelCheck = FirmwareCheckByte(got.panel);
    // The window closes at the step total: no reply before the last may reach it.
    const std::uint32_t replies = std::uint32_t(
        UpgradeReplyCount(got.panel.size(), got.dsp.size(), got.mcu.size(), got.mcuStep));
    got.stepTotal = std::max(FirmwareStepTotal(n, got.dspPresent, got.panelPresent), replies + 1u);
    out = got;
    return FirmwareError::None;
}

FirmwareError ReadFirmwareFile(const QString &path, FirmwareImages &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FirmwareError::Unreadable;
    // Ten times the largest image is far more than any firmware; a device node or a huge file
    // is not read into memory.
    constexpr qint64 Limit = 16 * 1024 * 1024;
    if (file.size() > Limit)
        return FirmwareError::TooLarge;
    const QByteArray bytes = file.read(Limit);
    if (file.error() != QFileDevice::NoError)
        return FirmwareError::Unreadable;
    return SplitFirmwareFile(bytes, out);
}

void ApplyFirmwareImages(const FirmwareImages &images)
{
    StoreGuard guard;
    PanelImage = images.panel;
    DspImage = images.dsp;
    McuImage = images.mcu;
    Upgrade.SyncBurstPending = true;
    Upgrade.PanelStep = 0;
    Upgrade.DspStep = 0;
    Upgrade.McuStep = images.mcuStep;
    Upgrade.DspAddress = 0;
    Upgrade.PanelCheckByte = images.panelCheck;
    Upgrade.McuCheckByte = images.mcuCheck;
    Upgrade.UpgradeStepTotal = int(images.stepTotal);
    Upgrade.CurrentUpgradeCommand = 0;
}
