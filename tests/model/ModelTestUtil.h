#pragma once

// Small helpers for the store's tests: byte views of records and a hand-built byte image.

#include "model/DataStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

template <typename T>
QByteArray BytesOf(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), int(sizeof(T)));
}

// Builds an expected byte image field by field, little-endian, the way the processor sends it.
class ByteImage
{
public:
    ByteImage &u8(int v) { m_bytes.append(char(uint8_t(v))); return *this; }
    ByteImage &u16(int v) { return u8(v & 0xff).u8((v >> 8) & 0xff); }
    ByteImage &fill(int count, int v) { for (int i = 0; i < count; ++i) u8(v); return *this; }
    ByteImage &list(const QVector<int> &values) { for (int v : values) u8(v); return *this; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// "1, 7, 2" -> {1, 7, 2}
inline QVector<int> IntList(const QString &text)
{
    QVector<int> out;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &p : parts)
        out.append(p.trimmed().toInt());
    return out;
}

// Readable first difference of two byte arrays, for failure messages.
inline QByteArray FirstDifference(const QByteArray &actual, const QByteArray &expected)
{
    if (actual.size() != expected.size())
        return "size " + QByteArray::number(actual.size()) + " != " + QByteArray::number(expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i])
            return "byte " + QByteArray::number(i) + ": " + QByteArray::number(uint8_t(actual[i]))
                   + " != " + QByteArray::number(uint8_t(expected[i]));
    }
    return QByteArray();
}

#define COMPARE_BYTES(actual, expected)                                        \
    do {                                                                       \
        const QByteArray diff_ = FirstDifference((actual), (expected));       \
        QVERIFY2(diff_.isEmpty(), diff_.constData());                          \
    } while (0)
