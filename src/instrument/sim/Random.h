#pragma once

#include <cmath>
#include <cstdint>

namespace redox::sim
{

// A small seeded generator (xoshiro256+ seeded through splitmix64): the same
// seed gives the same numbers on every machine and compiler, which the
// standard library's distributions do not promise, and drawing allocates
// nothing.
class Random
{
  public:
    explicit Random(std::uint64_t seed) { reseed(seed); }

    void reseed(std::uint64_t seed)
    {
        for (auto &s : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
        haveSpare_ = false;
    }

    // Uniform in [0, 1).
    double uniform()
    {
        const std::uint64_t result = s_[0] + s_[3];
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = (s_[3] << 45) | (s_[3] >> 19);
        return static_cast<double>(result >> 11) * 0x1.0p-53;
    }

    double uniform(double low, double high) { return low + (high - low) * uniform(); }

    // Standard normal (mean 0, deviation 1), by the polar method.
    double gaussian()
    {
        if (haveSpare_) {
            haveSpare_ = false;
            return spare_;
        }
        double u, v, s;
        do {
            u = 2.0 * uniform() - 1.0;
            v = 2.0 * uniform() - 1.0;
            s = u * u + v * v;
        } while (s >= 1.0 || s == 0.0);
        const double f = std::sqrt(-2.0 * std::log(s) / s);
        spare_ = v * f;
        haveSpare_ = true;
        return u * f;
    }

  private:
    std::uint64_t s_[4];
    double spare_ = 0.0;
    bool haveSpare_ = false;
};

} // namespace redox::sim
