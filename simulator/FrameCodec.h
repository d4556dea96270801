#pragma once

#include <QByteArray>
#include <QList>

#include <chrono>
#include <cstdint>

namespace simulator {

// One frame as the simulated processor saw it arrive from the host.
struct ReceivedFrame {
    std::uint8_t command = 0;   // 0xA1 write, 0xA2 read
    std::uint8_t address = 0;
    std::uint8_t group = 0;
    std::uint8_t dataType = 0;
    std::uint8_t channel = 0;   // channel, system id or upgrade sub-command
    std::uint8_t item = 0;
    std::uint16_t reserved = 0;
    std::uint16_t length = 0;   // declared payload length
    QByteArray payload;
    QByteArray bytes;           // the whole frame, sync bytes to end byte
    bool valid = false;         // end byte and check byte were right
    std::chrono::steady_clock::time_point arrived{};   // when its last report came in
};

// The processor's side of the wire format: builds reply frames and finds request frames in the
// stream of output reports. Written for the simulator alone, so that a misreading of the format
// in the program's own codec cannot hide behind the same misreading here.
class FrameCodec {
public:
    static constexpr std::uint8_t kSync = 0x7C;
    static constexpr std::uint8_t kMark = 0xEE;
    static constexpr std::uint8_t kEnd = 0xAA;
    // Longest frame body we collect; anything declaring more is dropped as garbage.
    static constexpr int kMaxPayload = 1024;

    // A reply (or any) frame: sync, mark, the header fields, payload, check byte, end byte.
    static QByteArray Encode(std::uint8_t command, std::uint8_t group, std::uint8_t dataType, std::uint8_t channel,
                             std::uint8_t item, const QByteArray &payload);
    // XOR of the bytes from the command byte to the last payload byte of a whole frame.
    static std::uint8_t CheckOf(const QByteArray &frame);

    // Feeds frame bytes (the 64 bytes after a report's id); returns the frames completed by them,
    // valid or not. State carries over from one call to the next.
    QList<ReceivedFrame> feed(const std::uint8_t *data, int count);
    void reset();

private:
    ReceivedFrame decode() const;

    int syncCount_ = 0;
    bool inFrame_ = false;
    QByteArray body_; // from the mark byte on
};

} // namespace simulator
