// Feeds arbitrary bytes, as a stream of 64-byte input reports, to the report assembler and to
// the engine's reply handling (which stores into the process-wide store). Byte 0 of the input
// picks whether the processor has been identified first, so that every store path is reached.

#include "link/DataCommunication.h"
#include "link/FrameAssembler.h"
#include "model/DataStore.h"
#include "model/Defaults.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

platform::Report ReportFrom(const std::uint8_t *data, size_t n)
{
    platform::Report r{};
    std::memcpy(r.data() + 1, data, n);
    return r;
}

// A good identification reply, written out by hand.
platform::Report IdentificationReply()
{
    const std::uint8_t id[11] = {'M', 'P', 'K', 'Q', '-', 'K', 'V', '1', '.', '0', '0'};
    std::uint8_t f[64] = {0x7C, 0x7C, 0x7C, 0xEE, 'S', 1, 0, 9, 4, 0, 0, 0, 11, 0};
    std::memcpy(f + 14, id, sizeof id);
    std::uint8_t check = 0;
    for (int i = 4; i < 25; ++i)
        check ^= f[i];
    f[25] = check;
    f[26] = 0xAA;
    return ReportFrom(f, sizeof f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    static const bool initialised = [] {
        InitAllData();
        return true;
    }();
    (void)initialised;
    if (size == 0)
        return 0;

    FrameAssembler assembler;
    DataCommunication engine;
    engine.StartComm();
    if (data[0] & 1)
        engine.TakeReport(IdentificationReply());

    for (size_t at = 1; at < size; at += 64) {
        const size_t n = size - at < 64 ? size - at : 64;
        const platform::Report report = ReportFrom(data + at, n);
        if (assembler.feed(report.data() + 1, 64)) {
            // A completed frame always lies inside the buffer.
            if (assembler.payloadLength() + 13 > FrameAssembler::kBufferSize)
                std::abort();
        }
        engine.TakeReport(report);
    }
    for (int level : LampLevels) {
        if (level < 0 || level > 255)
            std::abort();
    }
    if (engine.PendingFrames().size() != engine.PendingSequence().size())
        std::abort();
    return 0;
}
