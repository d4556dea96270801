// Arbitrary bytes, cut into output reports, sent to a simulated processor; every reply report is
// read back. Nothing may read or write outside the processor's records.

#include "model/TimeScale.h"
#include "simulator/SimulatedBackend.h"
#include "simulator/SimulatedProcessor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool scaled = [] {
        TimeScale::SetFactorForTests(0.001);
        return true;
    }();
    (void)scaled;

    simulator::SimulatedBackend backend;
    auto processor = backend.addProcessor();
    // No timed comeback: the loop below plugs it back in at once after a restart, so that the
    // upgrade mode behind a start command is reached too.
    processor->setRestartMs(-1);
    auto device = backend.open(processor->path());
    int reopens = 0;
    for (std::size_t at = 0; device && at < size; at += 64) {
        platform::Report report{};
        for (std::size_t i = 0; i < 64 && at + i < size; ++i)
            report[1 + i] = data[at + i];
        if (device->write(report, 0) == platform::IoResult::Failed) {
            if (++reopens > 8)
                break;
            device.reset();
            processor->replug();
            device = backend.open(processor->path());
            continue;
        }
        platform::Report reply{};
        while (device->read(reply, 0) == platform::IoResult::Immediate) {
        }
    }
    (void)processor->receivedFrames();
    (void)processor->upgradeRecord();
    return 0;
}
