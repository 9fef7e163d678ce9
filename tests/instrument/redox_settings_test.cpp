/*
 * Checks how SimulatorSettings holds the redox cell's values as texts. It covers the defaults a
 * fresh profile gives, a save-and-load round trip through ProfileFile in a temporary directory,
 * and how parameters() turns the texts into SI numbers. It also checks that every preset passes
 * each field's rule and builds a cell that conducts.
 */
#include "common/ProfileFile.h"
#include "electrochem/CellKinds.h"
#include "electrochem/RedoxCell.h"
#include "instrument/sim/SimulatorSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace redox::sim
{
namespace
{

using electrochem::CellPreset;
using electrochem::CellPresets;
using electrochem::MakeCell;
using electrochem::ParameterProblem;
using electrochem::RedoxCell;
using electrochem::RedoxParameters;
using electrochem::RedoxSettings;

TEST(RedoxSettings, AFreshProgramSimulatesTheFerroceneLikeCouple)
{
    QTemporaryDir dir;
    SimulatorSettings settings;
    // The temporary directory is new, so the file does not exist and load falls back to defaults.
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
    // With no oxidised form, the couple starts fully reduced.
    EXPECT_EQ(p.concentrationOx, 0);
    EXPECT_DOUBLE_EQ(p.concentrationRed, 1e-6);
    EXPECT_EQ(p.area, 0.0707);
    EXPECT_DOUBLE_EQ(p.temperature, 298.15);
    EXPECT_DOUBLE_EQ(p.doubleLayer, 20e-6);
    EXPECT_EQ(p.resistance, 100);

    auto cell = MakeCell(settings);
    auto *redoxCell = dynamic_cast<RedoxCell *>(cell.get());
    ASSERT_NE(redoxCell, nullptr);
    // At time 0, with only the reduced form present, the rest potential is the formal potential
    // less kRestLimit.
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
    // The blank is lost in the file, not in the settings object; the dialog test shows that OK
    // keeps blanks.
    EXPECT_EQ(back.redox.concentrationOx, "2.5"); // blanks around a value are not kept
    EXPECT_EQ(back.redox.resistance, "12abc");

    // The numbers are read as the program reads every number.
    const RedoxParameters p = back.redox.parameters();
    // Potentials are typed in mV: -120.5 gives -0.1205 V.
    EXPECT_DOUBLE_EQ(p.formalPotential, -0.1205);
    EXPECT_DOUBLE_EQ(p.diffusionOx, 7.2e-6);
    // Concentration texts are scaled by 1e-6: 2.5 gives 2.5e-6.
    EXPECT_DOUBLE_EQ(p.concentrationOx, 2.5e-6);
    // Temperatures are typed in °C: 37 + 273.15 gives 310.15 K.
    EXPECT_DOUBLE_EQ(p.temperature, 310.15);
    // The leading number of "12abc" is read and the rest is ignored.
    EXPECT_EQ(p.resistance, 12);
}

// Each preset starts from settings with cell "Open", which no preset matches. The preset is
// applied, its own fields are checked, and a cell is built and run at 0.5 V.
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
        // Applying a preset must not touch noise.
        EXPECT_EQ(settings.noise, "3");
        for (const auto &f : RedoxSettings::fields())
            EXPECT_EQ(ParameterProblem(f.key, f.unit, f.rule, settings.redox.*f.text), "");
        auto cell = MakeCell(settings);
        cell->applyPotential(0, 0.5);
        cell->setConnected(0, true);
        // One millisecond after connecting at 0.5 V, each preset's cell must carry a current.
        EXPECT_NE(cell->current(1e-3), 0);
    }
}

} // namespace
} // namespace redox::sim
