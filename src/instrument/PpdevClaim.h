#pragma once

#include "instrument/PortSystem.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace redox
{

// Opening and claiming one ppdev device (/dev/parportN) off the window's
// thread. PPCLAIM sleeps in the kernel for as long as another program holds
// the port (a print job through lp, a second redoxlab), and O_NONBLOCK does
// not change that. Interrupting the sleep would need a signal handler in a
// Qt program and still races with the call; checking the port's active
// device first would race with the other program too. So the claim gets a
// thread of its own: the window waits for it only briefly, and a claim that
// comes through later is taken over by the port that still wants it, or is
// handed straight back once nobody does.
class PpdevClaim
{
  public:
    enum class State { Waiting, Claimed, Failed };

    static std::shared_ptr<PpdevClaim> Start(std::shared_ptr<PortSystem> system,
                                             const QString &device);
    ~PpdevClaim();
    PpdevClaim(const PpdevClaim &) = delete;
    PpdevClaim &operator=(const PpdevClaim &) = delete;

    // The state after at most `ms` milliseconds.
    State waitFor(int ms);
    // Without waiting or locking: cheap enough for every bus access.
    State state() const { return state_.load(std::memory_order_acquire); }
    // The claimed descriptor, handed over once; -1 when there is none.
    int take();
    // Why the port could not be opened or claimed (Failed only).
    QString error() const;
    // The caller gives up: a claim held now or coming later is released.
    void abandon();

  private:
    PpdevClaim(std::shared_ptr<PortSystem> system, QString device);
    void run();
    void finish(State state, int fd, QString error);

    std::shared_ptr<PortSystem> system_;
    const QString device_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::atomic<State> state_{State::Waiting};
    int fd_ = -1;
    bool abandoned_ = false;
    QString error_;
};

} // namespace redox
