#include "simulator/FactoryDefaults.h"

#include "model/SoundRecords.h"

#include <QList>

namespace simulator::FactoryDefaults {

// The processor keeps its records as plain bytes; their sizes are the program's record layouts.
static_assert(kInputSize == sizeof(InChannelData), "input record size");
static_assert(kOutputSize == sizeof(OutChannelData), "output record size");
static_assert(kSystemSize == sizeof(SystemData), "system bytes");
static_assert(kInputCount == InputChannelCount && kOutputCount == OutputChannelCount, "channel counts");
static_assert(kStoredGroups == StoredGroupCount, "stored groups");

namespace {

void Put16(QByteArray &bytes, int at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void PutBand(QByteArray &record, int band, int freq)
{
    const int at = band * 8;
    Put16(record, at, freq);
    Put16(record, at + 2, 600); // 0 dB
    Put16(record, at + 4, 133); // bandwidth 1.38 octaves
    record[at + 6] = 0;
    record[at + 7] = 0;
}

void PutCtrl(QByteArray &record, int at, int gain)
{
    record[at] = 1; // on
    record[at + 1] = 0;
    Put16(record, at + 2, gain);
    Put16(record, at + 4, 0);
    record[at + 6] = 0;
    record[at + 7] = 0;
}

void PutXover(QByteArray &record, int at, int hpf, int hpfSlope, int lpf, int lpfSlope)
{
    Put16(record, at, hpf);
    record[at + 2] = 0;
    record[at + 3] = static_cast<char>(hpfSlope);
    Put16(record, at + 4, lpf);
    record[at + 6] = 0;
    record[at + 7] = static_cast<char>(lpfSlope);
}

void PutTag(QByteArray &record, int at)
{
    for (int i = 0; i < 7; ++i)
        record[at + i] = ' ';
    record[at + 7] = 0;
}

QByteArray BuildInputRecord(int channel)
{
    static const int freqs[10] = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    QByteArray record(kInputSize, '\0');
    for (int band = 0; band < 10; ++band)
        PutBand(record, band, freqs[band]);
    const bool digital = channel == 0 || channel == 1;
    PutCtrl(record, 80, digital ? 400 : 600);
    PutXover(record, 88, digital ? 20 : 5000, 1, 40000, 1);
    PutTag(record, 104);
    return record;
}

QByteArray BuildOutputRecord(int channel)
{
    static const int freqs[31] = {20,   25,   32,   40,   50,   63,   80,   100,  125,   160,   200,
                                  250,  315,  400,  500,  630,  800,  1000, 1250,  1600,  2000,  2500,
                                  3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    QByteArray record(kOutputSize, '\0');
    for (int band = 0; band < 31; ++band)
        PutBand(record, band, freqs[band]);
    // Outputs 10 and 11 drive the subwoofers; the rest run full range.
    const bool sub = channel == 10 || channel == 11;
    PutCtrl(record, 248, sub ? 360 : 600);
    if (sub)
        PutXover(record, 256, 21, 7, 50, 7);
    else
        PutXover(record, 256, 20, 1, 40000, 1);
    // Left outputs (even) take the left sources, right ones the right sources.
    const int side = channel % 2;
    record[264 + 0 + side] = 100;  // optical
    record[264 + 8 + side] = 100;  // high-level 1/2
    record[264 + 20 + side] = 100; // low-level
    PutTag(record, 288);
    return record;
}

} // namespace

QByteArray SystemBytes(const QByteArray &deviceText)
{
    QByteArray sys(kSystemSize, '\0');
    sys[0] = 3;                 // main source: high-level inputs
    sys[1] = static_cast<char>(255); // nothing mixed in
    for (int i = 2; i <= 6; ++i)
        sys[i] = 1;
    Put16(sys, 8, 27);          // master volume
    sys[11] = 1;
    sys[13] = 100;              // source attenuation
    sys[14] = 1;                // master on
    sys[16] = 12;               // high-level inputs in use
    sys[17] = 2;
    sys[18] = 14;               // outputs in use
    // Speaker types of the high-level inputs and outputs: front, rear, centre, subwoofers.
    static const int inputTypes[16] = {6, 12, 15, 18, 1, 7, 3, 9, 13, 16, 14, 17, 19, 20, 22, 23};
    static const int outputTypes[16] = {1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 23, 19, 20, 22, 23};
    for (int i = 0; i < 16; ++i) {
        sys[32 + i] = static_cast<char>(inputTypes[i]);  // block 6 bytes 16..31
        sys[48 + i] = static_cast<char>(outputTypes[i]); // block 6 bytes 32..47
    }
    sys[65] = 36;               // generator gain
    Put16(sys, 66, 1000);       // sine frequency
    const QByteArray text = deviceText.left(39);
    for (int i = 0; i < text.size(); ++i)
        sys[96 + i] = text.at(i);
    return sys;
}

QByteArray CurrentName()
{
    return QByteArray(kNameSize, '\0');
}

QByteArray StoredName()
{
    QByteArray name(kNameSize, ' ');
    name[kNameSize - 1] = 0;
    return name;
}

QByteArray MeterLevels()
{
    QByteArray levels(kMeterCount, '\0');
    for (int i = 0; i < 31; ++i)
        levels[i] = static_cast<char>(60 + (i % 7) * 5);
    levels[50] = 38; // degrees Celsius
    return levels;
}

// Built once: every processor and every reset shares the same bytes until it changes them.
QByteArray InputRecord(int channel)
{
    static const QList<QByteArray> records = [] {
        QList<QByteArray> list;
        for (int i = 0; i < kInputCount; ++i)
            list.append(BuildInputRecord(i));
        return list;
    }();
    return channel >= 0 && channel < kInputCount ? records.at(channel) : QByteArray();
}

QByteArray OutputRecord(int channel)
{
    static const QList<QByteArray> records = [] {
        QList<QByteArray> list;
        for (int o = 0; o < kOutputCount; ++o)
            list.append(BuildOutputRecord(o));
        return list;
    }();
    return channel >= 0 && channel < kOutputCount ? records.at(channel) : QByteArray();
}

} // namespace simulator::FactoryDefaults
