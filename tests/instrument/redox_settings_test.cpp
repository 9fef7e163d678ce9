#include "common/ProfileFile.h"
#include "instrument/sim/CellFactory.h"
#include "instrument/sim/SimulatorSettings.h"
#include "instrument/sim/redox/CellPresets.h"
#include "instrument/sim/redox/RedoxCell.h"
#include "instrument/sim/redox/RedoxSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace redox::sim
{
namespace
{

TEST(RedoxSettings, AFreshProgramSimulatesTheFerroceneLikeCouple)
{
    QTemporaryDir dir;
    SimulatorSettings settings;
    settings.load(ProfileFile(dir.filePath("redoxlab.ini")));
    EXPECT_EQ(settings.cell, "Redox");
    EXPECT_EQ(settings.redox, RedoxSettings{});

    const RedoxParameters p = settings.redox.parameters();
    EXPECT_EQ(p.electrons, 1);
    EXPECT_DOUBLE_EQ(p.formalPotential, 0.4);
    EXPECT_EQ(p.rateConstant, 1);
    EXPECT_EQ(p.transferCoefficient, 0.5);
    EXPECT_EQ(p.diffusionOx, 2.4e-5);
    EXPECT_EQ(p.diffusionRed, 2.4e-5);
    EXPECT_EQ(p.concentrationOx, 0);
    EXPECT_DOUBLE_EQ(p.concentrationRed, 1e-6);
    EXPECT_EQ(p.area, 0.0707);
    EXPECT_DOUBLE_EQ(p.temperature, 298.15);
    EXPECT_DOUBLE_EQ(p.doubleLayer, 20e-6);
    EXPECT_EQ(p.resistance, 100);

    auto cell = MakeCell(settings);
    auto *redoxCell = dynamic_cast<RedoxCell *>(cell.get());
    ASSERT_NE(redoxCell, nullptr);
    EXPECT_DOUBLE_EQ(redoxCell->openCircuitPotential(0), 0.4 - RedoxCell::kRestLimit);
}

TEST(RedoxSettings, TextsSurviveTheFileAsTyped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("redoxlab.ini");
    SimulatorSettings settings;
    settings.redox.electrons = "2";
    settings.redox.formalPotential = "-120.5";
    settings.redox.diffusionOx = "7.2E-6";
    settings.redox.concentrationOx = " 2.5";
    settings.redox.temperature = "37";
    settings.redox.resistance = "12abc";
    ProfileFile out(path);
    settings.save(out);
    ASSERT_TRUE(out.UpdateFile());

    SimulatorSettings back;
    back.load(ProfileFile(path));
    EXPECT_EQ(back.redox.electrons, "2");
    EXPECT_EQ(back.redox.formalPotential, "-120.5");
    EXPECT_EQ(back.redox.diffusionOx, "7.2E-6");
    EXPECT_EQ(back.redox.concentrationOx, "2.5"); // blanks around a value are not kept
    EXPECT_EQ(back.redox.resistance, "12abc");

    // The numbers are read as the program reads every number.
    const RedoxParameters p = back.redox.parameters();
    EXPECT_DOUBLE_EQ(p.formalPotential, -0.1205);
    EXPECT_DOUBLE_EQ(p.diffusionOx, 7.2e-6);
    EXPECT_DOUBLE_EQ(p.concentrationOx, 2.5e-6);
    EXPECT_DOUBLE_EQ(p.temperature, 310.15);
    EXPECT_EQ(p.resistance, 12);
}

TEST(RedoxSettings, StrictNumbersAreWholeNumbersOnly)
{
    struct Case {
        const char *text;
        bool number;
        double value;
    };
    const std::vector<Case> cases = {
        {"1", true, 1},    {" 2.5 ", true, 2.5},     {"-3e-5", true, -3e-5}, {"+.5", true, 0.5},
        {"5.", true, 5},   {"7.2E-6", true, 7.2e-6}, {"", false, 0},         {"  ", false, 0},
        {"abc", false, 0}, {"12abc", false, 0},      {"1e", false, 0},       {"1,5", false, 0},
        {"inf", false, 0}, {"nan", false, 0},        {"1e999", false, 0},    {"--1", false, 0},
        {"+", false, 0},   {"1 2", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        double v = -99;
        EXPECT_EQ(StrictNumber(QString::fromUtf8(c.text), &v), c.number);
        if (c.number)
            EXPECT_DOUBLE_EQ(v, c.value);
    }
}

TEST(RedoxSettings, ProblemsNameTheFieldAndTheRule)
{
    using Rule = RedoxSettings::Rule;
    struct Case {
        Rule rule;
        const char *text;
        const char *problem; // empty: accepted
    };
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
        EXPECT_EQ(ParameterProblem("D ox", "cm2/s", c.rule, c.text), QString::fromUtf8(c.problem));
    }
}

TEST(CellPresets, EachPresetIsAValidCellThatTheFactoryBuilds)
{
    for (const CellPreset &preset : CellPresets()) {
        SCOPED_TRACE(preset.name.toStdString());
        SimulatorSettings settings;
        settings.cell = "Open";
        settings.noise = "3";
        EXPECT_FALSE(preset.matches(settings));
        preset.applyTo(settings);
        EXPECT_TRUE(preset.matches(settings));
        EXPECT_EQ(settings.noise, "3");
        for (const auto &f : RedoxSettings::fields())
            EXPECT_EQ(ParameterProblem(f.key, f.unit, f.rule, settings.redox.*f.text), "");
        auto cell = MakeCell(settings);
        cell->applyPotential(0, 0.5);
        cell->setConnected(0, true);
        EXPECT_NE(cell->current(1e-3), 0);
    }
}

} // namespace
} // namespace redox::sim
