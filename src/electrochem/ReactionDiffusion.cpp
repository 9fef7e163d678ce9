#include "electrochem/ReactionDiffusion.h"

#include "electrochem/Constants.h"
#include "electrochem/ClampedExp.h"

#include <algorithm>
#include <cmath>

namespace redox::electrochem
{

namespace
{

// How far the electrode drifts from a formal potential with one form absent.
constexpr double kRestLimit = 0.4; // V
// The grid widens by this ratio from one spacing to the next...
constexpr double kGrowth = 1.12;
// ...and reaches six diffusion lengths of this long an experiment.
constexpr double kLongest = 1e4; // s

// Inverts the s x s matrix `a` (row-major) in place, with partial pivoting.
void invert(double *a, int s)
{
    double inv[ReactionDiffusion::kMaxSpecies * ReactionDiffusion::kMaxSpecies] = {};
    for (int i = 0; i < s; ++i)
        inv[i * s + i] = 1;
    for (int col = 0; col < s; ++col) {
        int pivot = col;
        for (int r = col + 1; r < s; ++r) {
            if (std::abs(a[r * s + col]) > std::abs(a[pivot * s + col]))
                pivot = r;
        }
        if (pivot != col) {
            for (int k = 0; k < s; ++k) {
                std::swap(a[col * s + k], a[pivot * s + k]);
                std::swap(inv[col * s + k], inv[pivot * s + k]);
            }
        }
        const double d = a[col * s + col];
        for (int k = 0; k < s; ++k) {
            a[col * s + k] /= d;
            inv[col * s + k] /= d;
        }
        for (int r = 0; r < s; ++r) {
            const double factor = a[r * s + col];
            if (r == col || factor == 0)
                continue;
            for (int k = 0; k < s; ++k) {
                a[r * s + k] -= factor * a[col * s + k];
                inv[r * s + k] -= factor * inv[col * s + k];
            }
        }
    }
    std::copy(inv, inv + s * s, a);
}

// Solves the m x m system a x = b (row-major a, destroyed) by elimination.
void solveSmall(double *a, double *b, int m)
{
    for (int col = 0; col < m; ++col) {
        int pivot = col;
        for (int r = col + 1; r < m; ++r) {
            if (std::abs(a[r * m + col]) > std::abs(a[pivot * m + col]))
                pivot = r;
        }
        for (int k = 0; k < m; ++k)
            std::swap(a[col * m + k], a[pivot * m + k]);
        std::swap(b[col], b[pivot]);
        for (int r = col + 1; r < m; ++r) {
            const double factor = a[r * m + col] / a[col * m + col];
            for (int k = col; k < m; ++k)
                a[r * m + k] -= factor * a[col * m + k];
            b[r] -= factor * b[col];
        }
    }
    for (int r = m - 1; r >= 0; --r) {
        double v = b[r];
        for (int k = r + 1; k < m; ++k)
            v -= a[r * m + k] * b[k];
        b[r] = v / a[r * m + r];
    }
}

} // namespace

ReactionDiffusion::ReactionDiffusion(const Mechanism &mechanism, double firstStep)
    : m_(mechanism)
{
    m_.species.resize(std::min<std::size_t>(m_.species.size(), kMaxSpecies));
    m_.transfers.resize(std::min<std::size_t>(m_.transfers.size(), kMaxTransfers));
    s_ = int(m_.species.size());
    const double rt = kGasConstant * m_.temperature;
    for (const Mechanism::Transfer &t : m_.transfers)
        f_.push_back(t.electrons * kFaraday / rt);
    filmF_ = m_.film.electrons * kFaraday / rt;
    buildGrid(firstStep);

    c_.resize(std::size_t(n_) * s_);
    for (int i = 0; i < n_; ++i) {
        for (int k = 0; k < s_; ++k)
            c_[i * s_ + k] = m_.species[k].bulk;
    }
    const double theta = clampedExp(filmF_ * (restPotential() - m_.film.formalPotential));
    filmOx_ = m_.film.coverage * theta / (1 + theta);
    saved_ = c_;
    prev_ = savedPrev_ = c_;
    savedFilmOx_ = filmOx_;
}

void ReactionDiffusion::buildGrid(double firstStep)
{
    if (s_ == 0)
        return;
    double dMin = m_.species[0].diffusion, dMax = dMin, fastest = 0;
    for (const Mechanism::Species &sp : m_.species) {
        dMin = std::min(dMin, sp.diffusion);
        dMax = std::max(dMax, sp.diffusion);
    }
    for (const Mechanism::Step &st : m_.steps) {
        const double partner = st.partner >= 0 ? m_.species[st.partner].bulk : 1;
        fastest = std::max(fastest, st.forward * partner + st.backward);
    }
    // The first spacing resolves the shortest step's diffusion layer and the
    // thinnest reaction layer in solution.
    double h0 = 0.5 * std::sqrt(dMin * firstStep);
    if (fastest > 0)
        h0 = std::min(h0, 0.2 * std::sqrt(dMin / fastest));
    h0 = std::max(h0, 1e-9);
    const double extent = 6 * std::sqrt(dMax * kLongest);
    double x = 0, h = h0;
    while (x < extent) {
        h_.push_back(h);
        x += h;
        h *= kGrowth;
    }
    n_ = int(h_.size()); // nodes 0..n_-1 are unknown, node n_ is the bulk
    for (int i = 0; i < n_; ++i)
        volume_.push_back(0.5 * (h_[i] + (i > 0 ? h_[i - 1] : 0)));
}

double ReactionDiffusion::restPotential() const
{
    for (std::size_t k = 0; k < m_.transfers.size(); ++k) {
        const Mechanism::Transfer &t = m_.transfers[k];
        const double red = m_.species[t.red].bulk, ox = m_.species[t.ox].bulk;
        if (red <= 0 && ox <= 0)
            continue;
        if (red <= 0)
            return t.formalPotential + kRestLimit;
        if (ox <= 0)
            return t.formalPotential - kRestLimit;
        return t.formalPotential + std::clamp(std::log(ox / red) / f_[k], -kRestLimit, kRestLimit);
    }
    if (m_.film.coverage > 0)
        return m_.film.formalPotential - kRestLimit;
    return m_.transfers.empty() ? 0 : m_.transfers.front().formalPotential;
}

void ReactionDiffusion::begin(double dt, bool continuing)
{
    dt_ = dt;
    const int s = s_;
    if (s == 0)
        return;
    // Second order in time (BDF2 over unequal steps) where the previous step
    // led smoothly into this one; after a change of potential, or a step far
    // longer than the one before, fully implicit Euler.
    double a0 = 1, a1 = 1, a2 = 0;
    const double ratio = havePrev_ ? dt / prevDt_ : 0;
    if (continuing && havePrev_ && ratio < 2.4) {
        a0 = (1 + 2 * ratio) / (1 + ratio);
        a1 = 1 + ratio;
        a2 = ratio * ratio / (1 + ratio);
    }
    inverse_.assign(std::size_t(n_) * s * s, 0);
    upper_.assign(std::size_t(n_) * s * s, 0);
    std::vector<double> rhs(std::size_t(n_) * s);
    for (int i = 0; i < n_; ++i) {
        double *b = &inverse_[std::size_t(i) * s * s];
        const double v = volume_[i];
        double *r = &rhs[std::size_t(i) * s];
        const double *c = &c_[std::size_t(i) * s];
        const double *before = &prev_[std::size_t(i) * s];
        for (int k = 0; k < s; ++k) {
            const double d = m_.species[k].diffusion;
            b[k * s + k] = a0 * v / dt + d / h_[i] + (i > 0 ? d / h_[i - 1] : 0);
            r[k] = v / dt * (a1 * c[k] - a2 * before[k]);
            if (i == n_ - 1)
                r[k] += d / h_[i] * m_.species[k].bulk;
        }
        // Chemistry, implicit; a second-order rate k a p is taken as
        // k (a' p + a p' - a p) about the values a, p at the step's start.
        for (const Mechanism::Step &st : m_.steps) {
            if (st.partner < 0) {
                b[st.from * s + st.from] += v * st.forward;
                b[st.to * s + st.from] -= v * st.forward;
                b[st.to * s + st.to] += v * st.backward;
                b[st.from * s + st.to] -= v * st.backward;
                continue;
            }
            const double k = st.forward, a = c[st.from], p = c[st.partner];
            for (int row : {st.from, st.partner}) {
                b[row * s + st.from] += v * k * p;
                b[row * s + st.partner] += v * k * a;
                r[row] += v * k * a * p;
            }
            b[st.to * s + st.from] -= v * k * p;
            b[st.to * s + st.partner] -= v * k * a;
            r[st.to] -= v * k * a * p;
        }
    }
    // Block elimination downwards: node i's block less what node i-1 passes
    // on, inverted; upper_ = that inverse times the coupling to node i+1.
    for (int i = 0; i < n_; ++i) {
        double *b = &inverse_[std::size_t(i) * s * s];
        if (i > 0) {
            const double *prev = &upper_[std::size_t(i - 1) * s * s];
            for (int k = 0; k < s; ++k) {
                const double lower = -m_.species[k].diffusion / h_[i - 1];
                for (int col = 0; col < s; ++col)
                    b[k * s + col] -= lower * prev[k * s + col];
            }
        }
        invert(b, s);
        double *u = &upper_[std::size_t(i) * s * s];
        for (int k = 0; k < s; ++k) {
            for (int col = 0; col < s; ++col)
                u[k * s + col] = b[k * s + col] * (-m_.species[col].diffusion / h_[i]);
        }
    }
    solve(rhs, base_);
    response_.resize(m_.transfers.size());
    for (std::size_t t = 0; t < m_.transfers.size(); ++t) {
        std::fill(rhs.begin(), rhs.end(), 0.0);
        rhs[m_.transfers[t].red] -= 1;
        rhs[m_.transfers[t].ox] += 1;
        solve(rhs, response_[t]);
    }
}

void ReactionDiffusion::solve(const std::vector<double> &rhs, std::vector<double> &out) const
{
    const int s = s_;
    out.assign(rhs.size(), 0);
    double tmp[kMaxSpecies];
    for (int i = 0; i < n_; ++i) {
        const double *r = &rhs[std::size_t(i) * s];
        for (int k = 0; k < s; ++k) {
            tmp[k] = r[k];
            if (i > 0)
                tmp[k] += m_.species[k].diffusion / h_[i - 1] * out[std::size_t(i - 1) * s + k];
        }
        const double *inv = &inverse_[std::size_t(i) * s * s];
        double *o = &out[std::size_t(i) * s];
        for (int k = 0; k < s; ++k) {
            double v = 0;
            for (int col = 0; col < s; ++col)
                v += inv[k * s + col] * tmp[col];
            o[k] = v;
        }
    }
    for (int i = n_ - 2; i >= 0; --i) {
        const double *u = &upper_[std::size_t(i) * s * s];
        double *o = &out[std::size_t(i) * s];
        const double *next = &out[std::size_t(i + 1) * s];
        for (int k = 0; k < s; ++k) {
            double v = 0;
            for (int col = 0; col < s; ++col)
                v += u[k * s + col] * next[col];
            o[k] -= v;
        }
    }
}

int ReactionDiffusion::fluxes(double potential, double *j) const
{
    // j_t = ka c_red - kc c_ox with the surface concentrations moved by every
    // flux of the step: c = base + sum of response_u j_u.
    const int m = int(m_.transfers.size());
    double a[kMaxTransfers * kMaxTransfers];
    for (int t = 0; t < m; ++t) {
        const Mechanism::Transfer &tr = m_.transfers[t];
        const double x = f_[t] * (potential - tr.formalPotential);
        const double ka = tr.rateConstant * clampedExp((1 - tr.alpha) * x);
        const double kc = tr.rateConstant * clampedExp(-tr.alpha * x);
        j[t] = ka * base_[tr.red] - kc * base_[tr.ox];
        for (int u = 0; u < m; ++u)
            a[t * m + u] = (t == u ? 1 : 0) - ka * response_[u][tr.red] + kc * response_[u][tr.ox];
    }
    if (m > 0)
        solveSmall(a, j, m);
    return m;
}

double ReactionDiffusion::filmAfter(double potential, double *rate, FilmStep *start) const
{
    const Mechanism::Film &film = m_.film;
    if (film.coverage <= 0) {
        *rate = 0;
        if (start)
            *start = {};
        return 0;
    }
    const double x = filmF_ * (potential - film.formalPotential);
    const double ka = film.rateConstant * clampedExp((1 - film.alpha) * x);
    const double kc = film.rateConstant * clampedExp(-film.alpha * x);
    const double sum = ka + kc;
    if (m_.resistance > 0) {
        // Through a resistance the film charges like a capacitor, no faster
        // than the resistance lets it: implicit in time, solved with the
        // interface at the end of each step, its rate held over the step so
        // that the readings carry the charge the film took.
        const double ox = (filmOx_ + dt_ * ka * film.coverage) / (1 + dt_ * sum);
        *rate = (ox - filmOx_) / dt_;
        if (start)
            *start = {film.electrons * *rate, 0};
        return ox;
    }
    // At a constant potential the film relaxes exponentially towards its
    // equilibrium: exact over the step however fast the transfer.
    const double equilibrium = sum > 0 ? film.coverage * ka / sum : filmOx_;
    const double ox = equilibrium + (filmOx_ - equilibrium) * std::exp(-sum * dt_);
    *rate = sum * (equilibrium - ox); // at the step's end
    if (start) {
        start->rate = film.electrons * sum * (equilibrium - filmOx_);
        start->decay = sum;
    }
    return ox;
}

double ReactionDiffusion::rate(double potential, double *derivative) const
{
    auto total = [&](double e) {
        double j[kMaxTransfers];
        const int m = fluxes(e, j);
        double film = 0;
        filmAfter(e, &film, nullptr);
        double sum = m_.film.electrons * film;
        for (int t = 0; t < m; ++t)
            sum += m_.transfers[t].electrons * j[t];
        return sum;
    };
    if (derivative) {
        constexpr double delta = 1e-6; // V
        *derivative = (total(potential + delta) - total(potential - delta)) / (2 * delta);
    }
    return total(potential);
}

void ReactionDiffusion::finish(double potential)
{
    savedPrev_ = prev_;
    savedHistory_ = {prevDt_, havePrev_};
    prev_ = c_;
    prevDt_ = dt_;
    havePrev_ = true;
    saved_ = c_;
    savedFilmOx_ = filmOx_;
    double film = 0;
    const double filmOx = filmAfter(potential, &film, &film_);
    if (s_ > 0) {
        double j[kMaxTransfers];
        const int m = fluxes(potential, j);
        c_ = base_;
        for (int t = 0; t < m; ++t) {
            for (std::size_t i = 0; i < c_.size(); ++i)
                c_[i] += j[t] * response_[t][i];
        }
    }
    filmOx_ = filmOx;
}

void ReactionDiffusion::undo()
{
    c_ = saved_;
    prev_ = savedPrev_;
    prevDt_ = savedHistory_.first;
    havePrev_ = savedHistory_.second;
    filmOx_ = savedFilmOx_;
}

void ReactionDiffusion::idle(double duration)
{
    if (s_ == 0 || !(duration > 0))
        return;
    // Without current the profiles relax; steps that grow by half each carry
    // them over any length of time in a few dozen.
    double dt = std::min(duration, 1e-5);
    double done = 0;
    while (done < duration) {
        dt = std::min(dt, duration - done);
        begin(dt, false);
        c_ = base_;
        done += dt;
        dt *= 1.5;
    }
    saved_ = c_;
    havePrev_ = false;
}

} // namespace redox::electrochem
