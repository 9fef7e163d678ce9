#include "instrument/sim/TimeBase.h"

#include "common/Clock.h"

namespace redox::sim
{

TimeBase::TimeBase(const Clock *realClock) : real_(realClock)
{
    if (real_)
        realStartMs_ = real_->msecs();
}

void TimeBase::setOperationCost(std::int64_t nanoseconds)
{
    cost_ = nanoseconds > 0 ? nanoseconds : 0;
}

void TimeBase::advance(std::int64_t nanoseconds)
{
    if (nanoseconds > 0)
        own_ += nanoseconds;
}

std::int64_t TimeBase::now() const
{
    if (real_) {
        const std::int64_t real = (real_->msecs() - realStartMs_) * 1'000'000;
        if (real > own_)
            own_ = real;
    }
    return own_;
}

} // namespace redox::sim
