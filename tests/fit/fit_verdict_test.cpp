/*
 * Checks how a fit result is turned into words. `Result` builds a minimal converged request and
 * result pair. Each test then changes one part of it: a value and its error, a correlation, the
 * faster-rate probe, or the outcome. It checks the verdicts from `Verdicts` and `AllDetermined`,
 * and the text from `FitResultLines`, `FitStatusText` or `FixedValuesProblem`. Every parameter
 * line must name a verdict in words, and no text may contain a bare nan or inf.
 */
#include "fit/FitText.h"
#include "fit/FitVerdict.h"
#include "fit/FixedValues.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace redox::fit
{
namespace
{

// Fed in as errors and values that the printed lines must describe in words rather than print.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Kind = ParameterVerdict::Kind;

// The word boundaries keep a reason that uses a word like "information" or "infinite" from
// matching. The case-insensitive option still catches "NaN", "Inf" and "-inf".
QRegularExpression NanOrInf()
{
    return QRegularExpression(QStringLiteral("\\b(nan|inf)\\b"),
                              QRegularExpression::CaseInsensitiveOption);
}

// A usable result for `free` with the values and errors given, over a sweep
// from 200 to 600 mV; the correlations all 0 unless set.
struct Fitted {
    FitRequest request;
    FitResult result;
};

// The potentials span 0.2 to 0.6 V, a 400 mV sweep. The formal-potential cases are judged against
// that width: an error of 785 is wider than the sweep, while 390 is not.
Fitted Result(std::vector<FitParameter> free, std::vector<double> values,
              std::vector<double> errors)
{
    Fitted f;
    f.request.free = std::move(free);
    f.request.sampling.potentials = {0.2, 0.4, 0.6, 0.4, 0.2};
    f.result.outcome = FitResult::Outcome::Converged;
    f.result.iterations = 7;
    f.result.values = std::move(values);
    f.result.errors = std::move(errors);
    const std::size_t p = f.request.free.size();
    // The correlation is a p by p row-major matrix, so entry (j, j) sits at j * p + j. With only
    // the diagonal set to 1, it starts as the identity.
    f.result.correlation.assign(p * p, 0.0);
    for (std::size_t j = 0; j < p; ++j)
        f.result.correlation[j * p + j] = 1;
    // In amperes. With the scale of 1e-6 and the unit "uA" passed to `FitResultLines`, this prints
    // as "rms = 0.0025 uA".
    f.result.rms = 2.5e-9;
    return f;
}

// The values the issue met: each is said to be what it is, never as nan or
// inf, and the rms carries its unit.
TEST(FitVerdicts, SayWhatTheDataDoNotFixAndNeverPrintNanOrInf)
{
    using P = FitParameter;
    struct Case {
        const char *what;
        P parameter;
        double value, error;
        Kind kind;
        const char *says; // in the parameter's line
    };
    // Being at a bound wins over a large error: alpha 0.9499999 with error 785 reads "at the upper
    // bound 0.95". An error of 2.003e+07 against a value of 3981 is "larger than the value". An
    // infinite or nan error, a zero error and a nan value each get their own wording.
    const Case cases[] = {
        {"a sound value", P::FormalPotential, 400.12, 0.35, Kind::Determined,
         "Formal potential = 400.12 \u00B1 0.35"},
        {"alpha at the upper bound", P::TransferCoefficient, 0.9499999, 785, Kind::AtBound,
         "Transfer coefficient = 0.95, at the upper bound 0.95"},
        {"alpha at the lower bound", P::TransferCoefficient, 0.0500001, 0.001, Kind::AtBound,
         "at the lower bound 0.05"},
        {"an error larger than the value", P::RateConstant, 3981, 20032437, Kind::NotDetermined,
         "Rate constant = not determined: its standard error, 2.003e+07 cm/s, is larger than "
         "the value, 3981 cm/s"},
        {"an infinite error", P::RateConstant, 5.32458e-171, kInf, Kind::NotDetermined,
         "Rate constant = not determined: the measurement does not pin it down"},
        {"a nan error", P::DiffusionOx, 2.4e-5, kNaN, Kind::NotDetermined,
         "D ox = not determined: the measurement does not pin it down"},
        {"a zero error", P::DoubleLayer, 8.6, 0, Kind::NotDetermined,
         "Double layer = not determined: the measurement does not change with it"},
        {"a nan value", P::DiffusionOx, kNaN, kNaN, Kind::NotDetermined,
         "D ox = not determined: the fit gave it no finite value"},
        {"a formal potential wider than the sweep", P::FormalPotential, 450, 785,
         Kind::NotDetermined, "wider than the sweep (400 mV)"},
        {"a formal potential known to a sweep's width", P::FormalPotential, 450, 390,
         Kind::Determined, "Formal potential = 450 \u00B1 390"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only one parameter is freed, so there is one verdict, and the text has one parameter
        // line plus the rms line.
        const Fitted f = Result({c.parameter}, {c.value}, {c.error});
        const std::vector<ParameterVerdict> v = Verdicts(f.request, f.result);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].kind, c.kind) << v[0].reason.toStdString();
        // With a single verdict, `AllDetermined` must agree with that verdict alone.
        EXPECT_EQ(AllDetermined(v), c.kind == Kind::Determined);
        const QStringList lines = FitResultLines(f.request, f.result, 1e-6, QStringLiteral("uA"));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.says))) << lines[0].toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("rms = 0.0025 uA"));
        const QString all = lines.join(u'\n');
        EXPECT_FALSE(all.contains(NanOrInf())) << all.toStdString();
    }
}

TEST(FitVerdicts, StronglyCorrelatedParametersAreNotDeterminedEither)
{
    // The strong cases come from `kStrongCorrelation` rather than a fixed cut. So 0.98 is expected
    // either way, depending on that constant, while plus and minus 0.995 test both signs.
    for (const double r : {0.995, -0.995, 0.98}) {
        SCOPED_TRACE(r);
        Fitted f = Result({FitParameter::RateConstant, FitParameter::Resistance}, {0.5, 120},
                          {0.01, 3});
        // In the 2 by 2 row-major matrix, indices 1 and 2 are the (0,1) and (1,0) entries. Setting
        // both keeps the matrix symmetric.
        f.result.correlation[1] = f.result.correlation[2] = r;
        const std::vector<ParameterVerdict> v = Verdicts(f.request, f.result);
        ASSERT_EQ(v.size(), 2u);
        const bool strong = std::abs(r) > kStrongCorrelation;
        EXPECT_EQ(v[0].kind, strong ? Kind::NotDetermined : Kind::Determined);
        EXPECT_EQ(v[1].kind, strong ? Kind::NotDetermined : Kind::Determined);
        if (strong) {
            // Each reason names the other parameter: the rate constant's reason names the
            // resistance, and the resistance's reason names the rate constant.
            EXPECT_TRUE(v[0].reason.contains(QStringLiteral("Uncompensated resistance")))
                << v[0].reason.toStdString();
            EXPECT_TRUE(v[1].reason.contains(QStringLiteral("Rate constant")))
                << v[1].reason.toStdString();
            // The coefficient appears with three decimals, sign included, for example "-0.995".
            EXPECT_TRUE(v[0].reason.contains(QString::number(r, 'f', 3)));
        }
    }
}

// A rate constant with a small standard error is still no result when a
// thousand times faster one fits as well: by the rise of the residuals, or
// because the curve moves by less than the rms (noise-free data, where the
// residual is the converter's rounding).
TEST(FitVerdicts, ARateConstantAsGoodAsAFasterOneIsOnlyALowerLimit)
{
    // Compared with the rms of 2.5e-9 from `Result`: a change of 1e-9 falls below it, while 1e-7
    // does not. A rise of 1.5 counts as no real rise, while 50 does. NaN in both fields leaves the
    // verdict to the value and error alone, which are 35 and 15.
    const struct {
        double rise, change; // variances, A
        Kind kind;
    } cases[] = {
        {1.5, 1e-7, Kind::NotDetermined},
        {50, 1e-9, Kind::NotDetermined},
        {50, 1e-7, Kind::Determined},
        {kNaN, kNaN, Kind::Determined},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rise);
        SCOPED_TRACE(c.change);
        Fitted f = Result({FitParameter::RateConstant}, {35}, {15});
        f.result.fasterRateRise = c.rise;
        f.result.fasterRateChange = c.change;
        const std::vector<ParameterVerdict> v = Verdicts(f.request, f.result);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].kind, c.kind) << v[0].reason.toStdString();
        // The lower limit quoted is the fitted value itself, 35 cm/s.
        if (c.kind == Kind::NotDetermined)
            EXPECT_TRUE(v[0].reason.contains(QStringLiteral("reversible at this sweep speed")) &&
                        v[0].reason.contains(QStringLiteral("lower limit of about 35 cm/s")))
                << v[0].reason.toStdString();
    }
}

// `r` is reused, so every field read by `FitStatusText` is reset on each pass. "iteration" goes
// singular for 1. A failure with 0 iterations reads as "Not fitted", and one after iterations
// reads as "The fit failed".
TEST(FitStatus, SaysHowTheFitEnded)
{
    FitResult r;
    const struct {
        FitResult::Outcome outcome;
        int iterations;
        const char *problem;
        const char *text;
    } cases[] = {
        {FitResult::Outcome::Converged, 7, "", "Converged after 7 iterations."},
        {FitResult::Outcome::Converged, 1, "", "Converged after 1 iteration."},
        {FitResult::Outcome::IterationLimit, 100, "",
         "Stopped after 100 iterations without converging."},
        {FitResult::Outcome::Cancelled, 3, "", "Fit cancelled."},
        {FitResult::Outcome::Failed, 0, "the measurement shows no peak",
         "Not fitted: the measurement shows no peak."},
        {FitResult::Outcome::Failed, 4, "singular matrix", "The fit failed: singular matrix."},
    };
    for (const auto &c : cases) {
        r.outcome = c.outcome;
        r.iterations = c.iterations;
        r.problem = QString::fromLatin1(c.problem);
        EXPECT_EQ(FitStatusText(r), QString::fromLatin1(c.text));
    }
}

// A value of the cell that the fit does not free is used as it stands: one
// the cell model would replace must be refused, named, not swapped quietly.
TEST(FixedValues, NoCellValueIsReplacedSilently)
{
    using Settings = electrochem::RedoxSettings;
    // `field` points to one QString member of the settings. Each case changes that member alone on
    // default settings, so any problem reported comes from it.
    const struct {
        const char *what;
        QString Settings::*field;
        const char *text;
        std::vector<FitParameter> free;
        const char *names; // empty: no problem
    } cases[] = {
        {"the defaults", &Settings::area, "0.0707", {FitParameter::FormalPotential}, ""},
        {"Area=0", &Settings::area, "0", {FitParameter::FormalPotential}, "Area = 0"},
        {"Area=1e300", &Settings::area, "1e300", {FitParameter::FormalPotential},
         "Area = 1e300"},
        {"Temperature=-300", &Settings::temperature, "-300", {FitParameter::RateConstant},
         "Temperature = -300"},
        {"no number", &Settings::electrons, "two", {FitParameter::RateConstant}, "Electrons = two"},
        {"a negative rate constant not fitted", &Settings::rateConstant, "-1",
         {FitParameter::FormalPotential}, "Rate constant = -1"},
        // A free value is the fit's start value and is checked by the fit.
        {"the same rate constant fitted", &Settings::rateConstant, "-1",
         {FitParameter::RateConstant}, ""},
        {"D red beside a fitted D ox", &Settings::diffusionRed, "0", {FitParameter::DiffusionOx},
         "D red = 0"},
    };
    // The case "the same rate constant fitted" shows that a freed value is not checked here, while
    // a fixed D red beside a freed D ox still is.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        s.*c.field = QString::fromLatin1(c.text);
        const QString problem = FixedValuesProblem(s, c.free);
        if (*c.names == 0) {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.contains(QString::fromLatin1(c.names))) << problem.toStdString();
        }
    }
}

} // namespace
} // namespace redox::fit
