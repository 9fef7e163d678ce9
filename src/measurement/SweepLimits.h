#pragma once

#include <QString>
#include <cstdint>

namespace redox
{

// The texts the sweep's limits are taken from, as the operator typed them
// (potentials in mV, currents in the unit of CurrUnitBox).
struct LimitTexts {
    QString PotStart, PotEnd, PotMin, PotMax;
    QString CurrMin, CurrMax;
    int CurrUnitIndex = 0; // "pA", "nA", "uA", "mA", "A"
};

// The current units of CurrUnitBox, by item index.
inline constexpr const char *CurrentUnitNames[] = {"pA", "nA", "uA", "mA", "A"};
double CurrentUnitFactorOf(int unitIndex);
// The index of a unit name ("uA"; letter case counts), or -1.
int CurrentUnitIndexOf(QStringView unit);

// Decimals for display, from the largest magnitude m in display units and
// the relative span r of a range.
int DigitsRule(double m, double r);

// What a sweep runs between and how its numbers are shown: the vertices, the
// ranges the instrument must cover, the units and decimals, and the points
// of one full cycle. The run, the files, the analyses and the graph all read
// these; none of them depends on a plot's size.
struct SweepLimits {
    double StartPotential = 0, EndPotential = 0, MinPotential = 0, MaxPotential = 0; // V
    // The current range, A: the current limits, or 0 ... 1 A when they give
    // no usable span.
    double CurrentMin = 0, CurrentMax = 1;
    double CurrentUnitFactor = 1e-12; // A per display unit
    std::uint8_t PotentialDigits = 0;
    std::uint8_t CurrentDigits = 0;
    double MaxAbsPotential = 0; // V
    double MaxAbsCurrent = 0;   // A
    std::int32_t PointsPerCycle = 0;
};

// Whether a and b bound a range a number can hold: they differ, and their
// difference is finite.
bool UsableSpan(double a, double b);

// Takes the limits from the texts. The four potentials always follow the
// texts. Equal potential limits, or limits whose span is not a number, keep
// every other value as it was. Equal current limits, or unusable ones, fall
// back to a current range of 0 ... 1 A.
void TakeSweepLimits(const LimitTexts &texts, double potStep, SweepLimits &limits);

// The limits of a fresh start, taken from the texts with no previous values.
SweepLimits SweepLimitsOf(const LimitTexts &texts, double potStep);

} // namespace redox
