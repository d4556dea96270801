#pragma once

#include "model/DataStore.h"
#include "model/LinkRules.h"

#include <QVector>
#include <QtGlobal>

#include <cmath>

// Shared by the output gain, phase and crossover panels.
namespace outpanels {

inline int Scaled(int v) { return int(std::lround(v * UiScale)); }

// The selected output, kept inside the record table whatever the global holds.
inline int SelectedOutput() { return qBound(0, CurOutputChannel, OutputChannelCount - 1); }

// The outputs that follow an edit of ch for one link option: same non-zero group, option on;
// never a covered right output of a bridged pair, which SyncEdited reaches through its left one.
inline QVector<int> LinkedOutputs(int ch, int option) { return LinkedChannels(ChannelKindOutput, ch, option); }

// Every output an edit touched is copied onto its bridged partner, linked outputs included:
// a linked left output of a bridged pair must not leave its right half behind.
inline void SyncEdited(int ch, const QVector<int> &linked)
{
    SyncBtlPartner(ch);
    for (int i : linked)
        SyncBtlPartner(i);
}

} // namespace outpanels
