// Finding, opening, closing and reopening the processor through the HID layer, against
// simulated processors.

#include "link/HID_UsbTool.h"
#include "link/UsbValues.h"
#include "model/DataStore.h"
#include "model/TimeScale.h"
#include "simulator/SimulatedBackend.h"
#include "simulator/SimulatedProcessor.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs one HID_UsbTool through enumerating, connecting, closing and reopening, with a simulated
// backend installed under the platform layer in place of real hardware. The tool reports through
// globals such as DevicePath, HidPaths, DeviceOpen and CommEnabled, and through the path it stores
// in QSettings, so the tests check these beside the simulated processors' own state. The tool
// object, the globals and the settings outlive a single test. That is why init empties the
// settings and both path variables and installs a new backend, and cleanup closes the device
// before that backend goes away.
class TestUsbTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void enumerationKeepsOnlyTheProcessor();
    void nothingFoundLeavesOnlyTheName();
    void connectOpensFirstAndHoldsItsPath();
    void connectSkipsHeldPaths_data();
    void connectSkipsHeldPaths();
    void closeTwiceStillClears();
    void reopensSamePathAfterRestart();
    void lastPathGoneFallsBackToEnumeration();
    void upgradeReopenTakesTheChosenProcessor();

private:
    QString heldPath() const
    {
        return QSettings(SettingsOrg, SettingsAppUsb).value(SettingsKeyPath).toString();
    }

    QTemporaryDir m_settingsDir;
    std::unique_ptr<simulator::SimulatedBackend> m_backend;
    HID_UsbTool m_usb;
};

void TestUsbTool::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    // Must run before the first QSettings object is built, because the new location applies only
    // to objects created afterwards.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    TimeScale::SetFactorForTests(0.01);
}

void TestUsbTool::init()
{
    QSettings(SettingsOrg, SettingsAppUsb).clear();
    DevicePath.clear();
    HidPaths.clear();
    m_backend = std::make_unique<simulator::SimulatedBackend>();
    // Only a raw pointer is installed; m_backend keeps the ownership.
    platform::InstallBackend(m_backend.get());
}

void TestUsbTool::cleanup()
{
    // The order matters: the device is closed while its backend still exists, then the backend is
    // uninstalled, and only then destroyed, so the platform layer is not left with a dangling
    // pointer.
    m_usb.CloseUsb();
    platform::InstallBackend(nullptr);
    m_backend.reset();
}

void TestUsbTool::enumerationKeepsOnlyTheProcessor()
{
    auto first = m_backend->addProcessor();
    auto other = m_backend->addProcessor();
    auto second = m_backend->addProcessor();
    other->setReleaseNumber(0x0201);   // same ids, another release: not ours

    QVERIFY(m_usb.EnumHidDevices());
    QCOMPARE(HidPaths, (QStringList{first->path(), second->path()}));
}

void TestUsbTool::nothingFoundLeavesOnlyTheName()
{
    {
        QSettings s(SettingsOrg, SettingsAppUsb);
        s.setValue(SettingsKeyPath, QStringLiteral("stale"));
        s.setValue(QStringLiteral("Other"), 1);
    }
    // Set by hand, so that the check below proves the failed attempt cleared it.
    DeviceOpen = true;
    QVERIFY(!m_usb.EnumHidDevices());
    QVERIFY(!m_usb.ConnectUsb());
    QVERIFY(!DeviceOpen);
    QSettings s(SettingsOrg, SettingsAppUsb);
    // The exact key list shows that the unrelated key is removed as well as the stale path.
    QCOMPARE(s.allKeys(), QStringList{SettingsKeyName});
    QCOMPARE(s.value(SettingsKeyName).toString(), ProductName);
}

void TestUsbTool::connectOpensFirstAndHoldsItsPath()
{
    auto first = m_backend->addProcessor();
    auto second = m_backend->addProcessor();
    // HidPaths is empty here, so connecting has to enumerate by itself.
    QVERIFY(m_usb.ConnectUsb());
    QCOMPARE(DevicePath, first->path());
    QVERIFY(DeviceOpen);
    QVERIFY(first->isOpen());
    QVERIFY(!second->isOpen());
    QCOMPARE(heldPath(), first->path());
    QVERIFY(UsbHandle() != nullptr);
}

void TestUsbTool::connectSkipsHeldPaths_data()
{
    QTest::addColumn<bool>("heldByAnotherInstance");   // else: held by another program
    QTest::newRow("path stored under Path") << true;
    QTest::newRow("device held elsewhere") << false;
}

void TestUsbTool::connectSkipsHeldPaths()
{
    QFETCH(bool, heldByAnotherInstance);
    auto first = m_backend->addProcessor();
    auto second = m_backend->addProcessor();
    if (heldByAnotherInstance)
        QSettings(SettingsOrg, SettingsAppUsb).setValue(SettingsKeyPath, first->path());
    else
        first->setHeldElsewhere(true);

    // IsPathFree looks only at the stored path. For a device held by another program it still
    // answers true, and the skip then comes from the open that fails.
    QVERIFY(!m_usb.IsPathFree(first->path()) == heldByAnotherInstance);
    QVERIFY(m_usb.ConnectUsb());
    QCOMPARE(DevicePath, second->path());
    QVERIFY(second->isOpen());
    QVERIFY(!first->isOpen());
}

void TestUsbTool::closeTwiceStillClears()
{
    auto proc = m_backend->addProcessor();
    QVERIFY(m_usb.ConnectUsb());
    CommEnabled = true;
    QVERIFY(m_usb.CloseUsb());
    QVERIFY(!proc->isOpen());
    QVERIFY(UsbHandle() == nullptr);

    // Nothing is open any more, so the flags and the stored path are put back by hand to show that
    // a second close resets them without a handle.
    CommEnabled = true;
    DeviceOpen = true;
    QSettings(SettingsOrg, SettingsAppUsb).setValue(SettingsKeyPath, proc->path());
    QVERIFY(m_usb.CloseUsb());
    QVERIFY(!CommEnabled);
    QVERIFY(!DeviceOpen);
    QVERIFY(heldPath().isEmpty());
    QCOMPARE(DevicePath, proc->path());   // kept, so the next link tries it first
}

void TestUsbTool::reopensSamePathAfterRestart()
{
    auto proc = m_backend->addProcessor();
    QVERIFY(m_usb.ConnectUsb());
    // The shared pointer keeps the old handle object alive for the read after the unplug.
    const std::shared_ptr<platform::HidDevice> before = UsbHandle();

    proc->unplug();
    platform::Report r{};
    QCOMPARE(before->read(r, 10), platform::IoResult::Failed);   // the old handle is dead
    m_usb.CloseUsb();
    proc->replug();

    HidPaths.clear();   // the device used last is taken again without an enumeration
    QVERIFY(m_usb.ConnectUsb());
    QVERIFY(HidPaths.isEmpty());
    QCOMPARE(DevicePath, proc->path());
    QVERIFY(proc->isOpen());
    QCOMPARE(UsbHandle()->write(r, 20), platform::IoResult::Immediate);
}

void TestUsbTool::lastPathGoneFallsBackToEnumeration()
{
    auto first = m_backend->addProcessor();
    auto second = m_backend->addProcessor();
    QVERIFY(m_usb.EnumHidDevices());
    QVERIFY(m_usb.ConnectUsb());
    QCOMPARE(DevicePath, first->path());
    m_usb.CloseUsb();

    // Closing cleared the stored path but kept DevicePath, so the first processor is tried first,
    // fails to open, and the second one is taken.
    first->setHeldElsewhere(true);   // free by our settings, but it no longer opens
    QVERIFY(m_usb.ConnectUsb());
    QCOMPARE(DevicePath, second->path());
}

void TestUsbTool::upgradeReopenTakesTheChosenProcessor()
{
    auto first = m_backend->addProcessor();
    auto second = m_backend->addProcessor();
    QVERIFY(m_usb.EnumHidDevices());
    ReopenPaths = HidPaths;
    ReopenPathIndex = 1;
    DevicePath = ReopenPaths.at(1);
    QVERIFY(m_usb.OpenUsbDevice());

    second->restart(100);
    // The restart takes time, so the event loop runs until the processor is back; reopening
    // earlier would find no device.
    QTRY_VERIFY(second->isPresent());
    QVERIFY(m_usb.ReOpenUsbDevice());
    QCOMPARE(DevicePath, second->path());
    QVERIFY(second->isOpen());
    QVERIFY(!first->isOpen());

    // The list holds two paths, so index 5 is past its end. The second processor was open before
    // this call, so the last check shows that the old handle is closed even when the reopen is
    // refused.
    ReopenPathIndex = 5;   // nothing there: refused, nothing opened
    QVERIFY(!m_usb.ReOpenUsbDevice());
    QVERIFY(!second->isOpen());
}

QTEST_GUILESS_MAIN(TestUsbTool)
#include "test_usbtool.moc"
