#include "instrument/sim/TimeBase.h"

#include "common/Clock.h"

#include <algorithm>

namespace redox::sim
{

namespace
{

constexpr std::int64_t NanosecondsPerMs = 1'000'000;

} // namespace

TimeBase::TimeBase(Clock *realClock) : real_(realClock)
{
    if (real_) {
        realStartMs_ = real_->msecs();
        realStartNs_ = real_->nsecs();
    }
    setPaced(real_ != nullptr);
}

void TimeBase::setOperationCost(std::int64_t nanoseconds)
{
    cost_ = nanoseconds > 0 ? nanoseconds : 0;
}

void TimeBase::setPaced(bool paced)
{
    paced_ = paced && real_;
    paceCheck_ = paced_ ? std::max(realNow(), own_) + PaceSlack : Never;
}

void TimeBase::detachClock()
{
    own_ = now();
    real_ = nullptr;
    setPaced(false);
}

void TimeBase::advance(std::int64_t nanoseconds)
{
    if (nanoseconds > 0)
        own_ += nanoseconds;
}

std::int64_t TimeBase::realNow() const
{
    // To the nanosecond where the clock has it: a time that moved in whole
    // milliseconds would hold the boards' timer still between them.
    return real_ ? real_->nsecs() - realStartNs_ : 0;
}

std::int64_t TimeBase::now() const
{
    own_ = std::max(own_, realNow());
    return own_;
}

void TimeBase::pace()
{
    std::int64_t real = realNow();
    if (own_ > real + PaceSlack) {
        // Up to half the slack behind, so that the next wait is a couple of
        // milliseconds off rather than at the very next operation.
        const std::int64_t target = own_ - PaceSlack / 2;
        real_->waitUntil(realStartMs_ + (target + NanosecondsPerMs - 1) / NanosecondsPerMs);
        real = realNow();
    }
    // A clock that did not wait is looked at again after half the slack.
    paceCheck_ = std::max(real, own_ - PaceSlack / 2) + PaceSlack;
}

} // namespace redox::sim
