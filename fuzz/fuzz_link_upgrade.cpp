// Firmware images are outside bytes: the input gives the sizes of the three images, the start
// steps and the DSP address, then the image bytes; the step machines cut them into frames,
// which must each fit one report, carry a known sub-command and, together, consume every image
// byte. The rest of the input goes to the reply handling as reports, in upgrade mode.

#include "link/DataCommunication.h"
#include "model/DataStore.h"
#include "model/Defaults.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class Probe : public DataCommunication {
public:
    using DataCommunication::ChooseUpgradeFrames;
};

bool KnownSubCommand(int c)
{
    switch (c) {
    case UpgPanelHead: case UpgPanelData: case UpgPanelEnd: case UpgEnter: case UpgMcuHead:
    case UpgMcuData: case UpgFinish: case UpgDspErase: case UpgDspData:
        return true;
    default:
        return false;
    }
}

struct Reader {
    const std::uint8_t *data;
    size_t size;
    size_t at = 0;
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    QByteArray bytes(size_t n)
    {
        n = std::min(n, size - at);
        QByteArray out(reinterpret_cast<const char *>(data + at), int(n));
        at += n;
        return out;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    static const bool initialised = [] {
        InitAllData();
        return true;
    }();
    (void)initialised;

    Reader in{data, size};
    const size_t panelSize = in.byte() % 200;
    const size_t dspSize = in.byte() % 200;
    const size_t mcuSize = in.byte() % 200;
    const std::uint8_t steps = in.byte();
    std::uint32_t address = 0;
    for (int i = 0; i < 4; ++i)
        address = (address << 8) | in.byte();
    {
        StoreGuard guard;
        PanelImage = in.bytes(panelSize);
        DspImage = in.bytes(dspSize);
        McuImage = in.bytes(mcuSize);
    }
    const int total = PanelImage.size() + DspImage.size() + McuImage.size();
    Upgrade.SyncBurstPending = false;
    Upgrade.PanelStep = steps & 7;
    Upgrade.DspStep = (steps >> 3) & 3;
    Upgrade.McuStep = (steps >> 5) & 3;
    Upgrade.DspAddress = address;

    Probe probe;
    int sent = 0;
    for (int round = 0; round < 1000; ++round) {
        probe.ChooseUpgradeFrames();
        const QList<QByteArray> frames = probe.PendingFrames();
        if (frames.isEmpty())
            break;
        for (const QByteArray &f : frames) {
            if (f.size() > 64 || !KnownSubCommand(std::uint8_t(f[8])))
                std::abort();
            switch (std::uint8_t(f[8])) {
            case UpgPanelHead: case UpgMcuHead: sent += 4; break;
            case UpgPanelData: case UpgMcuData: sent += 48; break;
            case UpgDspData: sent += 44; break;
            default: break;
            }
            probe.PopFrame();
        }
    }
    {
        StoreGuard guard;
        // Machines that started at a step past their images leave those images; otherwise
        // every byte went out (the chunks count their fill as well).
        const int left = PanelImage.size() + DspImage.size() + McuImage.size();
        if (sent + left < total)
            std::abort();
    }

    UpgradeMode = 1;
    for (; in.at < in.size; in.at += 64) {
        platform::Report r{};
        const size_t n = std::min<size_t>(64, in.size - in.at);
        std::memcpy(r.data() + 1, in.data + in.at, n);
        probe.TakeReport(r);
    }
    UpgradeMode = 0;
    return 0;
}
