#include "common/Progress.h"

#include <algorithm>

namespace redox
{

ProgressCallback ProgressStep(const ProgressCallback &whole, qint64 offset, qint64 length,
                              qint64 wholeTotal)
{
    if (!whole)
        return {};
    return [whole, offset, length, wholeTotal](qint64 done, qint64 total) {
        // In floating point, as done * length can overflow 64 bits for
        // counts of bytes times counts of bytes.
        const double share = total > 0 ? std::min(1.0, double(done) / double(total)) : 1.0;
        return whole(offset + qint64(share * double(length)), wholeTotal);
    };
}

} // namespace redox
