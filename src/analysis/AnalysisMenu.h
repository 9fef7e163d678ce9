#pragma once

namespace redox {

// Which analyses the operator has checked in the Options menu: the marker
// pair is read by each checked one in turn.
struct AnalysisMenu {
    bool Chargeanalysis1 = false;
    bool Resistanceanalysis1 = false;
    bool Conductanceanalysis1 = false;
};

} // namespace redox
