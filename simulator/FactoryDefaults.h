#pragma once

#include <QByteArray>

// What the simulated processor holds when it leaves the factory and after a factory reset.
// Its own idea of a sensible sound, built from the same templates the program starts from, so
// that a fresh link shows familiar values.
namespace simulator::FactoryDefaults {

constexpr int kInputCount = 17;
constexpr int kOutputCount = 14;
constexpr int kInputSize = 112;
constexpr int kOutputSize = 296;
constexpr int kNameSize = 16;
constexpr int kSystemSize = 136;
constexpr int kMeterCount = 52;
constexpr int kStoredGroups = 6;

QByteArray InputRecord(int channel);
QByteArray OutputRecord(int channel);
// 136 system bytes; bytes 88..135 carry `deviceText` from 96 on.
QByteArray SystemBytes(const QByteArray &deviceText);
// The current sound's name after a reset (empty) and a stored group's (15 spaces and a NUL).
QByteArray CurrentName();
QByteArray StoredName();
QByteArray MeterLevels();

} // namespace simulator::FactoryDefaults
