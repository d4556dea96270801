#pragma once

#include "model/DataStore.h"

#include <QVector>

#include <functional>

// Channel links, EQ copies, the channel clipboard, the bridged output pairs and the tuning-lock
// marks. They change memory only; the change detector sends the result.

void ClearChannelLinks();
void ClearInputLinks();
void ClearOutputLinks();
void CopyInEq(int from, int to);
void CopyOutEq(int from, int to, bool eqOnly);
bool CopyChannel(int kind, int ch);
bool PasteChannel(int kind, int ch);
void SetBtlMode(int ch, bool on);
bool IsBtlMode(int ch);
bool SyncBtlPartner(int ch);
// The end of every rule that writes output ch: a bridged pair is whole again. On the left output
// its copy goes to the right one; on the covered right output whatever the rule wrote there gives
// way to the left one's copy, since the pair plays one speaker.
void KeepPairWhole(int ch);
// SyncBtlPartner for both pairs: after a change that reached outputs by rule, not one by one.
void SyncBridgedPairs();
// Output 9 (11) while its pair is bridged: a copy of output 8 (10) that nothing reaches on its
// own; it gets every change through the copy of its left output.
bool IsCoveredPartner(int ch);
bool IsPairUnassigned(int ch);
bool IsDataLocked();
void SetLockMarks(bool lock);

// Link options as the settings keep them: the digits of the options that are on, ascending
// ("014" = EQ, crossover, gain). Reading turns on the option of every digit 0..5 and ignores
// any other character; all other options are off.
void LinkOptionsFromText(const QString &text, bool (&options)[LinkOptionCount]);
QString LinkOptionsToText(const bool (&options)[LinkOptionCount]);

// The channels of one side (ChannelKindInput or ChannelKindOutput) that follow an edit of ch
// under a link option: the others of ch's link group, while the option is on, less a covered
// right output of a bridged pair (the copy of its left output brings it the change). Empty for
// group 0, an option that is off or out of range, and a channel or kind outside the tables.
QVector<int> LinkedChannels(int kind, int ch, int option);

// The one road of a crossover edit of channel ch of one side: `write` gets ch's crossover item,
// then the item of every channel that follows ch under the crossover option (with that channel's
// number); then every output written is copied onto its bridged partner. The store stays locked
// throughout. Returns the channels that followed.
QVector<int> EditCrossover(int kind, int ch, const std::function<void(XoverData &, int)> &write);

// Link group of a record byte as the tables keep it: 0 for anything outside 1..8.
int CheckedLinkGroup(int group);
// Delay group as the delay page uses it: 0 for anything outside 1..7.
int CheckedDelayGroup(int group);
