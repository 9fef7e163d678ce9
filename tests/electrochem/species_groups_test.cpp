#include "electrochem/SpeciesGroups.h"

#include <gtest/gtest.h>

namespace redox::electrochem
{
namespace
{

// Which species the solver follows and which it solves together: a species
// left out that the current depends on, or two solved apart that react with
// each other, would give a wrong voltammogram without failing loudly.
TEST(SpeciesGroups, FollowsWhatTheCurrentDependsOnAndJoinsWhatReacts)
{
    using Step = Mechanism::Step;
    struct Case {
        const char *name;
        int species;
        std::vector<Mechanism::Transfer> transfers;
        std::vector<Step> steps;
        std::vector<std::vector<int>> groups;
    };
    const std::vector<Case> cases = {
        {"couple alone", 2, {{0, 1}}, {}, {{0}, {1}}},
        {"product that never returns", 3, {{0, 1}}, {{1, 2, -1, 5, 0}}, {{0}, {1}}},
        {"product in equilibrium", 3, {{0, 1}}, {{1, 2, -1, 5, 1}}, {{0}, {1, 2}}},
        {"preceding equilibrium", 3, {{0, 1}}, {{2, 0, -1, 5, 1}}, {{0, 2}, {1}}},
        {"one-way source of the reactant", 3, {{0, 1}}, {{2, 0, -1, 5, 0}}, {{0, 2}, {1}}},
        {"catalysis with a substrate", 3, {{0, 1}}, {{1, 0, 2, 5, 0}}, {{0, 1, 2}}},
        {"step without rate", 3, {{0, 1}}, {{1, 2, -1, 0, 0}}, {{0}, {1}}},
        {"ECE chain", 4, {{0, 1}, {2, 3}}, {{1, 2, -1, 5, 0}}, {{0}, {1, 2}, {3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Mechanism m;
        m.species.resize(std::size_t(c.species));
        m.transfers = c.transfers;
        m.steps = c.steps;
        EXPECT_EQ(SpeciesGroups(m), c.groups);
    }
}

} // namespace
} // namespace redox::electrochem
