#pragma once

#include "measurement/Experiment.h"
#include "technique/Technique.h"

#include <QString>
#include <vector>

namespace redox::test
{

// The document in this technique with these texts, in the order of the
// technique's fields, and the limits they give.
inline void SetTechniqueTexts(Experiment &e, const Technique &technique,
                              const std::vector<QString> &texts)
{
    e.SetTechnique(technique);
    const auto fields = technique.Fields();
    for (std::size_t i = 0; i < texts.size(); ++i)
        e.SetFieldText(fields[i], texts[i]);
    e.TakeLimits();
}

} // namespace redox::test
