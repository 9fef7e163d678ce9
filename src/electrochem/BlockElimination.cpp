/*
 * Solves the block tridiagonal systems a BlockGroup describes in two phases. Eliminate runs once
 * per matrix: it turns each node's block into the inverse of what remains after the node above is
 * eliminated, and stores that inverse times the tie downward. Substitute or SubstituteAlone then
 * reuse those factors for each new right-hand side, with a forward sweep through the nodes
 * followed by a backward one. Unknowns are read and written only at the group's species within
 * each node's stride.
 */
#include "electrochem/BlockElimination.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace redox::electrochem
{

namespace
{

// Inverts the s x s matrix `a` (row-major) in place, with partial pivoting.
void invert(double *a, int s)
{
    // The identity, put through the same row operations as `a`, ends as its inverse. The fixed
    // scratch array means s may not exceed kMaxGroup.
    double inv[kMaxGroup * kMaxGroup] = {};
    for (int i = 0; i < s; ++i)
        inv[i * s + i] = 1;
    for (int col = 0; col < s; ++col) {
        // The row with the largest entry in this column becomes the pivot. For a = [[0,1],[2,3]],
        // the first column picks row 1, so the division below is by 2, not 0.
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

// The substitution runs every time step: fixed sizes the compiler unrolls,
// and a scalar tridiagonal sweep for a species that reacts with nothing.
template <int G>
void substitute(const BlockGroup &bg, const double *inverse, const double *upper,
                const double *rhs, double *out)
{
    const int n = bg.n, stride = bg.stride;
    int idx[G];
    for (int k = 0; k < G; ++k)
        idx[k] = bg.species[k];
    double tmp[G];
    for (int i = 0; i < n; ++i) {
        const double *r = rhs + i * stride;
        if (i > 0) {
            const double *tie = bg.coupling + (i - 1) * stride;
            const double *o = out + (i - 1) * stride;
#pragma GCC unroll 8
            for (int k = 0; k < G; ++k)
                tmp[k] = r[idx[k]] + tie[idx[k]] * o[idx[k]];
        } else {
#pragma GCC unroll 8
            for (int k = 0; k < G; ++k)
                tmp[k] = r[idx[k]];
        }
        const double *inv = inverse + i * G * G;
        double *o = out + i * stride;
#pragma GCC unroll 8
        for (int k = 0; k < G; ++k) {
            double v = 0;
#pragma GCC unroll 8
            for (int col = 0; col < G; ++col)
                v += inv[k * G + col] * tmp[col];
            o[idx[k]] = v;
        }
    }
    // The backward sweep starts at the second-to-last node, since the last node needs no
    // correction. Each node's result loses `upper` times the finished result of the node below it.
    for (int i = n - 2; i >= 0; --i) {
        const double *u = upper + i * G * G;
        double *o = out + i * stride;
        const double *next = out + (i + 1) * stride;
#pragma GCC unroll 8
        for (int k = 0; k < G; ++k) {
            double v = 0;
#pragma GCC unroll 8
            for (int col = 0; col < G; ++col)
                v += u[k * G + col] * next[idx[col]];
            o[idx[k]] -= v;
        }
    }
}

} // namespace

void Eliminate(const BlockGroup &bg, double *blocks, double *upper)
{
    const int g = bg.g, gg = g * g;
    for (int i = 0; i < bg.n; ++i) {
        double *b = blocks + i * gg;
        if (i > 0) {
            const double *prev = upper + (i - 1) * gg;
            const double *tie = bg.coupling + (i - 1) * bg.stride;
            for (int k = 0; k < g; ++k) {
                // The tie from node i - 1 to node i, made negative, scales row k of the previous
                // node's upper block, and that row is subtracted from this block.
                const double lower = -tie[bg.species[k]];
                for (int col = 0; col < g; ++col)
                    b[k * g + col] -= lower * prev[k * g + col];
            }
        }
        invert(b, g);
        double *u = upper + i * gg;
        const double *tie = bg.coupling + i * bg.stride;
        // The tie to the next node is diagonal, so inverse times tie scales each column of the
        // inverse by -tie of that column's species.
        for (int k = 0; k < g; ++k) {
            for (int col = 0; col < g; ++col)
                u[k * g + col] = b[k * g + col] * -tie[bg.species[col]];
        }
    }
}

void Substitute(const BlockGroup &bg, const double *inverse, const double *upper,
                const double *rhs, double *out)
{
    // Groups of one to four species run at their exact size; any other g takes the kMaxGroup
    // instantiation.
    switch (bg.g) {
    case 1: substitute<1>(bg, inverse, upper, rhs, out); break;
    case 2: substitute<2>(bg, inverse, upper, rhs, out); break;
    case 3: substitute<3>(bg, inverse, upper, rhs, out); break;
    case 4: substitute<4>(bg, inverse, upper, rhs, out); break;
    default: substitute<kMaxGroup>(bg, inverse, upper, rhs, out); break;
    }
}

void SubstituteAlone(const BlockGroup &bg, const double *inverse, const double *upper,
                     const double *rhs, double *out)
{
    // Each species its own tridiagonal line, all of them swept together so
    // that their chains of dependence overlap.
    const int n = bg.n, stride = bg.stride, g = bg.g;
    const int *idx = bg.species;
    // Node 0 has nothing above it, so its result is just the inverse times the right-hand side.
    // `inverse` and `upper` are indexed node * g + species.
    for (int k = 0; k < g; ++k)
        out[idx[k]] = inverse[k] * rhs[idx[k]];
    for (int i = 1; i < n; ++i) {
        const double *r = rhs + i * stride;
        const double *tie = bg.coupling + (i - 1) * stride;
        const double *before = out + (i - 1) * stride;
        const double *inv = inverse + i * g;
        double *o = out + i * stride;
        for (int k = 0; k < g; ++k)
            o[idx[k]] = inv[k] * (r[idx[k]] + tie[idx[k]] * before[idx[k]]);
    }
    for (int i = n - 2; i >= 0; --i) {
        const double *u = upper + i * g;
        double *o = out + i * stride;
        const double *next = out + (i + 1) * stride;
        for (int k = 0; k < g; ++k)
            o[idx[k]] -= u[k] * next[idx[k]];
    }
}

} // namespace redox::electrochem
