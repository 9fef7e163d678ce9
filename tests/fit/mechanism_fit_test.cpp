#include "SimulatedFile.h"

#include "fit/CellFit.h"

#include <cmath>

namespace redox::fit
{
namespace
{

using testing::QuietRedoxCell;
using testing::RequestForFile;
using testing::SimulatedFile;

// A quasi-reversible couple whose product decays at 1/s: over the seconds
// from the wave to the turn most of it is gone, so the reverse peak tells
// the rate, measured with the converter's usual noise.
sim::SimulatorSettings DecayingProduct()
{
    sim::SimulatorSettings s = QuietRedoxCell(0.5);
    s.cell = QStringLiteral("EC");
    s.redox.rateConstant = QStringLiteral("0.01");
    s.chemicalRate = QStringLiteral("1");
    return s;
}

TEST(MechanismFit, RecoversTheChemicalRateWithTheCoupleFromThirtyPercentAway)
{
    const sim::SimulatorSettings truth = DecayingProduct();
    const auto file = SimulatedFile(MainSettings{}, truth);
    ASSERT_TRUE(file);
    FitRequest request = RequestForFile(*file);
    request.cell = truth.redox.parameters();
    request.kind = truth;
    const electrochem::RedoxParameters t = request.cell;
    request.cell.formalPotential = 1.3 * t.formalPotential;
    request.cell.rateConstant = 0.7 * t.rateConstant;
    request.kind.chemicalRate = QStringLiteral("1.3");
    request.free = {FitParameter::FormalPotential, FitParameter::RateConstant};
    request.freeFields = {QStringLiteral("Chemical rate constant")};

    const FitResult r = FitCell(request);
    ASSERT_EQ(r.outcome, FitResult::Outcome::Converged) << r.problem.toStdString();
    ASSERT_EQ(r.fieldValues.size(), 1u);
    EXPECT_NEAR(r.fieldValues[0], 1.0, 0.10);
    EXPECT_NEAR(r.cell.formalPotential, t.formalPotential, 1e-3);
    EXPECT_NEAR(r.cell.rateConstant, t.rateConstant, 0.10 * t.rateConstant);
    // The fitted kind carries the value, and its error is neither zero nor
    // as large as the value.
    EXPECT_NEAR(r.kind.chemicalRate.toDouble(), r.fieldValues[0], 1e-12);
    EXPECT_GT(r.fieldErrors[0], 0);
    EXPECT_LT(r.fieldErrors[0], 0.1 * r.fieldValues[0]);
    // What is left is the noise of a point's mean, well under a count.
    EXPECT_LT(r.rms, 25e-9);
}

// A field the kind does not have, or one that cannot start a fit, is refused
// before the first iteration with its name.
TEST(MechanismFit, RefusesAFieldTheKindLacksOrCannotStartFrom)
{
    const sim::SimulatorSettings truth = DecayingProduct();
    const auto file = SimulatedFile(MainSettings{}, truth);
    ASSERT_TRUE(file);
    struct Case {
        const char *kind, *field, *value, *problem;
    };
    const Case cases[] = {
        {"EC", "Coverage", "1e-10", "has no field \"Coverage\""},
        {"Redox", "Chemical rate constant", "1", "has no field \"Chemical rate constant\""},
        {"EC", "Chemical rate constant", "0", "must be greater than 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        FitRequest request = RequestForFile(*file);
        request.cell = truth.redox.parameters();
        request.kind = truth;
        request.kind.cell = QLatin1String(c.kind);
        request.kind.chemicalRate = QLatin1String(c.value);
        request.free = {FitParameter::FormalPotential};
        request.freeFields = {QLatin1String(c.field)};
        const FitResult r = FitCell(request);
        EXPECT_EQ(r.iterations, 0);
        EXPECT_FALSE(r.usable());
        EXPECT_TRUE(r.problem.contains(QLatin1String(c.problem))) << r.problem.toStdString();
    }
}

} // namespace
} // namespace redox::fit
