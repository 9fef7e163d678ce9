// Number reading and writing as the entries and files use them. Each reader
// is checked against the C library on the same syntax (strtod, exact
// printf digits, round-to-even), and the sweep entries in both orders
// against the promise that no non-finite period or store size comes out.
//
// Input: lines of text. The first is read as a number in every way; the next
// nine are the entries sweep speed, potential step, cycles, preelectrolysis
// potential and time, start, end, min and max potential. The last byte
// chooses the decimals of the written numbers.
#include "FuzzCheck.h"

#include "common/NumberText.h"
#include "common/TextFile.h"
#include "graph/GraphScaling.h"
#include "graph/GraphState.h"
#include "technique/cv/CvPlan.h"
#include "measurement/SweepEdits.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace redox;

namespace
{

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The longest prefix of number syntax (blanks, sign, digits with at most
// one ".", at least one digit, an exponent only with digits), read by
// strtod and clamped as the program promises.
double referenceFloat(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && digit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        for (; j < text.size() && digit(text[j]); ++j)
            ++digits;
        if (digits > 0)
            i = j;
    }
    if (digits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && digit(text[j])) {
            while (j < text.size() && digit(text[j]))
                ++j;
            i = j;
        }
    }
    const std::string number = text.substr(start, i - start);
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value))
        return std::copysign(DBL_MAX, value);
    return value;
}

std::int32_t referenceInt(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long double value = 0;
    for (; i < text.size() && digit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1e12L);
    if (negative)
        value = -value;
    return std::int32_t(std::clamp<long double>(value, INT32_MIN, INT32_MAX));
}

// Every digit of the exact binary value (a double has at most 1074
// decimals), rounded by hand to `decimals` places, halves away from zero.
std::string referenceFixed(double value, int decimals)
{
    std::vector<char> exact(1500);
    const int n = std::snprintf(exact.data(), exact.size(), "%.1100f", std::fabs(value));
    std::string digits(exact.data(), std::size_t(n));
    const std::size_t point = digits.find('.');
    bool up = digits[point + 1 + std::size_t(decimals)] >= '5';
    digits.resize(decimals == 0 ? point : point + 1 + std::size_t(decimals));
    for (std::size_t k = digits.size(); up;) {
        if (k == 0) {
            digits.insert(digits.begin(), '1');
            break;
        }
        --k;
        if (digits[k] == '.')
            continue;
        if (digits[k] == '9') {
            digits[k] = '0';
        } else {
            ++digits[k];
            up = false;
        }
    }
    return (value < 0 ? "-" : "") + digits;
}

bool allFinite(const SweepLimits &l, const GraphState &g)
{
    for (double v : {l.StartPotential, l.EndPotential, l.MinPotential, l.MaxPotential,
                     g.PotentialAxisMin, g.PotentialAxisMax, g.CurrentAxisMin, g.CurrentAxisMax,
                     g.PotentialScale, g.CurrentScale, g.CurrentUnitFactor, l.MaxAbsPotential,
                     l.MaxAbsCurrent})
        if (!std::isfinite(v))
            return false;
    return true;
}

void checkNumberReading(const QByteArray &line)
{
    const std::string bytes = line.toStdString();
    const double fromBytes = StrToFloat(std::string_view(bytes));
    const double fromText = StrToFloat(DecodeTextPart(line));
    FUZZ_CHECK(std::isfinite(fromBytes));
    FUZZ_CHECK(fromBytes == fromText);
    const double reference = referenceFloat(bytes);
    // A value below the normal range may be taken as 0 ("too small").
    FUZZ_CHECK(fromBytes == reference || (std::fabs(reference) < DBL_MIN && fromBytes == 0));
    FUZZ_CHECK(StrToIntPrefix(DecodeTextPart(line)) == referenceInt(bytes));
}

void checkWriting(double value, int decimals)
{
    FUZZ_CHECK(Round(value) == (std::isnan(value)              ? 0
                                : value >= 0x1p63              ? INT64_MAX
                                : value < -0x1p63              ? INT64_MIN
                                                               : std::int64_t(std::nearbyint(value))));
    const QString text = FixedText(value, decimals);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text == (std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf"));
        return;
    }
    const std::string expected =
        decimals <= 1074 ? referenceFixed(value, decimals)
                         : referenceFixed(value, 1074) + std::string(std::size_t(decimals - 1074), '0');
    FUZZ_CHECK(text.toStdString() == expected);
    if (decimals <= kFixedCharsMaxDecimals) {
        char chars[kFixedCharsRoom];
        const char *end = FixedChars(chars, value, decimals);
        FUZZ_CHECK(std::string(chars, std::size_t(end - chars)) == expected);
    }
    // Read back, the text is the value within half its last place.
    const double back = StrToFloat(text);
    FUZZ_CHECK(std::fabs(back - value) <=
               0.5 * std::pow(10.0, -std::min(decimals, 300)) + std::fabs(value) * 0x1p-52);
}

// The sweep entries as the window applies them, in either order: the period
// stays finite whatever pair is typed, and what the run plan lets pass is a
// store it can size.
void checkSweepEntries(const QList<QByteArray> &lines)
{
    auto text = [&](int k) {
        return k < lines.size() ? DecodeTextPart(lines[k]) : QString();
    };
    for (bool speedFirst : {true, false}) {
        SweepParameters sweep;
        QString periodText;
        if (speedFirst)
            SweepEditChange(text(1), sweep, periodText);
        PotStepEditChange(text(2), sweep, periodText);
        if (!speedFirst)
            SweepEditChange(text(1), sweep, periodText);
        CyclesEditChange(text(3), sweep);
        PrePotEditChange(text(4), sweep);
        PreTimeEditChange(text(5), sweep);
        FUZZ_CHECK(std::isfinite(sweep.SweepSpeed) && sweep.SweepSpeed >= 0);
        FUZZ_CHECK(std::isfinite(sweep.PotStep) && sweep.PotStep >= 0);
        FUZZ_CHECK(std::isfinite(sweep.MeasPeriod) && sweep.MeasPeriod >= 0);
        FUZZ_CHECK(std::isfinite(sweep.PrePot) && std::isfinite(sweep.PreTime));
        FUZZ_CHECK(sweep.PreTime >= 0);
        const QString shown = MeasurementPeriodText(sweep);
        FUZZ_CHECK(!shown.contains(QLatin1String("inf")) && !shown.contains(QLatin1String("nan")));

        GraphState graph;
        AxisLabels labels;
        const LimitTexts texts{text(6), text(7), text(8), text(9), QStringLiteral("-100"),
                               QStringLiteral("100"), 2};
        const SweepLimits limits = SweepLimitsOf(texts, sweep.PotStep);
        XYFactors(limits, texts, 1000, 700, graph, labels);
        FUZZ_CHECK(allFinite(limits, graph));
        for (bool startMax : {false, true}) {
            const RunPlan plan = PlanRun(sweep, limits, startMax);
            if (plan.problem.isEmpty()) {
                FUZZ_CHECK(plan.plannedPoints >= 1 && plan.plannedPoints <= MaxRunPoints);
                FUZZ_CHECK(PeriodCanBePaced(sweep.MeasPeriod));
                FUZZ_CHECK(PlannedPointCount(limits.MinPotential, limits.MaxPotential, sweep.Cycles,
                                             sweep.PotStep) <= plan.plannedPoints);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> lines = bytes.split('\n');
    checkNumberReading(lines.value(0));

    const int decimals = size == 0 ? 2 : data[size - 1] == 0xFF ? 1100 : data[size - 1];
    checkWriting(StrToFloat(std::string_view(lines.value(0).toStdString())), decimals);
    if (size >= 8) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        checkWriting(raw, decimals);
    }
    checkSweepEntries(lines);
    return 0;
}
