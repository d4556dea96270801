#pragma once

#include "model/SoundRecords.h"

// The translated speaker and input names shared by every page. The texts live in the main
// window's translation context ("Zelvan"), so both builders must run after a language change.

// Chinese source text of speaker type t (0..31), or nullptr outside that range.
const char *SpeakerTypeSourceText(int type);

// Fills SpeakerTypeNames completely with the current language's names.
void BuildSpeakerTypeNames();

// Fills InputChannelNames and InputChannelShortNames completely; the high-level inputs get their
// number appended, and their short codes ("H1".."H12") are never translated.
void BuildInputChannelNames();
