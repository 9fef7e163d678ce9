/*
 * Keeps a measurement's method texts and turns them into sweep numbers through the rules of the
 * technique in use. Each panel field's text sits in an array indexed by the field's enum value,
 * next to a flag that says whether the technique's rule took it; the texts of techniques' own
 * fields sit in maps by settings key. Setting a text runs its rule, which may write sweep_ and the
 * period text, and then announces the change. Changing technique resets the sweep numbers and
 * replays every field of the new technique, while the limits are taken only when TakeLimits is
 * called.
 */
#include "measurement/Experiment.h"

#include "technique/Techniques.h"
#include "measurement/SweepLimits.h"

#include <iterator>

namespace redox
{

namespace
{

// In the enum's order, so that At(field) indexes them; the static_assert catches a wrong count but
// not a reordering.
constexpr const char *kFieldNames[] = {
    "CurrMinEdit",  "CurrMaxEdit", "CurrUnitBox", "DampingEdit", "DampingBox",
    "PotStartEdit", "PotEndEdit",  "PotMinEdit",  "PotMaxEdit",  "SweepEdit",
    "PotStepEdit",  "CyclesEdit",  "PrePotEdit",  "PreTimeEdit",
};
static_assert(std::size(kFieldNames) == MethodFieldCount);

// The enum's value as an index into texts_, taken_ and kFieldNames, which all have
// MethodFieldCount entries.
std::size_t At(MethodField field)
{
    return std::size_t(field);
}

} // namespace

const char *MethodFieldName(MethodField field)
{
    return kFieldNames[At(field)];
}

const QStringList &CurrentUnitItems()
{
    // Built once, on the first call, from CurrentUnitNames, so a unit's index here is its place in
    // that list.
    static const QStringList items = [] {
        QStringList units;
        for (const char *unit : CurrentUnitNames)
            units << QLatin1String(unit);
        return units;
    }();
    return items;
}

const QStringList &DampingUnitItems()
{
    static const QStringList items{QStringLiteral("%"), QStringLiteral("ms"), QStringLiteral("s")};
    return items;
}

Experiment::Experiment(QObject *parent) : QObject(parent), technique_(&CyclicVoltammetry())
{
    // The unit box shows its first item until one is chosen; the damping
    // unit starts unchosen.
    texts_[At(MethodField::CurrUnitBox)] = CurrentUnitItems().front();
    // Every flag starts true, so no field shows a notice before a rule has run on it.
    taken_.fill(true);
}

const QString &Experiment::Text(MethodField field) const
{
    return texts_[At(field)];
}

bool Experiment::SetText(MethodField field, const QString &text)
{
    // A unit that is not an item is refused before anything changes; contains compares with letter
    // case, so "ua" is refused where "uA" is taken.
    if (field == MethodField::CurrUnitBox && !CurrentUnitItems().contains(text))
        return false;
    if (field == MethodField::DampingBox && !DampingUnitItems().contains(text))
        return false;
    QString &current = texts_[At(field)];
    // An unchanged text returns true without running the rule or announcing anything.
    if (current == text)
        return true;
    current = text;
    applyRule(field);
    emit TextChanged(field);
    return true;
}

void Experiment::applyRule(MethodField field)
{
    // A field the technique does not use has no rule, and its taken flag keeps its last value.
    const TechniqueField *rule = technique_->FieldOf(field);
    if (rule)
        taken_[At(field)] = applyRule(*rule, texts_[At(field)]);
}

bool Experiment::applyRule(const TechniqueField &field, const QString &text)
{
    // A field without a take function always counts as taken.
    if (!field.take)
        return true;
    QString period;
    // take writes sweep_ only when it accepts the text, so a refused text leaves the numbers in
    // force; the period text is replaced only when take accepted and filled one in.
    const bool taken = field.take(text, sweep_, period);
    if (taken && !period.isEmpty()) {
        periodText_ = period;
        emit PeriodTextChanged(periodText_);
    }
    return taken;
}

void Experiment::SetTechnique(const Technique &technique)
{
    if (&technique == technique_)
        return;
    technique_ = &technique;
    // Reset so that no number of the previous technique survives; each field's rule then rebuilds
    // it from the kept text, in the order Fields gives, so a later rule sees what earlier ones
    // wrote.
    sweep_ = SweepParameters();
    for (const TechniqueField &field : technique.Fields()) {
        const bool taken = applyRule(field, FieldText(field));
        if (field.own)
            ownTaken_[QLatin1String(field.settingsKey)] = taken;
        else
            taken_[At(field.text)] = taken;
    }
    // Taken again because the rules may have changed PotStep and the new technique decides which
    // potential texts count.
    TakeLimits();
    emit TechniqueChanged();
}

QString Experiment::FieldText(const TechniqueField &field) const
{
    if (!field.own)
        return Text(field.text);
    const auto it = ownTexts_.find(QLatin1String(field.settingsKey));
    // An own field never set reads as its default text.
    return it != ownTexts_.end() ? it->second : QLatin1String(field.defaultText);
}

void Experiment::SetFieldText(const TechniqueField &field, const QString &text)
{
    if (!field.own) {
        SetText(field.text, text);
        return;
    }
    const QString key = QLatin1String(field.settingsKey);
    const auto it = ownTexts_.find(key);
    if (it != ownTexts_.end() && it->second == text)
        return;
    ownTexts_[key] = text;
    // The rule runs only for a field of the technique in use; a field of another technique just
    // keeps its text for when that technique returns.
    for (const TechniqueField &used : technique_->Fields())
        if (used.own && key == QLatin1String(used.settingsKey))
            ownTaken_[key] = applyRule(used, text);
    emit FieldTextChanged(key);
}

QString Experiment::FieldNotice(const TechniqueField &field) const
{
    if (!field.own)
        return Notice(field.text);
    const auto it = ownTaken_.find(QLatin1String(field.settingsKey));
    // No notice when no rule has run for this key, when the rule took the text, or when the field
    // has no notice function.
    if (it == ownTaken_.end() || it->second || !field.notice)
        return {};
    return field.notice(FieldText(field), sweep_);
}

void Experiment::SetStartDirection(int index)
{
    if (index == startDirection_)
        return;
    startDirection_ = index;
    emit StartDirectionChanged();
}

int Experiment::CurrentUnitIndex() const
{
    return CurrentUnitIndexOf(Text(MethodField::CurrUnitBox));
}

int Experiment::DampingUnitIndex() const
{
    return int(DampingUnitItems().indexOf(Text(MethodField::DampingBox)));
}

QString Experiment::Notice(MethodField field) const
{
    // A taken text has no notice, whatever the rule would say.
    if (taken_[At(field)])
        return {};
    const TechniqueField *rule = technique_->FieldOf(field);
    return rule && rule->notice ? rule->notice(Text(field), sweep_) : QString();
}

LimitTexts Experiment::CurrentLimitTexts() const
{
    LimitTexts texts;
    technique_->PotentialTexts(*this, texts);
    texts.CurrMin = Text(MethodField::CurrMinEdit);
    texts.CurrMax = Text(MethodField::CurrMaxEdit);
    texts.CurrUnitIndex = CurrentUnitIndex();
    return texts;
}

void Experiment::TakeLimits()
{
    TakeSweepLimits(CurrentLimitTexts(), sweep_.PotStep, limits_);
}

void Experiment::SetDescription(const QStringList &lines)
{
    if (lines == description_)
        return;
    description_ = lines;
    emit DescriptionChanged();
}

} // namespace redox
