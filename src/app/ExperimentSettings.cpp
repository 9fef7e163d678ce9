/*
 * Moves the main window's settings into an Experiment and back. One table pairs each common method
 * field with its MainSettings string and serves both directions; the template gives const pointers
 * for a const settings object and mutable ones otherwise. Technique-specific texts travel through
 * the MethodTexts map by settings key, and the technique itself is set last, after all texts.
 */
#include "app/ExperimentSettings.h"

#include "technique/Techniques.h"

#include <array>
#include <type_traits>
#include <utility>

namespace redox
{

namespace
{

// The settings' key for each text of the method, in the order the texts are
// taken: the speed before the step, so that the step's rule finds a speed.
template <typename Settings> auto SettingsTexts(Settings &s)
{
    using Text = std::conditional_t<std::is_const_v<Settings>, const QString *, QString *>;
    // SweepEdit stands before PotStepEdit as the rule above needs; reordering these entries
    // changes what ApplyExperimentSettings sets.
    return std::array<std::pair<MethodField, Text>, MethodFieldCount>{
        {{MethodField::CurrMinEdit, &s.CMin},
         {MethodField::CurrMaxEdit, &s.CMax},
         {MethodField::CurrUnitBox, &s.CUnits},
         {MethodField::DampingEdit, &s.Damping},
         {MethodField::DampingBox, &s.DampingUnits},
         {MethodField::PotMinEdit, &s.PMin},
         {MethodField::PotMaxEdit, &s.PMax},
         {MethodField::PotStartEdit, &s.PStart},
         {MethodField::PotEndEdit, &s.PEnd},
         {MethodField::SweepEdit, &s.SweepSpeed},
         {MethodField::PotStepEdit, &s.PotentialStep},
         {MethodField::CyclesEdit, &s.Cycles},
         {MethodField::PreTimeEdit, &s.PreTime},
         {MethodField::PrePotEdit, &s.PrePot}}};
}

} // namespace

void ApplyExperimentSettings(Experiment &e, const MainSettings &s)
{
    // The common texts go in table order before the start direction and the technique-specific
    // texts.
    for (const auto &[field, text] : SettingsTexts(s))
        e.SetText(field, *text);
    e.SetStartDirection(s.StartDirection);
    // Only fields marked own whose key the map holds are set; every other field keeps the text the
    // experiment already has.
    for (const Technique *technique : Techniques())
        for (const TechniqueField &field : technique->Fields())
            if (const auto it = s.MethodTexts.find(QLatin1String(field.settingsKey));
                field.own && it != s.MethodTexts.end())
                e.SetFieldText(field, it->second);
    // A key this version does not know leaves the technique as it was.
    if (const Technique *technique = TechniqueByKey(s.Technique))
        e.SetTechnique(*technique);
}

void CollectExperimentSettings(const Experiment &e, MainSettings &s)
{
    for (const auto &[field, text] : SettingsTexts(s))
        *text = e.Text(field);
    s.StartDirection = e.StartDirection();
    for (const Technique *technique : Techniques())
        for (const TechniqueField &field : technique->Fields()) {
            if (!field.own)
                continue;
            // A text is stored when it differs from its default or the key is already in the map,
            // so an untouched default is never added, while a stored key keeps being updated, even
            // back to its default.
            const QString key = QLatin1String(field.settingsKey);
            const QString text = e.FieldText(field);
            if (text != QLatin1String(field.defaultText) || s.MethodTexts.contains(key))
                s.MethodTexts[key] = text;
        }
    s.Technique = e.UsedTechnique().Key();
}

} // namespace redox
