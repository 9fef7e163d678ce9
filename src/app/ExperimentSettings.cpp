#include "app/ExperimentSettings.h"

#include <utility>

namespace redox
{

void ApplyExperimentSettings(Experiment &e, const MainSettings &s)
{
    const std::pair<MethodField, const QString *> texts[] = {
        {MethodField::CurrMinEdit, &s.CMin},          {MethodField::CurrMaxEdit, &s.CMax},
        {MethodField::CurrUnitBox, &s.CUnits},        {MethodField::DampingEdit, &s.Damping},
        {MethodField::DampingBox, &s.DampingUnits},   {MethodField::PotMinEdit, &s.PMin},
        {MethodField::PotMaxEdit, &s.PMax},           {MethodField::PotStartEdit, &s.PStart},
        {MethodField::PotEndEdit, &s.PEnd},           {MethodField::SweepEdit, &s.SweepSpeed},
        {MethodField::PotStepEdit, &s.PotentialStep}, {MethodField::CyclesEdit, &s.Cycles},
        {MethodField::PreTimeEdit, &s.PreTime},       {MethodField::PrePotEdit, &s.PrePot}};
    for (const auto &[field, text] : texts)
        e.SetText(field, *text);
    e.SetStartDirection(s.StartDirection);
}

} // namespace redox
