/*
 * Finds hidraw nodes through libudev, names each by a path that survives a restart on the same USB
 * port, and opens a device by that path. Both enumerate() and open() go through a fresh scan(), so
 * no device list is kept between calls. The mutex guards the udev context during a scan and the
 * flag that lets startWatching() request one monitor only. The constructor already tries to start
 * the watch; if no application object exists then, a later call has to do it.
 */
#include "platform/LinuxHidBackend.h"

#include "platform/LinuxHidDevice.h"
#include "platform/UdevMonitor.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <libudev.h>

namespace platform {

namespace {

// "0003:0483:5750.0007": bus, vendor, product and the instance number the kernel counts up.
const QRegularExpression &HidInstancePattern()
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{4}:[0-9A-Fa-f]{4}:[0-9A-Fa-f]{4}\\.[0-9A-Fa-f]+$"));
    return re;
}

// "1-2:1.0", "3-1.4.2:1.1": bus-port chain, configuration and interface.
const QRegularExpression &UsbInterfacePattern()
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+-[0-9.]+:[0-9]+\\.[0-9]+$"));
    return re;
}

QByteArray Property(struct udev_device *device, const char *key)
{
    const char *value = device ? udev_device_get_property_value(device, key) : nullptr;
    return value ? QByteArray(value) : QByteArray();
}

} // namespace

// Example: ".../1-2/1-2:1.0/0003:0483:5750.0007/hidraw/hidraw3" first loses its last two parts,
// then the instance part because its parent looks like a USB interface, leaving ".../1-2/1-2:1.0".
// Under any other parent the instance part stays.
QString StablePathFromSyspath(const QString &syspath)
{
    QStringList parts = syspath.split(QLatin1Char('/'));
    // ".../hidraw/hidrawN" belongs to the node, not to the device.
    if (parts.size() >= 2 && parts.last().startsWith(QLatin1String("hidraw"))
        && parts.at(parts.size() - 2) == QLatin1String("hidraw")) {
        parts.removeLast();
        parts.removeLast();
    }
    if (parts.size() >= 2 && HidInstancePattern().match(parts.last()).hasMatch()
        && UsbInterfacePattern().match(parts.at(parts.size() - 2)).hasMatch())
        parts.removeLast();
    return parts.join(QLatin1Char('/'));
}

// The outputs are written only on success, so a caller's values survive a malformed id.
// "0003:00000483:00005750" gives 0x0483 and 0x5750; the fields are eight digits wide, hence the
// range check before narrowing. The bus field is not examined.
bool ParseHidId(const QByteArray &hidId, std::uint16_t &vendorId, std::uint16_t &productId)
{
    const QList<QByteArray> fields = hidId.split(':');
    if (fields.size() != 3)
        return false;
    bool okVendor = false;
    bool okProduct = false;
    const uint vendor = fields.at(1).toUInt(&okVendor, 16);
    const uint product = fields.at(2).toUInt(&okProduct, 16);
    if (!okVendor || !okProduct || vendor > 0xFFFF || product > 0xFFFF)
        return false;
    vendorId = static_cast<std::uint16_t>(vendor);
    productId = static_cast<std::uint16_t>(product);
    return true;
}

LinuxHidBackend::LinuxHidBackend()
{
    udev_ = udev_new();
    startWatching();
}

LinuxHidBackend::~LinuxHidBackend()
{
    // The QPointer reads null if the application object has already deleted the monitor.
    if (*monitor_)
        (*monitor_)->deleteLater();
    if (udev_)
        udev_unref(udev_);
}

bool LinuxHidBackend::isWatching() const
{
    return *monitor_ && (*monitor_)->isActive();
}

void LinuxHidBackend::startWatching()
{
    QCoreApplication *app = QCoreApplication::instance();
    std::lock_guard<std::mutex> lock(mutex_);
    // Without an application object the flag stays false, so a later call can still start the
    // watch.
    if (!app || monitorRequested_)
        return;
    // Set before the monitor exists, since creation may only be queued; a second call in the
    // meantime would otherwise make a second one.
    monitorRequested_ = true;
    // The socket notifier must be made on the thread whose event loop serves it; it dies with
    // the application object.
    auto create = [slot = monitor_, app] { *slot = new UdevMonitor(app); };
    if (QThread::currentThread() == app->thread())
        create();
    else
        QMetaObject::invokeMethod(app, create, Qt::QueuedConnection);
}

QList<LinuxHidBackend::Node> LinuxHidBackend::scan()
{
    QList<Node> nodes;
    // A libudev context must not be used from several threads at once.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!udev_)
        return nodes;
    struct udev_enumerate *enumerate = udev_enumerate_new(udev_);
    if (!enumerate)
        return nodes;
    udev_enumerate_add_match_subsystem(enumerate, "hidraw");
    udev_enumerate_scan_devices(enumerate);
    struct udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        const char *syspath = udev_list_entry_get_name(entry);
        // Null when the device vanished after the scan listed it; it is then skipped.
        struct udev_device *raw = syspath ? udev_device_new_from_syspath(udev_, syspath) : nullptr;
        if (!raw)
            continue;
        const char *devnode = udev_device_get_devnode(raw);
        // The parents belong to `raw` and are released with it.
        struct udev_device *hid = udev_device_get_parent_with_subsystem_devtype(raw, "hid", nullptr);
        Node node;
        if (devnode && hid && ParseHidId(Property(hid, "HID_ID"), node.info.vendorId, node.info.productId)) {
            node.devnode = devnode;
            node.info.path = StablePathFromSyspath(QString::fromLocal8Bit(syspath));
            node.info.productName = QString::fromUtf8(Property(hid, "HID_NAME"));
            // The release number sits on the USB device, above the interface. Its text is read as
            // hex, so "0210" becomes 0x0210; without a USB parent or with unreadable text it is 0.
            struct udev_device *usb = udev_device_get_parent_with_subsystem_devtype(raw, "usb", "usb_device");
            const char *bcd = usb ? udev_device_get_sysattr_value(usb, "bcdDevice") : nullptr;
            bool ok = false;
            const uint release = bcd ? QByteArray(bcd).trimmed().toUInt(&ok, 16) : 0;
            node.info.releaseNumber = ok && release <= 0xFFFF ? static_cast<std::uint16_t>(release) : 0;
            nodes.append(node);
        }
        // Frees the strings behind devnode and bcd too; the node holds its own copies by now.
        udev_device_unref(raw);
    }
    udev_enumerate_unref(enumerate);
    // Sorting by path gives the stable order that HidBackend promises, independent of hidraw
    // numbers.
    std::sort(nodes.begin(), nodes.end(),
              [](const Node &a, const Node &b) { return a.info.path < b.info.path; });
    return nodes;
}

QList<HidDeviceInfo> LinuxHidBackend::enumerate()
{
    QList<HidDeviceInfo> result;
    const QList<Node> nodes = scan();
    for (const Node &node : nodes)
        result.append(node.info);
    return result;
}

std::unique_ptr<HidDevice> LinuxHidBackend::open(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    // Scanned again because the node behind a path can change: after a restart hidraw3 may have
    // become hidraw4 under the same path.
    const QList<Node> nodes = scan();
    for (const Node &node : nodes) {
        if (node.info.path == path)
            return LinuxHidDevice::OpenNode(node.devnode, path);
    }
    return nullptr;
}

} // namespace platform
