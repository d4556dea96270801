// A link lost because the processor stopped answering keeps its device path. A processor
// plugged in afterwards, at another path, is linked by its arrival all the same.
#include "test_linkctl_fixture.h"

using namespace linkctl;

namespace {

const QString NotLinked = QStringLiteral("未连接设备");
const QString Disconnected = QStringLiteral("USB连接已断开");

} // namespace

class TestRelinkArrival : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }

    void arrivalAfterASilentLinkLinks()
    {
        Fixture f;
        // Another processor, not plugged in yet.
        std::shared_ptr<simulator::SimulatedProcessor> other = f.backend->addProcessor();
        other->unplug();
        QVERIFY(f.link());
        QCOMPARE(DevicePath, f.proc->path());
        QVERIFY(f.settle());

        f.proc->setNoReply();
        QTRY_VERIFY_WITH_TIMEOUT(!CommEnabled, 5000);
        QCOMPARE(Shown().count(Disconnected), 1);

        // The silent one is pulled, the other one plugged in.
        f.proc->unplug();
        QTest::qWait(50);
        other->replug();
        QVERIFY(f.waitReady());
        QCOMPARE(DevicePath, other->path());
        QVERIFY(other->isOpen());
        QVERIFY(f.linkButtonOn());
        QCOMPARE(Shown().count(NotLinked), 0);
    }
};

QTEST_MAIN(TestRelinkArrival)
#include "test_relink_arrival.moc"
