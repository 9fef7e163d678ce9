#pragma once

#include <QString>

namespace redox
{

struct XAxis;

// How the graph writes its x quantity: the symbol of the axis title and of
// the readouts, the unit shown, and how many shown units make one unit of
// the point store's x column (which holds V or s).
struct XAxisText {
    QString Symbol = QStringLiteral("E");
    QString Unit = QStringLiteral("mV");
    double PerStored = 1000;
    // Decimals of the cursor readouts; -1: the graph's potential digits (one
    // more while a zoom is dragged).
    int Decimals = -1;

    QString Title() const { return Symbol + QStringLiteral(" / ") + Unit; }
};

// The texts for a technique's x axis: the potential in mV, or the time in s.
XAxisText XAxisTextOf(const XAxis &x);

} // namespace redox
