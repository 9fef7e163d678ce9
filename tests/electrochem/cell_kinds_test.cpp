#include "electrochem/CellKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace redox::electrochem
{
namespace
{

TEST(CellFactory, MakesTheCellTheSettingsName)
{
    struct Case {
        const char *name;
        double volts;
        double expectedCurrent; // at 1 ms after a 1 V step, R 1000, C 1 uF
    };
    const std::vector<Case> cases = {
        {"Open", 1.0, 0.0},
        {"Resistor", 1.0, 1e-3},
        {" resistor ", 1.0, 1e-3},
        {"RC", 1.0, 1e-3 * std::exp(-1.0)},
        {"rc", 1.0, 1e-3 * std::exp(-1.0)},
        {"something else", 1.0, 1e-3},
    };
    CellTexts settings;
    settings.resistance = "1000";
    settings.capacitance = "1e-6";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings.cell = c.name;
        auto cell = MakeCell(settings);
        ASSERT_TRUE(cell);
        cell->applyPotential(0.0, c.volts);
        cell->setConnected(0.0, true);
        EXPECT_NEAR(cell->current(1e-3), c.expectedCurrent, 1e-15);
    }
}

// What each kind is, as the settings file, the dialog and the simulator know
// it. The names are the texts stored in the settings; the currents are 1 ms
// after a step to 0.5 V with a fresh program's values.
TEST(CellKinds, EachKindIsFoundByItsNameAndMakesItsCell)
{
    struct Case {
        const char *name;
        std::vector<std::string> keys;
        double least, most; // current (A)
    };
    auto coupleAnd = [](std::vector<std::string> keys, std::vector<std::string> more) {
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    const std::vector<std::string> couple = {"Electrons",     "Formal potential",
                                             "Rate constant", "Transfer coefficient",
                                             "D ox",          "D red",
                                             "C ox",          "C red",
                                             "Area",          "Temperature",
                                             "Double layer",  "Uncompensated resistance"};
    const double rc = 0.5 / 1e4 * std::exp(-1e-3 / (1e4 * 1e-6));
    const std::vector<Case> cases = {
        {"Open", {}, 0, 0},
        {"Resistor", {"Resistance"}, 0.5 / 1e4, 0.5 / 1e4},
        {"RC", {"Resistance", "Capacitance"}, rc, rc},
        // Only R present: mostly its oxidation under diffusion control.
        {"Redox", couple, 1e-4, 1e-3},
        // The couple in solution beside a film that has long reached its
        // equilibrium at 0.5 V.
        {"Adsorbed",
         coupleAnd(couple, {"Coverage", "Film formal potential", "Film rate constant",
                            "Film transfer coefficient"}),
         1e-4, 1e-3},
        {"EC", coupleAnd(couple, {"Chemical rate constant", "Equilibrium constant"}), 1e-4, 1e-3},
        {"Catalytic", coupleAnd(couple, {"Catalytic rate constant", "C substrate", "D substrate"}),
         1e-4, 1e-3},
        // With K 0 all of "C red" is R.
        {"CE", coupleAnd(couple, {"Chemical rate constant", "Equilibrium constant"}), 1e-4, 1e-3},
        // Only the first electron at 0.5 V: the second comes at 0.6 V.
        {"EE", coupleAnd(couple, {"Second formal potential", "Second rate constant"}), 1e-4, 1e-3},
        {"ECE",
         coupleAnd(couple, {"Chemical rate constant", "Equilibrium constant",
                            "Second formal potential", "Second rate constant"}),
         1e-4, 1e-3},
    };
    ASSERT_EQ(CellKinds().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        const CellKind &kind = CellKinds()[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kind.name, QLatin1String(c.name));
        EXPECT_EQ(FindCellKind(QLatin1String(c.name)), &kind);
        EXPECT_EQ(FindCellKind(QStringLiteral(" %1 ").arg(kind.name.toLower())), &kind);
        EXPECT_EQ(&CellKindNamed(kind.name.toUpper()), &kind);
        // The kinds of a couple have its fields first, then their own.
        EXPECT_EQ(kind.hasCouple(), c.keys.size() >= couple.size() &&
                                        std::equal(couple.begin(), couple.end(), c.keys.begin()));

        std::vector<std::string> keys;
        for (const CellField &f : kind.fields)
            keys.push_back(f.key);
        EXPECT_EQ(keys, c.keys);
        // Each field reads a text of its own: spoiling one names that one
        // and leaves the others of the kind valid.
        for (const CellField &f : kind.fields) {
            SCOPED_TRACE(f.key);
            CellTexts texts;
            EXPECT_EQ(f.problem(f.in(texts)), QString());
            f.in(texts) = QStringLiteral("spoilt");
            EXPECT_TRUE(f.problem(f.in(texts)).startsWith(QLatin1String(f.key)));
            for (const CellField &other : kind.fields) {
                if (&other != &f)
                    EXPECT_EQ(other.problem(other.in(texts)), QString()) << other.key;
            }
        }

        CellTexts texts;
        texts.cell = kind.name;
        auto cell = MakeCell(texts);
        ASSERT_TRUE(cell);
        cell->applyPotential(0, 0.5);
        cell->setConnected(0, true);
        const double i1 = cell->current(1e-3);
        EXPECT_GE(i1, c.least * (1 - 1e-12));
        EXPECT_LE(i1, c.most * (1 + 1e-12));
    }
}

TEST(CellKinds, PresetsSetTheirKindAndOnlyItsFields)
{
    for (const CellKind &kind : CellKinds()) {
        for (const CellPreset &preset : kind.presets) {
            SCOPED_TRACE(preset.name.toStdString());
            EXPECT_EQ(preset.cell, kind.name);
            CellTexts texts;
            texts.cell = QStringLiteral("Open");
            texts.resistance = QStringLiteral("47");
            texts.redox.area = QStringLiteral("0.2");
            EXPECT_FALSE(preset.matches(texts));
            preset.applyTo(texts);
            EXPECT_TRUE(preset.matches(texts));
            EXPECT_EQ(&CellKindNamed(texts.cell), &kind);
            for (const CellField &f : kind.fields)
                EXPECT_EQ(f.problem(f.in(texts)), QString()) << f.key;
            if (!kind.has(ResistanceField()))
                EXPECT_EQ(texts.resistance, "47");
            if (!kind.hasCouple())
                EXPECT_EQ(texts.redox.area, "0.2");
            // Blanks around a value are no change; another value is.
            for (const CellField &f : kind.fields) {
                CellTexts typed = texts;
                f.in(typed) = QStringLiteral(" %1 ").arg(f.in(texts));
                EXPECT_TRUE(preset.matches(typed)) << f.key;
                f.in(typed) = QStringLiteral("9") + f.in(texts);
                EXPECT_FALSE(preset.matches(typed)) << f.key;
            }
        }
    }
}

} // namespace
} // namespace redox::electrochem
