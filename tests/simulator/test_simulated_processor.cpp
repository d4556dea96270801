#include "SimWire.h"

#include "model/TimeScale.h"
#include "simulator/SimulatedBackend.h"
#include "simulator/SimulatedProcessor.h"

#include <QSignalSpy>
#include <QTest>

using platform::IoResult;
using platform::Report;
using simulator::SimulatedBackend;
using simulator::SimulatedProcessor;
using namespace simwire;

Q_DECLARE_METATYPE(QByteArray)

class TestSimulatedProcessor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TimeScale::SetFactorForTests(0.01); }

    void init()
    {
        backend_ = std::make_unique<SimulatedBackend>();
        proc_ = backend_->addProcessor();
        device_ = backend_->open(proc_->path());
        QVERIFY(device_);
    }
    void cleanup()
    {
        device_.reset();
        proc_.reset();
        backend_.reset();
    }

    void enumeratesWithTheProcessorsIdentifiers();
    void readsAreAnsweredWithData_data();
    void readsAreAnsweredWithData();

private:
    std::unique_ptr<SimulatedBackend> backend_;
    std::shared_ptr<SimulatedProcessor> proc_;
    std::unique_ptr<platform::HidDevice> device_;
};

void TestSimulatedProcessor::enumeratesWithTheProcessorsIdentifiers()
{
    const QList<platform::HidDeviceInfo> devices = backend_->enumerate();
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.first().path, proc_->path());
    QCOMPARE(devices.first().vendorId, std::uint16_t(0x0483));
    QCOMPARE(devices.first().productId, std::uint16_t(0x5750));
    QCOMPARE(devices.first().releaseNumber, std::uint16_t(0x0200));
    QCOMPARE(devices.first().productName, QStringLiteral("VXR-M70"));
}

void TestSimulatedProcessor::readsAreAnsweredWithData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("length");

    QTest::newRow("firmware id") << 9 << 4 << 0 << 0 << 11;
    QTest::newRow("all system bytes") << 9 << 7 << 0 << 0 << 80;
}

void TestSimulatedProcessor::readsAreAnsweredWithData()
{
    QFETCH(int, type);
    QFETCH(int, channel);
    QFETCH(int, item);
    QFETCH(int, group);
    QFETCH(int, length);
    const Reply reply = Exchange(*device_, Read(group, type, channel, item));
    QVERIFY(reply.ok);
    QVERIFY(reply.checkOk);
    QCOMPARE(reply.status, std::uint8_t('S'));
    QCOMPARE(reply.payload.size(), length);
}

QTEST_GUILESS_MAIN(TestSimulatedProcessor)
#include "test_simulated_processor.moc"
