/*
 * Builds command frames, cuts them into 64-byte reports for a device, and joins the reports read
 * back into a byte stream from which replies are parsed. Exchange() runs the whole path for one
 * command: send, collect until one frame is complete, return the first. Nothing is kept between
 * calls, so a reply left unread by an earlier command would be taken for the answer to the next
 * one.
 */
#pragma once

// Hand-made frames and a small reply reader for the simulator tests, written from the wire
// format itself rather than from either codec.

#include "platform/HidBackend.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace simwire {

// A frame is 14 header bytes, the payload, a check byte and an end byte, so an 8-byte payload
// makes 24 bytes. The payload must stay below 65536 bytes to fit the length field.
inline QByteArray Frame(std::uint8_t command, std::uint8_t group, std::uint8_t type, std::uint8_t channel,
                        std::uint8_t item, const QByteArray &payload)
{
    QByteArray f("\x7C\x7C\x7C\xEE", 4);
    f.append(static_cast<char>(command));
    f.append('\x01');
    f.append(static_cast<char>(group));
    f.append(static_cast<char>(type));
    f.append(static_cast<char>(channel));
    f.append(static_cast<char>(item));
    f.append(2, '\0');
    // The length goes low byte first: 300 bytes (0x012C) become 2C 01.
    f.append(static_cast<char>(payload.size() & 0xFF));
    f.append(static_cast<char>(payload.size() >> 8));
    f.append(payload);
    std::uint8_t check = 0;
    // The XOR starts after the four start bytes and takes in the header, length and payload.
    for (int i = 4; i < f.size(); ++i)
        check ^= static_cast<std::uint8_t>(f.at(i));
    f.append(static_cast<char>(check));
    f.append('\xAA');
    return f;
}

inline QByteArray Read(std::uint8_t group, std::uint8_t type, std::uint8_t channel, std::uint8_t item = 0)
{
    return Frame(0xA2, group, type, channel, item, QByteArray(8, '\0'));
}

inline QByteArray Write(std::uint8_t group, std::uint8_t type, std::uint8_t channel, std::uint8_t item,
                        const QByteArray &payload)
{
    return Frame(0xA1, group, type, channel, item, payload);
}

inline QList<platform::Report> Reports(const QByteArray &frame)
{
    QList<platform::Report> reports;
    // A 48-byte payload makes a frame of exactly 64 bytes and one report; one byte more needs a
    // second report, zero after its first payload byte. Byte 0 stays 0 as the report id.
    for (int at = 0; at < frame.size(); at += 64) {
        platform::Report r{};
        const QByteArray part = frame.mid(at, 64);
        for (int i = 0; i < part.size(); ++i)
            r[1 + i] = static_cast<std::uint8_t>(part.at(i));
        reports.append(r);
    }
    return reports;
}

inline bool Send(platform::HidDevice &device, const QByteArray &frame)
{
    for (const platform::Report &r : Reports(frame)) {
        if (device.write(r, 100) == platform::IoResult::Failed)
            return false;
    }
    return true;
}

inline QByteArray Bytes(const platform::Report &r)
{
    return QByteArray(reinterpret_cast<const char *>(r.data()) + 1, 64);
}

// ok says that a complete frame was found; checkOk says separately whether its check and end bytes
// were right, so a damaged reply still shows its fields.
struct Reply {
    bool ok = false;
    std::uint8_t status = 0;
    std::uint8_t group = 0, type = 0, channel = 0, item = 0;
    QByteArray payload;
    bool checkOk = false;
};

// Splits a byte stream into the frames in it (three sync bytes and the mark start one).
inline QList<Reply> Parse(const QByteArray &stream)
{
    QList<Reply> replies;
    int at = 0;
    while ((at = stream.indexOf(QByteArray("\x7C\x7C\x7C\xEE", 4), at)) >= 0) {
        if (at > 0 && stream.at(at - 1) == '\x7C') { // four sync bytes: not a frame
            at += 4;
            continue;
        }
        // The length field ends at byte 13, so it cannot be read before 14 bytes are there.
        if (stream.size() < at + 14)
            break;
        Reply r;
        r.status = static_cast<std::uint8_t>(stream.at(at + 4));
        r.group = static_cast<std::uint8_t>(stream.at(at + 6));
        r.type = static_cast<std::uint8_t>(stream.at(at + 7));
        r.channel = static_cast<std::uint8_t>(stream.at(at + 8));
        r.item = static_cast<std::uint8_t>(stream.at(at + 9));
        // Without the casts a char of 0x80 or more could be negative and spoil the length.
        const int len = static_cast<std::uint8_t>(stream.at(at + 12)) | (static_cast<std::uint8_t>(stream.at(at + 13)) << 8);
        // A frame cut off at the end is left out; Collect() parses again from the start once more
        // bytes have come.
        if (stream.size() < at + 16 + len)
            break;
        r.payload = stream.mid(at + 14, len);
        std::uint8_t check = 0;
        for (int i = at + 4; i < at + 14 + len; ++i)
            check ^= static_cast<std::uint8_t>(stream.at(i));
        r.checkOk = static_cast<std::uint8_t>(stream.at(at + 14 + len)) == check
                    && stream.at(at + 15 + len) == '\xAA';
        r.ok = true;
        replies.append(r);
        // Stepping over the whole frame keeps start bytes inside a payload from being taken for a
        // new one; zero padding behind it is skipped by the search.
        at += 16 + len;
    }
    return replies;
}

// Reads reports until `frames` frames have arrived or a read times out; returns the bytes.
inline QByteArray Collect(platform::HidDevice &device, int frames, int timeoutMs = 500)
{
    QByteArray stream;
    platform::Report r{};
    while (Parse(stream).size() < frames) {
        // The time limit holds for each read, not for the whole collection.
        const platform::IoResult result = device.read(r, timeoutMs);
        if (result == platform::IoResult::TimedOut || result == platform::IoResult::Failed)
            break;
        stream += Bytes(r);
    }
    return stream;
}

inline Reply Exchange(platform::HidDevice &device, const QByteArray &frame)
{
    if (!Send(device, frame))
        return {};
    const QList<Reply> replies = Parse(Collect(device, 1));
    // An empty Reply, with ok false, stands for a failed write as well as for no complete answer.
    return replies.isEmpty() ? Reply{} : replies.first();
}

} // namespace simwire
