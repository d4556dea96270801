#pragma once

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
bool IsPairUnassigned(int ch);
bool IsDataLocked();
void SetLockMarks(bool lock);

// Link group of a record byte as the tables keep it: 0 for anything outside 1..8.
int CheckedLinkGroup(int group);
// Delay group as the delay page uses it: 0 for anything outside 1..7.
int CheckedDelayGroup(int group);
