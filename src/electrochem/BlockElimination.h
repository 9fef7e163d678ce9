#pragma once

namespace redox::electrochem
{

// Block tridiagonal systems along a grid: at each of `n` nodes a group of `g`
// species coupled with each other (chemistry), and each species coupled to
// itself at the neighbouring nodes (diffusion). The unknowns are node-major,
// `stride` values per node, of which the group's are at `species`.
// `coupling[i * stride + k]` is the coefficient, taken negative, that ties
// species k at node i to node i + 1 and back.
struct BlockGroup {
    int n = 0, g = 0, stride = 0;
    const int *species = nullptr;
    const double *coupling = nullptr;
};

// Eliminates downwards: `blocks` (per node, g x g, row-major) become the
// inverses of what is left of them, `upper` that inverse times the tie to the
// next node.
void Eliminate(const BlockGroup &group, double *blocks, double *upper);

// Solves for the group's unknowns with the blocks eliminated; reads and
// writes only the group's entries of `rhs` and `out`.
void Substitute(const BlockGroup &group, const double *inverse, const double *upper,
                const double *rhs, double *out);

// The same for `g` species that react with nothing, each on its own line:
// `inverse` and `upper` hold one number per node and species.
void SubstituteAlone(const BlockGroup &group, const double *inverse, const double *upper,
                     const double *rhs, double *out);

// Blocks of up to this many species.
constexpr int kMaxGroup = 5;

} // namespace redox::electrochem
