// Feeds arbitrary bytes, as a stream of 64-byte input reports, to the report assembler.

#include "link/FrameAssembler.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    FrameAssembler assembler;
    for (size_t at = 0; at < size; at += 64) {
        std::uint8_t report[64] = {};
        const size_t n = size - at < 64 ? size - at : 64;
        std::memcpy(report, data + at, n);
        if (assembler.feed(report, 64)) {
            // A completed frame always lies inside the buffer.
            if (assembler.payloadLength() + 13 > FrameAssembler::kBufferSize)
                std::abort();
        }
    }
    return 0;
}
