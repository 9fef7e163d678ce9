/*
 * Holds one static instance of each technique and lists them, in a fixed order, in a table that
 * both the offered list and the lookup by key read. Cyclic voltammetry is first in the table and
 * is also handed out on its own as the default.
 */
#include "technique/Techniques.h"

#include "technique/ca/CaTechnique.h"
#include "technique/cv/CvTechnique.h"
#include "technique/dpv/DpvTechnique.h"
#include "technique/lsv/LsvTechnique.h"
#include "technique/swv/SwvTechnique.h"

namespace redox
{

namespace
{

const CvTechnique kCyclicVoltammetry;
const LsvTechnique kLinearSweep;
const CaTechnique kChronoamperometry;
const DpvTechnique kDifferentialPulse;
const SwvTechnique kSquareWave;

// A technique is offered by its line here.
constinit const Technique *const kTechniques[] = {
    &kCyclicVoltammetry,
    &kLinearSweep,
    &kChronoamperometry,
    &kDifferentialPulse,
    &kSquareWave,
};

} // namespace

std::span<const Technique *const> Techniques()
{
    return kTechniques;
}

const Technique &CyclicVoltammetry()
{
    return kCyclicVoltammetry;
}

const Technique *TechniqueByKey(QStringView key)
{
    // A linear search in table order, so if two keys matched, the earlier technique would win.
    for (const Technique *technique : kTechniques)
        if (technique->Key() == key)
            return technique;
    return nullptr;
}

} // namespace redox
