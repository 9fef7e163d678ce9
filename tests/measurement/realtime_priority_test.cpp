#include "measurement/RealtimePriority.h"

#include <gtest/gtest.h>

#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace redox
{
namespace
{

// kB of the process's memory locked, as the kernel counts it.
long LockedKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmLck:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

int Policy(int *priority = nullptr)
{
    int policy = -1;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    if (priority)
        *priority = param.sched_priority;
    return policy;
}

// Where the system grants real-time scheduling (as root, or within an rtprio
// limit), the thread really runs first-in first-out at a priority within
// the limit with the memory locked, and is ordinary again afterwards.
TEST(RealtimePriority, TheThreadRunsFirstInFirstOutWithItsMemoryLockedWhileHeld)
{
    bool granted = false, locked = false, mayLock = false;
    int policy = -1, priority = 0, policyAfter = -1;
    long lockedKb = -1, lockedKbAfter = -1;
    // On a thread of its own, as the acquisition has it.
    std::thread([&] {
        {
            const RealtimePriority realtime;
            granted = realtime.granted();
            locked = realtime.memoryLocked();
            policy = Policy(&priority);
            lockedKb = LockedKilobytes();
        }
        policyAfter = Policy();
        lockedKbAfter = LockedKilobytes();
    }).join();
    if (!granted)
        GTEST_SKIP() << "the system grants no real-time scheduling here";

    EXPECT_EQ(policy, SCHED_FIFO);
    EXPECT_GE(priority, 1);
    EXPECT_LE(priority, RealtimePriority::Wanted);
    EXPECT_EQ(policyAfter, SCHED_OTHER);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Locking all of the memory needs an unlimited lock limit or root.
    rlimit memlock{};
    mayLock = geteuid() == 0 ||
              (getrlimit(RLIMIT_MEMLOCK, &memlock) == 0 && memlock.rlim_cur == RLIM_INFINITY);
#endif
    if (mayLock)
        EXPECT_TRUE(locked);
    if (locked) {
        EXPECT_GT(lockedKb, 0);
        EXPECT_EQ(lockedKbAfter, 0);
    }
}

} // namespace
} // namespace redox
