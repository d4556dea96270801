/*
 * Rebuilds one frame from successive chunks of bytes and accepts it only when its end and check
 * bytes agree. feed() hunts for the start, gathers bytes until the declared length is in, then
 * calls checkFrame() and reset(). reset() leaves the buffer and the header alone, so an accepted
 * frame stays readable after feed() returns.
 */
#include "link/FrameAssembler.h"

#include <algorithm>
#include <cstring>

// Buffer positions (buffer byte k is frame byte k + 3).
namespace {
constexpr int kLengthLow = FrameLengthPos - 3;   // 9
constexpr int kHeadBytes = 11;                   // mark, 8 header bytes, 2 length bytes
constexpr int kTrailer = 2;                      // check, end
}

void FrameAssembler::reset()
{
    m_syncCount = 0;
    m_inFrame = false;
    m_collected = 0;
    m_need = 0;
}

bool FrameAssembler::feed(const std::uint8_t *data, int n)
{
    if (!data || n <= 0)
        return false;
    int i = 0;
    if (!m_inFrame) {
        for (; i < n; ++i) {
            const std::uint8_t b = data[i];
            if (b == SyncByte) {
                ++m_syncCount;
                continue;
            }
            // The count must be exactly three: a mark after two or four sync bytes starts nothing.
            // The loop stops without stepping past the mark, so the copy below puts it at buffer
            // byte 0.
            if (b == FrameMarkByte && m_syncCount == 3) {
                m_inFrame = true;
                m_syncCount = 0;
                m_collected = 0;
                m_need = 0;
                break;
            }
            m_syncCount = 0;
        }
        if (!m_inFrame)
            return false;
    }

    const int room = kBufferSize - m_collected;
    const int take = std::min(n - i, room);
    std::memcpy(m_buffer + m_collected, data + i, static_cast<size_t>(take));
    m_collected += take;

    if (m_need == 0 && m_collected >= kHeadBytes) {
        // Low byte first: 0x28 then 0x01 give 296, so 296 + 11 + 2 = 309 bytes are needed.
        const int len = m_buffer[kLengthLow] | (m_buffer[kLengthLow + 1] << 8);
        m_need = len + kHeadBytes + kTrailer;
        if (m_need > kBufferSize) {
            // Nothing the program asks for is this long; treat it as noise.
            reset();
            return false;
        }
    }
    if (m_need == 0 || m_collected < m_need)
        return false;

    const bool good = checkFrame();
    reset();
    return good;
}

bool FrameAssembler::checkFrame()
{
    if (m_buffer[m_need - 1] != FrameEndByte)
        return false;
    // The XOR leaves out the mark, the check and the end. With an 8-byte payload m_need is 21, and
    // the XOR of buffer bytes 1 to 18 must equal byte 19.
    if (XorBytes(m_buffer + 1, m_need - 3) != m_buffer[m_need - 2])
        return false;
    m_header.cmd = m_buffer[FrameCmdPos - 3];
    m_header.addr = m_buffer[FrameAddrPos - 3];
    m_header.group = m_buffer[FrameGroupPos - 3];
    m_header.dataType = m_buffer[FrameDataTypePos - 3];
    m_header.channel = m_buffer[FrameChannelPos - 3];
    m_header.item = m_buffer[FrameItemPos - 3];
    m_header.length = static_cast<std::uint16_t>(m_need - kHeadBytes - kTrailer);
    return true;
}
