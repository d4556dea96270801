// The upgrade exchange of the protocol engine. While UpgradeMode is set the worker loop calls
// ExchangeUpgradeOnce instead of the normal exchange and never runs the change detector. The
// firmware transfer builds on the primitives of the engine: QueuedFrame entries carry the
// sub-command into UpgradeCmdQueue, WriteReport / ReadReport / TakeInReport do the report
// I/O, SleepUnlessStopped bounds the long waits (a stopped engine must never block on the
// user-interface thread), and LinkLost reports a failed step.

#include "link/DataCommunication.h"

#include <QMutexLocker>

namespace {
constexpr int kIdlePauseMs = 50;   // nothing to send in upgrade mode
}

void DataCommunication::ExchangeUpgradeOnce()
{
    QMutexLocker locker(&m_mutex);
    m_exchangeStart.start();
    // No firmware images to transfer: idle as the finished transfer does.
    SleepUnlessStopped(kIdlePauseMs);
}

void DataCommunication::NoteUpgradeReply()
{
    // Upgrade progress counts the replies rather than the sequence numbers.
    emit submitPersent(++m_requestCount);
}
