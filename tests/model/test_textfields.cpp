// GBK name fields, typed numbers and the small helpers of the pages.

#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/Helpers.h"
#include "model/TextFields.h"
#include "model/ModelTestUtil.h"

#include <QtTest>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCodec>

#include <cstring>
#include <limits>

namespace {

// Both strings are sized around a 14-byte field. Six characters plus one ASCII letter make 13
// bytes and leave room for the NUL, while seven characters fill all 14 and leave none.
const QString SixHan = QStringLiteral("低音喇叭设置");   // 12 GBK bytes
const QString SevenHan = QStringLiteral("低音喇叭设置好"); // 14 GBK bytes
// Eight two-byte characters, 16 bytes, so an odd limit such as 13 or 5 always falls inside a
// character.
const QString EightHan = QStringLiteral("前左高音后右低音");

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot it is named after, and init is a hook.
class TestTextFields : public QObject
{
    Q_OBJECT

private slots:
    // Called before every test function and again before each data row. eqFlatness depends on it,
    // because it expects channels it has not edited to be flat.
    void init() { InitAllData(); }

    void gbkIsAvailable();
    void setGbkName_data();
    void setGbkName();
    void nameFieldReadsBack_data();
    void nameFieldReadsBack();
    void truncateGbk_data();
    void truncateGbk();
    void localeCodecIsLeftAlone();
    void textToNumber_data();
    void textToNumber();
    void floatTests();
    void dirExists();
    void scaledPixmap();
    void eqFlatness();
};

void TestTextFields::gbkIsAvailable()
{
    QVERIFY(QTextCodec::codecForName("GBK"));
    QCOMPARE(StringToGbk(QStringLiteral("中")), QByteArray("\xd6\xd0"));
    QCOMPARE(StringToGbk(SevenHan).size(), 14);
}

void TestTextFields::setGbkName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fits");
    QTest::newRow("six han and a letter: 13 bytes") << SixHan + QLatin1Char('A') << 14 << true;
    QTest::newRow("seven han: 14 bytes") << SevenHan << 14 << false;
    QTest::newRow("13 ASCII letters") << QStringLiteral("abcdefghijklm") << 14 << true;
    QTest::newRow("14 ASCII letters") << QStringLiteral("abcdefghijklmn") << 14 << false;
    QTest::newRow("whole 16-byte field, 15 bytes") << QStringLiteral("Custom preset 1") << 16 << true;
    QTest::newRow("empty text") << QString() << 16 << true;
    // With size 0 there is no room even for the terminator, so the call must be refused.
    QTest::newRow("no room at all") << QStringLiteral("a") << 0 << false;
}

void TestTextFields::setGbkName()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(bool, fits);
    // Larger than the biggest size in the table, 16, so at least four bytes lie behind the field
    // to show an overrun. The fill is non-zero so that the zero padding can be told from untouched
    // bytes.
    uint8_t field[20];
    std::memset(field, 0xAB, sizeof field);
    const QByteArray before = BytesOf(field);

    QCOMPARE(SetGbkName(field, size, text), fits);
    if (!fits) {
        QCOMPARE(BytesOf(field), before); // refused: nothing touched
        return;
    }
    const QByteArray gbk = StringToGbk(text);
    const QByteArray written = BytesOf(field).left(size);
    QCOMPARE(written.left(gbk.size()), gbk);
    // A text that fits leaves at least one byte, so this covers the terminator as well as the
    // padding: 14 - 13 = 1 zero in the tightest row, 16 for the empty text.
    QCOMPARE(written.mid(gbk.size()), QByteArray(size - gbk.size(), '\0'));
    QCOMPARE(BytesOf(field).mid(size), before.mid(size)); // nothing past the field
    // Reading trims blanks, so the round trip only holds for texts without blanks at either end,
    // as in these rows.
    QCOMPARE(NameFieldToString(field, size), text);
}

void TestTextFields::nameFieldReadsBack_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("15 blanks and a NUL") << QByteArray(15, ' ') + QByteArray(1, '\0') << QString();
    QTest::newRow("all zero") << QByteArray(16, '\0') << QString();
    // The explicit length 16 keeps the embedded NULs; without it QByteArray would stop copying at
    // the first one.
    QTest::newRow("trimmed both ends") << QByteArray("  Rock  \0\0\0\0\0\0\0\0", 16) << QStringLiteral("Rock");
    QTest::newRow("no NUL: the last byte is forced") << QByteArray(16, 'x') << QString(15, QLatin1Char('x'));
    QTest::newRow("stops at the first NUL") << QByteArray("ab\0cd\0\0\0\0\0\0\0\0\0\0\0", 16) << QStringLiteral("ab");
    QTest::newRow("GBK") << StringToGbk(SixHan) + QByteArray(4, '\0') << SixHan;
}

void TestTextFields::nameFieldReadsBack()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QCOMPARE(NameFieldToString(field.constData(), field.size()), text);
}

void TestTextFields::truncateGbk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("result");
    QTest::newRow("short ASCII unchanged") << QStringLiteral("abc") << 13 << QStringLiteral("abc");
    QTest::newRow("exactly at the limit") << SixHan + QLatin1Char('A') << 13 << SixHan + QLatin1Char('A');
    // 13 bytes would end in half of the seventh character: it is dropped, not garbled.
    QTest::newRow("no half character") << EightHan << 13 << EightHan.left(6);
    // The letters take 2 bytes and the first character ends at byte 4. The second would end at 6,
    // past the limit of 5, so it goes entirely.
    QTest::newRow("ASCII then a cut character") << QStringLiteral("ab") + SixHan << 5 << QStringLiteral("ab") + SixHan.left(1);
    QTest::newRow("cut to nothing") << SixHan << 1 << QString();
    QTest::newRow("zero bytes") << QStringLiteral("abc") << 0 << QString();
    QTest::newRow("negative limit") << QStringLiteral("abc") << -3 << QString();
}

void TestTextFields::truncateGbk()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, result);
    const QString cut = TruncateGbk(text, maxBytes);
    QCOMPARE(cut, result);
    // Decoding half a character would typically leave U+FFFD in the result.
    QVERIFY(!cut.contains(QChar(QChar::ReplacementCharacter)));
    QVERIFY(StringToGbk(cut).size() <= qMax(maxBytes, 0) || cut == text);
}

// A GBK locale codec would break every non-ASCII file path; the fields never install one.
void TestTextFields::localeCodecIsLeftAlone()
{
    // The locale codec is process-wide, so comparing the pointer before and after the three calls
    // shows whether one of them replaced it.
    QTextCodec *before = QTextCodec::codecForLocale();
    uint8_t field[16];
    SetGbkName(field, 16, SixHan);
    NameFieldToString(field, 16);
    TruncateGbk(EightHan, 5);
    QCOMPARE(QTextCodec::codecForLocale(), before);
}

void TestTextFields::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("with unit") << QStringLiteral("12.5 dB") << 12.5;
    QTest::newRow("label and sign") << QStringLiteral("Q=-0.7") << -0.7;
    QTest::newRow("negative integer") << QStringLiteral("-12") << -12.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("no digits") << QStringLiteral("Hz") << 0.0;
    // Text that does not form a single number gives 0, not its leading part 1.2.
    QTest::newRow("two points") << QStringLiteral("1.2.3") << 0.0;
    QTest::newRow("lone minus") << QStringLiteral("-") << 0.0;
    QTest::newRow("Chinese unit") << QStringLiteral("20毫秒") << 20.0;
    // QChar::isDigit accepts these characters, so a filter built on it alone would let them
    // through.
    QTest::newRow("full-width digits are not digits") << QStringLiteral("１２") << 0.0;
}

void TestTextFields::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE is fuzzy for doubles, but relative to the smaller value, so the rows expecting 0
    // need an exact zero.
    QCOMPARE(TextToNumber(text), value);
}

void TestTextFields::floatTests()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(IsInf(inf));
    QVERIFY(IsInf(-inf));
    QVERIFY(!IsInf(nan));
    QVERIFY(!IsInf(std::numeric_limits<double>::max()));
    QVERIFY(IsNan(nan));
    QVERIFY(!IsNan(inf));
    QVERIFY(!IsNan(0.0));
}

void TestTextFields::dirExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(DirExists(dir.path()));
    QVERIFY(!DirExists(dir.filePath(QStringLiteral("missing"))));
    // QDir reads an empty path as the current directory, which would exist.
    QVERIFY(!DirExists(QString())); // not the current folder
    QFile file(dir.filePath(QStringLiteral("plain")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!DirExists(file.fileName()));
}

void TestTextFields::scaledPixmap()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pic.png"));
    // Odd sides make the 1.5 scale land between pixels: 49.5 by 31.5.
    QImage img(33, 21, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(path));

    UiScale = 1.5f;
    const QPixmap pix = LoadScaledPixmap(path);
    // The bounds allow rounding down and one pixel less for keeping the aspect ratio: at height 31
    // the width is 31 * 33 / 21, about 48.7. Rounding up to 50 or 32 fails.
    QVERIFY(pix.width() <= 49 && pix.height() <= 31);
    QVERIFY(pix.width() >= 48 && pix.height() >= 30);
    QCOMPARE(LoadScaledIcon(path).size(), pix.size());
    // UiScale is a global, so it goes back to 1, where the pixmap must have the file's own size.
    UiScale = 1.0f;
    QCOMPARE(LoadScaledPixmap(path).size(), QSize(33, 21));
    QVERIFY(LoadScaledPixmap(QString()).isNull());
    QVERIFY(LoadScaledIcon(QLatin1String("")).isNull());
    QVERIFY(LoadScaledPixmap(dir.filePath(QStringLiteral("none.png"))).isNull());
}

void TestTextFields::eqFlatness()
{
    QVERIFY(!IsEqNotFlat(0, ChannelKindOutput));
    QVERIFY(!IsEqNotFlat(16, ChannelKindInput));
    // One edit lies just above 600 and the other just below, both away from the first band, so the
    // check must look past band 0 and notice either direction.
    EditBlock.outputs[13].bands[30].gain = 601;
    EditBlock.inputs[16].bands[9].gain = 599;
    QVERIFY(IsEqNotFlat(13, ChannelKindOutput));
    QVERIFY(IsEqNotFlat(16, ChannelKindInput));
    // The same channel was edited in EditBlock only, which must not show in the reference block.
    QVERIFY(!IsRefEqNotFlat(13, ChannelKindOutput));
    EqReferenceBlock.inputs[2].bands[0].gain = 480;
    QVERIFY(IsRefEqNotFlat(2, ChannelKindInput));
    QVERIFY(!IsEqNotFlat(14, ChannelKindOutput));
    // A negative channel must answer false instead of indexing the array.
    QVERIFY(!IsEqNotFlat(-1, ChannelKindInput));
}

// Supplies main with the application object that QPixmap needs. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTextFields)
#include "test_textfields.moc"
