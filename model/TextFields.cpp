#include "model/TextFields.h"

#include <QTextCodec>

#include <cstring>

namespace {

// The name fields are GBK whatever the locale says; we ask for the codec by name and never
// install it as the locale codec.
QTextCodec *Gbk()
{
    static QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec;
}

QString DecodeGbk(const QByteArray &bytes)
{
    if (QTextCodec *c = Gbk())
        return c->toUnicode(bytes);
    return QString::fromLatin1(bytes);
}

// Length of the whole characters at the start of a GBK byte string that fit in maxBytes.
int WholeCharBytes(const QByteArray &b, int maxBytes)
{
    int i = 0;
    const int n = b.size();
    while (i < n) {
        const auto lead = uint8_t(b[i]);
        int len = 1;
        if (lead >= 0x80) {
            const bool four = i + 1 < n && uint8_t(b[i + 1]) >= 0x30 && uint8_t(b[i + 1]) <= 0x39;
            len = four ? 4 : 2;
        }
        if (i + len > maxBytes)
            break;
        i += len;
    }
    return i;
}

} // namespace

QString NameFieldToString(const uint8_t *field, int len)
{
    if (!field || len <= 0)
        return QString();
    QByteArray bytes(reinterpret_cast<const char *>(field), len);
    bytes[len - 1] = '\0';
    const int nul = bytes.indexOf('\0');
    bytes.truncate(nul);
    return DecodeGbk(bytes).trimmed();
}

QString NameFieldToString(const char *field, int len)
{
    return NameFieldToString(reinterpret_cast<const uint8_t *>(field), len);
}

QByteArray StringToGbk(const QString &text)
{
    if (QTextCodec *c = Gbk())
        return c->fromUnicode(text);
    return text.toLatin1();
}

bool SetGbkName(uint8_t *field, int size, const QString &text)
{
    if (!field || size <= 0)
        return false;
    const QByteArray b = StringToGbk(text);
    if (b.size() >= size)
        return false; // too long: the field stays as it was
    std::memcpy(field, b.constData(), size_t(b.size()));
    std::memset(field + b.size(), 0, size_t(size - b.size()));
    return true;
}

bool SetGbkName(char *field, int size, const QString &text)
{
    return SetGbkName(reinterpret_cast<uint8_t *>(field), size, text);
}

QString TruncateGbk(const QString &text, int maxBytes)
{
    const QByteArray b = StringToGbk(text);
    if (maxBytes >= b.size())
        return text;
    if (maxBytes <= 0)
        return QString();
    // Cut at a character border: half a double-byte character would decode as garbage.
    return DecodeGbk(b.left(WholeCharBytes(b, maxBytes)));
}

double TextToNumber(const QString &text)
{
    // Only ASCII digits, '.' and '-' survive, so any ASCII-compatible encoding gives the same.
    const QByteArray all = text.toUtf8();
    QByteArray kept;
    for (char c : all) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-')
            kept.append(c);
    }
    if (kept.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = kept.toDouble(&ok);
    return ok ? v : 0.0;
}
