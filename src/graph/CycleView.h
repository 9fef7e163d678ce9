#pragma once

#include "technique/cv/CycleNumbering.h"

namespace redox
{

// Which cycles the graph shows and how it colours them. Cycle 0 means all.
struct CycleChoice {
    int Cycle = 0;
    bool Colors = false; // each cycle in its own colour instead of the curve colour

    bool operator==(const CycleChoice &) const = default;
};

} // namespace redox
