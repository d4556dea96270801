#pragma once

// Speaker types and what follows from them: crossover and gain defaults, mixer rows, the input
// and output configurations. Rules read and write EditSystem and EditBlock only; sending is the
// change detector's job. Kind ChannelKindOutput (4) means outputs, any other kind the high-level
// inputs (n = 0..11, record 3 + n). Out-of-range channels and type bytes are ignored. Every rule
// that writes an output record leaves a bridged pair a copy of its left output, whichever half
// it was run on.

void SetDefaultChannelTypes();
void InTypeDefaults(int n);
void OutTypeDefaults(int ch);
bool IsSubwooferType(int ch, int kind);
void ResetGainByType(int ch, int kind);
bool ApplyInputConfig();
bool ApplyOutputConfig();
// The device copies take what a configuration's one bulk send carries, so that the change
// detector does not send it again item by item: system blocks 2, 5, 6 and 10, and either every
// input record with every output's mixer row (ChannelKindInput) or every output record. Any
// other edit not sent yet stays a difference and goes out after the bulk send.
void MarkConfigurationSent(int kind);
void ResetMixRowBySide(int ch);
void ResetMixRowByPosition(int ch);
void ResetInputMixColumn(int n);
bool SameBandKind(int typeA, int typeB);
bool IsInputStereoPair(int record);
// The input configuration in effect: SysBlock5 byte 2, where a byte of none of our layouts
// (from a file or a processor) counts as custom (0).
int EffectiveInputConfig();

// Table lookups used by the rules and the speaker pictures: -1 when the type is in no list.
int PositionGroupOf(int type);
int BandKindOf(int type);

// A speaker-type byte fit to index SpeakerTypeNames and the like: 0 (none) when above 31.
int CheckedSpeakerType(int type);
