/*
 * Reads the instrument's current-range table and fills a ClipAdvice with the range in use and,
 * when there is one, the entry before it as the wider range.
 */
#include "app/RunClipAdvice.h"

#include "instrument/Instrument.h"

#include <algorithm>

namespace redox
{

ClipAdvice RunClipAdvice(const Instrument &instrument)
{
    const auto ranges = instrument.modelInfo().currentRanges;
    const auto i = std::size_t(std::clamp(instrument.currentRange(), 0, int(ranges.size()) - 1));
    ClipAdvice advice;
    advice.rangeText = QString::fromLatin1(ranges[i].text);
    advice.rangeLimit = ranges[i].limit;
    // At index 0 there is no entry before it, and the wider fields keep their defaults.
    if (i > 0) {
        advice.widerRangeText = QString::fromLatin1(ranges[i - 1].text);
        advice.widerLimit = ranges[i - 1].limit;
    }
    return advice;
}

} // namespace redox
