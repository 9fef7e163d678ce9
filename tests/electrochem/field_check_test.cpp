/*
 * Checks the two field validators. StrictNumber must accept text only when all of it, apart from
 * surrounding spaces, is one finite number, and ParameterProblem must return an empty string for
 * accepted text or else a message built from the field's name and the failed rule.
 */
#include "electrochem/FieldCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace redox::electrochem
{
namespace
{

TEST(FieldCheck, StrictNumbersAreWholeNumbersOnly)
{
    struct Case {
        const char *text;
        bool number;
        double value;
    };
    // Rejected cases include text that overflows, such as "1e999", as well as inf and nan, so
    // accepted values are finite.
    const std::vector<Case> cases = {
        {"1", true, 1},    {" 2.5 ", true, 2.5},     {"-3e-5", true, -3e-5}, {"+.5", true, 0.5},
        {"5.", true, 5},   {"7.2E-6", true, 7.2e-6}, {"", false, 0},         {"  ", false, 0},
        {"abc", false, 0}, {"12abc", false, 0},      {"1e", false, 0},       {"1,5", false, 0},
        {"inf", false, 0}, {"nan", false, 0},        {"1e999", false, 0},    {"--1", false, 0},
        {"+", false, 0},   {"1 2", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The value is compared only for accepted text, so a rejected parse may leave v untouched
        // or changed.
        double v = -99;
        EXPECT_EQ(StrictNumber(QString::fromUtf8(c.text), &v), c.number);
        if (c.number)
            EXPECT_DOUBLE_EQ(v, c.value);
    }
}

TEST(FieldCheck, ProblemsNameTheFieldAndTheRule)
{
    using Rule = FieldRule;
    struct Case {
        Rule rule;
        const char *text;
        const char *problem; // empty: accepted
    };
    // The limits are strict where the message says so: "0" fails Positive but passes NonNegative,
    // and "-273.15" fails AboveAbsoluteZero while "-273" passes.
    const std::vector<Case> cases = {
        {Rule::Positive, "2.4e-5", ""},
        {Rule::Positive, "0", "D ox must be greater than 0 cm2/s."},
        {Rule::Positive, "-1e-5", "D ox must be greater than 0 cm2/s."},
        {Rule::Positive, "fast", "D ox: \"fast\" is not a number."},
        {Rule::NonNegative, "0", ""},
        {Rule::NonNegative, "-0.1", "D ox must not be negative."},
        {Rule::Fraction, "1", ""},
        {Rule::Fraction, "1.01", "D ox must lie between 0 and 1."},
        {Rule::AboveAbsoluteZero, "-273", ""},
        {Rule::AboveAbsoluteZero, "-273.15", "D ox must be above -273.15 cm2/s."},
        {Rule::Any, "-1e3", ""},
        {Rule::Any, "", "D ox: \"\" is not a number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The same name and unit go into every call, so each expected message shows where the unit
        // appears.
        EXPECT_EQ(ParameterProblem("D ox", "cm2/s", c.rule, c.text), QString::fromUtf8(c.problem));
    }
}

} // namespace
} // namespace redox::electrochem
