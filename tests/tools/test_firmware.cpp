// The firmware file split on made files: the two tag families, small and large files, image
// lengths at their boundaries, refused files (too short, no image, truncated), check bytes,
// step totals, and a file name in Chinese.
#include "link/DataCommunication.h"
#include "model/DataStore.h"
#include "tools/FirmwareFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

QByteArray Fill(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((seed + i * 13) & 0x3f);   // no letters: never spells a tag
    return b;
}

// A large file: the DSP tag and image, nine unused bytes, then what follows from 0x40008.
QByteArray Large(const QByteArray &tail)
{
    QByteArray f = QByteArray("TDSP") + Fill(0x40008 - 4, 1);
    return f + tail;
}

int Check(const QByteArray &image)
{
    int x = 0x12;
    for (int i = 4; i < image.size(); ++i)
        x ^= std::uint8_t(image[i]);
    return x;
}

} // namespace

class TestFirmware : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void refused_data();
    void refused();
    void stepTotalNeverReachedBeforeTheEnd();
    void fileNamedInChinese();
    void acceptedImagesPrepareTheTransfer();
};

void TestFirmware::split_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("mcu");
    QTest::addColumn<QByteArray>("panel");
    QTest::addColumn<int>("dspFrom");     // -1: no DSP image
    QTest::addColumn<QString>("present"); // of "m", "p", "d"
    QTest::addColumn<int>("mcuStep");
    QTest::addColumn<int>("formula"); // the step total by the file size

    const QByteArray mcu100 = Fill(100, 7);
    const QByteArray panel60 = Fill(60, 9);
    QTest::newRow("10 bytes, panel tag at 0") << QByteArray("TPANabcdef") << QByteArray()
                                              << QByteArray("abcdef") << -1 << "p" << 0 << 9;
    QTest::newRow("small, MCU then panel")
        << QByteArray("TMCU") + mcu100 + "TPAN" + panel60 << mcu100 << panel60 << -1 << "mp" << 1
        << 168 / 48 + 9;
    QTest::newRow("small, MCU to the end")
        << QByteArray("TMCU") + mcu100 << mcu100 << QByteArray() << -1 << "m" << 0 << 104 / 48 + 6;
    QTest::newRow("second family by byte 0")
        << QByteArray("NMCU") + mcu100 + "TPAN" << mcu100 + "TPAN" << QByteArray() << -1 << "m" << 0
        << 108 / 48 + 6;
    const QByteArray small = QByteArray("TMCU") + Fill(0x40003 - 4, 3);
    QTest::newRow("262147 bytes is small")
        << small << small.mid(4) << QByteArray() << -1 << "m" << 0 << 262147 / 48 + 6;
    QTest::newRow("262148 bytes is large, DSP only")
        << QByteArray("TDSP") + Fill(262144, 5) << QByteArray() << QByteArray() << 4 << "d" << 1
        << (262148 - 5 - 262143) / 48 + 5957 + 6;
    QTest::newRow("large, DSP, MCU and panel")
        << Large(QByteArray("TMCU") + mcu100 + "TPAN" + panel60) << QByteArray("TMCU") + mcu100
        << panel60 << 4 << "dmp" << 1 << (0x40008 + 168 - 5 - 262143) / 48 + 5957 + 9;
    // The MCU image would end before it begins: the tag counts, the image is empty.
    QTest::newRow("large, panel before the MCU area")
        << QByteArray("TDSP") + Fill(1000, 2) + "TPAN" + Fill(0x40008, 4) + "TMCU" << QByteArray()
        << Fill(0x40008, 4) + "TMCU" << 4 << "dmp" << 1
        << (1008 + 0x40008 + 4 - 5 - 262143) / 48 + 5957 + 9;
    QTest::newRow("large, MCU image of its head only")
        << QByteArray("TDSP") + "TMCU" + Fill(0x40008 - 8, 1) + "head" << QByteArray("head")
        << QByteArray() << 4 << "dm" << 1 << (0x40008 + 4 - 5 - 262143) / 48 + 5957 + 6;
    // A panel tag inside the MCU tag's own bytes leaves no MCU image, never a negative one.
    QTest::newRow("small, panel tag before byte 4")
        << QByteArray("TPANTMCU") + Fill(10, 6) << QByteArray() << QByteArray("TMCU") + Fill(10, 6)
        << -1 << "mp" << 1 << 18 / 48 + 9;
    QTest::newRow("panel of its head only")
        << QByteArray("TMCU") + mcu100 + "TPAN" + "head" << mcu100 << QByteArray("head") << -1 << "mp"
        << 1 << 112 / 48 + 9;
}

void TestFirmware::split()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, mcu);
    QFETCH(QByteArray, panel);
    QFETCH(int, dspFrom);
    QFETCH(QString, present);
    QFETCH(int, mcuStep);
    QFETCH(int, formula);

    FirmwareImages out;
    QCOMPARE(SplitFirmwareFile(file, out), FirmwareError::None);
    QCOMPARE(out.mcu, mcu);
    QCOMPARE(out.panel, panel);
    QCOMPARE(out.dsp, dspFrom < 0 ? QByteArray() : file.mid(dspFrom, 0x3FFFB));
    if (dspFrom >= 0)
        QCOMPARE(out.dsp.size(), 262139);
    QCOMPARE(out.mcuPresent, present.contains('m'));
    QCOMPARE(out.panelPresent, present.contains('p'));
    QCOMPARE(out.dspPresent, present.contains('d'));
    QCOMPARE(out.mcuStep, mcuStep);
    QCOMPARE(out.mcuCheck, Check(mcu));
    QCOMPARE(out.panelCheck, Check(panel));
    // The formula's count, unless the transfer answers more often: the window must not reach
    // its end while images are still being sent.
    const int replies = UpgradeReplyCount(out.panel.size(), out.dsp.size(), out.mcu.size(), out.mcuStep);
    QCOMPARE(int(out.stepTotal), std::max(formula, replies + 1));
}

void TestFirmware::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("error");

    QTest::newRow("9 bytes") << QByteArray("TPANabcde") << int(FirmwareError::TooShort);
    QTest::newRow("empty") << QByteArray() << int(FirmwareError::TooShort);
    QTest::newRow("unknown tags") << QByteArray("ABCDEFGHIJKLMNOP") << int(FirmwareError::NoImage);
    QTest::newRow("first-family byte 0, second-family tags")
        << QByteArray("TxxxNMCU0123456789NPAN") << int(FirmwareError::NoImage);
    QTest::newRow("MCU image ends inside its head")
        << QByteArray("TMCUabTPAN") + Fill(20, 1) << int(FirmwareError::Truncated);
    QTest::newRow("panel image ends inside its head")
        << QByteArray("TMCU") + Fill(20, 1) + "TPANab" << int(FirmwareError::Truncated);
    QTest::newRow("large MCU image ends inside its head")
        << QByteArray("TDSPTMCU") + Fill(0x40008 - 8, 1) + "ab" + "TPAN" + Fill(10, 2)
        << int(FirmwareError::Truncated);
    // Tags alone, nothing to send: the processor would be restarted for nothing.
    QTest::newRow("large, MCU tag, no bytes after 0x40008")
        << QByteArray("XXXX") + Fill(0x40008 - 8, 1) + "NMCU" << int(FirmwareError::NoImage);
}

void TestFirmware::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(int, error);
    FirmwareImages out;
    out.mcu = "kept";
    out.stepTotal = 77;
    QCOMPARE(int(SplitFirmwareFile(file, out)), error);
    // A refused file changes nothing.
    QCOMPARE(out.mcu, QByteArray("kept"));
    QCOMPARE(int(out.stepTotal), 77);
}

void TestFirmware::stepTotalNeverReachedBeforeTheEnd()
{
    // Images a few bytes past a chunk boundary give more replies than the file-size formula
    // counts steps; the window must not close at a middle step.
    const QByteArray file = Large(QByteArray("TMCU") + "a" + "TPAN" + "bcdef");
    FirmwareImages out;
    QCOMPARE(SplitFirmwareFile(file, out), FirmwareError::None);
    const int replies = UpgradeReplyCount(out.panel.size(), out.dsp.size(), out.mcu.size(), out.mcuStep);
    QVERIFY(FirmwareStepTotal(file.size(), true, true) <= std::uint32_t(replies));
    QCOMPARE(int(out.stepTotal), replies + 1);
}

void TestFirmware::fileNamedInChinese()
{
    QTextCodec *before = QTextCodec::codecForLocale();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("固件升级_测试.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("TMCU") + Fill(50, 3));
    file.close();
    FirmwareImages out;
    QCOMPARE(ReadFirmwareFile(path, out), FirmwareError::None);
    QCOMPARE(out.mcu, Fill(50, 3));
    QCOMPARE(ReadFirmwareFile(dir.filePath(QStringLiteral("没有.bin")), out), FirmwareError::Unreadable);
    QCOMPARE(QTextCodec::codecForLocale(), before);
}

void TestFirmware::acceptedImagesPrepareTheTransfer()
{
    FirmwareImages out;
    const QByteArray mcu = Fill(70, 1);
    const QByteArray panel = Fill(30, 2);
    QCOMPARE(SplitFirmwareFile(QByteArray("TMCU") + mcu + "TPAN" + panel, out), FirmwareError::None);
    Upgrade.SyncBurstPending = false;
    Upgrade.PanelStep = Upgrade.DspStep = 5;
    Upgrade.DspAddress = 99;
    DspImage = "old";
    ApplyFirmwareImages(out);
    QCOMPARE(McuImage, mcu);
    QCOMPARE(PanelImage, panel);
    QVERIFY(DspImage.isEmpty());
    QVERIFY(Upgrade.SyncBurstPending);
    QCOMPARE(Upgrade.PanelStep, 0);
    QCOMPARE(Upgrade.DspStep, 0);
    QCOMPARE(Upgrade.McuStep, 1);
    QCOMPARE(int(Upgrade.DspAddress), 0);
    QCOMPARE(Upgrade.McuCheckByte, Check(mcu));
    QCOMPARE(Upgrade.PanelCheckByte, Check(panel));
    QCOMPARE(Upgrade.UpgradeStepTotal, int(out.stepTotal));
}

QTEST_GUILESS_MAIN(TestFirmware)
#include "test_firmware.moc"
