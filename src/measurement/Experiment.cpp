#include "measurement/Experiment.h"

#include "technique/Techniques.h"

#include <iterator>

namespace redox
{

namespace
{

constexpr const char *kFieldNames[] = {
    "CurrMinEdit",  "CurrMaxEdit", "CurrUnitBox", "DampingEdit", "DampingBox",
    "PotStartEdit", "PotEndEdit",  "PotMinEdit",  "PotMaxEdit",  "SweepEdit",
    "PotStepEdit",  "CyclesEdit",  "PrePotEdit",  "PreTimeEdit",
};
static_assert(std::size(kFieldNames) == MethodFieldCount);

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
    taken_.fill(true);
}

const QString &Experiment::Text(MethodField field) const
{
    return texts_[At(field)];
}

bool Experiment::SetText(MethodField field, const QString &text)
{
    if (field == MethodField::CurrUnitBox && !CurrentUnitItems().contains(text))
        return false;
    if (field == MethodField::DampingBox && !DampingUnitItems().contains(text))
        return false;
    QString &current = texts_[At(field)];
    if (current == text)
        return true;
    current = text;
    applyRule(field);
    emit TextChanged(field);
    return true;
}

void Experiment::applyRule(MethodField field)
{
    const TechniqueField *rule = technique_->FieldOf(field);
    if (!rule || !rule->take)
        return;
    QString period;
    const bool taken = rule->take(texts_[At(field)], sweep_, period);
    taken_[At(field)] = taken;
    if (taken && !period.isEmpty()) {
        periodText_ = period;
        emit PeriodTextChanged(periodText_);
    }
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
    if (taken_[At(field)])
        return {};
    const TechniqueField *rule = technique_->FieldOf(field);
    return rule && rule->notice ? rule->notice(Text(field), sweep_) : QString();
}

LimitTexts Experiment::CurrentLimitTexts() const
{
    return LimitTexts{Text(MethodField::PotStartEdit),
                      Text(MethodField::PotEndEdit),
                      Text(MethodField::PotMinEdit),
                      Text(MethodField::PotMaxEdit),
                      Text(MethodField::CurrMinEdit),
                      Text(MethodField::CurrMaxEdit),
                      CurrentUnitIndex()};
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
