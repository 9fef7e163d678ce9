#include "study/ScanRateStudy.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{

TEST(FitLine, SlopeInterceptAndTheirErrors)
{
    struct Case {
        const char *what;
        std::vector<double> x, y;
        double slope, intercept, slopeError, interceptError;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"points on a line", {1, 2, 3}, {5, 7, 9}, 2, 3, 0, 0},
        {"scatter about the line",
         {0.1, 0.2, 0.3, 0.4},
         {1.5e-6, 3.1e-6, 4.4e-6, 6.0e-6},
         1.48e-5,
         5.0e-8,
         4.24264068711928e-07,
         1.1618950038622236e-07},
        {"two points leave no scatter to judge by", {1, 3}, {0, 4}, 2, -2, nan, nan},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<LineFit> fit = FitLine(c.x, c.y);
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit->count, int(c.x.size()));
        EXPECT_NEAR(fit->slope, c.slope, 1e-9 * std::abs(c.slope));
        EXPECT_NEAR(fit->intercept, c.intercept, 1e-6 * std::abs(c.slope));
        if (std::isnan(c.slopeError)) {
            EXPECT_TRUE(std::isnan(fit->slopeError));
            EXPECT_TRUE(std::isnan(fit->interceptError));
        } else {
            EXPECT_NEAR(fit->slopeError, c.slopeError, 1e-9 * std::abs(c.slope));
            EXPECT_NEAR(fit->interceptError, c.interceptError, 1e-9 * std::abs(c.slope));
        }
    }

    // The line through the origin of points that lie off it: sum(x y) / sum(x^2)
    // = 46 / 14, its error from the scatter about it with n - 1 degrees of freedom.
    const std::vector<double> x{1, 2, 3}, y{5, 7, 9};
    const std::optional<LineFit> fit = FitLine(x, y);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->originSlope, 46.0 / 14.0, 1e-12);
    double ss = 0;
    for (std::size_t k = 0; k < 3; ++k)
        ss += std::pow(y[k] - 46.0 / 14.0 * x[k], 2);
    EXPECT_NEAR(fit->originSlopeError, std::sqrt(ss / 2 / 14), 1e-12);
}

TEST(FitLine, NoLineThroughFewerThanTwoPointsOrOneAbscissa)
{
    EXPECT_FALSE(FitLine(std::vector<double>{1}, std::vector<double>{1}));
    EXPECT_FALSE(FitLine(std::vector<double>{2, 2, 2}, std::vector<double>{1, 2, 3}));
    EXPECT_FALSE(FitLine(std::vector<double>{1, 2, 3}, std::vector<double>{1, 2}));
}

TEST(RandlesSevcik, DiffusionCoefficientFromTheSlope)
{
    struct Case {
        double slope; // A per sqrt(V/s)
        CellConstants c;
        double diffusion; // cm2/s, worked out by hand
    };
    const Case cases[] = {
        {2.0e-5, {1, 0.0707, 1e-6, 298.15}, 1.1087981699524143e-06},
        // A cathodic slope, two electrons.
        {-1.5e-5, {2, 0.05, 2e-6, 298.15}, 3.8969413344319494e-08},
    };
    for (const Case &k : cases)
        EXPECT_NEAR(DiffusionFromSlope(k.slope, k.c), k.diffusion, 1e-12 * k.diffusion);
    EXPECT_TRUE(std::isnan(DiffusionFromSlope(2e-5, {1, 0, 1e-6, 298.15})));
    EXPECT_TRUE(std::isnan(DiffusionFromSlope(2e-5, {1, 0.0707, 0, 298.15})));
}

TEST(NicholsonPsi, FollowsNicholsonsTable)
{
    // Nicholson, Anal. Chem. 37 (1965) 1351, n dEp against psi at 25 C. The
    // closed forms stand for the table to within about ten per cent.
    struct Row {
        double nDeltaEp; // mV
        double psi;
        PsiForm form;
    };
    const Row table[] = {
        {63, 7, PsiForm::Lavagnini},     {65, 5, PsiForm::Lavagnini},
        {68, 3, PsiForm::Lavagnini},     {72, 2, PsiForm::Lavagnini},
        {84, 1, PsiForm::Lavagnini},     {92, 0.75, PsiForm::Lavagnini},
        {105, 0.5, PsiForm::Lavagnini},  {121, 0.35, PsiForm::Lavagnini},
        {141, 0.25, PsiForm::Lavagnini}, {212, 0.1, PsiForm::KlinglerKochi},
    };
    for (const Row &r : table) {
        SCOPED_TRACE(r.nDeltaEp);
        const std::optional<Psi> psi = NicholsonPsi(r.nDeltaEp);
        ASSERT_TRUE(psi);
        EXPECT_NEAR(psi->value / r.psi, 1, 0.11);
        EXPECT_EQ(psi->form, r.form);
    }
}

TEST(NicholsonPsi, ReversibleBelowTheLimitAndNoJumpWhereTheFormsMeet)
{
    EXPECT_FALSE(NicholsonPsi(kReversibleLimit - 0.1));
    EXPECT_FALSE(NicholsonPsi(std::nan("")));
    ASSERT_TRUE(NicholsonPsi(kReversibleLimit));
    EXPECT_GT(NicholsonPsi(kReversibleLimit)->value, 10);
    const double below = NicholsonPsi(kPsiFormsMeet - 1e-6)->value;
    const double above = NicholsonPsi(kPsiFormsMeet + 1e-6)->value;
    EXPECT_NEAR(above / below, 1, 0.002);
    // psi falls as the separation widens, on both sides of the meeting point.
    double last = INFINITY;
    for (double x = kReversibleLimit; x < 300; x += 1) {
        const double psi = NicholsonPsi(x)->value;
        EXPECT_LT(psi, last) << x;
        last = psi;
    }
}

TEST(NicholsonPsi, SeparationIsScaledByElectronsAndTemperature)
{
    EXPECT_NEAR(NDeltaEpAt25C(1, 0.070, 298.15), 70, 1e-9);
    EXPECT_NEAR(NDeltaEpAt25C(2, 0.035, 298.15), 70, 1e-9);
    EXPECT_NEAR(NDeltaEpAt25C(1, 0.070, 323.15), 70 * 298.15 / 323.15, 1e-9);
}

// A row with the anodic and cathodic peak heights (A, cathodic as a
// magnitude) and the separation (V) about 0.4 V; a NaN height: no peak.
StudyRow Row(const char *file, double speed, double ipa, double ipc, double separation,
             bool anodicFirst = true)
{
    StudyRow r;
    r.File = QString::fromLatin1(file);
    r.Speed = speed;
    r.Peaks.anodicFirst = anodicFirst;
    r.ReducedInBulk = anodicFirst; // swept out of the reduced form's side first
    const double half = std::isnan(separation) ? 0 : separation / 2;
    if (!std::isnan(ipa))
        r.Peaks.anodic = PeakFit{0, 0.4 + half, ipa + 1e-7, 1e-7};
    if (!std::isnan(ipc))
        r.Peaks.cathodic = PeakFit{0, 0.4 - half, -ipc - 2e-7, -2e-7};
    return r;
}

// Anodic heights exactly on 2e-5 sqrt(v) + 1e-7, cathodic ones scattered
// (the FitLine case above); the last file shows no cathodic peak.
std::vector<StudyRow> SyntheticRows(bool anodicFirst)
{
    // In proportion to the root of the speed, as Randles and Sevcik have it.
    const auto ipa = [](double v) { return 2e-5 * std::sqrt(v); };
    const double nan = std::nan("");
    return {Row("a.rxd", 0.01, ipa(0.01), 1.5e-6, 0.058, anodicFirst),
            Row("b.rxd", 0.04, ipa(0.04), 3.1e-6, 0.084, anodicFirst),
            Row("c.rxd", 0.09, ipa(0.09), 4.4e-6, 0.212, anodicFirst),
            Row("d.rxd", 0.16, ipa(0.16), 6.0e-6, 0.059, anodicFirst),
            Row("e.rxd", 0.25, ipa(0.25), nan, nan, anodicFirst)};
}

TEST(ScanRateStudy, LinesDiffusionAndRateConstantOfSyntheticRows)
{
    const CellConstants c{1, 0.0707, 1e-6, 298.15};
    const StudyResults s = RunStudy(SyntheticRows(true), c);
    ASSERT_TRUE(s.anodic && s.cathodic);
    EXPECT_EQ(s.anodic->count, 5);
    EXPECT_EQ(s.cathodic->count, 4);
    EXPECT_NEAR(s.anodic->slope, 2e-5, 1e-15);
    EXPECT_NEAR(s.anodic->intercept, 0, 1e-15);
    EXPECT_NEAR(s.anodic->originSlope, 2e-5, 1e-15);
    EXPECT_NEAR(s.anodic->slopeError, 0, 1e-15);
    EXPECT_NEAR(s.cathodic->slope, 1.48e-5, 1e-15);
    EXPECT_NEAR(s.cathodic->slopeError, 4.24264068711928e-07, 1e-15);
    // D comes from the line through the origin: sum(x y) / sum(x^2).
    const double cathodicThroughZero = 4.49e-6 / 0.30;
    EXPECT_NEAR(s.cathodic->originSlope, cathodicThroughZero, 1e-15);
    EXPECT_TRUE(s.anodicForward);
    EXPECT_NEAR(s.diffusionAnodic, 1.1087981699524143e-06, 1e-15);
    EXPECT_NEAR(s.diffusionCathodic,
                1.1087981699524143e-06 * std::pow(cathodicThroughZero / 2e-5, 2), 1e-15);
    EXPECT_EQ(s.diffusion, s.diffusionAnodic);

    // Worked by hand with that D: psi 1.0570 at 84 mV (Lavagnini), 0.11053
    // at 212 mV (Klingler-Kochi); 58 and 59 mV are reversible.
    ASSERT_EQ(s.kinetics.size(), 5u);
    const double k0[] = {NAN, 0.0024615358098663146, 0.0003860999183725939, NAN, NAN};
    const bool reversible[] = {true, false, false, true, false};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.kinetics[i].reversible, reversible[i]);
        if (std::isnan(k0[i]))
            EXPECT_TRUE(std::isnan(s.kinetics[i].rateConstant));
        else
            EXPECT_NEAR(s.kinetics[i].rateConstant, k0[i], 1e-9 * k0[i]);
    }
    EXPECT_EQ(s.rateConstantSpeeds, 2);
    EXPECT_NEAR(s.rateConstant, 0.0014238178641194543, 1e-12);

    // A couple whose bulk holds the oxidised form, swept cathodic first,
    // takes its D from the cathodic peaks.
    const StudyResults reverse = RunStudy(SyntheticRows(false), c);
    EXPECT_FALSE(reverse.anodicForward);
    EXPECT_EQ(reverse.diffusion, reverse.diffusionCathodic);
}

TEST(ScanRateStudy, TableAndResultsText)
{
    const CellConstants c{1, 0.0707, 1e-6, 298.15};
    const std::vector<StudyRow> rows = SyntheticRows(true);
    const StudyResults s = RunStudy(rows, c);
    const QStringList table = StudyTableText(rows, s).split(QStringLiteral("\r\n"));
    ASSERT_EQ(table.size(), 7); // header, five rows, the empty rest after the last CR LF
    EXPECT_EQ(table[0], QStringLiteral("File\tv / mV/s\tEpc / mV\tEpa / mV\tΔEp / mV\tipc / "
                                       "µA\tipa / µA\tψ\tk0 / cm/s"));
    EXPECT_EQ(table[1], QStringLiteral("a.rxd\t10.0\t371.0\t429.0\t58.0\t-1.5000\t2.0000\t\t") +
                            kReversibleText);
    EXPECT_EQ(table[2],
              QStringLiteral("b.rxd\t40.0\t358.0\t442.0\t84.0\t-3.1000\t4.0000\t1.06\t0.00246"));
    EXPECT_EQ(table[5], QStringLiteral("e.rxd\t250.0\t\t400.0\t\t\t10.0000\t\t"));
    EXPECT_TRUE(table[6].isEmpty());

    const QString results = StudyResultsText(s, c);
    EXPECT_TRUE(results.contains(QStringLiteral("\r\nD / cm²/s\t1.109e-06\t")));
    EXPECT_TRUE(results.contains(QStringLiteral("\r\nk0 / cm/s\t0.00142\t\tmean of 2 speeds\r\n")));
    EXPECT_TRUE(results.contains(QStringLiteral("\r\nipa vs √v\t20\t")));
    EXPECT_TRUE(results.contains(QStringLiteral("\r\nConcentration / mM\t1\r\n")));
}

// A peak that cannot be trusted must neither move D and k0 nor pass in
// silence: each bad file added to the clean five leaves the lines and k0 as
// they were and is named with its reason.
TEST(ScanRateStudy, PeaksThatCannotBeTrustedAreLeftOutAndNamed)
{
    const CellConstants c{1, 0.0707, 1e-6, 298.15};
    const std::vector<StudyRow> clean = SyntheticRows(true);
    const StudyResults base = RunStudy(clean, c);
    ASSERT_TRUE(base.anodic && base.cathodic);
    const double nan = std::nan("");
    // Far off the clean line, and a separation that would give its own k0.
    const auto bad = [](const char *file, double speed) {
        return Row(file, speed, 9e-5, 9e-5, 0.100);
    };
    struct Case {
        const char *what;
        StudyRow row;
        int anodic, cathodic; // points on each line
        const char *note;
    };
    std::vector<Case> cases = {
        {"anodic peak on flagged points", bad("f.rxd", 0.36), 5, 5,
         "Epa read from flagged points: left out"},
        {"cathodic peak on flagged points", bad("g.rxd", 0.36), 6, 4,
         "Epc read from flagged points: left out"},
        {"a speed already studied", bad("h.rxd", 0.04), 5, 4, "same sweep speed as b.rxd: left out"},
        {"no peak", Row("z.rxd", 0.36, nan, nan, nan), 5, 4, "no peak"},
        // A noise-only file: its "peaks" stand a few noise widths from the
        // cycle's median current, whatever their baseline makes of them.
        {"pure noise", bad("n.rxd", 0.36), 5, 4, "pure noise: no peak stands clear of the noise"},
        {"a cathodic peak in the noise", Row("q.rxd", 0.36, 2e-5 * 0.6, 1e-7, 0.070), 6, 4,
         "Epc does not stand clear of the noise (0.1 µA rms): left out"},
    };
    cases[0].row.AnodicFlagged = true;
    cases[1].row.CathodicFlagged = true;
    cases[1].row.Peaks.anodic->baseline = 0; // the anodic peak sound, on the clean line
    cases[1].row.Peaks.anodic->current = 2e-5 * 0.6;
    cases[4].row.Noise = 1e-7;
    cases[4].row.MedianCurrent = 0;
    cases[4].row.Peaks.anodic = PeakFit{0, 0.45, 4e-7, -9e-5}; // high over a wild baseline
    cases[4].row.Peaks.cathodic = PeakFit{0, 0.35, -3e-7, 9e-5};
    cases[5].row.Noise = 1e-7;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<StudyRow> rows = clean;
        rows.push_back(k.row);
        const StudyResults s = RunStudy(rows, c);
        ASSERT_TRUE(s.anodic && s.cathodic);
        EXPECT_EQ(s.anodic->count, k.anodic);
        EXPECT_EQ(s.cathodic->count, k.cathodic);
        EXPECT_NEAR(s.diffusion, base.diffusion, 1e-9 * base.diffusion);
        EXPECT_EQ(s.rateConstantSpeeds, base.rateConstantSpeeds);
        EXPECT_NEAR(s.rateConstant, base.rateConstant, 1e-9 * base.rateConstant);
        ASSERT_EQ(s.uses.size(), rows.size());
        EXPECT_TRUE(s.uses.back().notes.join(u';').contains(QString::fromUtf8(k.note)))
            << s.uses.back().notes.join(u';').toStdString();
        EXPECT_TRUE(StudyResultsText(s, c).contains(QStringLiteral("\r\nNote\t%1\t").arg(k.row.File)));
    }
    // The clean file without a cathodic peak is named too.
    EXPECT_EQ(base.uses[4].notes, QStringList{QStringLiteral("no cathodic peak")});

    // Asked to, the study takes a flagged peak, still saying what it is.
    std::vector<StudyRow> rows = clean;
    rows.push_back(cases[0].row);
    const StudyResults taken = RunStudy(rows, c, StudyOptions{true});
    EXPECT_EQ(taken.anodic->count, 6);
    EXPECT_EQ(taken.uses.back().notes,
              QStringList{QStringLiteral("Epa read from flagged points")});
    EXPECT_NE(taken.diffusion, base.diffusion);
}

TEST(ScanRateStudy, ReversibleLimitDependsOnTheElectronCount)
{
    // 35 mV is far below the one-electron limit but n dEp = 70 mV for two.
    const std::vector<StudyRow> rows = {Row("a.rxd", 0.1, 2e-6, 2e-6, 0.035),
                                        Row("b.rxd", 0.4, 4e-6, 4e-6, 0.035)};
    for (double n : {1.0, 2.0}) {
        SCOPED_TRACE(n);
        const StudyResults s = RunStudy(rows, {n, 0.0707, 1e-6, 298.15});
        const QString table = StudyTableText(rows, s);
        EXPECT_EQ(table.count(kReversibleText), n == 1 ? 2 : 0);
        EXPECT_EQ(s.rateConstantSpeeds, n == 1 ? 0 : 2);
        EXPECT_EQ(std::isnan(s.rateConstant), n == 1);
    }
}

} // namespace
} // namespace redox
