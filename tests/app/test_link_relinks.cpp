// The automatic relinks after a firmware upgrade and after a factory reset give way to the user:
// once the link has been dropped by hand, the relink planned before does not link again.
#include "test_linkctl_fixture.h"

#include "app/OptionsMenuBtn.h"

using namespace linkctl;

namespace {

constexpr double kTimeFactor = 0.2;
const QString UpgradeDone = QStringLiteral("固件更新完成");

// An MCU-only image of 4 + 60 bytes, as the upgrade dialog leaves it for the processor.
void PrepareMcuUpgrade(Fixture &f)
{
    QByteArray image(64, 0);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 5 + 1) & 0xff);
    std::uint8_t check = 0x12;
    for (int i = 4; i < image.size(); ++i)
        check ^= std::uint8_t(image[i]);
    {
        StoreGuard guard;
        McuImage = image;
    }
    Upgrade.McuCheckByte = check;
    Upgrade.UpgradeStepTotal = 5;
    ReopenPaths = QStringList{f.proc->path()};
    ReopenPathIndex = 0;
}

} // namespace

class TestLinkRelinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }

    void manualUnlinkCancelsTheRelink_data()
    {
        QTest::addColumn<bool>("upgrade");
        QTest::addColumn<int>("relinkMs");   // nominal
        QTest::newRow("after an upgrade") << true << 26000;
        QTest::newRow("after a factory reset") << false << 16000;
    }

    void manualUnlinkCancelsTheRelink()
    {
        QFETCH(bool, upgrade);
        QFETCH(int, relinkMs);
        Fixture f(kTimeFactor);
        QElapsedTimer clock;
        if (upgrade) {
            PrepareMcuUpgrade(f);
            QTimer::singleShot(0, &f.w(), &Zelvan::Show_UpgradeProcess_Dlg);
            QTRY_VERIFY_WITH_TIMEOUT(Shown().count(UpgradeDone) == 1, 30000);
            clock.start();
        } else {
            QVERIFY(f.link());
            QVERIFY(f.settle());
            Shown().answer = 1;   // the confirmation
            clock.start();
            f.ui().QB_Option_Menu->ResetFactoryFunc();
            QTRY_VERIFY_WITH_TIMEOUT(!CommEnabled, 5000);
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The processor is back after its restart; linked by its arrival or else by hand.
        QTRY_VERIFY_WITH_TIMEOUT(f.proc->isPresent(), 10000);
        if (!CommEnabled)
            f.w().SLOT_LinkUSB_Func(true);
        QVERIFY(f.waitReady());
        // Unlinked by hand before the relink is due.
        f.w().SLOT_LinkUSB_Func(false);
        const qint64 due = TimeScale::Ms(relinkMs);
        QVERIFY2(clock.elapsed() < due - 200, QByteArray::number(clock.elapsed()).constData());
        QVERIFY(!CommEnabled);
        while (clock.elapsed() < due + 800)
            QTest::qWait(20);
        QVERIFY(!CommEnabled);
        QVERIFY(!f.w().Engine());
        QVERIFY(!f.proc->isOpen());
    }
};

QTEST_MAIN(TestLinkRelinks)
#include "test_link_relinks.moc"
