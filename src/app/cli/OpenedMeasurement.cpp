#include "app/cli/OpenedMeasurement.h"

#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "graph/GraphScaling.h"
#include "measurement/SweepEdits.h"

#include <iterator>

namespace redox::cli
{

namespace
{

// The plot size only scales pixels; units and decimals do not depend on it.

const QString kDampingUnits[] = {QStringLiteral("%"), QStringLiteral("ms"), QStringLiteral("s")};

// A box keeps its selection when the text is none of its items.
void SelectIfListed(QString &selected, const QString &wanted, const QStringList &items)
{
    if (items.contains(wanted))
        selected = wanted;
}

QStringList UnitNames()
{
    QStringList names;
    for (const char *name : CurrentUnitNames)
        names << QLatin1String(name);
    return names;
}

} // namespace

MeasurementText OpenedMeasurement::Text() const
{
    MeasurementText m;
    m.Parameters = Parameters;
    m.Description = Description;
    m.RunStartText = RunStartText;
    m.Points = std::span<const DataPoint>(Points);
    m.PointCount = PointCount;
    m.CurrentUnitFactor = Limits.CurrentUnitFactor;
    m.PotentialDigits = Limits.PotentialDigits;
    m.CurrentDigits = Limits.CurrentDigits;
    return m;
}

std::optional<OpenedMeasurement> OpenMeasurement(const QString &path, const MainSettings &settings,
                                                 QString *error)
{
    LoadedDataFile file;
    if (!LoadDataFile(path, file, error))
        return std::nullopt;

    OpenedMeasurement m;
    ParameterTexts &p = m.Parameters;
    const QStringList units = UnitNames();
    const QStringList dampingUnits(std::begin(kDampingUnits), std::end(kDampingUnits));
    p.CurrMinEdit = settings.CMin;
    p.CurrMaxEdit = settings.CMax;
    SelectIfListed(p.CurrUnitBox, settings.CUnits, units);
    p.DampingEdit = settings.Damping;
    SelectIfListed(p.DampingBox, settings.DampingUnits, dampingUnits);
    p.PotMinEdit = settings.PMin;
    p.PotMaxEdit = settings.PMax;
    p.PotStartEdit = settings.PStart;
    p.PotEndEdit = settings.PEnd;
    p.StartDirection = settings.StartDirection;
    p.SweepEdit = settings.SweepSpeed;
    p.PotStepEdit = settings.PotentialStep;
    p.CyclesEdit = settings.Cycles;
    m.PrePot = settings.PrePot;
    m.PreTime = settings.PreTime;

    const DataFileSetup &setup = file.Setup;
    if (setup.RunStartText)
        m.RunStartText = *setup.RunStartText;
    const std::pair<QString *, const std::optional<QString> *> edits[] = {
        {&p.CurrMinEdit, &setup.CurrMinEdit}, {&p.CurrMaxEdit, &setup.CurrMaxEdit},
        {&p.DampingEdit, &setup.DampingEdit}, {&p.PotStartEdit, &setup.PotStartEdit},
        {&p.PotEndEdit, &setup.PotEndEdit},   {&p.PotMinEdit, &setup.PotMinEdit},
        {&p.PotMaxEdit, &setup.PotMaxEdit},   {&p.SweepEdit, &setup.SweepEdit},
        {&p.PotStepEdit, &setup.PotStepEdit}, {&p.CyclesEdit, &setup.CyclesEdit}};
    for (const auto &[text, value] : edits)
        if (*value)
            *text = **value;
    if (setup.CurrUnitBox)
        SelectIfListed(p.CurrUnitBox, *setup.CurrUnitBox, units);
    if (setup.DampingBox)
        SelectIfListed(p.DampingBox, *setup.DampingBox, dampingUnits);
    if (setup.StartDirection)
        p.StartDirection = *setup.StartDirection;

    TakeSweepTexts(p.SweepEdit, p.PotStepEdit, p.CyclesEdit, m.PrePot, m.PreTime, m.Sweep);

    const LimitTexts axes{p.PotStartEdit,
                         p.PotEndEdit,
                         p.PotMinEdit,
                         p.PotMaxEdit,
                         p.CurrMinEdit,
                         p.CurrMaxEdit,
                         std::max(0, CurrentUnitIndexOf(p.CurrUnitBox))};
    TakeSweepLimits(axes, m.Sweep.PotStep, m.Limits);
    m.DampingFactor = DampingCoefficient(
        p.DampingEdit, int(dampingUnits.indexOf(p.DampingBox)), m.Sweep.MeasPeriod);

    m.Description = std::move(file.Description);
    m.FlagLines = std::move(file.FlagLines);
    ScaleCurrents(file.Points, m.Limits.CurrentUnitFactor);
    m.Points = std::move(file.Points.Points);
    m.PointCount = file.Points.PointCount;
    return m;
}

} // namespace redox::cli
