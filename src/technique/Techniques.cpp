#include "technique/Techniques.h"

#include "technique/ca/CaTechnique.h"
#include "technique/cv/CvTechnique.h"
#include "technique/lsv/LsvTechnique.h"

namespace redox
{

namespace
{

const CvTechnique kCyclicVoltammetry;
const LsvTechnique kLinearSweep;
const CaTechnique kChronoamperometry;

// A technique is offered by its line here.
constinit const Technique *const kTechniques[] = {
    &kCyclicVoltammetry,
    &kLinearSweep,
    &kChronoamperometry,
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
    for (const Technique *technique : kTechniques)
        if (technique->Key() == key)
            return technique;
    return nullptr;
}

} // namespace redox
