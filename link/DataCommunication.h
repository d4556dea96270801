#pragma once

#include "link/FrameAssembler.h"
#include "link/FrameFormat.h"
#include "platform/HidBackend.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>

class BufDataProce;

// ---- firmware upgrade --------------------------------------------------------------------
// Sub-commands of the upgrade frames (carried in the channel byte of a SYSData write).
constexpr int UpgPanelHead = 0x31;   // '1'
constexpr int UpgPanelData = 0x32;   // '2'
constexpr int UpgPanelEnd = 0x33;    // '3'
constexpr int UpgEnter = 0x36;       // '6': the processor restarts into its boot loader
constexpr int UpgMcuHead = 0x37;     // '7'
constexpr int UpgMcuData = 0x38;     // '8'
constexpr int UpgFinish = 0x39;      // '9'
constexpr int UpgDspErase = 0x3A;    // ':'
constexpr int UpgDspData = 0x3B;     // ';'
constexpr int UpgWait20 = 0x3C;      // '<': never sent
constexpr int SyncBurst = 255;       // queue entry of the synchronisation burst, never a frame

// The transfer state that the upgrade dialog prepares before the engine starts in upgrade
// mode (the images themselves are PanelImage, DspImage and McuImage of the store). While the
// transfer runs only the worker changes it; CurrentUpgradeCommand is also read by the main
// window's device-removal handling.
struct UpgradeState {
    bool SyncBurstPending = false;
    int PanelStep = 0;
    int DspStep = 0;
    int McuStep = 0;             // 1: an earlier image's start command serves the MCU as well
    std::uint32_t DspAddress = 0;
    int PanelCheckByte = 0;      // one byte used
    int McuCheckByte = 0;        // one byte used
    int UpgradeStepTotal = 0;
    std::atomic<int> CurrentUpgradeCommand{0};
};
extern UpgradeState Upgrade;

// The protocol engine. Its worker thread exchanges one request after another with the
// processor: it writes the frame at the head of the queue as 65-byte reports, reads reports
// until the reply is complete, and when the queue is empty runs one change-detector pass. The
// slots (user-interface thread) turn the detector's announcements and the bulk requests into
// frames and append them to the queue.
//
// Locks: the engine mutex brackets each exchange on the worker; the queue lock guards the
// three frame queues and is held only to append or remove; the store lock is taken before the
// queue lock, never the other way round. The user-interface thread never waits for the engine
// mutex. Every wait of the worker is sliced so that stopping takes effect within a few ms.
//
// One engine serves one link; the main window creates it, calls start() and StartComm(), and
// after StopComm() deletes it later.
class DataCommunication : public QThread {
    Q_OBJECT
public:
    explicit DataCommunication(QObject *parent = nullptr);
    ~DataCommunication() override;

    // Clears the queues and queues the read of the firmware identification. Nothing is
    // compared or written until the identification was accepted and the complete read that
    // follows it has ended. Always true.
    bool StartComm();
    // Clears the queues, stops exchanging and asks the thread to end. The requests this link
    // did not serve end with it.
    void StopComm();
    int GetRequestCount() const { return m_requestCount.load(); }
    // Renames the current sound to the custom preset (when an edit was made, or forced).
    void MarkPresetCustom(bool force);

    void QueueWriteCmd(int dataType, int channel, int item, int group, bool whole, int seq);
    void QueueReadCmd(int dataType, int channel, int item, int group, int seq);
    void PopFrame();

    // The complete read after an accepted identification: 41 reads numbered 0..40.
    bool ReadAllData();

    // Hands one input report to the assembler and the reply handling, as the worker does
    // with every report it reads. True when it completed a reply that ends the exchange.
    bool TakeReport(const platform::Report &report);

    // For tests and the upgrade dialog's checks.
    QList<QByteArray> PendingFrames() const;
    QList<int> PendingSequence() const;
    // True once the complete read has ended; from then on the change detector runs.
    bool IsDataReady() const { return m_dataReady.load(); }
    // True after a link loss: the engine exchanges nothing more.
    bool IsHalted() const { return m_halted.load(); }
    BufDataProce *Detector() const { return m_detector; }

signals:
    void USB_Closed();
    void showProcessBar();
    void submitPersent(int mPersent);
    void readSysDataOver();
    void readOutDataOver();
    void readOutAllData();
    void reLampDataOver();
    void reDataOver();
    void sendDownPresetFile(bool mFlag);
    void showHexProcess(QString str);
    void ReOpenUSB();
    void closeUpDateHex();
    void updateEffName();

public slots:
    // Once the engine is stopped its link has ended, and these do nothing: an announcement
    // still on its way must not queue, take a request or rename the sound for the next link.
    void SendSYSID(int mID);
    void SendOutDataID(int nChannelID, int nDataID);
    void SendMusicDataID(int nChannelID, int nDataID);
    void DownPresetFile();
    void GetAllUserProgroms();
    void SetCHType_Config(int nType);
    void DownMCUPreset(bool nFlag);
    void DownMCUPreset();
    void UpMCUPreset();
    void DelPGGroupID(int mPGID);

protected:
    void run() override;

    // One queued request: its frame, its sequence number (progress) and, in upgrade mode,
    // its sub-command. The three queues always hold the same number of entries.
    struct QueuedFrame {
        QByteArray frame;
        int seq = 0;
        int upgradeCmd = 0;
    };
    // Builds a request frame (payload from the store) without queueing it.
    static QueuedFrame MakeRequest(std::uint8_t cmd, int dataType, int channel, int item,
                                   int group, bool whole, int seq);
    // Appends the entries in one step under the queue lock.
    void AppendFrames(const QList<QueuedFrame> &frames);
    bool HeadFrame(QueuedFrame &out) const;
    void ClearQueues();
    // The mute bracket: sets masterOn of the device copy and adds the write of block 5 with
    // the next sequence number.
    void SetSysFlag(QList<QueuedFrame> &frames, int v);
    // Adds the requests for the 17 input and 14 output records of `group`, numbered on;
    // writes carry whole records.
    void AppendRecordRequests(QList<QueuedFrame> &frames, std::uint8_t cmd, int item, int group);

    // --- exchange primitives, worker thread only (also used by the upgrade exchange) ---
    void ExchangeOnce();
    bool WriteFrame(platform::HidDevice &device);
    void ReadReply(platform::HidDevice &device);
    // Writes one report and waits for it to complete, bounded. False on failure.
    bool WriteReport(platform::HidDevice &device, const platform::Report &report);
    // Reads one report into m_inReport within `timeoutMs`, in short slices so that a stop
    // is noticed. Immediate only when a report was waiting at the start.
    platform::IoResult ReadReport(platform::HidDevice &device, int timeoutMs);
    // Sleeps up to `ms`, returning early (false) when the engine is stopped.
    bool SleepUnlessStopped(int ms);
    // Waits for the end of the pause that follows the last exchange; false when stopped.
    bool AwaitPauseEnd();
    bool Stopping() const;
    double ElapsedSeconds() const;
    // Ends every exchange for good and reports the lost link, once.
    void LinkLost();

    // --- reply handling ---
    bool TakeInReport();
    bool ParseFrame();
    void DispatchFrame();
    void SaveMusicData();
    void SaveOutputData();
    void SaveSysData();
    void CheckFirmwareId();
    int NextSeq() { return ++m_requestCount; }

    // --- firmware upgrade (DataCommunicationUpgrade.cpp) ---
    void ExchangeUpgradeOnce();
    // Called by the reply handling for every frame completed in upgrade mode.
    void NoteUpgradeReply();
    // Clears the queues and checks the images before anything is sent.
    void BeginUpgrade();
    // Queues the next frames when the queue is empty: burst, then panel, DSP, MCU.
    void ChooseUpgradeFrames();
    void PanelImageStep();
    void DspImageStep();
    void McuImageStep();
    // One head or data step of the panel or MCU image; false while more chunks follow.
    static bool HeadOrDataStep(QList<QueuedFrame> &out, QByteArray &image, int headCmd,
                               int dataCmd, int headStep, int &step);
    void QueueUsbSync();
    // Appends under the queue lock unless the engine is stopping or halted.
    void AppendUpgradeFrames(const QList<QueuedFrame> &frames);
    static QueuedFrame UpgradeFrame(int subCmd, const QByteArray &payload, int length);
    bool WriteUpgradeFrame(std::shared_ptr<platform::HidDevice> &device);
    void SendSyncBurst(platform::HidDevice &device);
    void ReadUpgradeReply(platform::HidDevice &device);
    // The restart wait after a start command and the blocking reopen request.
    void AwaitRestart();
    // Waits for the worker to end; answers a reopen request the worker is blocked in.
    void WaitForWorker();

    bool m_upgradeStarted = false;      // worker only
    bool m_upgradeFinished = false;     // worker only: the finishing step was answered
    bool m_upgradeFrameSeen = false;    // worker only: the last report completed a frame
    std::atomic<bool> m_reopenPending{false};

    BufDataProce *m_detector = nullptr;
    QMutex m_mutex;                 // the engine mutex: one exchange at a time
    mutable QMutex m_queueLock;     // the queue lock
    QList<QByteArray> TxQueue;
    QList<int> SeqQueue;
    QList<int> UpgradeCmdQueue;

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_halted{false};
    std::atomic<bool> m_identified{false};
    std::atomic<bool> m_dataReady{false};
    std::atomic<int> m_requestCount{0};
    std::atomic<int> m_currentSubCmd{0};

    QElapsedTimer m_exchangeStart;
    double m_elapsed = 0.0;
    // No normal exchange starts before this: the end of the last one plus the pause.
    std::chrono::steady_clock::time_point m_pauseEnd{};

    FrameAssembler m_assembler;
    FrameHeader RxFrameHeader;
    platform::Report m_inReport{};
};
