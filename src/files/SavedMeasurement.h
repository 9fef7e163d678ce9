#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace redox {

class Technique;

// The texts of the main window's parameter panel, exactly as they stand in
// the controls: a data file and the text export carry these, never numbers
// reformatted from them.
struct ParameterTexts {
    QString CurrMinEdit;
    QString CurrMaxEdit;
    QString CurrUnitBox; // selected item text, empty when nothing is selected
    QString DampingEdit;
    QString DampingBox; // selected item text, empty when nothing is selected
    QString PotStartEdit;
    QString PotEndEdit;
    QString PotMinEdit;
    QString PotMaxEdit;
    int StartDirection = 0; // item index of StartDirection, -1 when none is selected
    QString SweepEdit;
    QString PotStepEdit;
    QString CyclesEdit;
};

// Everything a data file or a text export is written from. Points is a view
// of the data set's point store; nothing is copied.
struct SavedMeasurement {
    // The parameters of the sweep panel; of them, a technique other than
    // cyclic voltammetry keeps only the current range and the damping.
    ParameterTexts Parameters;
    // The technique measured with, and the texts of its fields in their
    // order; nullptr for cyclic voltammetry, whose file names no technique
    // and whose texts are the Parameters.
    const Technique *Method = nullptr;
    QStringList MethodTexts;
    QStringList Description; // lines of the experiment description
    QString RunStartText;
    std::span<const DataPoint> Points;
    std::int32_t PointCount = 0;
    double CurrentUnitFactor = 1; // A per display unit
    int PotentialDigits = 0;      // decimals of potentials in mV
    int CurrentDigits = 0;        // decimals of currents in the display unit
    // The run's period per point: an export's time of point i is
    // i * MeasPeriod from the end of the preelectrolysis hold. A data file
    // does not carry it (its setup gives it).
    double MeasPeriod = 0; // s
    // The lines of the "[Flags]" section; no section when empty.
    QStringList FlagLines;
    // The points' currents were sampled at the end of each step, as an
    // imported export's instrument took them. Written as a key only then:
    // the program's own runs average each step and their files stay as
    // they always were.
    bool SampledAtStepEnd = false;
    // The technique's sampled parts of every slot (DataSet::PointParts), a
    // view as Points is; written as columns after the current.
    std::span<const std::vector<double>> Parts;
};

// The setup key, and its value, that say the points were sampled at the
// end of each step; a file without the key averaged each step.
inline constexpr char16_t kSamplingKey[] = u"Sampling=";
inline constexpr char16_t kEndOfStepSampling[] = u"end of step";

// The point of a slot, or a zero point for a slot the store does not hold
// (only a store smaller than PointCount + 1 lacks one).
inline DataPoint PointAt(std::span<const DataPoint> points, std::int64_t slot)
{
    return slot >= 0 && std::size_t(slot) < points.size() ? points[std::size_t(slot)]
                                                         : DataPoint{};
}

// A part's current of a slot, 0 for a slot the part does not hold.
inline double PartAt(const std::vector<double> &part, std::int64_t slot)
{
    return slot >= 0 && std::size_t(slot) < part.size() ? part[std::size_t(slot)] : 0;
}

} // namespace redox
