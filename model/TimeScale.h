#pragma once

// The program's long waits (splash pause, read limits, restart and relink delays) go through
// here so that tests can run them faster. The program itself never changes the scale.
namespace TimeScale {

// Milliseconds to wait for a nominal duration of `ms`; never below 1 for a positive input.
int Ms(int ms);
double Factor();

// Tests only: 0.01 makes a 13.5 s wait last 135 ms.
void SetFactorForTests(double factor);

} // namespace TimeScale
