#pragma once

#include "graph/GraphState.h"

#include <QString>
#include <QStringView>

namespace redox
{

// The texts of the controls the graph is scaled from, as the operator typed
// them (potentials in mV, currents in the unit of CurrUnitBox).
struct AxisTexts {
    QString PotStart, PotEnd, PotMin, PotMax;
    QString CurrMin, CurrMax;
    int CurrUnitIndex = 0; // "pA", "nA", "uA", "mA", "A"
};

// Texts of the axis labels beside the plot: Label5 top of the current axis,
// Label6 its bottom, Label7 left end of the potential axis, Label8 its right
// end. Label9Offset is where the "0" label goes: the zero-current line's
// distance from the plot's top, in pixels.
struct AxisLabels {
    QString Label5, Label6, Label7, Label8;
    int Label9Offset = 0;
};

// The current units of CurrUnitBox, by item index.
inline constexpr const char *CurrentUnitNames[] = {"pA", "nA", "uA", "mA", "A"};
double CurrentUnitFactorOf(int unitIndex);

// Decimals for display, from the largest magnitude m in display units and
// the relative span r of an axis.
int DigitsRule(double m, double r);

// Recomputes the graph state from the texts for a plot of width x height
// pixels. Equal potential limits, or limits whose span or scale is not a
// number, keep the previous axes, scales and decimals (only Label7 and Label8
// follow the texts). Equal current limits, or such unusable ones, fall back
// to a current axis of 0 ... 1 A scaled to the plot. The labels keep their
// previous texts where the state does.
void XYFactors(const AxisTexts &texts, double potStep, int width, int height, GraphState &graph,
               AxisLabels &labels);

// Grid interval for an axis running from a to b: 1, 2 or 5 times a power of
// ten, giving 10 to 25 intervals; negative when a > b. 0 when the axis has no
// usable span (equal ends, not finite), so no grid can be drawn.
double GridStep(double a, double b);

// Display smoothing coefficient from DampingEdit and DampingBox (item 0 "%",
// 1 "ms", 2 "s", -1 none selected): a percentage, or a time constant turned
// into the per-point weight for a point every measPeriod seconds; held
// within 0 ... 1.
double DampingCoefficient(QStringView dampingText, int unitIndex, double measPeriod);

} // namespace redox
