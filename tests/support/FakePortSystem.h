/*
 * Stands in for the kernel and the port hardware under PortSystem. The test sets public fields
 * beforehand, and accessors read back what the code under test did. Every member serialises on one
 * mutex. PPCLAIM blocks on freed_ until setBusy(false) wakes it, so a test can keep a claim
 * pending on another thread. outb and inb model the data, control and ECR registers from one
 * shared map.
 */
#pragma once

#include "instrument/PortSystem.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/ioctl.h>
#include <vector>

namespace redox::test
{

// A scripted kernel with one parallel port. ppdev: PPCLAIM waits while
// another program holds the port (`busy`), as the kernel does. Direct I/O:
// the port's registers at `base`, an optional ECP extended control register,
// and data lines that float (read 0xFF) while turned to input on a port that
// can do that. Thread-safe, because claims run on worker threads.
class FakePortSystem final : public PortSystem
{
    // Runs f under the mutex and returns its result, so each accessor hands back a copy taken
    // while no other thread changes the state.
    template <typename F> auto locked(F f) const -> decltype(f())
    {
        std::lock_guard lock(mutex_);
        return f();
    }

  public:
    // --- script ---
    std::uint16_t base = 0x378;
    unsigned int modes = PARPORT_MODE_PCSPP | PARPORT_MODE_TRISTATE;
    bool modesQueryFails = false;
    int iopermError = 0;             // -errno for every ioperm
    bool capable = true;             // holds CAP_SYS_RAWIO
    bool tristate = true;            // data lines can turn to input
    // When this is empty, reads at base + 0x402 give 0xFF and writes there leave it empty.
    std::optional<std::uint8_t> ecr; // ECP extended control register
    std::map<QString, QByteArray> files;

    // Wakes every waiting PPCLAIM, and each one rechecks busy_ and returns once it is false.
    void setBusy(bool busy)
    {
        std::lock_guard lock(mutex_);
        busy_ = busy;
        freed_.notify_all();
    }

    // --- what happened ---
    int opens() const
    {
        return locked([&] { return opens_; });
    }
    int openFds() const
    {
        return locked([&] { return int(open_.size()); });
    }
    int claims() const
    {
        return locked([&] { return claims_; });
    }
    int releases() const
    {
        return locked([&] { return releases_; });
    }
    std::vector<std::uint8_t> dataWritten() const
    {
        return locked([&] { return data_; });
    }
    std::vector<std::uint16_t> iopermAsked() const
    {
        return locked([&] { return ioperm_; });
    }
    std::uint8_t reg(std::uint16_t address) const
    {
        // An address that was never written reads 0 here, while inb gives 0xFF for it.
        return locked([&] { return regs_.count(address) ? regs_.at(address) : std::uint8_t{0}; });
    }

    // --- PortSystem ---
    int open(const QString &) override
    {
        std::lock_guard lock(mutex_);
        ++opens_;
        open_.insert(nextFd_);
        // Descriptors count up from 10 and are never handed out twice, so openFds shows which ones
        // were left unclosed.
        return nextFd_++;
    }
    void close(int fd) override
    {
        std::lock_guard lock(mutex_);
        open_.erase(fd);
    }
    int ioctl(int, unsigned long request, void *arg) override
    {
        std::unique_lock lock(mutex_);
        switch (request) {
        case PPCLAIM:
            // Waits with no timeout, so the claiming thread stays blocked until busy_ is cleared.
            freed_.wait(lock, [this] { return !busy_; });
            ++claims_;
            return 0;
        case PPRELEASE:
            ++releases_;
            return 0;
        case PPGETMODES:
            if (modesQueryFails)
                return -EINVAL;
            *static_cast<unsigned int *>(arg) = modes;
            return 0;
        case PPWDATA:
            data_.push_back(*static_cast<unsigned char *>(arg));
            return 0;
        case PPRDATA:
            *static_cast<unsigned char *>(arg) = 0xFF;
            return 0;
        default:
            return 0;
        }
    }
    int ioperm(std::uint16_t from, int, bool on) override
    {
        std::lock_guard lock(mutex_);
        if (on)
            ioperm_.push_back(from);
        // Only requests that grant access are recorded and can fail; a revoke always returns 0.
        return on ? iopermError : 0;
    }
    void outb(std::uint8_t value, std::uint16_t address) override
    {
        std::lock_guard lock(mutex_);
        // The ECR keeps the value only when the script gave one. The write also lands in regs_,
        // which inb never consults for this address.
        if (address == base + 0x402 && ecr)
            ecr = value;
        regs_[address] = value;
    }
    std::uint8_t inb(std::uint16_t address) override
    {
        std::lock_guard lock(mutex_);
        if (address == base + 0x402)
            return ecr.value_or(0xFF);
        // Bit 0x20 of the control register at base + 2 turns the data lines to input. With
        // tristate set, the data register then reads 0xFF instead of the last value written.
        const bool input = (regs_[static_cast<std::uint16_t>(base + 2)] & 0x20) != 0;
        if (address == base && tristate && input)
            return 0xFF;
        // An address that was never written reads as 0xFF.
        return regs_.count(address) ? regs_[address] : 0xFF;
    }
    bool rawIoCapable() override { return capable; }
    std::optional<QByteArray> readFile(const QString &path) override
    {
        std::lock_guard lock(mutex_);
        const auto it = files.find(path);
        // Returns a copy of the scripted contents, or nullopt for a path with no script.
        return it == files.end() ? std::nullopt : std::optional<QByteArray>(it->second);
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    bool busy_ = false;
    int nextFd_ = 10;
    std::set<int> open_;
    int opens_ = 0, claims_ = 0, releases_ = 0;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint16_t> ioperm_;
    std::map<std::uint16_t, std::uint8_t> regs_;
};

} // namespace redox::test
