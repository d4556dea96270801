#pragma once

// Raw device values to display values and back, and the EQ graph's axes: logarithmic 20 Hz..40 kHz
// across, linear +12 dB (top) to -12 dB (bottom) down. The truncations are part of the contract:
// they decide which pixel a band is drawn at and which raw value a drag produces.

double GainRawToDb(int raw);
int DbToY(double db, int height);
// Inline: the graph maps all 241 points of a curve at every drag step.
inline float DbToYF(double db, int height) { return float((height / 24.0) * (12.0 - db)); }
double YToDb(int y, int height);
int FreqToX(double hz, int width);
float FreqToXF(double hz, int width);
int XToFreq(int x, int width);
int BandwidthIndexOf(double q);
// Q of a bandwidth index as stored in a band; an index above 295 reads as 295, below 0 as 0.
double BandwidthQOf(int bwIndex);
double RoundTo(double x, int decimals);
int GainSliderToRaw(int position);
int GainRawToSlider(int raw);
int XoverFreqIndex(int hz);
int GridIndexOf(double hz);

enum DelayUnit : int { DelayUnitMs = 4, DelayUnitCm = 5, DelayUnitInch = 6 };
double DelayToUnit(int outputChannel, int unit);
