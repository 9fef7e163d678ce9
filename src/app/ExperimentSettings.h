#pragma once

#include "app/MainSettings.h"
#include "measurement/Experiment.h"

namespace redox
{

// The parameters of the settings file into the document, in the order the
// main window takes them at start-up: the speed before the step, so that the
// period follows from both. A unit the boxes do not list keeps the one
// chosen.
void ApplyExperimentSettings(Experiment &experiment, const MainSettings &settings);
// The method's texts and the start direction, back into the settings.
void CollectExperimentSettings(const Experiment &experiment, MainSettings &settings);

} // namespace redox
