// Sound-data files: scrambling, the written form, round trips, refused documents, the repair of
// old files, value reading, the carried information and its bound, paths and failed saves.

#include "model/DataStore.h"
#include "model/SoundDataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <csignal>
#include <cstring>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

// QtTest keeps table values in Qt's type system, so the status must be registered before
// refused_data can use it as a column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SoundDataFile::FileStatus)

namespace {

using Status = SoundDataFile::FileStatus;

// Writes the object byte by byte, so T must be a plain record without pointers or owned data. Each
// call of rng gives 32 bits, of which the low 8 are kept.
template <typename T>
void FillRandom(T &block, std::mt19937 &rng)
{
    auto *p = reinterpret_cast<uint8_t *>(&block);
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = uint8_t(rng());
}

// Gives every block the file touches fresh random bytes, so that any byte a load writes shows.
void FillStore(unsigned seed)
{
    // The engine starts afresh and the blocks are filled in a fixed order, so the same seed gives
    // the same store each time. Tests rely on this when they refill the store to compare two loads
    // from an equal start.
    std::mt19937 rng(seed);
    StoreGuard guard;
    FillRandom(EditBlock, rng);
    FillRandom(DeviceBlock, rng);
    for (GroupData &g : StoredGroups)
        FillRandom(g, rng);
    FillRandom(EditSystem, rng);
    FillRandom(DeviceSystem, rng);
}

// As FillStore; fill 1 then sets everything a file writes to 0, fill 2 to 255.
void FillStoreAs(int fill, unsigned seed)
{
    FillStore(seed);
    if (fill == 0)
        return;
    // FillStore has already released its own guard when it returned, so the two guards are not
    // nested.
    StoreGuard guard;
    const int v = fill == 1 ? 0 : 255;
    // DeviceBlock and DeviceSystem are left out and keep their random bytes, so they differ from
    // the edited records until a load copies them over.
    std::memset(&EditBlock, v, sizeof EditBlock);
    for (GroupData &g : StoredGroups)
        std::memset(&g, v, sizeof g);
    std::memset(&EditSystem, v, sizeof EditSystem);
}

// The constructor makes a deep copy, so the result is a snapshot that later writes to the store do
// not change.
template <typename T>
QByteArray Bytes(const T &block)
{
    return QByteArray(reinterpret_cast<const char *>(&block), int(sizeof(T)));
}

// The bytes of a group that a file carries: the name, the input and the output records.
QByteArray CarriedBytes(const GroupData &g)
{
    // The name is the first 16 bytes of a 296-byte header; the rest of the header is left out.
    // Inputs and outputs are read as one run, which works because the outputs start right behind
    // the inputs, at 296 + 17 * 112 = 2200.
    return QByteArray(reinterpret_cast<const char *>(g.header.name), 16)
        + QByteArray(reinterpret_cast<const char *>(g.inputs), int(sizeof g.inputs + sizeof g.outputs));
}

// What a complete file carries of the store.
QByteArray FileImage()
{
    // Held while all blocks are read, so that the image is taken under one guard and not pieced
    // together from several.
    StoreGuard guard;
    QByteArray image = CarriedBytes(EditBlock);
    for (const GroupData &g : StoredGroups)
        image += CarriedBytes(g);
    // Just the first SystemFileBytes of the system record go to a file. The device blocks and the
    // rest of the headers are missing here too, so use StoreImage to show that nothing at all has
    // changed.
    return image + Bytes(EditSystem).left(SystemFileBytes);
}

// Covers all blocks in full, including the device copies and the header bytes that a file does not
// carry. Tests of refused files compare this image from before and after the load.
QByteArray StoreImage()
{
    StoreGuard guard;
    QByteArray image = Bytes(EditBlock) + Bytes(DeviceBlock);
    for (const GroupData &g : StoredGroups)
        image += Bytes(g);
    return image + Bytes(EditSystem) + Bytes(DeviceSystem);
}

// Marks each output of the group as locked, but puts the password into output 0 alone. The
// password must have at least 6 characters; they fill tag[2] to tag[7], the end of the 8-byte tag,
// so no terminating zero is stored.
void SetLocked(GroupData &g, const char *password)
{
    for (OutChannelData &out : g.outputs)
        out.tag[0] = LockMarkOn;
    std::memcpy(&g.outputs[0].tag[2], password, 6);
}

// Gives compact text with the keys in ascending order, because QJsonObject sorts them. A test that
// needs another order has to build its text by hand, as ReorderedComplete does.
QByteArray Plain(const QJsonObject &doc)
{
    return QJsonDocument(doc).toJson(QJsonDocument::Compact);
}

// Scramble undoes itself when applied twice, so the same call turns plain text into file bytes and
// file bytes back into text.
QByteArray FileOf(const QJsonObject &doc)
{
    return SoundDataFile::Scramble(Plain(doc));
}

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// the content with something known or check its size.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the content of an existing file. A short write counts as a failure, so a test does not
// go on with a partly written file.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The object is passed by value, so the caller's document stays as it was and many table rows can
// be derived from the same one.
QJsonObject Without(QJsonObject obj, const QString &key)
{
    obj.remove(key);
    return obj;
}

// An existing value under the key is replaced; a missing key is added.
QJsonObject With(QJsonObject obj, const QString &key, const QJsonValue &value)
{
    obj.insert(key, value);
    return obj;
}

// Sets obj[outer][inner] for the information objects.
QJsonObject WithInner(QJsonObject obj, const QString &outer, const QString &inner, const QJsonValue &value)
{
    // The changed inner object has to be inserted again, because toObject gives a copy. If outer
    // is missing or is no object, the result gets a new object with the one inner key.
    obj.insert(outer, With(obj.value(outer).toObject(), inner, value));
    return obj;
}

// The group object at index g of a complete document's "data".
QJsonObject WithGroup(QJsonObject doc, int g, const QJsonValue &group)
{
    // Works on a copy of the array and puts it back at the end. g must be an index the array
    // already has, since replace does not extend it.
    QJsonArray groups = doc.value(QStringLiteral("data")).toArray();
    groups.replace(g, group);
    doc.insert(QStringLiteral("data"), groups);
    return doc;
}

// A complete document holds an array of groups, a single one just the group object, for which g is
// ignored. If the group is missing the result is an empty object.
QJsonObject GroupOf(const QJsonObject &doc, int g)
{
    const QJsonValue data = doc.value(QStringLiteral("data"));
    return data.isArray() ? data.toArray().at(g).toObject() : data.toObject();
}

// A complete document in another key order, "system" last, so that its text ends in "]}".
QByteArray ReorderedComplete(const QJsonObject &doc)
{
    // The text is put together by hand because QJsonObject would sort the keys again and "system"
    // would not come last.
    QByteArray text = "{";
    const char *order[] = {"fileType", "zvk", "client", "data_info", "data", "system"};
    for (const char *key : order) {
        const QJsonValue v = doc.value(QLatin1String(key));
        QByteArray value;
        // The string goes between quotes without escaping. That is enough for fileType, the one
        // top-level value that is a string; a text with quotes or backslashes would break the
        // document here.
        if (v.isString())
            value = '"' + v.toString().toUtf8() + '"';
        else if (v.isArray())
            value = QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
        else
            value = QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        // The text starts with the brace alone, so a size above 1 means that a member was already
        // written and a comma is due.
        if (text.size() > 1)
            text += ',';
        text += '"' + QByteArray(key) + "\":" + value;
    }
    return text + '}';
}

// Each step falls back to an empty value, so a text that does not parse or has no time gives an
// empty string instead of an error.
QString UploadTime(const QByteArray &plain)
{
    return QJsonDocument::fromJson(plain).object().value(QStringLiteral("data_info")).toObject()
        .value(QStringLiteral("data_upload_time")).toString();
}

} // namespace

// Most tests build a document from one random store, refill the store with other random bytes,
// load the document and look at which bytes came back. Nothing resets the store between tests, so
// each one fills it itself before it depends on the content.
class TestSoundFile : public QObject
{
    Q_OBJECT

private:
    // The folder and the files in it are deleted together with the test object.
    QTemporaryDir m_dir;
    QTextCodec *m_localeCodec = nullptr;
    // Documents built from this store image feed the tables; the tests load them into another.
    static constexpr unsigned FileSeed = 1;
    // Must differ from FileSeed. With equal images a load that wrote nothing would look the same
    // as a correct one.
    static constexpr unsigned StoreSeed = 2;

    QString PathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        // If this fails, QtTest skips the test functions of the class, so none of them runs
        // without a folder to write to.
        QVERIFY(m_dir.isValid());
        // As at start-up: local 8-bit text is UTF-8.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        // Kept so that chinesePathAndLocaleCodec can check that saving and loading leave this
        // process-wide setting alone.
        m_localeCodec = QTextCodec::codecForLocale();
        FillStore(FileSeed);
    }

    void scrambleKey_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("key");
        // The key is the offset modulo 256 and runs on over the border at 32768: 32767 is 127 *
        // 256 + 255 and gives 255, 32768 is 128 * 256 and gives 0, and 33023 gives 255 again.
        QTest::newRow("first byte") << 0 << 0;
        QTest::newRow("255") << 255 << 255;
        QTest::newRow("256 starts again") << 256 << 0;
        QTest::newRow("257") << 257 << 1;
        QTest::newRow("block border 32767") << 32767 << 255;
        QTest::newRow("block border 32768") << 32768 << 0;
        QTest::newRow("second block 33023") << 33023 << 255;
    }
    void scrambleKey()
    {
        QFETCH(int, offset);
        QFETCH(int, key);
        // Scrambling zeros lays the key itself open, because 0 XOR key is the key. 40000 bytes are
        // enough to cover the largest offset in the table, 33023.
        const QByteArray zeros(40000, '\0');
        const QByteArray scrambled = SoundDataFile::Scramble(zeros);
        QCOMPARE(scrambled.size(), zeros.size());
        QCOMPARE(int(uint8_t(scrambled.at(offset))), key);
        QCOMPARE(SoundDataFile::Scramble(scrambled), zeros);
    }

    void scrambleText()
    {
        // Worked through: 0x61 ^ 0 = 0x61, 0x62 ^ 1 = 0x63, 0x63 ^ 2 = 0x61.
        QCOMPARE(SoundDataFile::Scramble("abc"), QByteArray("\x61\x63\x61"));
    }

    // The first bytes of a written single file, worked out by hand: the compact text starts
    // {"client":{"company_brand":"2"," because the writer orders keys ascending.
    void goldenFirstBytes()
    {
        // The store needs no filling, since the compared 32 bytes lie within the client object,
        // ahead of any sound data.
        SoundDataFile file;
        const QString path = PathOf(QStringLiteral("golden.vexi"));
        QVERIFY(file.SaveFile(path, true));
        // Each byte is the character XOR its offset: '{' ^ 0 = 0x7b, the quote 0x22 ^ 1 = 0x23,
        // 'c' ^ 2 = 0x61, 'l' ^ 3 = 0x6f.
        const uint8_t expected[] = {0x7b, 0x23, 0x61, 0x6f, 0x6d, 0x60, 0x68, 0x73, 0x2a, 0x33, 0x71,
                                    0x29, 0x6f, 0x62, 0x63, 0x7f, 0x71, 0x7f, 0x6b, 0x4c, 0x76, 0x67,
                                    0x77, 0x79, 0x7c, 0x3b, 0x20, 0x39, 0x2e, 0x3f, 0x32, 0x3d};
        const QByteArray head = ReadAll(path).left(int(sizeof expected));
        QCOMPARE(head, QByteArray(reinterpret_cast<const char *>(expected), int(sizeof expected)));
    }

    void writtenForm_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("keyOrder");
        // The two kinds differ by "system", which is present in a complete file alone.
        QTest::newRow("single") << true
            << QStringList{"client", "data", "data_info", "fileType", "zvk"};
        QTest::newRow("complete") << false
            << QStringList{"client", "data", "data_info", "fileType", "system", "zvk"};
    }
    void writtenForm()
    {
        QFETCH(bool, single);
        QFETCH(QStringList, keyOrder);
        FillStore(FileSeed);
        SoundDataFile file;
        const QByteArray file_bytes = file.FileBytes(single);
        const QByteArray plain = SoundDataFile::Scramble(file_bytes);
        // Parsing the text and writing it again must give the same bytes. This shows at once that
        // it is valid JSON, has no spare whitespace and keeps the key order of the framework.
        QCOMPARE(QJsonDocument::fromJson(plain).toJson(QJsonDocument::Compact), plain);

        // Keys of the top level in the order the framework writes them.
        int last = -1;
        // Searches the raw text, where each key must stand behind the one before it. The quotes
        // and the colon belong to the pattern, so "data" does not match "data_info".
        for (const QString &key : keyOrder) {
            const int at = plain.indexOf('"' + key.toUtf8() + "\":");
            QVERIFY2(at > last, qPrintable(key));
            last = at;
        }

        const QJsonObject doc = QJsonDocument::fromJson(plain).object();
        // keys() returns a sorted list whatever the order in the text, so this checks that no key
        // is missing or extra, while the loop above checks the order.
        QCOMPARE(doc.keys(), keyOrder);
        QCOMPARE(doc.value("fileType").toString(), single ? QString("single") : QString("complete"));
        QCOMPARE(doc.value("data").isObject(), single);

        // True if the array has exactly count elements and each is a whole number from 0 to 255.
        auto allBytes = [](const QJsonArray &a, int count) {
            if (a.size() != count)
                return false;
            for (const QJsonValue &v : a) {
                // toInt gives 0 for a number with a fraction, so 1.5 fails the comparison 1.5 != 0
                // and is not taken for a byte.
                if (!v.isDouble() || v.toDouble() != double(v.toInt()) || v.toInt() < 0 || v.toInt() > 255)
                    return false;
            }
            return true;
        };
        // A complete file has the current sound and the stored groups, 7 in all; a single file has
        // the current sound alone.
        const int groups = single ? 1 : 7;
        if (!single) {
            QVERIFY(allBytes(doc.value("system").toArray(), 88));
            QCOMPARE(doc.value("data").toArray().size(), 7);
        }
        for (int g = 0; g < groups; ++g) {
            const QJsonObject group = GroupOf(doc, g);
            QCOMPARE(group.keys(), (QStringList{"group_name", "music", "output"}));
            QVERIFY(allBytes(group.value("group_name").toArray(), 16));
            const QJsonArray inputs = group.value("music").toObject().value("music").toArray();
            const QJsonArray outputs = group.value("output").toObject().value("output").toArray();
            QCOMPARE(inputs.size(), 17);
            QCOMPARE(outputs.size(), 14);
            for (const QJsonValue &rec : inputs)
                QVERIFY(allBytes(rec.toArray(), 112));
            for (const QJsonValue &rec : outputs)
                QVERIFY(allBytes(rec.toArray(), 296));
        }
        // Group 0 is the current sound, then the stored groups in slot order.
        QJsonArray name0 = GroupOf(doc, 0).value("group_name").toArray();
        QCOMPARE(int(name0.at(3).toInt()), int(EditBlock.header.name[3]));
        if (!single) {
            // Group 4 of the file is StoredGroups[3], because index 0 is the current sound. Byte
            // 295 is the last one of an output record, tag[7] at 288 + 7.
            QCOMPARE(GroupOf(doc, 4).value("output").toObject().value("output").toArray().at(13).toArray()
                         .at(295).toInt(), int(StoredGroups[3].outputs[13].tag[7]));
            // SysBlock52 starts at offset 80 with currentPreset, so its reserved[6] is byte 80 + 1
            // + 6 = 87, the last of the 88 system bytes in a file.
            QCOMPARE(doc.value("system").toArray().at(87).toInt(), int(EditSystem.SysBlock52.reserved[6]));
        }

        const QJsonObject info = doc.value("data_info").toObject();
        // The counts fix the set of information fields, so adding or dropping one needs a change
        // here.
        QCOMPARE(info.size(), 19);
        QCOMPARE(doc.value("zvk").toObject().size(), 9);
        QCOMPARE(doc.value("client").toObject().value("company_brand").toString(), QString("2"));
        QCOMPARE(info.value("data_machine_type").toString(), QString("VXR-M70"));
        // The field has to be written as a JSON number; a string with the same digits would fail
        // this check.
        QVERIFY(info.value("data_head_data").isDouble());
        QCOMPARE(info.value("data_head_data").toInt(), 94);
        // The time has milliseconds and one more word without spaces at the end, for example
        // 2001.02.03 04:05:06.007 Sat.
        QVERIFY(QRegularExpression("^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} \\S+$")
                    .match(info.value("data_upload_time").toString()).hasMatch());
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("locked");
        QTest::newRow("single") << true << false;
        QTest::newRow("single, locked") << true << true;
        QTest::newRow("complete") << false << false;
        QTest::newRow("complete, locked") << false << true;
    }
    void roundTrip()
    {
        QFETCH(bool, single);
        QFETCH(bool, locked);
        FillStore(FileSeed);
        if (locked) {
            // The current sound and the stored groups get different passwords, so a mix-up between
            // them would show.
            SetLocked(EditBlock, "A1b2C3");
            for (GroupData &g : StoredGroups)
                SetLocked(g, "Zz9Yy8");
        }
        // What the file should bring back is recorded before the store is refilled below.
        const QByteArray current = CarriedBytes(EditBlock);
        QByteArray stored;
        for (const GroupData &g : StoredGroups)
            stored += CarriedBytes(g);
        const QByteArray system = Bytes(EditSystem).left(88);

        SoundDataFile file;
        const QString path = PathOf(QStringLiteral("round.") + (single ? "vexi" : "vexo"));
        QVERIFY(file.SaveFile(path, single));
        QCOMPARE(file.LastStatus(), Status::Ok);

        FillStore(StoreSeed);
        // Whole groups are kept here, headers included, because a single file must leave the
        // stored groups untouched to the last byte.
        const QByteArray otherStored = [] {
            QByteArray b;
            for (const GroupData &g : StoredGroups)
                b += Bytes(g);
            return b;
        }();
        const QByteArray otherSystem = Bytes(EditSystem);
        const QByteArray headerRest = Bytes(EditBlock.header).mid(16);

        QVERIFY(file.LoadFile(path, single));
        QCOMPARE(file.LastStatus(), Status::Ok);
        QCOMPARE(CarriedBytes(EditBlock), current);
        // A load must bring the device copy in line with the edited block, including the header
        // bytes that do not come from the file. FillStore gave the two different random content,
        // so equality has to come from the load.
        QCOMPARE(Bytes(DeviceBlock), Bytes(EditBlock));
        QCOMPARE(Bytes(EditBlock.header).mid(16), headerRest); // never saved, so never loaded
        if (locked) {
            QCOMPARE(EditBlock.outputs[5].tag[0], LockMarkOn);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(&EditBlock.outputs[0].tag[2]), 6),
                     QByteArray("A1b2C3"));
        }
        // A single file carries neither stored groups nor system data, so both must still hold the
        // bytes of the second fill.
        if (single) {
            QByteArray nowStored;
            for (const GroupData &g : StoredGroups)
                nowStored += Bytes(g);
            QCOMPARE(nowStored, otherStored);
            QCOMPARE(Bytes(EditSystem), otherSystem);
        } else {
            QByteArray nowStored;
            for (const GroupData &g : StoredGroups)
                nowStored += CarriedBytes(g);
            QCOMPARE(nowStored, stored);
            QCOMPARE(Bytes(EditSystem).left(88), system);
            QCOMPARE(Bytes(EditSystem).mid(88), otherSystem.mid(88)); // device information stays
            QCOMPARE(Bytes(DeviceSystem), Bytes(EditSystem));
        }

        // Saving what was loaded gives the same file, the time of saving apart.
        const QString again = path + QStringLiteral(".again");
        // The file object still has the information it read, so the second save must repeat these
        // texts as well as the sound.
        QVERIFY(file.SaveFile(again, single));
        QByteArray a = SoundDataFile::Scramble(ReadAll(path));
        QByteArray b = SoundDataFile::Scramble(ReadAll(again));
        // The time of saving is the one part that may differ, so both texts get the same
        // placeholder before they are compared.
        a.replace(UploadTime(a).toUtf8(), "T");
        b.replace(UploadTime(b).toUtf8(), "T");
        QCOMPARE(a, b);
    }

    void twoSavesDifferOnlyInUploadTime()
    {
        FillStore(FileSeed);
        SoundDataFile file;
        const QByteArray first = SoundDataFile::Scramble(file.FileBytes(false));
        // The time is written in milliseconds, so without the pause both saves could fall into the
        // same one and t1 would equal t2.
        QTest::qWait(3);
        const QByteArray second = SoundDataFile::Scramble(file.FileBytes(false));
        const QString t1 = UploadTime(first);
        const QString t2 = UploadTime(second);
        QVERIFY(t1 != t2);
        QCOMPARE(QString::fromUtf8(first).replace(t1, "T"), QString::fromUtf8(second).replace(t2, "T"));
    }

    // The file's text is written directly; it must be exactly the compact form of the document.
    void writtenBytesAreTheDocument_data()
    {
        QTest::addColumn<int>("fill");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("text");
        // Covers what a JSON writer has to treat with care: quote, backslash, slash, control
        // characters, DEL, Chinese text and a character that QString stores as two units.
        const QString odd = QString::fromUtf8("a\"b\\c/d\n\t\x01\x1f\x7f 张三 \xf0\x9f\x8e\xb5");
        for (bool single : {true, false}) {
            const char *kind = single ? "single" : "complete";
            QTest::addRow("%s random", kind) << 0 << single << QString();
            QTest::addRow("%s zeros", kind) << 1 << single << QString();
            QTest::addRow("%s all 255", kind) << 2 << single << QString();
            QTest::addRow("%s odd texts", kind) << 0 << single << odd;
        }
    }

    void writtenBytesAreTheDocument()
    {
        QFETCH(int, fill);
        QFETCH(bool, single);
        QFETCH(QString, text);
        // Fill 0 keeps random bytes, fill 1 gives numbers of one digit throughout and fill 2
        // numbers of three digits, so the writer meets both ends of the number length.
        FillStoreAs(fill, FileSeed + 7);
        SoundDataFile file;
        if (!text.isEmpty()) {
            // Texts reach the information objects from a file read before.
            QJsonObject doc = file.BuildSingleDoc();
            doc = WithInner(doc, "data_info", "data_user_name", text);
            // A negative number of several digits checks the sign and the digits outside the byte
            // arrays, which hold 0 to 255.
            doc = WithInner(doc, "data_info", "data_group_num", -123456);
            doc = WithInner(doc, "zvk", "company_name", text);
            doc = WithInner(doc, "client", "company_web", text);
            // A single document is enough for the complete rows too, because the information read
            // is used for both kinds of save. The sound in it was built from the same store.
            QVERIFY(file.LoadBytes(FileOf(doc), true));
            QCOMPARE(file.dataInfo().userName, text);
        }
        const QByteArray written = SoundDataFile::Scramble(file.FileBytes(single));
        // This is the reference: the same content written by QJsonDocument instead of the direct
        // writer.
        const QByteArray tree = QJsonDocument(single ? file.BuildSingleDoc() : file.BuildCompleteDoc())
                                    .toJson(QJsonDocument::Compact);
        const QString t1 = UploadTime(written), t2 = UploadTime(tree);
        // Both times must have been found before they are replaced, since replacing an empty
        // string would not blank out the time.
        QVERIFY(!t1.isEmpty() && !t2.isEmpty());
        QCOMPARE(QString::fromUtf8(written).replace(t1, "T").toUtf8(), QString::fromUtf8(tree).replace(t2, "T").toUtf8());
    }

    // Files in the form this program writes are read without the general JSON reader; the
    // result (store, information, status) must be the one that reader gives for the same document.
    void writtenFormReadsAsAnyJson_data()
    {
        QTest::addColumn<int>("fill");
        QTest::addColumn<bool>("single");
        // The variant picks a change to the document: 0 none, 1 odd texts, 2 another machine type,
        // 3 an empty data_info, 4 a number above 255, 5 a file of the kind that is not asked for.
        QTest::addColumn<int>("variant");
        for (bool single : {true, false}) {
            const char *kind = single ? "single" : "complete";
            QTest::addRow("%s random", kind) << 0 << single << 0;
            QTest::addRow("%s zeros", kind) << 1 << single << 0;
            QTest::addRow("%s all 255", kind) << 2 << single << 0;
            QTest::addRow("%s odd texts", kind) << 0 << single << 1;
            QTest::addRow("%s wrong machine", kind) << 0 << single << 2;
            QTest::addRow("%s empty data info", kind) << 0 << single << 3;
            QTest::addRow("%s number 300", kind) << 0 << single << 4;
            QTest::addRow("%s other kind", kind) << 0 << single << 5;
        }
    }

    void writtenFormReadsAsAnyJson()
    {
        QFETCH(int, fill);
        QFETCH(bool, single);
        QFETCH(int, variant);
        FillStoreAs(fill, FileSeed + 11);
        SoundDataFile writer;
        // Variant 5 writes a complete file for a single read and the other way round.
        QByteArray text = SoundDataFile::Scramble(writer.FileBytes(variant == 5 ? !single : single));
        QJsonObject doc = QJsonDocument::fromJson(text).object();
        if (variant == 1) {
            // The quotes and brackets inside the string would mislead a reader that looks for the
            // end of an object without keeping track of strings.
            doc = WithInner(doc, "data_info", "data_user_name", QString::fromUtf8("a\"}]{[\\ 张三"));
            doc = WithInner(doc, "zvk", "company_name", QStringLiteral("x\n\"y"));
        } else if (variant == 2) {
            doc = WithInner(doc, "data_info", "data_machine_type", QStringLiteral("Other"));
        } else if (variant == 3) {
            doc.insert("data_info", QJsonObject());
        }
        // Variants 1 to 3 changed the document, so the text is made again from it. Variants 0 and
        // 5 keep the writer's own bytes, and variant 4 edits the text itself below.
        if (variant >= 1 && variant <= 3)
            text = Plain(doc);
        if (variant == 4) {
            // 14 is the length of the searched text from its first quote to the bracket, so at
            // points to the first number of the array. That number, up to the next comma, is
            // replaced by 300.
            const int at = text.indexOf("\"group_name\":[") + 14;
            const int comma = text.indexOf(',', at);
            text = text.left(at) + "300" + text.mid(comma);
            doc = QJsonDocument::fromJson(text).object();
            // An empty document would mean that the edit broke the JSON, and both readers would
            // then agree for the wrong reason.
            QVERIFY(!doc.isEmpty());
        }
        // Indenting adds whitespace and line feeds, so this is the same document in a form the
        // program does not write, and the general reader has to take it.
        const QByteArray spaced = QJsonDocument(doc).toJson(QJsonDocument::Indented);

        FillStore(StoreSeed);
        SoundDataFile fast;
        const bool fastOk = fast.LoadBytes(SoundDataFile::Scramble(text), single);
        const QByteArray fastStore = StoreImage();

        // The store goes back to the same bytes as before the first load, so the images can also
        // be compared where the file writes nothing.
        FillStore(StoreSeed);
        SoundDataFile general;
        const bool generalOk = general.LoadBytes(SoundDataFile::Scramble(spaced), single);
        QCOMPARE(fastOk, generalOk);
        QCOMPARE(int(fast.LastStatus()), int(general.LastStatus()));
        QVERIFY(fastStore == StoreImage());
        QVERIFY(fast.dataInfo() == general.dataInfo());
        QVERIFY(fast.makerInfo() == general.makerInfo());
        QVERIFY(fast.clientInfo() == general.clientInfo());
        // Variant 4 is accepted, as a number above 255 is reduced and not refused. Without this
        // line two readers that both refused every file would pass.
        QCOMPARE(fastOk, variant == 0 || variant == 1 || variant == 4);
        if (variant == 1)
            QCOMPARE(fast.dataInfo().userName, QString::fromUtf8("a\"}]{[\\ 张三"));
    }

    void otherKeyOrderReadsTheSame()
    {
        FillStore(FileSeed);
        SoundDataFile writer;
        const QJsonObject doc = writer.BuildCompleteDoc();
        const QByteArray reordered = ReorderedComplete(doc);
        QVERIFY(reordered.startsWith("{\"fileType\":\"complete\",\"zvk\":{"));
        // QJsonObject compares members without regard to their order in the text, so this shows
        // that the handmade text lost nothing.
        QCOMPARE(QJsonDocument::fromJson(reordered).object(), doc);

        FillStore(StoreSeed);
        SoundDataFile a;
        QVERIFY(a.LoadBytes(FileOf(doc), false));
        // The load of the normally ordered document is the reference; both loads start from the
        // same refilled store.
        const QByteArray expected = StoreImage();

        FillStore(StoreSeed);
        SoundDataFile b;
        QVERIFY(b.LoadBytes(SoundDataFile::Scramble(reordered), false));
        QCOMPARE(StoreImage(), expected);
        QCOMPARE(b.dataInfo(), a.dataInfo());
    }

    // Old writers left a line feed and junk after a text that ends in "]}".
    void repairedFileLoads_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("line feed") << QByteArray("\n");
        QTest::newRow("line feed and junk") << QByteArray("\nxx{[");
        // The length is given because the tail contains NUL bytes; without it the constructor
        // would stop at the first one.
        QTest::newRow("line feed and NUL bytes") << QByteArray("\n\0\0\0\x7f", 5);
        // The ending "]}" and line feed occurs twice here. The text has to be cut at the first
        // one; cutting at the last would keep the NUL byte inside the document.
        QTest::newRow("line feed, NUL, another ]}\\n") << QByteArray("\n\0]}\n", 5);
    }
    void repairedFileLoads()
    {
        QFETCH(QByteArray, tail);
        FillStore(FileSeed);
        SoundDataFile writer;
        const QByteArray text = ReorderedComplete(writer.BuildCompleteDoc());
        // The repair concerns texts with this ending, so the test first makes sure that it really
        // has one.
        QVERIFY(text.endsWith("]}"));
        const QByteArray expected = FileImage();

        FillStore(StoreSeed);
        SoundDataFile file;
        QVERIFY(file.LoadBytes(SoundDataFile::Scramble(text + tail), false));
        QCOMPARE(FileImage(), expected);
        QCOMPARE(Bytes(DeviceSystem), Bytes(EditSystem));
    }

    // Every refused file leaves the store and the information records as they were.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::addColumn<bool>("single");
        QTest::addColumn<SoundDataFile::FileStatus>("status");

        // The data function runs ahead of the test function, so it needs a filled store of its own
        // to build the documents from.
        FillStore(FileSeed);
        SoundDataFile writer;
        // A distinct user name, so that information taken over too early would show.
        const QJsonObject single = WithInner(writer.BuildSingleDoc(), "data_info", "data_user_name", "Other");
        const QJsonObject complete = WithInner(writer.BuildCompleteDoc(), "data_info", "data_user_name", "Other");
        const QJsonObject group3 = GroupOf(complete, 3);

        QTest::newRow("unparseable") << QByteArray("\x01\x02 not json at all") << true << Status::NotJson;
        QTest::newRow("empty file") << QByteArray() << true << Status::NotJson;
        // The key depends on the distance from the start alone, so the first 70000 bytes still
        // unscramble to a correct but unfinished text.
        QTest::newRow("truncated") << FileOf(complete).left(70000) << false << Status::NotJson;
        // Without a line feed after "]}" the junk is not cut away, unlike in the rows of
        // repairedFileLoads, and the file is refused.
        QTest::newRow("junk after the text, no line feed")
            << SoundDataFile::Scramble(ReorderedComplete(complete) + QByteArray("\0junk", 5)) << false
            << Status::NotJson;
        QTest::newRow("not an object") << SoundDataFile::Scramble("[1,2,3]") << true << Status::NotAnObject;
        // One byte over the limit. The content is no JSON either, so the status shows that the
        // size is judged before the text is parsed.
        QTest::newRow("over-size")
            << QByteArray(int(SoundDataFile::MaxFileSize) + 1, ' ') << true << Status::TooLarge;

        // The head checks, each alone, then in pairs to show their order.
        QTest::newRow("no data_info") << FileOf(Without(single, "data_info")) << true << Status::NoDataInfo;
        // An object without members counts as missing, here and for zvk.
        QTest::newRow("empty data_info") << FileOf(With(single, "data_info", QJsonObject())) << true
                                         << Status::NoDataInfo;
        QTest::newRow("data_info not an object") << FileOf(With(single, "data_info", "x")) << true
                                                 << Status::NoDataInfo;
        QTest::newRow("no client") << FileOf(Without(single, "client")) << true << Status::NoClient;
        QTest::newRow("complete read as single") << FileOf(complete) << true << Status::WrongFileType;
        QTest::newRow("single read as complete") << FileOf(single) << false << Status::WrongFileType;
        QTest::newRow("no fileType") << FileOf(Without(single, "fileType")) << true << Status::WrongFileType;
        QTest::newRow("other model") << FileOf(WithInner(single, "data_info", "data_machine_type", "VXR-M80"))
                                     << true << Status::WrongMachineType;
        // The model name is compared with regard to upper and lower case.
        QTest::newRow("model in lower case")
            << FileOf(WithInner(single, "data_info", "data_machine_type", "vxr-m70")) << true
            << Status::WrongMachineType;
        // The brand is compared as text, so "02" is not "2"; in the next row the number 2 does not
        // stand for the string "2".
        QTest::newRow("brand 02") << FileOf(WithInner(single, "client", "company_brand", "02")) << true
                                  << Status::WrongClientBrand;
        QTest::newRow("brand as a number") << FileOf(WithInner(complete, "client", "company_brand", 2))
                                           << false << Status::WrongClientBrand;
        QTest::newRow("no zvk") << FileOf(Without(single, "zvk")) << true << Status::NoMakerInfo;
        QTest::newRow("empty zvk") << FileOf(With(complete, "zvk", QJsonObject())) << false
                                   << Status::NoMakerInfo;
        // These three rows have two faults each, and the status tells which is looked at first:
        // the client before the model, the file kind before the model, and the brand before zvk.
        QTest::newRow("no client and other model")
            << FileOf(WithInner(Without(single, "client"), "data_info", "data_machine_type", "X")) << true
            << Status::NoClient;
        QTest::newRow("wrong kind and other model")
            << FileOf(WithInner(complete, "data_info", "data_machine_type", "X")) << true
            << Status::WrongFileType;
        QTest::newRow("wrong brand and no zvk")
            << FileOf(WithInner(Without(single, "zvk"), "client", "company_brand", "3")) << true
            << Status::WrongClientBrand;

        // Documents that pass the head and fail part-way through the sound.
        QTest::newRow("single: no data") << FileOf(Without(single, "data")) << true << Status::NoGroupName;
        QTest::newRow("single: empty group_name")
            << FileOf(With(single, "data", With(GroupOf(single, 0), "group_name", QJsonArray()))) << true
            << Status::NoGroupName;
        QTest::newRow("single: no music")
            << FileOf(With(single, "data", Without(GroupOf(single, 0), "music"))) << true
            << Status::NoChannelData;
        QTest::newRow("single: empty output object")
            << FileOf(With(single, "data", With(GroupOf(single, 0), "output", QJsonObject()))) << true
            << Status::NoChannelData;
        QTest::newRow("complete: no system") << FileOf(Without(complete, "system")) << false
                                             << Status::NoSystem;
        QTest::newRow("complete: empty data") << FileOf(With(complete, "data", QJsonArray())) << false
                                              << Status::NoGroups;
        QTest::newRow("complete: data is an object") << FileOf(With(complete, "data", GroupOf(complete, 0)))
                                                     << false << Status::NoGroups;
        // Groups 0 to 2 are sound and the fault lies in the fourth, so a load that wrote each
        // group as it read it would have changed the store by then. The whole document must be
        // checked before the first write.
        QTest::newRow("complete: group 3 without output")
            << FileOf(WithGroup(complete, 3, Without(group3, "output"))) << false << Status::NoChannelData;
        // The number 7 is read as an empty group, so it is the name that is reported missing.
        QTest::newRow("complete: group 6 not an object")
            << FileOf(WithGroup(complete, 6, 7)) << false << Status::NoGroupName;
    }
    void refused()
    {
        QFETCH(QByteArray, fileBytes);
        QFETCH(bool, single);
        QFETCH(SoundDataFile::FileStatus, status);

        const QString path = PathOf(QStringLiteral("refused.bin"));
        // Goes through a real file, so that the size check and the opening of the file take part
        // as well.
        QVERIFY(WriteAll(path, fileBytes));
        FillStore(StoreSeed);
        const QByteArray before = StoreImage();
        SoundDataFile file;
        // These are the records of a fresh object. The documents in the table carry the user name
        // "Other", so a record taken over from a refused file would differ.
        const SoundDataFile::DataInfoRecord info = file.dataInfo();
        const SoundDataFile::CompanyInfo maker = file.makerInfo();
        const SoundDataFile::CompanyInfo client = file.clientInfo();

        QVERIFY(!file.LoadFile(path, single));
        QCOMPARE(file.LastStatus(), status);
        QVERIFY(StoreImage() == before);
        QVERIFY(file.dataInfo() == info);
        QVERIFY(file.makerInfo() == maker);
        QVERIFY(file.clientInfo() == client);
    }

    void missingFileIsRefused()
    {
        FillStore(StoreSeed);
        const QByteArray before = StoreImage();
        SoundDataFile file;
        QVERIFY(!file.LoadFile(PathOf(QStringLiteral("nowhere/none.vexo")), false));
        QCOMPARE(file.LastStatus(), Status::OpenFailed);
        // For a folder just the refusal is checked and not the status.
        QVERIFY(!file.LoadFile(m_dir.path(), false)); // a folder is no file
        QVERIFY(StoreImage() == before);
    }

    void elementValues_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<int>("byte");
        // Whole numbers keep their low byte: 300 - 256 = 44, -1 becomes 255 and 511 - 256 = 255.
        QTest::newRow("300") << QByteArray("300") << 44;
        QTest::newRow("-1") << QByteArray("-1") << 255;
        QTest::newRow("-256") << QByteArray("-256") << 0;
        QTest::newRow("511") << QByteArray("511") << 255;
        // A number with a fraction counts as 0 and is not rounded, while 2.0 has no fraction and
        // gives 2.
        QTest::newRow("1.5") << QByteArray("1.5") << 0;
        QTest::newRow("2.0 is whole") << QByteArray("2.0") << 2;
        QTest::newRow("1e20") << QByteArray("1e20") << 0;
        // 4294967297 is 2^32 + 1, so its low byte is 1. Numbers beyond 32 bits are thus still
        // reduced, but 1e20 gives 0.
        QTest::newRow("4294967297") << QByteArray("4294967297") << 1;
        QTest::newRow("string") << QByteArray("\"7\"") << 0;
        QTest::newRow("true") << QByteArray("true") << 0;
        QTest::newRow("null") << QByteArray("null") << 0;
        QTest::newRow("array") << QByteArray("[9]") << 0;
    }
    void elementValues()
    {
        QFETCH(QByteArray, element);
        QFETCH(int, byte);
        FillStore(FileSeed);
        SoundDataFile writer;
        const QJsonObject doc = writer.BuildSingleDoc();
        // Put the element in place of input 4's byte 9 and output 2's byte 200 by editing the text,
        // so that the values reach the reader exactly as written.
        const QJsonObject group = GroupOf(doc, 0);
        QJsonArray inputs = group.value("music").toObject().value("music").toArray();
        QJsonArray rec = inputs.at(4).toArray();
        // 4242 and 4343 serve as marks in the text. They are no byte values, so the sound data
        // cannot contain them as elements.
        rec.replace(9, 4242);
        inputs.replace(4, rec);
        QJsonArray outputs = group.value("output").toObject().value("output").toArray();
        QJsonArray out = outputs.at(2).toArray();
        out.replace(200, 4343);
        outputs.replace(2, out);
        QJsonObject edited = With(group, "music", QJsonObject{{"music", inputs}});
        edited = With(edited, "output", QJsonObject{{"output", outputs}});
        QByteArray text = Plain(With(doc, "data", edited));
        // Each mark must occur exactly once, otherwise the replacement would also change some
        // other place in the document.
        QCOMPARE(text.count("4242"), 1);
        QCOMPARE(text.count("4343"), 1);
        text.replace("4242", element).replace("4343", element);

        FillStore(StoreSeed);
        SoundDataFile file;
        QVERIFY(file.LoadBytes(SoundDataFile::Scramble(text), true));
        QCOMPARE(int(reinterpret_cast<const uint8_t *>(&EditBlock.inputs[4])[9]), byte);
        QCOMPARE(int(reinterpret_cast<const uint8_t *>(&EditBlock.outputs[2])[200]), byte);
    }

    void shortAndLongArrays()
    {
        FillStore(FileSeed);
        const GroupData saved = EditBlock;
        SoundDataFile writer;
        const QJsonObject doc = writer.BuildSingleDoc();
        const QJsonObject group = GroupOf(doc, 0);

        QJsonArray inputs = group.value("music").toObject().value("music").toArray();
        QJsonArray shortRec = inputs.at(2).toArray();
        // Leaves 100 of the 112 bytes, so bytes 100 to 111 of this record have no value in the
        // file.
        while (shortRec.size() > 100)
            shortRec.removeLast();
        inputs.replace(2, shortRec);
        QJsonArray longRec = inputs.at(16).toArray();
        // 112 + 50 = 162 elements, of which the first 112 belong to the record.
        for (int i = 0; i < 50; ++i)
            longRec.append(7);
        inputs.replace(16, longRec);
        inputs.append(longRec); // an 18th input record is ignored
        QJsonArray names = group.value("group_name").toArray();
        names.removeLast();
        names.removeLast(); // 14 names
        QJsonObject edited = With(group, "music", QJsonObject{{"music", inputs}});
        edited = With(edited, "group_name", names);

        FillStore(StoreSeed);
        const GroupData old = EditBlock;
        const GroupData oldDevice = DeviceBlock;
        SoundDataFile file;
        QVERIFY(file.LoadBytes(FileOf(With(doc, "data", edited)), true));

        // The record must now be made of two parts: 100 bytes from the file and the last 12 as
        // they were before the load.
        const auto *now = reinterpret_cast<const uint8_t *>(&EditBlock.inputs[2]);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(now), 100),
                 Bytes(saved.inputs[2]).left(100));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(now) + 100, 12), Bytes(old.inputs[2]).mid(100));
        QCOMPARE(Bytes(EditBlock.inputs[16]), Bytes(saved.inputs[16]));
        // outputs[0] lies right behind inputs[16] in the group, so writing the surplus elements
        // would have changed its first bytes.
        QCOMPARE(Bytes(EditBlock.outputs[0]), Bytes(saved.outputs[0])); // the surplus went nowhere
        // The same rule for the name: 14 bytes come from the file and the last two stay.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(EditBlock.header.name), 16),
                 QByteArray(reinterpret_cast<const char *>(saved.header.name), 14)
                     + QByteArray(reinterpret_cast<const char *>(old.header.name) + 14, 2));
        QCOMPARE(Bytes(DeviceBlock), Bytes(EditBlock));
        // Shows that the device copy was really renewed and did not match by being left alone.
        QVERIFY(Bytes(DeviceBlock) != Bytes(oldDevice));
    }

    void emptyRecordArraysLeaveRecords()
    {
        FillStore(FileSeed);
        SoundDataFile writer;
        const QJsonObject doc = writer.BuildSingleDoc();
        // The outer object has a member, the empty array, so it passes the check that refuses an
        // empty "output" object. No record is present then, and none is written.
        QJsonObject group = With(GroupOf(doc, 0), "music", QJsonObject{{"music", QJsonArray()}});
        group = With(group, "output", QJsonObject{{"output", QJsonArray()}});
        const QByteArray name = QByteArray(reinterpret_cast<const char *>(EditBlock.header.name), 16);

        FillStore(StoreSeed);
        // Skips the 296-byte header, because the name in it is expected to change.
        const QByteArray records = Bytes(EditBlock).mid(296);
        SoundDataFile file;
        QVERIFY(file.LoadBytes(FileOf(With(doc, "data", group)), true));
        QCOMPARE(Bytes(EditBlock).mid(296), records);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(EditBlock.header.name), 16), name);
        QCOMPARE(Bytes(DeviceBlock), Bytes(EditBlock));
    }

    void completeWithThreeGroups()
    {
        FillStore(FileSeed);
        SoundDataFile writer;
        QJsonObject doc = writer.BuildCompleteDoc();
        QJsonArray groups = doc.value("data").toArray();
        // What remains is the current sound and the groups for slots 0 and 1; the slots from 2 on
        // must keep their bytes.
        while (groups.size() > 3)
            groups.removeLast();
        doc = With(doc, "data", groups);
        const QByteArray current = CarriedBytes(EditBlock);
        const QByteArray first = CarriedBytes(StoredGroups[0]) + CarriedBytes(StoredGroups[1]);

        FillStore(StoreSeed);
        QByteArray untouched;
        for (int g = 2; g < StoredGroupCount; ++g)
            untouched += Bytes(StoredGroups[g]);
        SoundDataFile file;
        QVERIFY(file.LoadBytes(FileOf(doc), false));
        QCOMPARE(CarriedBytes(EditBlock), current);
        QCOMPARE(CarriedBytes(StoredGroups[0]) + CarriedBytes(StoredGroups[1]), first);
        QByteArray rest;
        for (int g = 2; g < StoredGroupCount; ++g)
            rest += Bytes(StoredGroups[g]);
        QCOMPARE(rest, untouched);
    }

    // The information of the last file read goes into the next file saved; the time is new.
    void informationIsCarried()
    {
        FillStore(FileSeed);
        SoundDataFile writer;
        QJsonObject doc = writer.BuildSingleDoc();
        doc = WithInner(doc, "data_info", "data_user_name", QString::fromUtf8("张三"));
        doc = WithInner(doc, "data_info", "data_group_num", 5);
        doc = WithInner(doc, "data_info", "data_encryption_byte", 2.5); // not whole: 0
        doc = WithInner(doc, "data_info", "data_car_type", 12);          // not a string: empty
        doc = WithInner(doc, "data_info", "data_upload_time", "2001.02.03 04:05:06.007 Sat");
        doc = WithInner(doc, "zvk", "company_name", "Another Firm");
        doc = WithInner(doc, "client", "company_web", "client.example");

        SoundDataFile file;
        QVERIFY(file.LoadBytes(FileOf(doc), true));
        QCOMPARE(file.dataInfo().userName, QString::fromUtf8("张三"));
        QCOMPARE(file.dataInfo().uploadTime, QString("2001.02.03 04:05:06.007 Sat"));

        // The file read was a single one and the save is a complete one, so the information must
        // not depend on the kind of file.
        const QJsonObject next = QJsonDocument::fromJson(SoundDataFile::Scramble(file.FileBytes(false))).object();
        const QJsonObject info = next.value("data_info").toObject();
        QCOMPARE(info.value("data_user_name").toString(), QString::fromUtf8("张三"));
        QCOMPARE(info.value("data_group_num").toInt(), 5);
        // A value that could not be read is still saved as the number 0 and does not disappear
        // from the next file.
        QVERIFY(info.value("data_encryption_byte").isDouble());
        QCOMPARE(info.value("data_encryption_byte").toInt(), 0);
        QCOMPARE(info.value("data_car_type").toString(), QString());
        QVERIFY(info.value("data_upload_time").toString() != QString("2001.02.03 04:05:06.007 Sat"));
        QCOMPARE(next.value("zvk").toObject().value("company_name").toString(), QString("Another Firm"));
        QCOMPARE(next.value("client").toObject().value("company_web").toString(), QString("client.example"));
    }

    // The information texts of a file go into every later save. Whatever a load accepts must
    // save, also as a complete file, into one that loads again; texts longer than that allows are
    // refused with the file.
    void savesOfLoadedTextsLoadAgain_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("object"); // empty: every free text of the three objects
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("length");
        QTest::addColumn<QChar>("unit");
        QTest::addColumn<bool>("accepted");
        const int bound = SoundDataFile::MaxTextLength;
        // \u0001 is written as six bytes: the longest a save makes of one unit.
        const QChar escaped(0x01);
        const QChar plain('x');
        // With all texts at the bound the resulting file is at its largest, which tests that the
        // bound fits the size limit of a file.
        QTest::newRow("single, every text at the bound") << true << "" << "" << bound << escaped << true;
        QTest::newRow("complete, every text at the bound") << false << "" << "" << bound << escaped << true;
        QTest::newRow("user name one over") << true << "data_info" << "data_user_name" << bound + 1 << plain
                                            << false;
        QTest::newRow("upload time one over") << true << "data_info" << "data_upload_time" << bound + 1 << plain
                                              << false;
        QTest::newRow("maker text one over") << false << "zvk" << "company_briefing_zh" << bound + 1 << plain
                                             << false;
        QTest::newRow("client text one over") << true << "client" << "company_weixin" << bound + 1 << escaped
                                              << false;
        // Leaves 64 KiB for the rest of the document, so the file as a whole is within the limit
        // and the refusal has to come from the text length.
        QTest::newRow("user name of a file just under the read limit")
            << true << "data_info" << "data_user_name" << int(SoundDataFile::MaxFileSize) - 64 * 1024 << plain
            << false;
    }
    void savesOfLoadedTextsLoadAgain()
    {
        QFETCH(bool, single);
        QFETCH(QString, object);
        QFETCH(QString, key);
        QFETCH(int, length);
        QFETCH(QChar, unit);
        QFETCH(bool, accepted);
        FillStore(FileSeed);
        SoundDataFile writer;
        QJsonObject doc = single ? writer.BuildSingleDoc() : writer.BuildCompleteDoc();
        const QString text(length, unit);
        if (object.isEmpty()) {
            for (const char *name : {"zvk", "client", "data_info"}) {
                QJsonObject obj = doc.value(name).toObject();
                // keys() returns a list of its own, so replacing values inside the loop is
                // harmless.
                for (const QString &k : obj.keys()) {
                    // The two texts a file is recognised by stay as they must be.
                    if (obj.value(k).isString() && k != "company_brand" && k != "data_machine_type")
                        obj.insert(k, text);
                }
                doc.insert(name, obj);
            }
        } else {
            doc = WithInner(doc, object, key, text);
        }
        const QByteArray fileBytes = FileOf(doc);
        // Makes sure that a refused row is not refused for its size.
        QVERIFY(fileBytes.size() <= SoundDataFile::MaxFileSize);

        FillStore(StoreSeed);
        const QByteArray before = StoreImage();
        SoundDataFile file;
        const SoundDataFile::DataInfoRecord info = file.dataInfo();
        const bool loaded = file.LoadBytes(fileBytes, single);
        // Depends on what the load did and not on the accepted column. If a text that is too long
        // slips through, the failing save or second load is reported first, which says more than
        // the comparison at the end.
        if (loaded) {
            const QString path = PathOf(QStringLiteral("texts.vexo"));
            // Saved as a complete file even after a single load, because that is the larger form.
            QVERIFY(file.SaveFile(path, false));
            SoundDataFile again;
            QVERIFY2(again.LoadFile(path, false), qPrintable(QString::number(QFileInfo(path).size())));
            QVERIFY(again.makerInfo() == file.makerInfo());
            QVERIFY(again.clientInfo() == file.clientInfo());
            // The whole record cannot be compared, since the upload time is new with each save.
            QCOMPARE(again.dataInfo().userName, file.dataInfo().userName);
        }
        QCOMPARE(loaded, accepted);
        if (!accepted) {
            QCOMPARE(file.LastStatus(), Status::TextTooLong);
            QVERIFY(StoreImage() == before);
            QVERIFY(file.dataInfo() == info);
        }
    }

    void chinesePathAndLocaleCodec()
    {
        FillStore(FileSeed);
        const QByteArray image = FileImage();
        const QString folder = PathOf(QString::fromUtf8("音效文件"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QString::fromUtf8("/我的声音.vexo");

        SoundDataFile file;
        QCOMPARE(QTextCodec::codecForLocale(), m_localeCodec);
        QVERIFY(file.SaveFile(path, false));
        // Some code may need another codec for a while; the setting applies to the whole process,
        // so it must be back in place after the save.
        QCOMPARE(QTextCodec::codecForLocale(), m_localeCodec);
        // The name on disk is UTF-8, as every other program on the system expects.
        struct stat st;
        // Calls the system directly with the UTF-8 bytes, so Qt's own conversion of file names
        // cannot hide a wrong name.
        QCOMPARE(::stat(path.toUtf8().constData(), &st), 0);

        FillStore(StoreSeed);
        QVERIFY(file.LoadFile(path, false));
        QCOMPARE(FileImage(), image);
        QCOMPARE(QTextCodec::codecForLocale(), m_localeCodec);
    }

    void failedSaveKeepsThePreviousFile()
    {
        FillStore(FileSeed);
        SoundDataFile file;
        const QString path = PathOf(QStringLiteral("keep.vexo"));
        QVERIFY(file.SaveFile(path, false));
        const QByteArray previous = ReadAll(path);
        // The file must be far larger than the 8192 bytes allowed below, or the save would not be
        // cut off.
        QVERIFY(previous.size() > 100000);

        // A file-size limit makes the write fail part-way, like a full disk.
        FillStore(StoreSeed);
        struct rlimit old;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write
        // returns an error that the save can report.
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        struct rlimit small = old;
        small.rlim_cur = 8192;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved = file.SaveFile(path, false);
        // The limit and the handler are restored before the first check, because a failing QVERIFY
        // leaves the function at once and later tests would still run under the small limit.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!saved);
        QCOMPARE(file.LastStatus(), Status::WriteFailed);
        QCOMPARE(ReadAll(path), previous);
        // The pattern and the hidden-file flag also find a temporary file beside the target, so a
        // failed save must clean up after itself.
        QCOMPARE(QDir(m_dir.path()).entryList(QStringList{"keep.vexo*"}, QDir::Files | QDir::Hidden),
                 QStringList{"keep.vexo"});

        // A missing folder is not created; the save fails on opening, which has a status different
        // from a failed write.
        QVERIFY(!file.SaveFile(PathOf(QStringLiteral("no/such/folder.vexi")), true));
        QCOMPARE(file.LastStatus(), Status::OpenFailed);
    }
};

QTEST_GUILESS_MAIN(TestSoundFile)
#include "test_soundfile.moc"
