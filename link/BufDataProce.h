#pragma once

#include "link/FrameFormat.h"
#include "platform/HidBackend.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <cstdint>

// The change detector and the send side of the framing.
//
// CheckDataChange runs on the worker whenever the frame queue is empty: it serves the request
// flags first, otherwise compares the edited data with the device copy in a fixed order, copies
// the first difference into the device copy and announces it by one signal; with nothing to
// send it asks for the meter levels. The signals reach the engine's slots queued, on the
// user-interface thread, which build the frames from the device copy.
//
// Only one meter poll is outstanding at a time: after asking, the detector asks again only once
// the engine has reported it answered (MeterPollDone). Passes go on every few ms while the
// user-interface thread may be held up; asking on each of them would queue hundreds of polls
// ahead of the next edit.
//
// BuildFrame builds a request frame with its payload taken from the store; LoadFrame and
// NextReport cut a frame into 65-byte output reports. The output report is the worker's own.
class BufDataProce : public QObject {
    Q_OBJECT
public:
    static constexpr int kSendBufferSize = 416;

    explicit BufDataProce(QObject *parent = nullptr);

    // One pass of the change detector. Always true.
    bool CheckDataChange();
    // The meter poll asked for has left the frame queue (answered, or the queue was cleared).
    // Any thread.
    void MeterPollDone() { m_meterPollPending = false; }

    // The frame for a request header: the payload of a write comes from DeviceBlock,
    // DeviceSystem, a stored group or (for group names of the current sound) EditBlock;
    // reads carry zeros. Anything out of range gives a zero payload.
    static QByteArray BuildFrame(const FrameHeader &head);

    // Takes a frame for sending; false (and nothing loaded) when it does not fit.
    bool LoadFrame(const QByteArray &frame);
    // Fills OutReport() with the next report of the loaded frame: report id 0, up to 64 frame
    // bytes, zeros after the end. False once the whole frame has been sent (OutReport()
    // untouched then).
    bool NextReport();
    const platform::Report &OutReport() const { return m_outReport; }

signals:
    void sendSYSData(int mID);
    void delPGGroup(int mPGID);
    void sendMusicData(int nChannelID, int nDataID);
    void sendOutputData(int nChannelID, int nDataID);
    void sendPresetFile();
    void getAllUserProgrom();
    void setDownMCUPreset();
    void setUpMCUPreset();
    void setConfigFlg(int nType);

private:
    // Asks for the meter levels unless a poll is still outstanding.
    void askForMeters();
    bool serveRequests();
    bool compareSystem();
    bool compareInputs();
    bool compareOutputs();

    std::uint8_t m_sendBuffer[kSendBufferSize] = {};
    int m_sendLength = 0;
    int m_sendPos = 0;
    platform::Report m_outReport{};
    std::atomic<bool> m_meterPollPending{false};   // asked for, not yet answered
};
