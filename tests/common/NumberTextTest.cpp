/*
 * Tests the program's own conversions between numbers and text. StrToFloat and StrToIntPrefix read
 * the longest valid prefix after spaces and tabs and saturate out-of-range values instead of
 * giving infinity; FixedText writes a fixed number of decimals with exact halves rounded away from
 * zero; Round rounds to nearest with ties to even and clamps to the int64 range; SignificantText
 * shows three significant digits. Results are compared against std::from_chars and against a
 * hand-rounded exact expansion, and the DecimalCommaLocale fixture repeats checks under a German C
 * and Qt locale to show that neither locale changes the point.
 */
#include "common/NumberText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <clocale>
#include <locale.h>
#include <cmath>
#include <limits>
#include <charconv>
#include <random>
#include <string>

using namespace redox;

namespace {

// The value out-of-range texts saturate to, and the largest value FixedText must write without an
// exponent.
constexpr double maxDouble = std::numeric_limits<double>::max();

// Switches the C and the Qt locale to German (decimal comma) for one test and
// puts both back afterwards.
class DecimalCommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedQt_ = QLocale();
        // The returned pointer may be overwritten by the next setlocale call, so the name is
        // copied into a string.
        savedC_ = std::setlocale(LC_ALL, nullptr);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The German locale has different names on different systems; the first one accepted is
        // kept.
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                cLocaleSet_ = true;
                break;
            }
        }
        // Without a German C locale on the machine only the Qt side is
        // exercised; say so in the test report.
        if (cLocaleSet_)
            EXPECT_STREQ(std::localeconv()->decimal_point, ",");
        else
            RecordProperty("c_locale", "de_DE not installed");
    }
    void TearDown() override
    {
        // Both locales are put back so later tests read and write numbers as before.
        std::setlocale(LC_ALL, savedC_.c_str());
        QLocale::setDefault(savedQt_);
    }

    bool cLocaleSet_ = false;

private:
    QLocale savedQt_;
    std::string savedC_;
};

struct FloatCase
{
    const char16_t *text;
    double expected;
};

// An exponent marker with no digits after it ends the number, so "1e+" reads as 1; words for
// infinity or NaN and hex give 0, overflow gives plus or minus maxDouble and underflow 0.
const std::vector<FloatCase> floatCases = {
    {u"", 0.0},
    {u"0", 0.0},
    {u"12.5", 12.5},
    {u"-12.5", -12.5},
    {u"+3", 3.0},
    {u"  \t 7.25", 7.25},
    {u"1e3", 1000.0},
    {u"1E-3", 0.001},
    {u"-2.5e+2", -250.0},
    {u".5", 0.5},
    {u"-.5", -0.5},
    {u"5.", 5.0},
    {u"1e", 1.0},
    {u"1e+", 1.0},
    {u"1.5E-", 1.5},
    {u"-", 0.0},
    {u"+", 0.0},
    {u".", 0.0},
    {u"-.e5", 0.0},
    {u"abc", 0.0},
    {u"12.5mV", 12.5},
    {u"12abc", 12.0},
    {u"1,5", 1.0},
    {u"1.2.3", 1.2},
    {u"- 5", 0.0},
    {u"5 ", 5.0},
    {u"0x10", 0.0},
    {u"inf", 0.0},
    {u"-Infinity", 0.0},
    {u"nan", 0.0},
    {u"NaN", 0.0},
    {u"1e400", maxDouble},
    {u"-1e400", -maxDouble},
    {u"1e99999999999999999999", maxDouble},
    {u"0.000001e-400", 0.0},
    {u"1e-400", 0.0},
    {u"0.1", 0.1},
    {u"123456789012345678901234567890", 1.2345678901234568e29},
    {u"00012", 12.0},
    {u"\u00a012", 0.0}, // only spaces and tabs are blanks
};

} // namespace

TEST(StrToFloat, ReadsLongestValidPrefix)
{
    for (const auto &c : floatCases) {
        const QString text = QString::fromUtf16(c.text);
        const double got = StrToFloat(text);
        EXPECT_EQ(got, c.expected) << "text: \"" << text.toStdString() << "\"";
        // No text may give infinity or NaN, not even "inf", "nan" or "1e400".
        EXPECT_TRUE(std::isfinite(got)) << text.toStdString();
    }
}

TEST(StrToFloat, NegativeZeroTextsReadAsZero)
{
    // EXPECT_EQ counts -0.0 equal to 0.0, so only the value is checked here; the bitwise test
    // below checks the sign.
    EXPECT_EQ(StrToFloat(u"-0"), 0.0);
    EXPECT_EQ(StrToFloat(u"-"), 0.0);
}

// Short plain decimals take a quicker route than long ones or those with an
// exponent; both must give from_chars' correctly rounded value, bit for bit
// (sign of zero included), from text and from bytes alike. The table sits at
// the edges of that route: 15 and 16 digits, 22 and 23 decimals, leading
// zeros, halfway cases; random digit strings fill in the rest.
TEST(StrToFloat, PlainDecimalsReadAsFromChars)
{
    // from_chars takes no '+', so the sign is stripped and applied afterwards; negating after
    // reading also keeps "-0.0" as negative zero.
    auto reference = [](const std::string &text) {
        const bool negative = text[0] == '-';
        const std::size_t from = (negative || text[0] == '+') ? 1 : 0;
        double value = 0;
        std::from_chars(text.data() + from, text.data() + text.size(), value);
        return negative ? -value : value;
    };
    std::vector<std::string> texts = {
        "0.1", "-0.0", "-0.000000", "0.3", "2.675", "1.005", "-1234.5678",
        "999999999999999", "9999999999999999", "123456789012345.",
        "0.123456789012345", "0.1234567890123456", "9007199254740993",
        "0.0000000000000000000001", "0.00000000000000000000001",
        "1.0000000000000000000000", "000000000000001.5", "0.000000000000000001",
        "8.589973e9", "-50.000005", "4.35", "0.01", "1e-5", "3.0e1",
        "17976931348623157.0", "0.9999999999999999", "5e-324"};
    std::mt19937_64 random(19);
    for (int k = 0; k < 20000; ++k) {
        // Between 1 and 18 digits, so texts fall on both sides of the 15- and 16-digit edge.
        const int digits = 1 + int(random() % 18);
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text += char('0' + random() % 10);
        const std::size_t sign = text[0] == '-' ? 1 : 0;
        // The point goes into any of digits+1 places after the sign, so it may lead or trail, as
        // in ".5" or "5.".
        text.insert(sign + random() % (digits + 1), 1, '.');
        // A text that is only a point, with or without a minus, has no digits and is left out.
        if (text.size() == sign + 1 || text == "-.")
            continue;
        texts.push_back(text);
    }
    for (const std::string &text : texts) {
        const double expected = reference(text);
        const double fromBytes = StrToFloat(std::string_view(text));
        const double fromText = StrToFloat(QString::fromLatin1(text));
        // Comparing bits tells -0.0 from 0.0 and catches a last-bit difference, both of which a
        // double comparison could hide.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fromBytes), std::bit_cast<std::uint64_t>(expected))
            << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fromText), std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

TEST_F(DecimalCommaLocale, NumbersReadWithPointUnderDecimalCommaLocale)
{
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(StrToFloat(u"12.5"), 12.5);
    // A comma still ends the number under a comma locale.
    EXPECT_EQ(StrToFloat(u"1,5"), 1.0);
    EXPECT_EQ(StrToFloat(u"-3.25e-1"), -0.325);
}

TEST(StrToIntPrefix, ReadsLongestDecimalPrefixAndSaturates)
{
    struct Case
    {
        const char16_t *text;
        std::int32_t expected;
    };
    // Exponents and decimals are not read, so "1e3" gives 1 and "3.9" gives 3; anything past the
    // int32 range clamps to its bound.
    const std::vector<Case> cases = {
        {u"", 0},
        {u"5", 5},
        {u"  \t42", 42},
        {u"-5", -5},
        {u"+7", 7},
        {u"12abc", 12},
        {u"3.9", 3},
        {u"1e3", 1},
        {u"abc", 0},
        {u"-", 0},
        {u"2147483647", 2147483647},
        {u"2147483648", 2147483647},
        {u"99999999999999999999999", 2147483647},
        {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {u"-2147483649", std::numeric_limits<std::int32_t>::min()},
        {u"-99999999999999999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(StrToIntPrefix(text), c.expected) << "text: \"" << text.toStdString() << "\"";
    }
}

namespace {

struct FixedCase
{
    double value;
    int decimals;
    const char *expected;
};

// -0.0 writes as "0.00", but a negative value that rounds to zero keeps its minus, as "-0.00" or
// "-0"; negative decimals count as none, and 1e25 prints all digits of the double it is stored as.
const std::vector<FixedCase> fixedCases = {
    {0.0, 2, "0.00"},
    {-0.0, 2, "0.00"},
    {1.5, 0, "2"},
    {2.5, 0, "3"},   // exact half: away from zero
    {-2.5, 0, "-3"},
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {0.375, 2, "0.38"},
    {1.005, 2, "1.00"}, // the double is just below 1.005
    {0.1, 3, "0.100"},
    {12.3456, 2, "12.35"},
    {-0.001, 2, "-0.00"},
    {-0.4, 0, "-0"},
    {-1e-300, 3, "-0.000"},
    {0.004, 2, "0.00"},
    {999.9996, 3, "1000.000"},
    {-999.9996, 3, "-1000.000"},
    {123.0, 0, "123"},
    {7.0, -3, "7"},
    {1e25, 0, "10000000000000000905969664"},
    {1e25, 1, "10000000000000000905969664.0"},
    {1e-20, 2, "0.00"},
    {5e-324, 3, "0.000"},
    {0.5, 0, "1"},
    {1.0 / 3.0, 6, "0.333333"},
    {-1234567.891, 1, "-1234567.9"},
    {std::ldexp(1.0, -60) + 0.5, 0, "1"},
    // Exact halves where one ulp is at least half a unit of the last printed
    // decimal: the last digit is rounded up once, not pushed past it.
    {524288.00048828125, 10, "524288.0004882813"},
    {-524288.00048828125, 10, "-524288.0004882813"},
    {1048576.00048828125, 10, "1048576.0004882813"},
    {99.5, 0, "100"},
    {-0.5, 0, "-1"},
    {9.9995, 3, "9.999"}, // not an exact half: the double is just below
    {0.0625, 3, "0.063"},
};

} // namespace

TEST(FixedText, WritesExactDecimalsWithoutExponentOrBlanks)
{
    for (const auto &c : fixedCases) {
        EXPECT_EQ(FixedText(c.value, c.decimals).toStdString(), c.expected)
            << "value " << c.value << " decimals " << c.decimals;
    }
}

TEST(FixedText, NonFiniteValuesGivePlainText)
{
    EXPECT_EQ(FixedText(std::numeric_limits<double>::infinity(), 2), QStringLiteral("inf"));
    EXPECT_EQ(FixedText(-std::numeric_limits<double>::infinity(), 2), QStringLiteral("-inf"));
    EXPECT_EQ(FixedText(std::numeric_limits<double>::quiet_NaN(), 2), QStringLiteral("nan"));
}

TEST(FixedText, LargestDoubleHasNoExponent)
{
    const QString text = FixedText(maxDouble, 2);
    // maxDouble has 309 digits before the point, plus the point and two decimals: 312 characters.
    EXPECT_EQ(text.size(), 309 + 3);
    EXPECT_TRUE(text.startsWith(QStringLiteral("17976931348623157")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(".00")));
}

TEST(FixedText, ManyDecimalsArePaddedExactly)
{
    const QString text = FixedText(0.5, 1200);
    // "0." and 1200 decimals; the zeros are the one before the point and the 1199 after the 5.
    EXPECT_EQ(text.size(), 2 + 1200);
    EXPECT_EQ(text.left(3), QStringLiteral("0.5"));
    EXPECT_EQ(text.count(u'0'), 1 + 1199);
}

TEST(FixedText, TextReadsBackToTheRoundedValue)
{
    for (const double v : {0.1, -2.675, 1234.5678, 3.14159265358979, -1e-7, 6.02214076e23}) {
        for (int d = 0; d <= 8; ++d) {
            const QString text = FixedText(v, d);
            const double back = StrToFloat(text);
            // Reading back may differ from v by half a unit of the last decimal, with a small
            // slack for the rounding of the bound and of v itself.
            EXPECT_LE(std::fabs(back - v), 0.5 * std::pow(10.0, -d) * (1 + 1e-9) + std::fabs(v) * 1e-15)
                << text.toStdString();
        }
    }
}

TEST_F(DecimalCommaLocale, FixedTextUsesPointUnderDecimalCommaLocale)
{
    for (const auto &c : fixedCases)
        EXPECT_EQ(FixedText(c.value, c.decimals).toStdString(), c.expected) << c.value;
}

TEST(Round, NearestWithHalvesToEven)
{
    struct Case
    {
        double value;
        std::int64_t expected;
    };
    // Halves go to the even neighbour; values beyond the int64 range and the infinities clamp to
    // its ends, and NaN gives 0.
    const std::vector<Case> cases = {
        {0.0, 0},
        {0.4, 0},
        {0.5, 0},
        {0.6, 1},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {-2.6, -3},
        {0.49999999999999994, 0},
        {4503599627370495.5, 4503599627370496},
        {4503599627370497.0, 4503599627370497},
        {9.2233720368547748e18, 9223372036854774784},
        {9.3e18, std::numeric_limits<std::int64_t>::max()},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
        {-1e300, std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << "value " << c.value;
}

TEST(Round, IgnoresTheFloatingPointRoundingMode)
{
    const int saved = std::fegetround();
    // Rounding that followed this mode would turn 2.4 and 2.5 into 3.
    std::fesetround(FE_UPWARD);
    const std::int64_t a = Round(2.5);
    const std::int64_t b = Round(-3.5);
    const std::int64_t c = Round(2.4);
    // The mode is put back before any check, so no failing check can leave it set for later tests.
    std::fesetround(saved);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, -4);
    EXPECT_EQ(c, 2);
}

namespace {

// Rounds the complete decimal expansion of a double by hand: every double
// has at most 1074 fractional digits, and a half or more of the last kept
// digit rounds the magnitude up.
std::string exactFixed(double value, int decimals)
{
    // Room for any double written with 1074 decimals: at most 309 digits, the point and 1074
    // decimals make 1384 characters.
    std::string all(1500, '\0');
    // The buffer is cut down to what to_chars wrote.
    all.resize(std::size_t(
        std::to_chars(all.data(), all.data() + all.size(), std::fabs(value),
                      std::chars_format::fixed, 1074)
            .ptr -
        all.data()));
    const std::size_t dot = all.find('.');
    // With no decimals only the digits before the point are kept, and no point is written.
    std::string kept = all.substr(0, decimals > 0 ? dot + 1 + std::size_t(decimals) : dot);
    // The expansion is exact, so the first dropped digit alone decides, and a 5 there rounds up as
    // FixedText does with halves.
    if (all[dot + 1 + std::size_t(decimals)] >= '5') {
        std::size_t i = kept.size();
        // The carry walks left past the point, turning 9s into 0s; if it runs off the front a 1 is
        // put there, so 999.9996 to 3 decimals becomes "1000.000".
        for (;;) {
            if (i == 0) {
                kept.insert(kept.begin(), '1');
                break;
            }
            --i;
            if (kept[i] == '.')
                continue;
            if (kept[i] != '9') {
                ++kept[i];
                break;
            }
            kept[i] = '0';
        }
    }
    // Any negative value gets a minus, so -0.001 to 2 decimals gives "-0.00", while -0.0 is not
    // below zero and gives no minus.
    return (value < 0 ? "-" : "") + kept;
}

} // namespace

// The quick route for ordinary measured values and the exact one for the
// rest must give the digits of the exact value rounded by hand, around
// halves most of all.
TEST(FixedText, AgreesWithTheExactExpansionRoundedByHand)
{
    std::vector<std::pair<double, int>> cases = {
        {524288.00048828125, 10}, {0.125, 2}, {2.5, 0}, {1.005, 2}, {-0.0, 3},
        {1099511627775.5, 0},     {1099511627776.5, 0}, {0x1p40, 3}, {1e16, 1},
        {123456.7890125, 6},      {-999.9995, 3},       {5e-324, 40}, {maxDouble, 2},
    };
    std::mt19937_64 random(19);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = int(random() % 9);
        // Magnitudes from 1e-12 to 1e12, with 0 to 8 decimals.
        const double scale = std::pow(10.0, int(random() % 25) - 12);
        cases.emplace_back(unit(random) * scale, decimals);
        // Values next to an exact half at the printed position.
        const double half = (std::floor(unit(random) * 1e6) + 0.5) / std::pow(10.0, decimals);
        cases.emplace_back(half, decimals);
        // The doubles just below and just above that half, whose digits must round away from it in
        // opposite directions.
        cases.emplace_back(std::nextafter(half, 0.0), decimals);
        cases.emplace_back(std::nextafter(half, 1e300), decimals);
    }
    int mismatches = 0;
    for (const auto &[value, decimals] : cases) {
        const std::string got = FixedText(value, decimals).toStdString();
        // Only the first ten differences are reported, but all of them are counted.
        if (got != exactFixed(value, decimals) && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << value << " with " << decimals << " decimals gives "
                          << got << ", want " << exactFixed(value, decimals);
    }
    EXPECT_EQ(mismatches, 0);
}

// Periods of fast sweeps are hundredths of a millisecond: one decimal would
// show 0.05 ms as "0.1" and 0.02 ms as "0.0".
TEST(SignificantText, ShowsThreeSignificantDigitsWithAtLeastOneDecimal)
{
    // At least one decimal is kept and zeros after that are dropped: 10 gives "10.0", 0.05 gives
    // "0.05", and 0.009999999 rounds to 0.0100 and shows as "0.01".
    const struct {
        double value;
        const char *expected;
    } cases[] = {
        {10, "10.0"},       {40, "40.0"},        {1000.0 / 3, "333.3"}, {1234.56, "1234.6"},
        {0.5, "0.5"},       {1.25, "1.25"},      {0.05, "0.05"},        {0.02, "0.02"},
        {0.01, "0.01"},     {0.0125, "0.0125"},  {0.05 / 3, "0.0167"},  {0.009999999, "0.01"},
        {0, "0.0"},         {1e-300, "0.0"},     {9.9996, "10.0"},      {0.99996, "1.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SignificantText(c.value).toStdString(), c.expected) << c.value;
    // The second argument caps the decimals, so 0.0125 gives "0.01" instead of "0.0125".
    EXPECT_EQ(SignificantText(0.0125, 2), "0.01") << "at most the decimals asked for";
    EXPECT_EQ(SignificantText(std::numeric_limits<double>::infinity()), "inf");
}
