#pragma once

namespace redox
{

// Real-time scheduling for the calling thread while a run goes on: first-in
// first-out scheduling at a priority within the process's real-time limit
// (RLIMIT_RTPRIO, which a lab grants through /etc/security/limits.d), and
// the program's memory locked so that no page fault stalls a reading. What
// the system refuses is left as it was.
class RealtimePriority
{
  public:
    // The priority asked for: above ordinary threads, below the kernel's
    // own interrupt threads (50).
    static constexpr int Wanted = 20;

    RealtimePriority();
    ~RealtimePriority();
    RealtimePriority(const RealtimePriority &) = delete;
    RealtimePriority &operator=(const RealtimePriority &) = delete;

    bool granted() const { return scheduled_; }
    bool memoryLocked() const { return locked_; }

  private:
    bool scheduled_ = false;
    bool locked_ = false;
};

} // namespace redox
