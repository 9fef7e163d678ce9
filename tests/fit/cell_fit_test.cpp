#include "SimulatedFile.h"

#include "fit/CellFit.h"
#include "fit/CellModel.h"
#include "fit/FitVerdict.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

namespace redox::fit
{
namespace
{

using testing::QuietRedoxCell;
using testing::RequestForFile;
using testing::SimulatedFile;

// A quasi-reversible couple (k0 = 0.01 cm/s at 100 mV/s) with an ohmic drop
// Ru * ip of about 14 mV, measured with the converter's usual noise.
sim::SimulatorSettings MeasuredCell()
{
    sim::SimulatorSettings s = QuietRedoxCell(0.5);
    s.redox.rateConstant = QStringLiteral("0.01");
    s.redox.resistance = QStringLiteral("500");
    return s;
}

TEST(CellFit, RecoversTheCellFromANoisyVoltammogramStartedThirtyPercentAway)
{
    const sim::SimulatorSettings truth = MeasuredCell();
    const auto file = SimulatedFile(MainSettings{}, truth);
    ASSERT_TRUE(file);
    FitRequest request = RequestForFile(*file);
    request.cell = truth.redox.parameters();
    const electrochem::RedoxParameters t = request.cell;
    request.cell.formalPotential = 1.3 * t.formalPotential;
    request.cell.rateConstant = 0.7 * t.rateConstant;
    request.cell.diffusionOx = 1.3 * t.diffusionOx;
    request.cell.diffusionRed = 1.3 * t.diffusionRed;
    request.cell.doubleLayer = 0.7 * t.doubleLayer;
    request.cell.resistance = 1.3 * t.resistance;
    request.free = {FitParameter::FormalPotential, FitParameter::RateConstant,
                    FitParameter::DiffusionOx, FitParameter::DoubleLayer, FitParameter::Resistance};
    request.diffusionRedIsOx = true;

    int reported = 0;
    const FitResult r = FitCell(request, nullptr, [&](int iteration, double) {
        EXPECT_EQ(iteration, reported + 1);
        reported = iteration;
    });
    ASSERT_EQ(r.outcome, FitResult::Outcome::Converged) << r.problem.toStdString();
    EXPECT_EQ(reported, r.iterations);
    ASSERT_EQ(r.values.size(), 5u);
    EXPECT_NEAR(r.cell.formalPotential, t.formalPotential, 1e-3);
    EXPECT_NEAR(r.cell.rateConstant, t.rateConstant, 0.10 * t.rateConstant);
    EXPECT_NEAR(r.cell.diffusionOx, t.diffusionOx, 0.03 * t.diffusionOx);
    EXPECT_NEAR(r.cell.doubleLayer, t.doubleLayer, 0.10 * t.doubleLayer);
    EXPECT_NEAR(r.cell.resistance, t.resistance, 0.10 * t.resistance);
    // D red followed D ox, as asked.
    EXPECT_DOUBLE_EQ(r.cell.diffusionRed, r.cell.diffusionOx);
    // The values come back in the settings' units, with errors that are
    // neither zero nor larger than the value.
    EXPECT_NEAR(r.values[0], 1e3 * r.cell.formalPotential, 1e-9);
    EXPECT_NEAR(r.values[3], 1e6 * r.cell.doubleLayer, 1e-9);
    for (std::size_t j = 0; j < r.errors.size(); ++j) {
        EXPECT_GT(r.errors[j], 0) << j;
        EXPECT_LT(r.errors[j], 0.1 * std::abs(r.values[j])) << j;
    }
    // The residual is the noise of a point's mean (0.5 count over ~140
    // readings) plus what the model leaves, well under a count (50 nA).
    EXPECT_LT(r.rms, 25e-9);
    ASSERT_EQ(r.curve.size(), request.measured.size());
}

// D red is not free: it keeps the value given, whatever D ox starts at.
// Carried along at D ox's start ratio instead, it shifted the half-wave
// potential and the formal potential with it by (RT/2F) ln 1.3, 3.4 mV.
TEST(CellFit, DiffusionRedNotFreeKeepsItsGivenValue)
{
    // Ox in the bulk, reduced on the first sweep: its peak fixes D ox, and
    // the half-wave potential then fixes E0 for the D red given.
    MainSettings settings;
    settings.PMin = QStringLiteral("150");
    settings.PMax = QStringLiteral("650");
    settings.PStart = QStringLiteral("650");
    settings.PEnd = QStringLiteral("650");
    settings.PotentialStep = QStringLiteral("2");
    sim::SimulatorSettings truth = MeasuredCell();
    truth.redox.diffusionOx = truth.redox.diffusionRed = QStringLiteral("1e-5");
    truth.redox.concentrationOx = QStringLiteral("1");
    truth.redox.concentrationRed = QStringLiteral("0");
    const auto file = SimulatedFile(settings, truth);
    ASSERT_TRUE(file);
    FitRequest request = RequestForFile(*file);
    request.cell = truth.redox.parameters();
    const electrochem::RedoxParameters t = request.cell;
    request.cell.diffusionOx = 1.3e-5;
    request.free = {FitParameter::FormalPotential, FitParameter::RateConstant,
                    FitParameter::DiffusionOx};
    const FitResult r = FitCell(request);
    ASSERT_EQ(r.outcome, FitResult::Outcome::Converged) << r.problem.toStdString();
    EXPECT_EQ(r.cell.diffusionRed, 1e-5);
    EXPECT_NEAR(r.cell.formalPotential, t.formalPotential, 0.5e-3);
    EXPECT_NEAR(r.cell.diffusionOx, 1e-5, 0.03e-5);
    EXPECT_NEAR(r.cell.rateConstant, t.rateConstant, 0.10 * t.rateConstant);
}

// A later cycle starts on the diffusion layer the earlier ones left: fitted
// on a model of fresh solution, cycle 3 of such a run gave D 65 % low.
TEST(CellFit, ALaterCycleFitsAsWellAsTheFirst)
{
    MainSettings settings;
    settings.PMin = QStringLiteral("150");
    settings.PMax = QStringLiteral("650");
    settings.PStart = QStringLiteral("150");
    settings.PEnd = QStringLiteral("150");
    settings.PotentialStep = QStringLiteral("2");
    settings.SweepSpeed = QStringLiteral("200");
    settings.Cycles = QStringLiteral("3");
    sim::SimulatorSettings truth = QuietRedoxCell(0.5);
    truth.redox.rateConstant = QStringLiteral("0.002");
    truth.redox.diffusionOx = truth.redox.diffusionRed = QStringLiteral("7e-6");
    const auto file = SimulatedFile(settings, truth);
    ASSERT_TRUE(file);
    const electrochem::RedoxParameters t = truth.redox.parameters();
    for (int cycle : {1, 3}) {
        SCOPED_TRACE(cycle);
        QString problem;
        auto request = RequestForCycle(
            file->Points, file->PointCount, file->Sweep,
            sim::SimulatedReadingCadence(0, file->Limits.MaxAbsPotential), cycle, &problem);
        ASSERT_TRUE(request) << problem.toStdString();
        request->cell = t;
        request->cell.formalPotential = t.formalPotential + 0.02;
        request->cell.rateConstant = 0.7 * t.rateConstant;
        request->cell.diffusionOx = request->cell.diffusionRed = 1.3 * t.diffusionOx;
        request->diffusionRedIsOx = true;
        request->free = {FitParameter::FormalPotential, FitParameter::RateConstant,
                         FitParameter::DiffusionOx};
        const FitResult r = FitCell(*request);
        ASSERT_EQ(r.outcome, FitResult::Outcome::Converged) << r.problem.toStdString();
        EXPECT_NEAR(r.cell.formalPotential, t.formalPotential, 1e-3);
        EXPECT_NEAR(r.cell.rateConstant, t.rateConstant, 0.10 * t.rateConstant);
        EXPECT_NEAR(r.cell.diffusionOx, t.diffusionOx, 0.03 * t.diffusionOx);
        EXPECT_LT(r.rms, 25e-9);
    }
    QString problem;
    EXPECT_FALSE(RequestForCycle(file->Points, file->PointCount, file->Sweep, {}, 4, &problem));
    EXPECT_EQ(problem, QStringLiteral("the measurement has no cycle 4 (it holds 3)"));
}

// Many instruments take a point's current once, at the end of its step.
// Such data, fitted with a model that averages the step, give a biased D
// and k0; fitted with the end-of-step model, the cell.
TEST(CellFit, EndOfStepDataFitWithTheEndOfStepModel)
{
    const sim::SimulatorSettings truth = MeasuredCell();
    MainSettings settings;
    settings.PotentialStep = QStringLiteral("2.44");
    const auto file = SimulatedFile(settings, truth);
    ASSERT_TRUE(file);
    FitRequest request = RequestForFile(*file);
    const electrochem::RedoxParameters t = truth.redox.parameters();
    std::vector<double> averaged, end;
    CellModel(request.sampling).evaluate(t, averaged);
    request.sampling.pointSampling = PointSampling::EndOfStep;
    CellModel(request.sampling).evaluate(t, end);
    // The data: the cell sampled at each step's end, with the scatter the
    // simulated boards gave this very sweep.
    for (std::size_t k = 0; k < end.size(); ++k)
        request.measured[k] = end[k] + (request.measured[k] - averaged[k]);
    const auto top = [](const std::vector<double> &i) {
        return *std::max_element(i.begin() + 2, i.end());
    };
    EXPECT_LT(top(end), 0.985 * top(averaged));

    request.cell = t;
    request.cell.formalPotential = t.formalPotential + 0.02;
    request.cell.rateConstant = 0.7 * t.rateConstant;
    request.cell.diffusionOx = request.cell.diffusionRed = 1.3 * t.diffusionOx;
    request.diffusionRedIsOx = true;
    request.free = {FitParameter::FormalPotential, FitParameter::RateConstant,
                    FitParameter::DiffusionOx};
    const FitResult r = FitCell(request);
    ASSERT_EQ(r.outcome, FitResult::Outcome::Converged) << r.problem.toStdString();
    EXPECT_NEAR(r.cell.formalPotential, t.formalPotential, 1e-3);
    EXPECT_NEAR(r.cell.rateConstant, t.rateConstant, 0.10 * t.rateConstant);
    EXPECT_NEAR(r.cell.diffusionOx, t.diffusionOx, 0.03 * t.diffusionOx);

    request.sampling.pointSampling = PointSampling::Averaged;
    const FitResult wrong = FitCell(request);
    ASSERT_TRUE(wrong.usable()) << wrong.problem.toStdString();
    // The averaged model cannot follow them: it leaves the charging current
    // the end of the step no longer shows.
    EXPECT_GT(wrong.rms, 2 * r.rms);
}

// A short sweep is enough for what does not depend on the fit's outcome.
// A sloping, shifted baseline under the wave (a leak, an uncorrected
// offset of the instrument) is fitted as a straight line beside the cell,
// which comes out as it would without it. Its residuals are one per point
// fitted.
TEST(CellFit, AStraightBackgroundIsFittedBesideTheCell)
{
    const sim::SimulatorSettings truth = MeasuredCell();
    const auto file = SimulatedFile(MainSettings{}, truth);
    ASSERT_TRUE(file);
    FitRequest request = RequestForFile(*file);
    const Background line{-0.8e-6, 3e-6}; // A, A/V
    for (std::size_t k = 0; k < request.measured.size(); ++k)
        request.measured[k] += line.at(request.sampling.potentials[k]);
    const electrochem::RedoxParameters t = truth.redox.parameters();
    request.cell = t;
    request.cell.formalPotential = t.formalPotential + 0.02;
    request.cell.rateConstant = 0.7 * t.rateConstant;
    request.cell.diffusionOx = request.cell.diffusionRed = 1.3 * t.diffusionOx;
    request.diffusionRedIsOx = true;
    request.free = {FitParameter::FormalPotential, FitParameter::RateConstant,
                    FitParameter::DiffusionOx, FitParameter::BackgroundOffset,
                    FitParameter::BackgroundSlope};
    const FitResult r = FitCell(request);
    ASSERT_EQ(r.outcome, FitResult::Outcome::Converged) << r.problem.toStdString();
    EXPECT_NEAR(r.cell.formalPotential, t.formalPotential, 1e-3);
    EXPECT_NEAR(r.cell.rateConstant, t.rateConstant, 0.10 * t.rateConstant);
    EXPECT_NEAR(r.cell.diffusionOx, t.diffusionOx, 0.03 * t.diffusionOx);
    EXPECT_NEAR(r.background.offset, line.offset, 0.02e-6);
    EXPECT_NEAR(r.background.slope, line.slope, 0.06e-6);
    ASSERT_EQ(r.values.size(), 5u);
    EXPECT_DOUBLE_EQ(r.values[3], r.background.offset);
    EXPECT_DOUBLE_EQ(r.values[4], r.background.slope);
    EXPECT_LT(r.rms, 25e-9);

    const std::vector<DataPoint> residuals = FitResiduals(request, r);
    ASSERT_EQ(residuals.size(), request.fittedPoints().size());
    const int k = request.fittedPoints()[10];
    EXPECT_DOUBLE_EQ(residuals[10].Potential, request.sampling.potentials[std::size_t(k)]);
    EXPECT_DOUBLE_EQ(residuals[10].Current,
                     request.measured[std::size_t(k)] - r.curve[std::size_t(k)]);

    // Without the line the cell has to take up the baseline and cannot.
    request.free.resize(3);
    const FitResult without = FitCell(request);
    ASSERT_TRUE(without.usable()) << without.problem.toStdString();
    EXPECT_GT(without.rms, 4 * r.rms);
}

cli::OpenedMeasurement ShortSweep()
{
    MainSettings settings;
    settings.PMin = QStringLiteral("200");
    settings.PMax = QStringLiteral("600");
    settings.PStart = QStringLiteral("200");
    settings.PEnd = QStringLiteral("200");
    settings.PotentialStep = QStringLiteral("4");
    settings.SweepSpeed = QStringLiteral("400");
    auto file = SimulatedFile(settings, MeasuredCell());
    EXPECT_TRUE(file);
    return file ? *file : cli::OpenedMeasurement{};
}

TEST(CellFit, CancelStopsBeforeTheNextIteration)
{
    const auto file = ShortSweep();
    FitRequest request = RequestForFile(file);
    request.cell = MeasuredCell().redox.parameters();
    request.cell.formalPotential = 0.45;
    request.free = {FitParameter::FormalPotential, FitParameter::RateConstant};
    std::atomic<bool> cancel = false;
    const FitResult r = FitCell(request, &cancel, [&](int, double) { cancel = true; });
    EXPECT_EQ(r.outcome, FitResult::Outcome::Cancelled);
    EXPECT_EQ(r.iterations, 1);
    EXPECT_TRUE(r.values.empty());
}

TEST(CellFit, RefusesWhatCannotBeFitted)
{
    const auto file = ShortSweep();
    const FitRequest base = [&] {
        FitRequest r = RequestForFile(file);
        r.cell = MeasuredCell().redox.parameters();
        return r;
    }();
    struct Case {
        const char *name;
        std::function<void(FitRequest &)> change;
        const char *problem;
    };
    const Case cases[] = {
        {"nothing free", [](FitRequest &) {}, "no parameter is free"},
        {"resistance 0 in log space",
         [](FitRequest &r) {
             r.free = {FitParameter::Resistance};
             r.cell.resistance = 0;
         },
         "Uncompensated resistance: the start value must be greater than 0"},
        {"no points",
         [](FitRequest &r) {
             r.free = {FitParameter::FormalPotential};
             r.sampling.potentials.resize(2);
             r.measured.resize(2);
         },
         "cannot fit"},
        // A resistor's straight line, on which the fit once "converged"
        // to a rate constant of 5e-171 +- inf.
        {"a straight line",
         [](FitRequest &r) {
             r.free = {FitParameter::FormalPotential, FitParameter::RateConstant};
             for (std::size_t k = 0; k < r.measured.size(); ++k)
                 r.measured[k] = r.sampling.potentials[k] / 1e4;
         },
         "shows no peak"},
        {"a flat current",
         [](FitRequest &r) {
             r.free = {FitParameter::FormalPotential};
             std::fill(r.measured.begin(), r.measured.end(), 1e-7);
         },
         "shows no peak"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FitRequest request = base;
        c.change(request);
        const FitResult r = FitCell(request);
        EXPECT_EQ(r.outcome, FitResult::Outcome::Failed);
        EXPECT_TRUE(r.problem.contains(QLatin1String(c.problem))) << r.problem.toStdString();
        EXPECT_EQ(r.iterations, 0);
    }
}

// A reversible wave (k0 1000 cm/s) looks the same for any rate constant
// much above 1 cm/s: the fit ends somewhere, and the verdict must say that
// the rate constant found there is no result, while the formal potential is.
TEST(CellFit, ARateConstantTheWaveDoesNotShowIsNotDetermined)
{
    MainSettings settings;
    settings.PMin = QStringLiteral("200");
    settings.PMax = QStringLiteral("600");
    settings.PStart = QStringLiteral("200");
    settings.PEnd = QStringLiteral("200");
    settings.PotentialStep = QStringLiteral("4");
    settings.SweepSpeed = QStringLiteral("400");
    sim::SimulatorSettings truth = QuietRedoxCell(0.5);
    truth.redox.rateConstant = QStringLiteral("1000");
    const auto file = SimulatedFile(settings, truth);
    ASSERT_TRUE(file);
    FitRequest request = RequestForFile(*file);
    request.cell = truth.redox.parameters();
    request.cell.formalPotential = 0.41;
    request.cell.rateConstant = 10;
    request.free = {FitParameter::FormalPotential, FitParameter::RateConstant};
    const FitResult r = FitCell(request);
    ASSERT_TRUE(r.usable()) << r.problem.toStdString();
    ASSERT_EQ(r.correlation.size(), 4u);
    EXPECT_DOUBLE_EQ(r.correlation[0], 1);
    EXPECT_DOUBLE_EQ(r.correlation[1], r.correlation[2]);
    const std::vector<ParameterVerdict> v = Verdicts(request, r);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].kind, ParameterVerdict::Kind::Determined) << v[0].reason.toStdString();
    EXPECT_EQ(v[1].kind, ParameterVerdict::Kind::NotDetermined)
        << r.values[1] << " +- " << r.errors[1];
    EXPECT_FALSE(AllDetermined(v));
}

} // namespace
} // namespace redox::fit
