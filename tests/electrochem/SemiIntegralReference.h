#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace redox::electrochem::test
{

// An independent check on the simulator for reversible electron transfer with
// equal diffusion coefficients: Nicholson and Shain's integral equations
// (Anal. Chem. 36 (1964) 706), solved step by step with the flux constant on
// each of `steps` equal intervals. The surface holds
//   content(E(t)) = integral of flux(u) kernel(t - u) du / sqrt(D) / C,
// where `content` is what the Nernst equation leaves at the surface and
// `kernel` is 1/sqrt(pi t), times exp(-k t) for a species that decays at k.
// Here the flux of O from a couple R <=> O + e with O decaying at `decay`
// (1/s): with theta = exp(f (E - E0)), O = theta R at the surface.
// Returns the flux / (C sqrt(D)) at the end of each interval (1/sqrt(s)).
inline std::vector<double> FollowUpFlux(const std::function<double(double)> &theta, double duration,
                                        double decay, int steps)
{
    const double h = duration / steps;
    std::vector<double> wR(steps + 1), wO(steps + 1);
    for (int m = 0; m <= steps; ++m) {
        const double a = (m + 1) * h, b = m * h;
        wR[m] = 2 / std::sqrt(std::numbers::pi) * (std::sqrt(a) - std::sqrt(b));
        wO[m] = decay > 0 ? (std::erf(std::sqrt(decay * a)) - std::erf(std::sqrt(decay * b))) /
                                std::sqrt(decay)
                          : wR[m];
    }
    std::vector<double> j(steps + 1, 0.0);
    for (int n = 1; n <= steps; ++n) {
        // R = 1 - sum j wR, O = sum j wO, O = theta R.
        double sr = 0, so = 0;
        for (int i = 1; i < n; ++i) {
            sr += j[i] * wR[n - i];
            so += j[i] * wO[n - i];
        }
        const double th = theta(n * h);
        j[n] = (th * (1 - sr) - so) / (wO[0] + th * wR[0]);
    }
    return j;
}

// Reversible transfers of electrons, every form diffusing alike: the
// electrons taken per molecule at the surface are `content(t)` (0 to n,
// from the Nernst equations), and their flux / (C sqrt(D)) follows from
//   content(t) = integral of flux(u) / sqrt(pi (t - u)) du.
inline std::vector<double> ContentFlux(const std::function<double(double)> &content,
                                       double duration, int steps)
{
    const double h = duration / steps;
    std::vector<double> w(steps + 1), j(steps + 1, 0.0);
    for (int m = 0; m <= steps; ++m)
        w[m] = 2 / std::sqrt(std::numbers::pi) * (std::sqrt((m + 1) * h) - std::sqrt(m * h));
    for (int n = 1; n <= steps; ++n) {
        double sum = 0;
        for (int i = 1; i < n; ++i)
            sum += j[i] * w[n - i];
        j[n] = (content(n * h) - sum) / w[0];
    }
    return j;
}

} // namespace redox::electrochem::test
