#include "technique/Techniques.h"

#include "technique/cv/CvTechnique.h"

namespace redox
{

namespace
{

const CvTechnique kCyclicVoltammetry;

// A technique is offered by its line here.
constinit const Technique *const kTechniques[] = {
    &kCyclicVoltammetry,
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
