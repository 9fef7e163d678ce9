#include "electrochem/ReactionDiffusion.h"

#include "electrochem/BlockElimination.h"
#include "electrochem/Constants.h"
#include "electrochem/SpeciesGroups.h"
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
constexpr double kGrowth = 1.4;
// ...and reaches six diffusion lengths of this long an experiment.
constexpr double kLongest = 1e4; // s
// Step lengths whose factorisations are kept: the sequence after a change of
// potential is a few dozen long.
constexpr std::size_t kMaxKept = 64;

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
    for (const Mechanism::Step &st : m_.steps)
        linear_ = linear_ && st.partner < 0;
    groups_ = SpeciesGroups(m_);
    for (const std::vector<int> &g : groups_) {
        if (g.size() == 1)
            alone_.push_back(g.front());
    }

    c_.resize(std::size_t(n_) * s_);
    for (int i = 0; i < n_; ++i) {
        for (int k = 0; k < s_; ++k)
            c_[i * s_ + k] = m_.species[k].bulk;
    }
    const double theta = clampedExp(filmF_ * (restPotential() - m_.film.formalPotential));
    filmOx_ = m_.film.coverage * theta / (1 + theta);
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
    for (int i = 0; i < n_; ++i) {
        for (const Mechanism::Species &sp : m_.species)
            lower_.push_back(sp.diffusion / h_[i]);
    }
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

void ReactionDiffusion::begin(double dt, bool continuing, bool recurring)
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
    const Factor *factor = nullptr;
    if (linear_ && recurring) {
        for (const Factor &f : kept_) {
            if (f.dt == dt && f.a0 == a0) {
                factor = &f;
                break;
            }
        }
        if (!factor && kept_.size() < kMaxKept) {
            Factor &f = kept_.emplace_back();
            f.dt = dt;
            f.a0 = a0;
            factorize(f, c_);
            factor = &f;
        }
    }
    if (!factor) {
        scratch_.dt = dt;
        scratch_.a0 = a0;
        factorize(scratch_, c_);
        factor = &scratch_;
    }
    factor_ = factor;

    rhs_.resize(std::size_t(n_) * s);
    for (int i = 0; i < n_; ++i) {
        const double v = volume_[i];
        double *r = &rhs_[std::size_t(i) * s];
        const double *c = &c_[std::size_t(i) * s];
        const double *before = &prev_[std::size_t(i) * s];
        for (int k = 0; k < s; ++k)
            r[k] = v / dt * (a1 * c[k] - a2 * before[k]);
        if (linear_)
            continue;
        // A second-order rate k a p is taken as k (a' p + a p' - a p) about
        // the values a, p at the step's start.
        for (const Mechanism::Step &st : m_.steps) {
            if (st.partner < 0)
                continue;
            const double k = st.forward, a = c[st.from], p = c[st.partner];
            r[st.from] += v * k * a * p;
            r[st.partner] += v * k * a * p;
            r[st.to] -= v * k * a * p;
        }
    }
    double *last = &rhs_[std::size_t(n_ - 1) * s];
    for (int k = 0; k < s; ++k)
        last[k] += lower_[std::size_t(n_ - 1) * s + k] * m_.species[k].bulk;
    solve(*factor, rhs_, base_);
}

void ReactionDiffusion::factorize(Factor &f, const std::vector<double> &start) const
{
    const int s = s_;
    double full[kMaxSpecies * kMaxSpecies];
    f.inverse.resize(groups_.size());
    f.upper.resize(groups_.size());
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const std::size_t size = groups_[g].size();
        f.inverse[g].assign(std::size_t(n_) * size * size, 0);
        f.upper[g].assign(std::size_t(n_) * size * size, 0);
    }
    for (int i = 0; i < n_; ++i) {
        std::fill(full, full + s * s, 0.0);
        const double v = volume_[i];
        const double *c = &start[std::size_t(i) * s];
        for (int k = 0; k < s; ++k) {
            const double d = m_.species[k].diffusion;
            full[k * s + k] = f.a0 * v / f.dt + d / h_[i] + (i > 0 ? d / h_[i - 1] : 0);
        }
        // Chemistry, implicit; a second-order step linearized about the
        // step's start.
        for (const Mechanism::Step &st : m_.steps) {
            if (st.partner < 0) {
                full[st.from * s + st.from] += v * st.forward;
                full[st.to * s + st.from] -= v * st.forward;
                full[st.to * s + st.to] += v * st.backward;
                full[st.from * s + st.to] -= v * st.backward;
                continue;
            }
            const double k = st.forward, a = c[st.from], p = c[st.partner];
            for (int row : {st.from, st.partner}) {
                full[row * s + st.from] += v * k * p;
                full[row * s + st.partner] += v * k * a;
            }
            full[st.to * s + st.from] -= v * k * p;
            full[st.to * s + st.partner] -= v * k * a;
        }
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            const std::vector<int> &group = groups_[g];
            const std::size_t size = group.size();
            double *b = &f.inverse[g][i * size * size];
            for (std::size_t r = 0; r < size; ++r) {
                for (std::size_t col = 0; col < size; ++col)
                    b[r * size + col] = full[group[r] * s + group[col]];
            }
        }
    }
    for (std::size_t g = 0; g < groups_.size(); ++g)
        Eliminate(blockGroup(int(g)), f.inverse[g].data(), f.upper[g].data());
    // The lone species' numbers side by side, as their sweep takes them.
    const std::size_t lone = alone_.size();
    f.aloneInverse.resize(std::size_t(n_) * lone);
    f.aloneUpper.resize(std::size_t(n_) * lone);
    for (std::size_t a = 0, g = 0; g < groups_.size(); ++g) {
        if (groups_[g].size() != 1)
            continue;
        for (int i = 0; i < n_; ++i) {
            f.aloneInverse[i * lone + a] = f.inverse[g][i];
            f.aloneUpper[i * lone + a] = f.upper[g][i];
        }
        ++a;
    }
    std::vector<double> unit(std::size_t(n_) * s, 0.0);
    f.response.resize(m_.transfers.size());
    for (std::size_t t = 0; t < m_.transfers.size(); ++t) {
        std::fill(unit.begin(), unit.end(), 0.0);
        unit[m_.transfers[t].red] -= 1;
        unit[m_.transfers[t].ox] += 1;
        solve(f, unit, f.response[t]);
    }
}

void ReactionDiffusion::solve(const Factor &f, const std::vector<double> &rhs,
                              std::vector<double> &out) const
{
    out.resize(rhs.size());
    if (!alone_.empty()) {
        const BlockGroup all{n_, int(alone_.size()), s_, alone_.data(), lower_.data()};
        SubstituteAlone(all, f.aloneInverse.data(), f.aloneUpper.data(), rhs.data(), out.data());
    }
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        if (groups_[g].size() > 1)
            Substitute(blockGroup(int(g)), f.inverse[g].data(), f.upper[g].data(),
                       rhs.data(), out.data());
    }
}

BlockGroup ReactionDiffusion::blockGroup(int g) const
{
    return {n_, int(groups_[g].size()), s_, groups_[g].data(), lower_.data()};
}

int ReactionDiffusion::fluxes(double potential, double *j, double *dj) const
{
    // j_t = ka c_red - kc c_ox with the surface concentrations moved by every
    // flux of the step: c = base + sum of response_u j_u, so A j = b. Its
    // derivative follows from A dj = db - dA j with the same A.
    const int m = int(m_.transfers.size());
    double a[kMaxTransfers * kMaxTransfers], da[kMaxTransfers * kMaxTransfers];
    double copy[kMaxTransfers * kMaxTransfers];
    for (int t = 0; t < m; ++t) {
        const Mechanism::Transfer &tr = m_.transfers[t];
        const double x = f_[t] * (potential - tr.formalPotential);
        const double ka = tr.rateConstant * clampedExp((1 - tr.alpha) * x);
        const double kc = tr.rateConstant * clampedExp(-tr.alpha * x);
        const double dka = (1 - tr.alpha) * f_[t] * ka, dkc = -tr.alpha * f_[t] * kc;
        j[t] = ka * base_[tr.red] - kc * base_[tr.ox];
        if (dj)
            dj[t] = dka * base_[tr.red] - dkc * base_[tr.ox];
        for (int u = 0; u < m; ++u) {
            const double red = factor_->response[u][tr.red], ox = factor_->response[u][tr.ox];
            a[t * m + u] = (t == u ? 1 : 0) - ka * red + kc * ox;
            da[t * m + u] = -dka * red + dkc * ox;
        }
    }
    if (m == 0)
        return 0;
    std::copy(a, a + m * m, copy);
    solveSmall(a, j, m);
    if (dj) {
        for (int t = 0; t < m; ++t) {
            for (int u = 0; u < m; ++u)
                dj[t] -= da[t * m + u] * j[u];
        }
        solveSmall(copy, dj, m);
    }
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
    double j[kMaxTransfers], dj[kMaxTransfers];
    const int m = fluxes(potential, j, derivative ? dj : nullptr);
    double film = 0;
    filmAfter(potential, &film, nullptr);
    double sum = m_.film.electrons * film;
    for (int t = 0; t < m; ++t)
        sum += m_.transfers[t].electrons * j[t];
    if (derivative) {
        double slope = 0;
        for (int t = 0; t < m; ++t)
            slope += m_.transfers[t].electrons * dj[t];
        if (m_.film.coverage > 0) {
            constexpr double delta = 1e-6; // V
            double up = 0, down = 0;
            filmAfter(potential + delta, &up, nullptr);
            filmAfter(potential - delta, &down, nullptr);
            slope += m_.film.electrons * (up - down) / (2 * delta);
        }
        *derivative = slope;
    }
    return sum;
}

void ReactionDiffusion::finish(double potential)
{
    // The profiles rotate rather than copy: the one before this step is kept
    // for the second-order time step and for undo, the one before that for
    // undo.
    savedHistory_ = {prevDt_, havePrev_};
    std::swap(savedPrev_, prev_);
    std::swap(prev_, c_);
    prevDt_ = dt_;
    havePrev_ = true;
    savedFilmOx_ = filmOx_;
    double film = 0;
    const double filmOx = filmAfter(potential, &film, &film_);
    if (s_ > 0) {
        double j[kMaxTransfers];
        const int m = fluxes(potential, j);
        c_ = base_;
        for (int t = 0; t < m; ++t) {
            const double *response = factor_->response[t].data();
            for (std::size_t i = 0; i < c_.size(); ++i)
                c_[i] += j[t] * response[i];
        }
    }
    filmOx_ = filmOx;
}

void ReactionDiffusion::undo()
{
    std::swap(c_, prev_);
    std::swap(prev_, savedPrev_);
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
    prev_ = c_;
    havePrev_ = false;
    savedHistory_ = {0, false};
}

} // namespace redox::electrochem
