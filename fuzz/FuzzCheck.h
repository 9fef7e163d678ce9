#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken invariant is a finding like a crash: it is told on stderr and
// aborts, so that libFuzzer keeps the input and the corpus replay fails.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace redox::fuzz
{

// The readers that take a path get the input through a file in a folder of
// this process's own, made once and removed at exit.
QString ScratchFolder();
QString WriteScratchFile(const QString &name, const std::uint8_t *data, std::size_t size);

// Takes bytes off the front of the input, for targets that need a few
// choices (a model, a digit count) besides the text they read.
class InputBytes
{
  public:
    InputBytes(const std::uint8_t *data, std::size_t size) : p_(data), end_(data + size) {}

    std::uint8_t take()
    {
        return p_ == end_ ? 0 : *p_++;
    }
    bool empty() const { return p_ == end_; }
    QByteArray rest() const
    {
        return QByteArray(reinterpret_cast<const char *>(p_), qsizetype(end_ - p_));
    }

  private:
    const std::uint8_t *p_;
    const std::uint8_t *end_;
};

} // namespace redox::fuzz
