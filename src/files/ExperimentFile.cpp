/*
 * Moves a measurement between the document and the file-side structures: ParameterTextsOf and
 * SavedMeasurementOf gather what a data file is written from, while ApplyDataFileSetup and
 * TakeLoadedFile put a read file back into the document. SavedMeasurementOf hands out spans into
 * the document's data set, so the result is valid only while that store is neither freed nor
 * reallocated. TakeLoadedFile applies the setup first, because the current unit factor it scales
 * by comes from the limits that ApplyDataFileSetup takes.
 */
#include "files/ExperimentFile.h"

#include "measurement/PointFlagStore.h"
#include "technique/Techniques.h"

#include <utility>

namespace redox
{

ParameterTexts ParameterTextsOf(const Experiment &e)
{
    ParameterTexts p;
    p.CurrMinEdit = e.Text(MethodField::CurrMinEdit);
    p.CurrMaxEdit = e.Text(MethodField::CurrMaxEdit);
    p.CurrUnitBox = e.Text(MethodField::CurrUnitBox);
    p.DampingEdit = e.Text(MethodField::DampingEdit);
    p.DampingBox = e.Text(MethodField::DampingBox);
    p.PotStartEdit = e.Text(MethodField::PotStartEdit);
    p.PotEndEdit = e.Text(MethodField::PotEndEdit);
    p.PotMinEdit = e.Text(MethodField::PotMinEdit);
    p.PotMaxEdit = e.Text(MethodField::PotMaxEdit);
    p.StartDirection = e.StartDirection();
    p.SweepEdit = e.Text(MethodField::SweepEdit);
    p.PotStepEdit = e.Text(MethodField::PotStepEdit);
    p.CyclesEdit = e.Text(MethodField::CyclesEdit);
    return p;
}

SavedMeasurement SavedMeasurementOf(const Experiment &e, bool withDescription, bool withPoints)
{
    SavedMeasurement m;
    m.Parameters = ParameterTextsOf(e);
    // The technique is compared by address against the cyclic voltammetry singleton; for cyclic
    // voltammetry, Method stays null and MethodTexts stays empty, so Parameters alone describe the
    // sweep.
    if (const Technique &t = e.UsedTechnique(); &t != &CyclicVoltammetry()) {
        m.Method = &t;
        for (const TechniqueField &field : t.Fields())
            m.MethodTexts << e.FieldText(field);
    }
    if (withDescription)
        m.Description = e.Description();
    m.RunStartText = e.Data().RunStartText;
    m.CurrentUnitFactor = e.Limits().CurrentUnitFactor;
    m.PotentialDigits = e.Limits().PotentialDigits;
    m.CurrentDigits = e.Limits().CurrentDigits;
    m.MeasPeriod = e.Sweep().MeasPeriod;
    if (withPoints) {
        // This is a view of the document's point store, not a copy; it dangles once Data().Points
        // is resized or replaced.
        m.Points = std::span<const DataPoint>(e.Data().Points);
        m.PointCount = e.Data().PointCount;
        m.FlagLines = PointFlagLines(e.Data());
        m.SampledAtStepEnd = e.Data().SampledAtStepEnd;
        // Only a technique that samples parts writes their columns: a cyclic
        // voltammetry file keeps its two.
        if (m.Method && e.Data().PointParts.size() == m.Method->SampledParts().size())
            m.Parts = std::span<const std::vector<double>>(e.Data().PointParts);
    }
    return m;
}

void ApplyDataFileSetup(Experiment &e, const DataFileSetup &setup, const QStringList &description)
{
    if (setup.RunStartText)
        e.Data().RunStartText = *setup.RunStartText;
    // The reader refused a technique it does not know.
    const Technique *technique =
        setup.Technique ? TechniqueByKey(*setup.Technique) : &CyclicVoltammetry();
    // A null technique, from an unknown key, leaves the document's technique and field texts as
    // they were; only fields marked own that carry a file key are looked up in the setup.
    if (technique) {
        e.SetTechnique(*technique);
        for (const TechniqueField &field : technique->Fields())
            if (field.own && field.fileKey)
                if (const auto text = SetupValue(setup, QLatin1String(field.fileKey)))
                    e.SetFieldText(field, *text);
    }
    // Each control is paired with the setup's optional value, and an empty optional keeps the
    // control's present text. SweepEdit comes before PotStepEdit so the period follows from both
    // once the step is set.
    const std::pair<MethodField, const std::optional<QString> *> texts[] = {
        {MethodField::CurrMinEdit, &setup.CurrMinEdit},
        {MethodField::CurrMaxEdit, &setup.CurrMaxEdit},
        {MethodField::DampingEdit, &setup.DampingEdit},
        {MethodField::PotStartEdit, &setup.PotStartEdit},
        {MethodField::PotEndEdit, &setup.PotEndEdit},
        {MethodField::PotMinEdit, &setup.PotMinEdit},
        {MethodField::PotMaxEdit, &setup.PotMaxEdit},
        {MethodField::SweepEdit, &setup.SweepEdit},
        {MethodField::PotStepEdit, &setup.PotStepEdit},
        {MethodField::CyclesEdit, &setup.CyclesEdit},
        {MethodField::CurrUnitBox, &setup.CurrUnitBox},
        {MethodField::DampingBox, &setup.DampingBox}};
    for (const auto &[field, value] : texts)
        if (*value)
            e.SetText(field, **value);
    // With no direction in the file, the selected direction stays.
    if (setup.StartDirection)
        e.SetStartDirection(*setup.StartDirection);
    // This must follow every SetText above, since the limits, and with them CurrentUnitFactor, are
    // derived from the texts just set.
    e.TakeLimits();
    e.SetDescription(description);
}

void TakeLoadedFile(Experiment &e, LoadedDataFile &&file, const QString &path)
{
    ApplyDataFileSetup(e, file.Setup, file.Description);
    // This is computed while file is still whole, before any of its members are moved from below.
    const QString savePath = SavePathOfLoaded(path, file);
    // The currents are scaled in place from the file's own unit to amperes, using the factor of
    // the unit the setup left in force.
    ScaleCurrents(file.Points, e.Limits().CurrentUnitFactor);
    DataSet &data = e.Data();
    data.Points = std::move(file.Points.Points);
    data.PointCount = file.Points.PointCount;
    data.PointParts = std::move(file.Points.Parts);
    // Flags are restored only after Points and PointCount are in place, since they refer to those
    // slots.
    RestorePointFlags(data, file.FlagLines);
    data.DataSaved = true;
    // An imported export makes the next save ask for a name instead of writing over the export.
    data.AskFileName = file.Imported;
    data.DataFileName = savePath;
    data.PointTimes = std::move(file.PointTimes);
    data.SampledAtStepEnd = file.SampledAtStepEnd;
}

} // namespace redox
