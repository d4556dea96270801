/*
 * Builds frames field by field with an XOR check byte, and finds frames in a byte stream with a
 * small state machine. feed() counts sync bytes until a mark follows exactly three of them, then
 * collects the body until the declared length is reached and has decode() split the fields and
 * judge the check and end bytes. The state lives in syncCount_, inFrame_ and body_, so a frame may
 * span several calls; reset() goes back to looking for sync bytes.
 */
#include "simulator/FrameCodec.h"

namespace simulator {

namespace {

// Offsets in the collected body, which starts with the mark byte (frame byte 3).
constexpr int kBodyHeader = 11; // mark, 8 header bytes, 2 length bytes

std::uint16_t U16(const QByteArray &bytes, int at)
{
    // Low byte first: 0x2C followed by 0x01 gives 300. Going through uint8_t keeps a char above
    // 0x7F from being sign-extended into the high bits.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes.at(at))
                                      | (static_cast<std::uint8_t>(bytes.at(at + 1)) << 8));
}

} // namespace

QByteArray FrameCodec::Encode(std::uint8_t command, std::uint8_t group, std::uint8_t dataType, std::uint8_t channel,
                              std::uint8_t item, const QByteArray &payload)
{
    QByteArray frame;
    frame.reserve(payload.size() + 16);
    frame.append(3, static_cast<char>(kSync));
    frame.append(static_cast<char>(kMark));
    frame.append(static_cast<char>(command));
    frame.append(static_cast<char>(1)); // device address
    frame.append(static_cast<char>(group));
    frame.append(static_cast<char>(dataType));
    frame.append(static_cast<char>(channel));
    frame.append(static_cast<char>(item));
    frame.append(2, '\0');
    frame.append(static_cast<char>(payload.size() & 0xFF));
    frame.append(static_cast<char>((payload.size() >> 8) & 0xFF));
    frame.append(payload);
    frame.append('\0'); // check, filled below
    frame.append(static_cast<char>(kEnd));
    // CheckOf() leaves out the last two bytes, so the placeholder does not affect the result, but
    // the end byte must already be appended for the range to come out right.
    frame[frame.size() - 2] = static_cast<char>(CheckOf(frame));
    return frame;
}

std::uint8_t FrameCodec::CheckOf(const QByteArray &frame)
{
    std::uint8_t check = 0;
    // Bytes 4 .. size-3: command through the last payload byte.
    for (int i = 4; i < frame.size() - 2; ++i)
        check ^= static_cast<std::uint8_t>(frame.at(i));
    return check;
}

void FrameCodec::reset()
{
    syncCount_ = 0;
    inFrame_ = false;
    body_.clear();
}

ReceivedFrame FrameCodec::decode() const
{
    ReceivedFrame frame;
    frame.bytes = QByteArray(3, static_cast<char>(kSync)) + body_;
    if (body_.size() < kBodyHeader)
        return frame;
    frame.command = static_cast<std::uint8_t>(body_.at(1));
    frame.address = static_cast<std::uint8_t>(body_.at(2));
    frame.group = static_cast<std::uint8_t>(body_.at(3));
    frame.dataType = static_cast<std::uint8_t>(body_.at(4));
    frame.channel = static_cast<std::uint8_t>(body_.at(5));
    frame.item = static_cast<std::uint8_t>(body_.at(6));
    frame.reserved = U16(body_, 7);
    frame.length = U16(body_, 9);
    // The declared length plus 11 header bytes, check and end byte: a length of 8 needs 21 bytes,
    // with the check at index 19 and the end byte at 20.
    const int need = frame.length + kBodyHeader + 2;
    if (body_.size() < need)
        return frame;
    frame.payload = body_.mid(kBodyHeader, frame.length);
    std::uint8_t check = 0;
    for (int i = 1; i < need - 2; ++i)
        check ^= static_cast<std::uint8_t>(body_.at(i));
    frame.valid = static_cast<std::uint8_t>(body_.at(need - 1)) == kEnd
                  && static_cast<std::uint8_t>(body_.at(need - 2)) == check;
    return frame;
}

QList<ReceivedFrame> FrameCodec::feed(const std::uint8_t *data, int count)
{
    QList<ReceivedFrame> frames;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t byte = data[i];
        if (!inFrame_) {
            if (byte == kSync) {
                ++syncCount_;
            } else if (byte == kMark && syncCount_ == 3) {
                inFrame_ = true;
                syncCount_ = 0;
                body_.clear();
                body_.append(static_cast<char>(byte));
            } else {
                syncCount_ = 0;
            }
            continue;
        }
        body_.append(static_cast<char>(byte));
        if (body_.size() < kBodyHeader)
            continue;
        const int length = U16(body_, 9);
        // Just the 11 header bytes are in by now, so decode() returns the fields with valid still
        // false, and the bytes that follow are searched for a new frame.
        if (length > kMaxPayload) {
            frames.append(decode());
            reset();
            continue;
        }
        if (body_.size() == length + kBodyHeader + 2) {
            frames.append(decode());
            reset();
        }
    }
    return frames;
}

} // namespace simulator
