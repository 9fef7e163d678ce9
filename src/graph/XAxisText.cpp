#include "graph/XAxisText.h"

#include "technique/Technique.h"

namespace redox
{

namespace
{
// A time readout to the millisecond: the timer's period is 1 ms or more.
constexpr int kTimeReadoutDecimals = 3;
} // namespace

XAxisText XAxisTextOf(const XAxis &x)
{
    XAxisText text;
    text.Unit = QString::fromUtf8(x.unit);
    if (x.quantity == XQuantity::Time) {
        text.Symbol = QStringLiteral("t");
        text.PerStored = 1;
        text.Decimals = kTimeReadoutDecimals;
    }
    return text;
}

} // namespace redox
