#pragma once

// Start-up values of the whole store and the constant tables they come from.

#include "model/SoundRecords.h"

// Record templates, one int (0..255) per byte of the record they describe.
extern const int InputTemplate[sizeof(InChannelData)];        // inputs 2..16
extern const int InputTemplateDigital[sizeof(InChannelData)]; // inputs 0 and 1 (optical, coaxial)
extern const int OutputTemplate[sizeof(OutChannelData)];      // every output

constexpr int XoverFreqCount = 58;
constexpr int SignalFreqCount = 54;  // the signal generator uses the first 54 steps (20..20000 Hz)
extern const int XoverFreqList[XoverFreqCount];

// Q of every bandwidth index, stored (not computed) to three decimals.
extern const double BandwidthQTable[BandwidthIndexCount];

// Frequencies at which the EQ graph evaluates and draws its curves.
constexpr int DisplayGridCount = 241;
extern const double DisplayGrid[DisplayGridCount];

// Copies a template into a record, byte by byte.
void CopyTemplate(InChannelData &rec, const int (&tmpl)[sizeof(InChannelData)]);
void CopyTemplate(OutChannelData &rec, const int (&tmpl)[sizeof(OutChannelData)]);

// Gives the whole store its start values. Called once, first thing in main(), before the
// application object exists. The link's frame header is the link's own business.
void InitAllData();
