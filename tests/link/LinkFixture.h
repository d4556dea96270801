#pragma once

// A linked engine against one simulated processor, through the real HID layer, for the
// engine tests of this folder. Signals of the engine are recorded on the test's own thread
// (queued), as the main window receives them.

#include "link/DataCommunication.h"
#include "link/FrameFormat.h"
#include "link/HID_UsbTool.h"
#include "link/UsbValues.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TimeScale.h"
#include "simulator/SimulatedBackend.h"
#include "simulator/SimulatedProcessor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace linktest {

template <typename T>
QByteArray Bytes(const T &block)
{
    return QByteArray(reinterpret_cast<const char *>(&block), int(sizeof block));
}

// What a request looked like on the wire, without its payload.
struct Req {
    int cmd, type, channel, item, group, length;
    bool operator==(const Req &o) const
    {
        return cmd == o.cmd && type == o.type && channel == o.channel && item == o.item
               && group == o.group && length == o.length;
    }
};

inline Req Write(int type, int channel, int item, int group, int length)
{
    return {CmdWrite, type, channel, item, group, length};
}
inline Req Read(int type, int channel, int item, int group)
{
    return {CmdRead, type, channel, item, group, 8};
}
inline Req Of(const simulator::ReceivedFrame &f)
{
    return {f.command, f.dataType, f.channel, f.item, f.group, f.length};
}
inline bool IsMeterPoll(const simulator::ReceivedFrame &f)
{
    return f.command == CmdRead && f.dataType == SYSData && f.channel == SysPollMeter;
}

inline char *toString(const Req &r)
{
    return QTest::toString(QStringLiteral("%1 type %2 ch %3 item %4 group %5 len %6")
                               .arg(r.cmd == CmdWrite ? "W" : "R")
                               .arg(r.type).arg(r.channel).arg(r.item).arg(r.group)
                               .arg(r.length));
}

// Counts of the engine's signals, as received on the test's thread.
class Recorder : public QObject {
public:
    void attach(DataCommunication *e)
    {
        connect(e, &DataCommunication::USB_Closed, this, [this] { ++closed; });
        connect(e, &DataCommunication::reDataOver, this, [this] { ++dataOver; });
        connect(e, &DataCommunication::readOutAllData, this, [this] { ++allOver; });
        connect(e, &DataCommunication::reLampDataOver, this, [this] { ++lamps; });
        connect(e, &DataCommunication::showProcessBar, this, [this] { ++bars; });
        connect(e, &DataCommunication::updateEffName, this, [this] { ++names; });
        connect(e, &DataCommunication::submitPersent, this, [this](int v) { progress.append(v); });
        connect(e, &DataCommunication::sendDownPresetFile, this,
                [this](bool f) { presetFile.append(f); });
    }
    int closed = 0, dataOver = 0, allOver = 0, lamps = 0, bars = 0, names = 0;
    QList<int> progress;
    QList<bool> presetFile;
};

class LinkFixture {
public:
    explicit LinkFixture(double timeFactor = 0.2)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        TimeScale::SetFactorForTests(timeFactor);
        InitAllData();
        DevicePath.clear();
        HidPaths.clear();
        backend = std::make_unique<simulator::SimulatedBackend>();
        platform::InstallBackend(backend.get());
        proc = backend->addProcessor();
    }
    ~LinkFixture()
    {
        unlink();
        platform::InstallBackend(nullptr);
    }

    // Opens the processor and creates the engine; start() runs it.
    bool open()
    {
        if (!usb.ConnectUsb())
            return false;
        CommEnabled = true;
        engine = std::make_unique<DataCommunication>();
        rec = std::make_unique<Recorder>();
        rec->attach(engine.get());
        return true;
    }
    void start()
    {
        engine->start();
        engine->StartComm();
    }
    // Opens, starts and waits for the complete read.
    bool link()
    {
        if (!open())
            return false;
        start();
        QElapsedTimer t;
        t.start();
        while (rec->dataOver == 0 && t.elapsed() < 10000)
            QTest::qWait(5);
        return rec->dataOver == 1 && engine->IsDataReady();
    }
    // Stops the engine as the main window does; returns how long the engine's destructor took.
    qint64 unlink()
    {
        qint64 took = 0;
        if (engine) {
            engine->StopComm();
            QElapsedTimer t;
            t.start();
            engine.reset();
            took = t.elapsed();
        }
        usb.CloseUsb();
        return took;
    }

    QList<simulator::ReceivedFrame> frames() const { return proc->receivedFrames(); }
    // The frames received since `from`, meter polls left out.
    QList<Req> requestsSince(int from) const
    {
        QList<Req> out;
        const QList<simulator::ReceivedFrame> all = frames();
        for (int i = from; i < all.size(); ++i)
            if (!IsMeterPoll(all[i]))
                out.append(Of(all[i]));
        return out;
    }

    // True when everything edited has been copied into the device copy and sent.
    bool inStep() const
    {
        {
            StoreGuard guard;
            // The header (the name) is never compared: it travels by request.
            if (std::memcmp(&EditBlock.inputs, &DeviceBlock.inputs,
                            sizeof EditBlock - sizeof EditBlock.header) != 0)
                return false;
            const auto *e = reinterpret_cast<const std::uint8_t *>(&EditSystem);
            const auto *d = reinterpret_cast<const std::uint8_t *>(&DeviceSystem);
            if (std::memcmp(e, d, 72) != 0 || std::memcmp(e + 80, d + 80, 8) != 0)
                return false;
        }
        if (PresetOpRequest || DownloadAllRequest || DownloadCurrentRequest || McuStoreRequest
            || McuRecallRequest || ReadAllGroupsRequest || DeleteGroupRequest
            || FactoryResetRequest || GroupNameRequest || InputConfigRequest
            || OutputConfigRequest)
            return false;
        for (const QByteArray &f : engine->PendingFrames())
            if (!(f.size() > FrameChannelPos && std::uint8_t(f[FrameCmdPos]) == CmdRead
                  && f[FrameChannelPos] == SysPollMeter && f[FrameDataTypePos] == SYSData))
                return false;
        return true;
    }
    // Waits until the detector has nothing left to send and every write was answered.
    bool settle(int timeoutMs = 20000)
    {
        QElapsedTimer t;
        t.start();
        int quiet = 0;
        while (t.elapsed() < timeoutMs) {
            QTest::qWait(5);
            // Twice in a row, with events processed in between: a detector signal still on
            // its way to the user-interface thread would show up as a queued write.
            quiet = inStep() ? quiet + 1 : 0;
            if (quiet >= 3)
                return true;
        }
        return false;
    }

    std::unique_ptr<simulator::SimulatedBackend> backend;
    std::shared_ptr<simulator::SimulatedProcessor> proc;
    HID_UsbTool usb;
    std::unique_ptr<DataCommunication> engine;
    std::unique_ptr<Recorder> rec;

private:
    QTemporaryDir m_settings;
};

} // namespace linktest
