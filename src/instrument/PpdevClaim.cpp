/*
 * Runs open() and PPCLAIM for one ppdev device on a detached thread, and hands the result to the
 * waiting port under a mutex. run() ends in finish(), which publishes the descriptor, the error
 * and the state, then wakes waitFor(). The port then either take()s the descriptor or abandon()s
 * the claim; whichever of finish() and abandon() comes second releases a descriptor nobody wants.
 * The destructor releases any descriptor that was never taken.
 */
#include "instrument/PpdevClaim.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <thread>

namespace redox
{

namespace
{

QString errorText(int negativeErrno)
{
    return QString::fromLocal8Bit(std::strerror(-negativeErrno));
}

} // namespace

std::shared_ptr<PpdevClaim> PpdevClaim::Start(std::shared_ptr<PortSystem> system,
                                              const QString &device)
{
    // Made with new because the constructor is private and make_shared cannot reach it.
    std::shared_ptr<PpdevClaim> claim(new PpdevClaim(std::move(system), device));
    // The thread keeps the claim alive, so a port that gives up waiting may
    // simply drop its reference.
    std::thread([claim] { claim->run(); }).detach();
    return claim;
}

PpdevClaim::PpdevClaim(std::shared_ptr<PortSystem> system, QString device)
    : system_(std::move(system)), device_(std::move(device))
{
}

PpdevClaim::~PpdevClaim()
{
    if (fd_ >= 0) {
        system_->ioctl(fd_, PPRELEASE, nullptr);
        system_->close(fd_);
    }
}

void PpdevClaim::run()
{
    const int fd = system_->open(device_);
    if (fd < 0) {
        finish(State::Failed, -1,
               QStringLiteral("%1 cannot be opened: %2").arg(device_, errorText(fd)));
        return;
    }
    const int claimed = system_->ioctl(fd, PPCLAIM, nullptr);
    if (claimed < 0) {
        system_->close(fd);
        // These codes mean the device node opened but does not understand PPCLAIM.
        if (claimed == -ENOTTY || claimed == -EINVAL)
            finish(State::Failed, -1,
                   QStringLiteral("%1 is not a parallel port device").arg(device_));
        else
            finish(State::Failed, -1,
                   QStringLiteral("%1 cannot be claimed: %2").arg(device_, errorText(claimed)));
        return;
    }
    finish(State::Claimed, fd, QString());
}

void PpdevClaim::finish(State state, int fd, QString error)
{
    std::lock_guard lock(mutex_);
    // abandon() came first: the claim just obtained is released at once and reported as failed.
    if (abandoned_ && fd >= 0) {
        system_->ioctl(fd, PPRELEASE, nullptr);
        system_->close(fd);
        fd = -1;
        state = State::Failed;
        error = QStringLiteral("%1 is no longer wanted").arg(device_);
    }
    fd_ = fd;
    error_ = std::move(error);
    // The state is stored last, with release order, so a reader that sees the new state through
    // state() also finds fd_ and error_ set.
    state_.store(state, std::memory_order_release);
    done_.notify_all();
}

PpdevClaim::State PpdevClaim::waitFor(int ms)
{
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wakeups and a finish() that ran before the wait began.
    done_.wait_for(lock, std::chrono::milliseconds(ms),
                   [this] { return state_.load() != State::Waiting; });
    return state_.load();
}

int PpdevClaim::take()
{
    std::lock_guard lock(mutex_);
    const int fd = fd_;
    // Cleared so that neither abandon() nor the destructor releases a descriptor the caller now
    // owns.
    fd_ = -1;
    return fd;
}

QString PpdevClaim::error() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

void PpdevClaim::abandon()
{
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    if (fd_ >= 0) {
        system_->ioctl(fd_, PPRELEASE, nullptr);
        system_->close(fd_);
        fd_ = -1;
    }
}

} // namespace redox
