#pragma once

// Fixed-width GBK name fields of the records, and reading numbers back from typed text.
// The name fields always use an explicit GBK codec; the process-wide locale codec is never
// changed for them (a GBK locale codec would break every non-ASCII file path on Linux).

#include <QByteArray>
#include <QString>
#include <cstdint>

QString NameFieldToString(const uint8_t *field, int len);
QString NameFieldToString(const char *field, int len);
QByteArray StringToGbk(const QString &text);
bool SetGbkName(uint8_t *field, int size, const QString &text);
bool SetGbkName(char *field, int size, const QString &text);
QString TruncateGbk(const QString &text, int maxBytes);
double TextToNumber(const QString &text);
