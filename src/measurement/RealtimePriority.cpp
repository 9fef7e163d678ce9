#include "measurement/RealtimePriority.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>

namespace redox
{

namespace
{

// A sanitizer maps terabytes of shadow memory that locking would try to fill.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMayLockMemory = false;
#else
constexpr bool kMayLockMemory = true;
#endif

} // namespace

RealtimePriority::RealtimePriority()
{
    rlimit limit{};
    int priority = Wanted;
    // Within the granted limit; without one, a privileged process may still
    // be allowed the wanted priority.
    if (getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur > 0)
        priority = std::min<int>(Wanted, static_cast<int>(limit.rlim_cur));
    priority = std::clamp(priority, sched_get_priority_min(SCHED_FIFO),
                          sched_get_priority_max(SCHED_FIFO));
    sched_param param{};
    param.sched_priority = priority;
    scheduled_ = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
    // Only the pages there now: locking future ones too would make every
    // later allocation of the window fail once RLIMIT_MEMLOCK is reached.
    // The run's point store is allocated before the run starts.
    if (scheduled_ && kMayLockMemory)
        locked_ = mlockall(MCL_CURRENT) == 0;
}

RealtimePriority::~RealtimePriority()
{
    if (locked_)
        munlockall();
    if (scheduled_) {
        sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
    }
}

} // namespace redox
