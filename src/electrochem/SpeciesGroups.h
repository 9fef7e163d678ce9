#pragma once

#include "electrochem/Mechanism.h"

#include <vector>

namespace redox::electrochem
{

// The dissolved species of a mechanism that its current depends on, in
// groups that react with each other in solution and so are solved together;
// a species in a group of its own diffuses alone. A product that never comes
// back is in no group.
std::vector<std::vector<int>> SpeciesGroups(const Mechanism &mechanism);

} // namespace redox::electrochem
