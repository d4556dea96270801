#pragma once

#include "link/FrameFormat.h"

#include <cstdint>

// Finds reply frames in the stream of input reports. Three sync bytes followed by the mark
// start a frame (the sync count carries across reports, so the sync may be split); the frame
// is collected from the mark on until its declared length is reached, then checked (end byte
// and check byte). Bytes outside a frame and bytes after a frame in the same report are
// dropped. Not thread-safe: the worker alone feeds it.
class FrameAssembler {
public:
    // Room from the mark on; the longest reply the program asks for needs 309.
    static constexpr int kBufferSize = 800;

    // Feeds the data bytes of one report (normally 64). Returns true when they completed a
    // frame that passed the checks; header() and payload() then describe it until the next
    // call.
    bool feed(const std::uint8_t *data, int n);
    void reset();

    const FrameHeader &header() const { return m_header; }
    // The payload of the last good frame; exactly header().length bytes.
    const std::uint8_t *payload() const { return m_buffer + 11; }
    int payloadLength() const { return m_header.length; }

    bool inFrame() const { return m_inFrame; }
    // A frame has begun, or its sync bytes have: more reports are needed to finish it.
    bool midFrame() const { return m_inFrame || m_syncCount > 0; }

private:
    bool checkFrame();

    int m_syncCount = 0;
    bool m_inFrame = false;
    int m_collected = 0;
    int m_need = 0;   // 0 until the length bytes have arrived
    FrameHeader m_header;
    std::uint8_t m_buffer[kBufferSize] = {};
};
