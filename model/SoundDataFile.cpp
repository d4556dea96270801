/*
 * Saves and loads the store as scrambled JSON text. Saving copies the store under its guard,
 * spells the text by hand in sorted key order, scrambles it and passes it to QSaveFile. Loading
 * unscrambles, tries a strict reader for exactly that spelling, and otherwise uses Qt's JSON
 * parser with one repair attempt. Both readers fill a Pending scratch and share CheckFileHead;
 * only Commit writes to the store, once the checks have passed. BuildDoc, FileBytes and
 * ReadWrittenForm each spell the same layout, so a format change has to reach all three.
 */
#include "model/SoundDataFile.h"

#include "model/DataStore.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// FileBytes, AppendGroup and ReadWrittenForm repeat these keys inside their literals, so a key
// changed only here would make the written text and the general reader disagree.
const QString KeyFileType = QStringLiteral("fileType");
const QString KeyMaker = QStringLiteral("zvk");
const QString KeyClient = QStringLiteral("client");
const QString KeyDataInfo = QStringLiteral("data_info");
const QString KeyData = QStringLiteral("data");
const QString KeySystem = QStringLiteral("system");
const QString KeyGroupName = QStringLiteral("group_name");
const QString KeyMusic = QStringLiteral("music");
const QString KeyOutput = QStringLiteral("output");
const QString KeyMachineType = QStringLiteral("data_machine_type");
const QString KeyUploadTime = QStringLiteral("data_upload_time");
const QString KeyBrand = QStringLiteral("company_brand");
const QString TypeSingle = QStringLiteral("single");
const QString TypeComplete = QStringLiteral("complete");
const QString UploadTimeFormat = QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz ddd");

constexpr int NameBytes = int(sizeof(GroupHeader::name));

using Info = SoundDataFile::DataInfoRecord;

// The data-information fields by key, texts and numbers apart.
struct TextKey {
    const char *key;
    QString Info::*field;
};
struct IntKey {
    const char *key;
    int Info::*field;
};
// The two tables drive writing, reading and comparing, and this one also the length check and the
// size bound in TextCount. A new text field of the record therefore needs a row here to be carried
// at all.
const TextKey DataInfoTextKeys[] = {
    {"data_android_version", &Info::androidVersion},
    {"data_car_brand", &Info::carBrand},
    {"data_car_type", &Info::carType},
    {"data_eff_briefing", &Info::effBriefing},
    {"data_encryption_bool", &Info::encryptionBool},
    {"data_group_name", &Info::groupName},
    {"data_ios_version", &Info::iosVersion},
    {"data_json_version", &Info::jsonVersion},
    {"data_machine_type", &Info::machineType},
    {"data_mcu_version", &Info::mcuVersion},
    {"data_pc_version", &Info::pcVersion},
    {"data_upload_time", &Info::uploadTime},
    {"data_user_info", &Info::userInfo},
    {"data_user_mailbox", &Info::userMailbox},
    {"data_user_name", &Info::userName},
    {"data_user_tel", &Info::userTel},
};
const IntKey DataInfoIntKeys[] = {
    {"data_encryption_byte", &Info::encryptionByte},
    {"data_group_num", &Info::groupNum},
    {"data_head_data", &Info::headData},
};

// Value reading: a wrong type counts as missing, and missing gives the empty value.
QString TextValue(const QJsonObject &obj, const QString &key)
{
    const QJsonValue v = obj.value(key);
    return v.isString() ? v.toString() : QString();
}

int IntValue(const QJsonObject &obj, const QString &key)
{
    const QJsonValue v = obj.value(key);
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d)
        return 0;
    // The range test comes before the cast, because converting a double that doesn't fit into int
    // is undefined. 3000000000 therefore gives 0, as do 3.5 and a text.
    if (d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        return 0;
    return int(d);
}

QJsonObject ObjectValue(const QJsonObject &obj, const QString &key)
{
    const QJsonValue v = obj.value(key);
    return v.isObject() ? v.toObject() : QJsonObject();
}

QJsonArray ArrayValue(const QJsonObject &obj, const QString &key)
{
    const QJsonValue v = obj.value(key);
    return v.isArray() ? v.toArray() : QJsonArray();
}

// The low eight bits of a whole number (300 gives 44, -1 gives 255); anything else gives 0.
// fmod is exact, so even huge whole numbers come out right without an overflowing cast.
uint8_t ByteValue(const QJsonValue &v)
{
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d)
        return 0;
    // fmod keeps the sign of its first operand: -257 gives -1, and adding 256 makes that 255.
    double r = std::fmod(d, 256.0);
    if (r < 0)
        r += 256.0;
    return uint8_t(int(r));
}

QJsonArray BytesToArray(const uint8_t *bytes, int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(int(bytes[i]));
    return array;
}

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The file's text is written straight into one buffer; it comes out exactly as the compact form
// of the document BuildDoc makes (keys in the order QJsonObject keeps them, sorted). Only the
// small information objects still go through QJsonDocument, which also escapes their texts.
struct ByteTexts {
    // Digits of each byte value, made once; four characters hold three digits and the terminator.
    char text[256][4] = {};
    int size[256] = {};
    ByteTexts()
    {
        for (int v = 0; v < 256; ++v)
            size[v] = std::snprintf(text[v], sizeof text[v], "%d", v);
    }
};

void AppendByteArray(QByteArray &out, const uint8_t *bytes, int count)
{
    static const ByteTexts texts;
    // At most three digits and a comma per element, and the brackets.
    const int start = out.size();
    // Sized for the worst case: the bytes 255 and 255 become [255,255], 9 characters, where 2 * 4
    // + 2 = 10 are reserved.
    out.resize(start + count * 4 + 2);
    char *p = out.data() + start;
    *p++ = '[';
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            *p++ = ',';
        const uint8_t v = bytes[i];
        // Copies three bytes whatever the length, then advances by the real one. For 7, p moves
        // one byte and the next comma overwrites the rest. The overhang stays inside the buffer
        // because each element has four bytes of room.
        std::memcpy(p, texts.text[v], 3);
        p += texts.size[v];
    }
    *p++ = ']';
    out.resize(int(p - out.constData()));
}

QByteArray CompactObject(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

// Must spell a group just as WriteGroup builds it. Records go out byte by byte as they lie in
// memory, so the struct layout is the file layout: moving or resizing a member changes the format.
void AppendGroup(QByteArray &out, const GroupData &group)
{
    out += "{\"group_name\":";
    AppendByteArray(out, group.header.name, NameBytes);
    out += ",\"music\":{\"music\":[";
    for (int r = 0; r < InputChannelCount; ++r) {
        if (r > 0)
            out += ',';
        AppendByteArray(out, reinterpret_cast<const uint8_t *>(&group.inputs[r]), int(sizeof(InChannelData)));
    }
    out += "]},\"output\":{\"output\":[";
    for (int r = 0; r < OutputChannelCount; ++r) {
        if (r > 0)
            out += ',';
        AppendByteArray(out, reinterpret_cast<const uint8_t *>(&group.outputs[r]), int(sizeof(OutChannelData)));
    }
    out += "]}}";
}

} // namespace

// Scratch copy of everything a load would change. Each byte the document supplies is marked, so
// that a commit writes exactly those bytes and the rest of the store keeps its live value.
struct SoundDataFile::Pending {
    template <int N>
    struct Overlay {
        uint8_t value[N] = {};
        bool given[N] = {};
        // Makes no range check; callers limit their counts to the record size first.
        void Set(int offset, uint8_t b)
        {
            value[offset] = b;
            given[offset] = true;
        }
        // Unmarked bytes leave the target as it is, so a record given with only 10 numbers changes
        // its bytes 0 to 9 and keeps the others.
        void ApplyTo(void *target) const
        {
            auto *dst = static_cast<uint8_t *>(target);
            for (int i = 0; i < N; ++i) {
                if (given[i])
                    dst[i] = value[i];
            }
        }
    };

    // Index 0 is the block being edited; the presets follow, shifted by one, so entry 3 lands in
    // StoredGroups[2].
    Overlay<int(sizeof(GroupData))> groups[FileGroupCount];
    Overlay<int(sizeof(SystemData))> system;
    int groupCount = 0; // groups 0 .. groupCount - 1 were read
    CompanyInfo maker;
    CompanyInfo client;
    DataInfoRecord data;
};

// Position matters: entry i is the key of fields[i], and the constructor fills the fields by the
// same index.
const char *const SoundDataFile::CompanyKeys[CompanyFieldCount] = {
    "company_brand",   "company_briefing_en", "company_briefing_zh",
    "company_contacts", "company_name",       "company_qq",
    "company_tel",     "company_web",         "company_weixin",
};

bool SoundDataFile::CompanyInfo::operator==(const CompanyInfo &other) const
{
    for (int i = 0; i < CompanyFieldCount; ++i) {
        if (fields[i] != other.fields[i])
            return false;
    }
    return true;
}

// The upload time is among the compared fields, so records read from files saved at different
// moments differ even when all else is equal.
bool SoundDataFile::DataInfoRecord::operator==(const DataInfoRecord &other) const
{
    for (const TextKey &k : DataInfoTextKeys) {
        if (this->*k.field != other.*k.field)
            return false;
    }
    for (const IntKey &k : DataInfoIntKeys) {
        if (this->*k.field != other.*k.field)
            return false;
    }
    return true;
}

// Gives the carried texts their start values, which a successful load replaces. Client brand and
// machine type have to be ClientBrandCode and ProductName: CheckFileHead compares them, so with
// other values a saved file would be refused on loading. The upload time is not set here because
// WriteDataInfo supplies it.
SoundDataFile::SoundDataFile()
{
    // Our own firm's texts; the program only carries them from file to file.
    MakerInfo.fields[0] = QStringLiteral("Sonavelle");
    MakerInfo.fields[1] = QStringLiteral("Tuning software for car-audio sound processors.");
    MakerInfo.fields[2] = Utf8("车载音频处理器调音软件");
    MakerInfo.fields[3] = QStringLiteral("Service");
    MakerInfo.fields[4] = QStringLiteral("Sonavelle Audio Software");
    MakerInfo.fields[5] = QStringLiteral("10000");
    MakerInfo.fields[6] = QStringLiteral("000-0000-0000");
    MakerInfo.fields[7] = QStringLiteral("sonavelle.example");
    MakerInfo.fields[8] = QStringLiteral("Sonavelle");

    ClientInfo.fields[0] = ClientBrandCode;
    ClientInfo.fields[1] = QStringLiteral("Generic Speakers");
    ClientInfo.fields[2] = QStringLiteral("Generic Speakers");
    ClientInfo.fields[3] = QStringLiteral("000-0000-0000");
    ClientInfo.fields[4] = MakerAbbrev;
    ClientInfo.fields[5] = QStringLiteral("QQ");
    ClientInfo.fields[6] = QStringLiteral("000-0000-0000");
    ClientInfo.fields[7] = QStringLiteral("kq.example");
    ClientInfo.fields[8] = QStringLiteral("WEIXIN");

    DataInfo.androidVersion = QStringLiteral("(Beta V1.02)");
    DataInfo.carBrand = QStringLiteral("2016-02-30");
    DataInfo.carType = QStringLiteral("Sedan");
    DataInfo.effBriefing = Utf8("木吉他");
    DataInfo.encryptionBool = QStringLiteral("0");
    DataInfo.encryptionByte = 0;
    DataInfo.groupName = QStringLiteral("Share");
    DataInfo.groupNum = 0;
    DataInfo.headData = 94;
    DataInfo.iosVersion = QStringLiteral("IOS-HL-");
    DataInfo.jsonVersion = QStringLiteral("JsonV1.00");
    DataInfo.machineType = ProductName;
    DataInfo.mcuVersion = FirmwareId;
    DataInfo.pcVersion = PcVersion;
    DataInfo.userInfo = QStringLiteral("MC");
    DataInfo.userName = QStringLiteral("User");
    DataInfo.userTel = QStringLiteral("000-0000-0000");
    // The locale codec stays as it is: name fields are converted with an explicit GBK codec, and
    // a GBK locale codec would break every non-ASCII file path.
}

SoundDataFile::~SoundDataFile() = default;

bool SoundDataFile::Fail(FileStatus status)
{
    m_status = status;
    return false;
}

namespace {

// The block size is a multiple of 256, so the key is simply the low byte of the offset: whole
// runs of 256 bytes take the key 0..255 as it stands, which the compiler does many at a time.
void ScrambleBytes(const char *src, char *dst, int n)
{
    static_assert(SoundDataFile::ScrambleBlockSize % 256 == 0, "key repeats within a block");
    int i = 0;
    // Full runs come first, then the loop below takes what is left. For 600 bytes this one does
    // 512 and the next 88. As i is then a multiple of 256, j is still the low byte of the offset.
    for (; i + 256 <= n; i += 256) {
        for (int j = 0; j < 256; ++j)
            dst[i + j] = char(uint8_t(src[i + j]) ^ uint8_t(j));
    }
    for (int j = 0; i + j < n; ++j)
        dst[i + j] = char(uint8_t(src[i + j]) ^ uint8_t(j));
}

} // namespace

// XOR with the same key undoes itself, so one function serves both saving and loading. This
// overload leaves the caller's bytes unchanged.
QByteArray SoundDataFile::Scramble(const QByteArray &bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    ScrambleBytes(bytes.constData(), out.data(), bytes.size());
    return out;
}

QByteArray SoundDataFile::Scramble(QByteArray &&bytes)
{
    QByteArray out(std::move(bytes));
    // data() makes a private copy first if the buffer is still shared. Working in place is
    // possible because each result depends only on its own byte and offset.
    char *p = out.data();
    ScrambleBytes(p, p, out.size());
    return out;
}

// ---- writing ----

QJsonObject SoundDataFile::WriteMakerInfo() const
{
    QJsonObject obj;
    for (int i = 0; i < CompanyFieldCount; ++i)
        obj.insert(QLatin1String(CompanyKeys[i]), MakerInfo.fields[i]);
    return obj;
}

QJsonObject SoundDataFile::WriteClientInfo() const
{
    QJsonObject obj;
    for (int i = 0; i < CompanyFieldCount; ++i)
        obj.insert(QLatin1String(CompanyKeys[i]), ClientInfo.fields[i]);
    return obj;
}

QJsonObject SoundDataFile::WriteDataInfo() const
{
    QJsonObject obj;
    for (const TextKey &k : DataInfoTextKeys)
        obj.insert(QLatin1String(k.key), DataInfo.*k.field);
    for (const IntKey &k : DataInfoIntKeys)
        obj.insert(QLatin1String(k.key), DataInfo.*k.field);
    // Has to follow the loops: insert replaces the value just written from the table, so the file
    // carries the time of saving and not the one loaded earlier. DataInfo itself keeps its old
    // text.
    obj.insert(KeyUploadTime, QLocale::system().toString(QDateTime::currentDateTime(), UploadTimeFormat));
    return obj;
}

// The channel lists sit one level down under a repeated key, music inside music and output inside
// output, and the readers look for them there.
QJsonObject SoundDataFile::WriteGroup(const GroupData &group)
{
    QJsonArray inputs;
    for (const InChannelData &rec : group.inputs)
        inputs.append(BytesToArray(reinterpret_cast<const uint8_t *>(&rec), int(sizeof rec)));
    QJsonArray outputs;
    for (const OutChannelData &rec : group.outputs)
        outputs.append(BytesToArray(reinterpret_cast<const uint8_t *>(&rec), int(sizeof rec)));

    QJsonObject obj;
    obj.insert(KeyGroupName, BytesToArray(group.header.name, NameBytes));
    obj.insert(KeyMusic, QJsonObject{{KeyMusic, inputs}});
    obj.insert(KeyOutput, QJsonObject{{KeyOutput, outputs}});
    return obj;
}

namespace {

// What a file holds, copied under the lock so that the text is made without it.
struct StoreCopy
{
    GroupData current;
    std::unique_ptr<GroupData[]> stored; // the presets; complete files only
    SystemData system{};
    // The guard covers the whole copy, so block, presets and system data belong to one moment. For
    // a single file only the block is copied, and the preset pointer stays null.
    explicit StoreCopy(bool single)
    {
        StoreGuard guard;
        current = EditBlock;
        if (!single) {
            stored.reset(new GroupData[StoredGroupCount]);
            std::copy(StoredGroups, StoredGroups + StoredGroupCount, stored.get());
            system = EditSystem;
        }
    }
};

} // namespace

QJsonObject SoundDataFile::BuildDoc(bool single) const
{
    const StoreCopy copy(single);
    const GroupData &current = copy.current;
    const GroupData *stored = copy.stored.get();
    const SystemData &system = copy.system;

    QJsonObject doc;
    doc.insert(KeyFileType, single ? TypeSingle : TypeComplete);
    doc.insert(KeyMaker, WriteMakerInfo());
    doc.insert(KeyClient, WriteClientInfo());
    doc.insert(KeyDataInfo, WriteDataInfo());
    if (single) {
        doc.insert(KeyData, WriteGroup(current));
    } else {
        doc.insert(KeySystem, BytesToArray(reinterpret_cast<const uint8_t *>(&system), SystemFileBytes));
        QJsonArray groups;
        // The edited block goes first and the presets after it; Commit relies on that order when
        // it assigns the groups.
        groups.append(WriteGroup(current));
        for (int g = 0; g < StoredGroupCount; ++g)
            groups.append(WriteGroup(stored[g]));
        doc.insert(KeyData, groups);
    }
    return doc;
}

QJsonObject SoundDataFile::BuildSingleDoc() const
{
    return BuildDoc(true);
}

QJsonObject SoundDataFile::BuildCompleteDoc() const
{
    return BuildDoc(false);
}

QByteArray SoundDataFile::FileBytes(bool single) const
{
    const StoreCopy copy(single);
    const GroupData &current = copy.current;
    const GroupData *stored = copy.stored.get();
    const SystemData &system = copy.system;

    QByteArray out;
    out.reserve(single ? 32 * 1024 : 256 * 1024);
    // Top-level keys have to appear sorted: client, data, data_info, fileType, system, zvk.
    // ReadWrittenForm accepts no other order, and a file without this form takes the slower
    // general reader.
    out += "{\"client\":";
    out += CompactObject(WriteClientInfo());
    out += ",\"data\":";
    if (single) {
        AppendGroup(out, current);
    } else {
        out += '[';
        AppendGroup(out, current);
        for (int g = 0; g < StoredGroupCount; ++g) {
            out += ',';
            AppendGroup(out, stored[g]);
        }
        out += ']';
    }
    out += ",\"data_info\":";
    out += CompactObject(WriteDataInfo());
    out += single ? ",\"fileType\":\"single\"" : ",\"fileType\":\"complete\"";
    if (!single) {
        out += ",\"system\":";
        AppendByteArray(out, reinterpret_cast<const uint8_t *>(&system), SystemFileBytes);
    }
    out += ",\"zvk\":";
    out += CompactObject(WriteMakerInfo());
    out += '}';
    // The move selects the in-place overload and avoids a second buffer as large as the file.
    return Scramble(std::move(out));
}

namespace {

// The longest file a save can write: every record byte three digits, every carried text at its
// bound with each unit escaped (\u0001 takes six bytes), generous room for keys and numbers.
constexpr qint64 MaxGroupText = 256 + 4 * qint64(sizeof(GroupHeader::name))
    + InputChannelCount * (4 * qint64(sizeof(InChannelData)) + 2)
    + OutputChannelCount * (4 * qint64(sizeof(OutChannelData)) + 2);
constexpr qint64 TextCount = 2 * SoundDataFile::CompanyFieldCount + qint64(std::size(DataInfoTextKeys));
// A record of n bytes needs at most 3n digits, n - 1 commas and two brackets, 4n + 1 in all; one
// comma between records makes the 4n + 2 used above.
constexpr qint64 MaxSavedSize = 1024 + SoundDataFile::FileGroupCount * MaxGroupText + 4 * SystemFileBytes
    + TextCount * (64 + 6 * qint64(SoundDataFile::MaxTextLength));
static_assert(MaxSavedSize <= SoundDataFile::MaxFileSize, "a save could write a file that a load refuses");

} // namespace

bool SoundDataFile::SaveFile(const QString &path, bool single)
{
    // The text is complete before the target is opened, so a refusal for size leaves the disk
    // untouched.
    const QByteArray bytes = FileBytes(single);
    // Never write what LoadFile refuses; the bound on texts keeps a save well inside the limit.
    if (bytes.size() > MaxFileSize)
        return Fail(FileStatus::TooLarge);
    // QSaveFile writes beside the target and renames only when everything was written, so a
    // full disk or a lost medium never leaves a truncated file in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(FileStatus::OpenFailed);
    // An uncommitted QSaveFile discards its temporary file when it goes out of scope.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Fail(FileStatus::WriteFailed);
    m_status = FileStatus::Ok;
    return true;
}

// ---- reading ----

void SoundDataFile::ReadCompanyInfo(const QJsonObject &obj, CompanyInfo &info)
{
    // A key the document lacks leaves an empty text, since TextValue returns one and every field
    // is assigned.
    for (int i = 0; i < CompanyFieldCount; ++i)
        info.fields[i] = TextValue(obj, QLatin1String(CompanyKeys[i]));
}

void SoundDataFile::ReadDataInfo(const QJsonObject &obj, DataInfoRecord &info)
{
    for (const TextKey &k : DataInfoTextKeys)
        info.*k.field = TextValue(obj, QLatin1String(k.key));
    for (const IntKey &k : DataInfoIntKeys)
        info.*k.field = IntValue(obj, QLatin1String(k.key));
}

// Checks the head that single and complete files share and fills the information parts of the
// scratch. The first failed test decides the status: a document with both a wrong type and a wrong
// brand reports WrongFileType. After a failure the scratch may be partly filled, and the load then
// ends without a commit.
SoundDataFile::FileStatus SoundDataFile::CheckFileHead(const QJsonObject &doc, const QString &expectedType,
                                                       Pending &pending) const
{
    const QJsonObject dataInfo = ObjectValue(doc, KeyDataInfo);
    if (dataInfo.isEmpty())
        return FileStatus::NoDataInfo;
    const QJsonObject client = ObjectValue(doc, KeyClient);
    if (client.isEmpty())
        return FileStatus::NoClient;
    if (TextValue(doc, KeyFileType) != expectedType)
        return FileStatus::WrongFileType;
    if (TextValue(dataInfo, KeyMachineType) != ProductName)
        return FileStatus::WrongMachineType;
    if (TextValue(client, KeyBrand) != ClientBrandCode)
        return FileStatus::WrongClientBrand;
    const QJsonObject maker = ObjectValue(doc, KeyMaker);
    if (maker.isEmpty())
        return FileStatus::NoMakerInfo;

    ReadCompanyInfo(maker, pending.maker);
    ReadCompanyInfo(client, pending.client);
    ReadDataInfo(dataInfo, pending.data);
    // Counts UTF-16 units, the measure for which MaxSavedSize allows six bytes each, so texts
    // accepted here can be saved again within MaxFileSize.
    auto tooLong = [](const QString &text) { return text.size() > MaxTextLength; };
    const CompanyInfo *companies[] = {&pending.maker, &pending.client};
    for (const CompanyInfo *info : companies) {
        if (std::any_of(std::begin(info->fields), std::end(info->fields), tooLong))
            return FileStatus::TextTooLong;
    }
    for (const TextKey &k : DataInfoTextKeys) {
        if (tooLong(pending.data.*k.field))
            return FileStatus::TextTooLong;
    }
    return FileStatus::Ok;
}

// Reads one group into its overlay; g must be below FileGroupCount. The name list and both channel
// objects have to be present, but an empty channel list or a missing or short record is accepted
// and leaves the matching live bytes alone.
SoundDataFile::FileStatus SoundDataFile::ReadGroupByIndex(const QJsonObject &obj, int g, Pending &pending)
{
    auto &target = pending.groups[g];

    const QJsonArray names = ArrayValue(obj, KeyGroupName);
    if (names.isEmpty())
        return FileStatus::NoGroupName;
    // Elements beyond a record's size are ignored: the reader never writes outside the block.
    const int nameCount = qMin(names.size(), NameBytes);
    // The offset within the header is used as an offset into the whole group, which holds only
    // while the header is the first member of GroupData.
    for (int i = 0; i < nameCount; ++i)
        target.Set(int(offsetof(GroupHeader, name)) + i, ByteValue(names.at(i)));

    const QJsonObject music = ObjectValue(obj, KeyMusic);
    const QJsonObject output = ObjectValue(obj, KeyOutput);
    if (music.isEmpty() || output.isEmpty())
        return FileStatus::NoChannelData;

    const QJsonArray inputs = ArrayValue(music, KeyMusic);
    if (!inputs.isEmpty()) {
        for (int r = 0; r < InputChannelCount; ++r) {
            const QJsonArray rec = inputs.at(r).toArray(); // missing or not an array: empty
            const int count = qMin(rec.size(), int(sizeof(InChannelData)));
            // Record r starts r whole records after the beginning of the array, counted from the
            // start of the group.
            const int base = int(offsetof(GroupData, inputs) + r * sizeof(InChannelData));
            for (int j = 0; j < count; ++j)
                target.Set(base + j, ByteValue(rec.at(j)));
        }
    }

    const QJsonArray outputs = ArrayValue(output, KeyOutput);
    if (!outputs.isEmpty()) {
        for (int r = 0; r < OutputChannelCount; ++r) {
            const QJsonArray rec = outputs.at(r).toArray();
            const int count = qMin(rec.size(), int(sizeof(OutChannelData)));
            const int base = int(offsetof(GroupData, outputs) + r * sizeof(OutChannelData));
            for (int j = 0; j < count; ++j)
                target.Set(base + j, ByteValue(rec.at(j)));
        }
    }

    // Set last, so a group that failed above is not counted. Groups are read in ascending order,
    // which makes this the number read so far.
    pending.groupCount = g + 1;
    return FileStatus::Ok;
}

SoundDataFile::FileStatus SoundDataFile::ReadSingleDoc(const QJsonObject &doc, Pending &pending) const
{
    const FileStatus head = CheckFileHead(doc, TypeSingle, pending);
    if (head != FileStatus::Ok)
        return head;
    // A single file holds one object here, not a list. Given a list, ObjectValue yields an empty
    // object and the result is NoGroupName.
    return ReadGroupByIndex(ObjectValue(doc, KeyData), 0, pending);
}

SoundDataFile::FileStatus SoundDataFile::ReadCompleteDoc(const QJsonObject &doc, Pending &pending) const
{
    const FileStatus head = CheckFileHead(doc, TypeComplete, pending);
    if (head != FileStatus::Ok)
        return head;

    const QJsonArray system = ArrayValue(doc, KeySystem);
    if (system.isEmpty())
        return FileStatus::NoSystem;
    // A longer list is cut at SystemFileBytes; a shorter one leaves the remaining live system
    // bytes as they are.
    const int systemCount = qMin(system.size(), SystemFileBytes);
    for (int i = 0; i < systemCount; ++i)
        pending.system.Set(i, ByteValue(system.at(i)));

    const QJsonArray groups = ArrayValue(doc, KeyData);
    if (groups.isEmpty())
        return FileStatus::NoGroups;
    // Fewer groups than FileGroupCount are accepted, and the presets not reached keep their
    // content. One bad group refuses the whole file, the groups read before it included, as
    // nothing has been committed yet.
    const int groupCount = qMin(groups.size(), int(FileGroupCount));
    for (int g = 0; g < groupCount; ++g) {
        const FileStatus status = ReadGroupByIndex(groups.at(g).toObject(), g, pending);
        if (status != FileStatus::Ok)
            return status;
    }
    return FileStatus::Ok;
}

namespace {

// Reads the exact text this program writes, and nothing else: any other spelling of the same
// document (spaces, another key order, other numbers) is left to the general JSON reader.
struct WrittenFormCursor {
    // The position only moves forward, and each method tests against end before it reads. A false
    // result may leave it midway, since one failed match ends the whole attempt.
    const char *p;
    const char *end;

    bool Literal(const char *s)
    {
        const size_t n = std::strlen(s);
        if (size_t(end - p) < n || std::memcmp(p, s, n) != 0)
            return false;
        p += n;
        return true;
    }

    // A whole object, strings and nesting respected; its text is parsed by QJsonDocument.
    bool ObjectText(QByteArray &out)
    {
        if (p >= end || *p != '{')
            return false;
        const char *start = p;
        // Counts both kinds of bracket together and ignores those inside strings, so a text like
        // "a}b" doesn't end the object. A wrongly paired bracket passes here and is caught when
        // ParseObject parses the text.
        int depth = 0;
        bool inString = false;
        for (; p < end; ++p) {
            const char c = *p;
            if (inString) {
                if (c == '\\') {
                    if (end - p < 2)
                        return false;
                    ++p;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0) {
                    // Moves past the closing bracket, so the next Literal starts right behind the
                    // object.
                    ++p;
                    out = QByteArray(start, int(p - start));
                    return true;
                }
            }
        }
        return false;
    }

    // 0 .. 255 as the writer spells it: no sign, no leading zero, no fraction.
    bool Byte(uint8_t &value)
    {
        if (p >= end || *p < '0' || *p > '9')
            return false;
        if (*p == '0') {
            ++p;
            value = 0;
            // A digit after the 0, as in 07, is refused; end of text or any other character is
            // fine.
            return p >= end || *p < '0' || *p > '9';
        }
        int v = 0, digits = 0;
        while (p < end && *p >= '0' && *p <= '9') {
            // Gives up at a fourth digit, so v never exceeds 999 and can't overflow.
            if (++digits > 3)
                return false;
            v = v * 10 + (*p++ - '0');
        }
        if (v > 255)
            return false;
        value = uint8_t(v);
        return true;
    }

    // An array of exactly count such numbers.
    bool Bytes(uint8_t *out, int count)
    {
        if (!Literal("["))
            return false;
        for (int i = 0; i < count; ++i) {
            // A list that is too short fails at the missing comma, one that is too long at the
            // closing bracket below. The output may be partly written by then.
            if ((i > 0 && !Literal(",")) || !Byte(out[i]))
                return false;
        }
        return Literal("]");
    }
};

bool ParseObject(const QByteArray &text, QJsonObject &out)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    out = doc.object();
    return true;
}

} // namespace

// Returns true when the text has the written form, and only then does status hold the outcome of
// the head check. False means that the general reader should try, not that the file is bad. The
// scratch may already hold marks in that case, so it must not be reused.
bool SoundDataFile::ReadWrittenForm(const QByteArray &text, bool single, Pending &pending, FileStatus &status) const
{
    WrittenFormCursor c{text.constData(), text.constData() + text.size()};
    // One buffer takes each list in turn; the assertion ensures that the name and the system bytes
    // fit as well.
    uint8_t record[sizeof(InChannelData) > sizeof(OutChannelData) ? sizeof(InChannelData) : sizeof(OutChannelData)];
    static_assert(sizeof record >= size_t(NameBytes) && sizeof record >= size_t(SystemFileBytes), "scratch record");

    // Follows AppendGroup literal by literal. Each list is read completely before its bytes are
    // marked in the overlay.
    auto group = [&](int g) {
        auto &target = pending.groups[g];
        if (!c.Literal("{\"group_name\":") || !c.Bytes(record, NameBytes))
            return false;
        for (int i = 0; i < NameBytes; ++i)
            target.Set(int(offsetof(GroupHeader, name)) + i, record[i]);
        if (!c.Literal(",\"music\":{\"music\":["))
            return false;
        for (int r = 0; r < InputChannelCount; ++r) {
            if ((r > 0 && !c.Literal(",")) || !c.Bytes(record, int(sizeof(InChannelData))))
                return false;
            const int base = int(offsetof(GroupData, inputs) + r * sizeof(InChannelData));
            for (int j = 0; j < int(sizeof(InChannelData)); ++j)
                target.Set(base + j, record[j]);
        }
        if (!c.Literal("]},\"output\":{\"output\":["))
            return false;
        for (int r = 0; r < OutputChannelCount; ++r) {
            if ((r > 0 && !c.Literal(",")) || !c.Bytes(record, int(sizeof(OutChannelData))))
                return false;
            const int base = int(offsetof(GroupData, outputs) + r * sizeof(OutChannelData));
            for (int j = 0; j < int(sizeof(OutChannelData)); ++j)
                target.Set(base + j, record[j]);
        }
        return c.Literal("]}}");
    };

    QByteArray clientText, infoText, makerText;
    if (!c.Literal("{\"client\":") || !c.ObjectText(clientText) || !c.Literal(",\"data\":"))
        return false;
    if (single) {
        if (!group(0))
            return false;
    } else {
        if (!c.Literal("["))
            return false;
        // Exactly FileGroupCount groups are required here; a document with fewer is left to
        // ReadCompleteDoc, which accepts it.
        for (int g = 0; g < FileGroupCount; ++g) {
            if ((g > 0 && !c.Literal(",")) || !group(g))
                return false;
        }
        if (!c.Literal("]"))
            return false;
    }
    if (!c.Literal(",\"data_info\":") || !c.ObjectText(infoText))
        return false;
    if (!c.Literal(single ? ",\"fileType\":\"single\"" : ",\"fileType\":\"complete\""))
        return false;
    if (!single) {
        if (!c.Literal(",\"system\":") || !c.Bytes(record, SystemFileBytes))
            return false;
        for (int i = 0; i < SystemFileBytes; ++i)
            pending.system.Set(i, record[i]);
    }
    // The text has to end right here. Even one trailing line feed sends it to the general reader.
    if (!c.Literal(",\"zvk\":") || !c.ObjectText(makerText) || !c.Literal("}") || c.p != c.end)
        return false;

    // The head goes through the same checks as any other document's.
    QJsonObject client, info, maker;
    if (!ParseObject(clientText, client) || !ParseObject(infoText, info) || !ParseObject(makerText, maker))
        return false;
    QJsonObject head;
    head.insert(KeyClient, client);
    head.insert(KeyDataInfo, info);
    head.insert(KeyMaker, maker);
    // The type literal was matched above, so the type test in CheckFileHead passes; the other
    // tests still decide.
    head.insert(KeyFileType, single ? TypeSingle : TypeComplete);
    status = CheckFileHead(head, single ? TypeSingle : TypeComplete, pending);
    // Set even if the head check failed; LoadBytes looks at status before it commits.
    pending.groupCount = single ? 1 : FileGroupCount;
    return true;
}

// Writes the scratch into the store after the checks, so a refused file changes nothing. The store
// parts share one guard, so anyone else who takes it sees either the old content or the new, no
// mixture. A single file reaches only the edited block; a complete one also reaches the system
// data and the presets.
void SoundDataFile::Commit(const Pending &pending, bool single)
{
    {
        StoreGuard guard;
        if (!single) {
            pending.system.ApplyTo(&EditSystem);
            // Copies the entire struct, not just the bytes given, so edit and device copies also
            // match where the file supplied nothing.
            DeviceSystem = EditSystem;
        }
        if (pending.groupCount > 0) {
            pending.groups[0].ApplyTo(&EditBlock);
            // The device copy follows, so the change detector finds nothing to send item by item.
            DeviceBlock = EditBlock;
        }
        for (int g = 1; g < pending.groupCount; ++g)
            pending.groups[g].ApplyTo(&StoredGroups[g - 1]);
    }
    MakerInfo = pending.maker;
    ClientInfo = pending.client;
    DataInfo = pending.data;
}

bool SoundDataFile::LoadBytes(const QByteArray &fileBytes, bool single)
{
    if (fileBytes.size() > MaxFileSize)
        return Fail(FileStatus::TooLarge);

    const QByteArray text = Scramble(fileBytes);
    {
        // About 90 KB of scratch; keep it off the stack.
        std::unique_ptr<Pending> pending(new Pending);
        FileStatus status = FileStatus::Ok;
        // A recognised form is final: when its head fails, the general reader isn't tried, as it
        // would apply the same head checks. Otherwise this scratch goes away with its marks at the
        // end of the block, and a fresh one is made below.
        if (ReadWrittenForm(text, single, *pending, status)) {
            if (status != FileStatus::Ok)
                return Fail(status);
            Commit(*pending, single);
            m_status = FileStatus::Ok;
            return true;
        }
    }

    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        // Older writers left a line feed and junk after the last "]}": cut there and close again.
        const int nul = text.indexOf('\0');
        QString repaired = QString::fromUtf8(nul < 0 ? text : text.left(nul));
        // Cuts at the first "]}" directly followed by a line feed and puts "]}" back, so {"a":[1]}
        // with a line feed and junk behind it becomes {"a":[1]} again. Without such a spot "]}" is
        // simply added, and the second parse decides.
        const int cut = repaired.indexOf(QLatin1String("]}\n"));
        if (cut >= 0)
            repaired.truncate(cut);
        repaired += QLatin1String("]}");
        doc = QJsonDocument::fromJson(repaired.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            return Fail(FileStatus::NotJson);
    }
    // Valid JSON can also be an array at the top level, which gets past the parser but has no head
    // to check.
    if (!doc.isObject())
        return Fail(FileStatus::NotAnObject);

    // About 90 KB of scratch; keep it off the stack.
    std::unique_ptr<Pending> pending(new Pending);
    const QJsonObject root = doc.object();
    const FileStatus status = single ? ReadSingleDoc(root, *pending) : ReadCompleteDoc(root, *pending);
    if (status != FileStatus::Ok)
        return Fail(status);

    Commit(*pending, single);
    m_status = FileStatus::Ok;
    return true;
}

bool SoundDataFile::LoadFile(const QString &path, bool single)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(FileStatus::OpenFailed);
    // Refuse before reading; a special file reporting size 0 is still read no further than this.
    if (file.size() > MaxFileSize)
        return Fail(FileStatus::TooLarge);
    // One byte past the size shows a file that grew meanwhile beyond the limit.
    const qint64 size = file.size();
    // With a size equal to MaxFileSize this can return MaxFileSize + 1 bytes, which LoadBytes then
    // refuses as TooLarge. A reported size of 0 asks for that same number.
    const QByteArray bytes = file.read(size > 0 ? size + 1 : MaxFileSize + 1);
    // An empty result from read can mean either an error or an empty file, so the error state has
    // to be asked separately.
    if (file.error() != QFileDevice::NoError)
        return Fail(FileStatus::ReadFailed);
    file.close();
    return LoadBytes(bytes, single);
}
