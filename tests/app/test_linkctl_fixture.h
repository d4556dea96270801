#pragma once

// The main window against one simulated processor, through the real HID layer and the real
// protocol engine. Message boxes and file dialogs are answered by the fixture; settings go to a
// folder of the test's own.

#include "app/LoadDisplayDlg.h"
#include "app/PresetFileBtn.h"
#include "app/SkinLoader.h"
#include "app/USBTempForm.h"
#include "app/Zelvan.h"
#include "app/ZelvanForm.h"
#include "link/DataCommunication.h"
#include "link/FrameFormat.h"
#include "link/HID_UsbTool.h"
#include "link/UsbValues.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TextFields.h"
#include "model/TimeScale.h"
#include "platform/HidBackend.h"
#include "resources/Resources.h"
#include "simulator/SimulatedBackend.h"
#include "simulator/SimulatedProcessor.h"
#include "widgets/QMsgBox.h"
#include "widgets/myPushButton.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace linkctl {

template <typename T>
QByteArray Bytes(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), int(sizeof(T)));
}

inline QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// The write frame of one 8-byte item of an output record, as the processor must receive it;
// built here by hand from the wire format, apart from the link's own code.
inline QByteArray OutputItemFrame(int channel, int item, const QByteArray &payload)
{
    QByteArray frame = QByteArray::fromHex("7c7c7cee");
    frame += char(CmdWrite);
    frame += char(1);          // address
    frame += char(0);          // group: the current sound
    frame += char(OutputData);
    frame += char(channel);
    frame += char(item);
    frame += QByteArray(2, '\0');
    frame += char(payload.size() & 0xFF);
    frame += char(payload.size() >> 8);
    frame += payload;
    uint8_t check = 0;
    for (int i = 4; i < frame.size(); ++i)
        check ^= uint8_t(frame.at(i));
    frame += char(check);
    frame += char(0xAA);
    return frame;
}

// The write frames of output items the processor received from frame number `from` on, as
// hex; with an item >= 0 only that item's.
inline QStringList OutputWritesSince(const simulator::SimulatedProcessor &proc, int from, int item = -1)
{
    QStringList writes;
    const QList<simulator::ReceivedFrame> frames = proc.receivedFrames();
    for (int i = from; i < frames.size(); ++i) {
        const simulator::ReceivedFrame &f = frames[i];
        if (f.command == CmdWrite && f.dataType == OutputData && (item < 0 || f.item == item))
            writes << Hex(f.bytes);
    }
    return writes;
}

// The writes of channel records (output and input) the processor received from frame `from`
// on, as "type T ch C item I PAYLOAD".
inline QStringList RecordWritesSince(const simulator::SimulatedProcessor &proc, int from)
{
    QStringList writes;
    const QList<simulator::ReceivedFrame> frames = proc.receivedFrames();
    for (int i = from; i < frames.size(); ++i) {
        const simulator::ReceivedFrame &f = frames[i];
        if (f.command == CmdWrite && (f.dataType == OutputData || f.dataType == MusicData))
            writes << QStringLiteral("type %1 ch %2 item %3 %4").arg(f.dataType).arg(f.channel).arg(f.item).arg(Hex(f.payload));
    }
    return writes;
}

struct Notice {
    QString text;
    int kind;
    int layout;
    int ms;
};

// What the message boxes were asked to show; questions get `answer`.
struct Notices {
    QList<Notice> shown;
    int answer = 0;
    QStringList texts() const
    {
        QStringList out;
        for (const Notice &n : shown)
            out << n.text;
        return out;
    }
    int count(const QString &text) const { return texts().count(text); }
};

inline Notices &Shown()
{
    static Notices notices;
    return notices;
}

inline QtMessageHandler &PreviousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// The offscreen platform cannot fade windows; every fade step would say so.
inline void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("does not support setting window opacity")))
        return;
    if (PreviousHandler())
        PreviousHandler()(type, context, text);
}

// Message boxes are recorded in Shown() and answered with its answer.
inline void InstallNoticeHook()
{
    SetMsgBoxAnswerHook([](const QString &text, int kind, int layout, int ms) {
        Shown().shown.append({text, kind, layout, ms});
        return Shown().answer;
    });
}

// Once per test program: resources, the offscreen-safe hooks.
inline void SetUpProgram()
{
    PreviousHandler() = qInstallMessageHandler(QuietHandler);
    QStandardPaths::setTestModeEnabled(true);
    InitResources();
    InstallNoticeHook();
}

class Fixture
{
public:
    explicit Fixture(double timeFactor = 0.2)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        TimeScale::SetFactorForTests(timeFactor);
        InitAllData();
        LoadTheme(0);
        UiScale = 1.0f;
        LanguageId = 2;
        CommEnabled = false;
        DeviceOpen = false;
        UpgradeMode = 0;
        UpgradeRunning = 0;
        StatusHoldFlag = false;
        DevicePath.clear();
        HidPaths.clear();
        ReopenPaths.clear();
        ReopenPathIndex = 0;
        // An upgrade with nothing to send, unless a test says otherwise.
        PanelImage.clear();
        DspImage.clear();
        McuImage.clear();
        Upgrade.SyncBurstPending = false;
        Upgrade.PanelStep = Upgrade.DspStep = Upgrade.McuStep = 0;
        Upgrade.CurrentUpgradeCommand = 0;
        Shown() = Notices();
        backend = std::make_unique<simulator::SimulatedBackend>();
        platform::InstallBackend(backend.get());
        proc = backend->addProcessor();
        window = std::make_unique<Zelvan>();
    }
    ~Fixture()
    {
        window.reset();
        platform::InstallBackend(nullptr);
        CommEnabled = false;
        DeviceOpen = false;
        UpgradeMode = 0;
        UpgradeRunning = 0;
    }

    Zelvan &w() { return *window; }
    ZelvanForm &ui() { return *window->Form(); }
    QString label() { return ui().QLabel_CurEffName->text(); }
    int temperature() { return ui().QTemp_widget->Temperature(); }
    bool linkButtonOn() { return ui().QTemp_widget->LinkButton()->IsSelected(); }

    // True once the engine has read everything and the overlay of that read is gone.
    bool ready()
    {
        DataCommunication *e = window->Engine();
        return CommEnabled && e && e->IsDataReady() && window->LoadingOverlay()->isHidden();
    }
    bool waitReady(int timeoutMs = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (!ready() && t.elapsed() < timeoutMs)
            QTest::qWait(5);
        if (!ready())
            return false;
        // The engine calls the read done before the window has taken its queued report (which
        // makes the reference copies); on a loaded machine a test could look in between.
        QElapsedTimer taken;
        taken.start();
        while (!ReferenceTaken() && taken.elapsed() < 2000)
            QTest::qWait(5);
        return ready();
    }
    static bool ReferenceTaken()
    {
        StoreGuard guard;
        return std::memcmp(&EqReferenceBlock, &EditBlock, sizeof(EditBlock)) == 0;
    }
    // Links silently, as the program does one second after start, and waits for the read.
    bool link()
    {
        window->SLOT_AutoConnectUSB();
        return waitReady();
    }
    // Waits until the change detector found nothing to send for a while: every frame since
    // then is a meter poll.
    bool settle(int timeoutMs = 15000)
    {
        QElapsedTimer t;
        t.start();
        int quietSince = proc->receivedFrameCount();
        QElapsedTimer quiet;
        quiet.start();
        while (t.elapsed() < timeoutMs) {
            QTest::qWait(10);
            const QList<simulator::ReceivedFrame> frames = proc->receivedFrames();
            bool onlyPolls = true;
            for (int i = quietSince; i < frames.size(); ++i) {
                const simulator::ReceivedFrame &f = frames[i];
                if (!(f.command == CmdRead && f.dataType == SYSData && f.channel == SysPollMeter))
                    onlyPolls = false;
            }
            if (!onlyPolls) {
                quietSince = frames.size();
                quiet.restart();
            } else if (quiet.elapsed() > 400 && frames.size() > quietSince + 3 && !PresetOpRequest
                       && !DownloadAllRequest && !DownloadCurrentRequest && !ReadAllGroupsRequest
                       && !GroupNameRequest && !FactoryResetRequest) {
                // A slow machine (sanitizers, a loaded CI runner) can leave the sender behind
                // the edits for longer than the quiet spell: quiet means nothing left to send,
                // or at the most a much longer spell for data the detector never sends.
                if (quiet.elapsed() > 1500 || SentEverything())
                    return true;
            }
        }
        return false;
    }

    static bool SentEverything()
    {
        StoreGuard guard;
        return std::memcmp(&EditBlock, &DeviceBlock, sizeof EditBlock) == 0
               && std::memcmp(&EditSystem, &DeviceSystem, sizeof EditSystem) == 0;
    }

    QTemporaryDir m_settings;
    std::unique_ptr<simulator::SimulatedBackend> backend;
    std::shared_ptr<simulator::SimulatedProcessor> proc;
    std::unique_ptr<Zelvan> window;
};

} // namespace linkctl
