#pragma once

#include "measurement/DataSet.h"
#include "measurement/RunPlan.h"
#include "technique/PointSampler.h"
#include "technique/PotentialProgram.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <span>

namespace redox
{

enum class MethodField : std::uint8_t;
class Experiment;
struct LimitTexts;
struct SweepLimits;

// One parameter of a technique as the operator types it.
struct TechniqueField {
    // Where the document keeps the text of a field of the sweep panel; a
    // field of the technique's own (`own`) is kept under its settings key.
    MethodField text;
    const char *settingsKey;   // in the settings file, unique among all techniques
    const char *fileKey;       // in a data file's [Setup], nullptr when not saved there
    const char *caption;       // as the export and the report name it
    const char *unit;          // "" for a count
    const char *defaultText;
    // Turns the text into the run's numbers; false keeps the number in force.
    // periodText gets the new "Measurement period: ..." when the text changed it.
    bool (*take)(QStringView text, SweepParameters &numbers, QString &periodText);
    // Why a text that was not taken was not; nullptr for a field that takes any text.
    QString (*notice)(QStringView text, const SweepParameters &numbers);
    // A field of the technique's own, its number in SweepParameters::Own.
    bool own = false;
};

// What the x axis of a measurement is: the potential a point was measured
// at, or the time since the program began (the point store's first column
// holds it, in V or in s).
enum class XQuantity : std::uint8_t { Potential, Time };
struct XAxis {
    XQuantity quantity = XQuantity::Potential;
    const char *caption = "Potential";
    const char *unit = "mV"; // as shown; the store holds V or s
};

// One of the currents a point's current is made from, kept beside it: the
// current before and at the end of a pulse, a square wave's forward and
// reverse current.
struct SampledPart {
    const char *caption; // as the export's column and a window name it
    const char *key;     // a short name a window may keep a choice under
};

// What the run and the document ask about a measuring method. A technique
// keeps no state of its own: the run's state is in the program and the
// sampler it makes for each run.
class Technique
{
  public:
    virtual ~Technique() = default;

    // The technique's key ("cv"), the value a file's technique key will hold.
    virtual QString Key() const = 0;
    // As the export's first line names it ("Cyclic voltammetry").
    virtual QString Name() const = 0;
    virtual std::span<const TechniqueField> Fields() const = 0;

    // Whether a run can start with these numbers, and if so its points and
    // its period per point. startMax: the operator's start direction choice.
    virtual RunPlan Plan(const SweepParameters &numbers, const SweepLimits &limits,
                         bool startMax) const = 0;
    // The potential of every step of a planned run, and where it turns.
    virtual std::unique_ptr<PotentialProgram> Program(const SweepParameters &numbers,
                                                      const SweepLimits &limits,
                                                      bool startMax) const = 0;
    // How the readings of one point become its current.
    virtual std::unique_ptr<PointSampler> Sampler() const = 0;

    virtual XAxis X() const = 0;
    // The potentials (mV) the limits are taken from: where the run starts
    // and ends and the lowest and highest it applies, as their texts stand.
    virtual void PotentialTexts(const Experiment &experiment, LimitTexts &texts) const = 0;
    // Numbers the points' cycles (DataSet::PointCycles) as the technique
    // counts them.
    virtual void NumberCycles(DataSet &data) const = 0;
    // The currents kept beside each point's current (DataSet::PointParts),
    // in the order of PointSample::parts; none for most techniques.
    virtual std::span<const SampledPart> SampledParts() const { return {}; }

    // The field kept in a document text; nullptr when the technique has none there.
    const TechniqueField *FieldOf(MethodField text) const
    {
        for (const TechniqueField &field : Fields())
            if (!field.own && field.text == text)
                return &field;
        return nullptr;
    }
};

} // namespace redox
