/*
 * Gathers the report's parameters as the texts held in the experiment's method fields, not as
 * parsed numbers. For any technique other than cyclic voltammetry, it also adds that technique's
 * own field texts, in the order Fields() gives them, formatted by MethodParameterLines.
 */
#include "printing/ExperimentReport.h"

#include "technique/Techniques.h"

namespace redox
{

ReportParameters ReportParametersOf(const Experiment &e)
{
    ReportParameters p;
    p.PotStart = e.Text(MethodField::PotStartEdit);
    p.PotEnd = e.Text(MethodField::PotEndEdit);
    p.PotMin = e.Text(MethodField::PotMinEdit);
    p.PotMax = e.Text(MethodField::PotMaxEdit);
    p.SweepSpeed = e.Text(MethodField::SweepEdit);
    p.PotStep = e.Text(MethodField::PotStepEdit);
    p.Cycles = e.Text(MethodField::CyclesEdit);
    p.PrePot = e.Text(MethodField::PrePotEdit);
    p.PreTime = e.Text(MethodField::PreTimeEdit);
    p.Damping = e.Text(MethodField::DampingEdit);
    p.DampingUnit = e.Text(MethodField::DampingBox);
    p.CurrMin = e.Text(MethodField::CurrMinEdit);
    p.CurrMax = e.Text(MethodField::CurrMaxEdit);
    p.CurrUnit = e.Text(MethodField::CurrUnitBox);
    // This compares addresses, so only the shared cyclic voltammetry object itself skips the extra
    // lines.
    if (const Technique &t = e.UsedTechnique(); &t != &CyclicVoltammetry()) {
        QStringList texts;
        for (const TechniqueField &field : t.Fields())
            texts << e.FieldText(field);
        p.MethodLines = MethodParameterLines(t, texts);
    }
    return p;
}

} // namespace redox
