#include "app/ExperimentSettings.h"
#include "files/ExperimentFile.h"
#include "measurement/SweepEdits.h"

#include <gtest/gtest.h>
#include <vector>

namespace redox
{
namespace
{

// The command line's measurement starts as the window's does: the settings'
// texts verbatim, units only from the boxes' items, and the run's numbers as
// the settings' five sweep entries give them taken in one go.
TEST(ExperimentSettings, SettingsGiveTheDocumentTheWindowStartsWith)
{
    struct Case {
        const char *speed, *step, *cycles, *prePot, *preTime, *unit, *dampingUnit;
        const char *unitShown, *dampingUnitShown;
    };
    const std::vector<Case> cases = {
        {"100", "1", "1", "0", "0", "uA", "%", "uA", "%"},
        {"250", "2", "3", "-150", "4", "nA", "ms", "nA", "ms"},
        {"abc", "1", "2.5", "x", "-3", "UA", "min", "pA", ""},
        {"1e-400", "0", "0", "1e999", "1e999", "A", "s", "A", "s"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " " + c.step + " " + c.unit);
        MainSettings s;
        s.SweepSpeed = QString::fromLatin1(c.speed);
        s.PotentialStep = QString::fromLatin1(c.step);
        s.Cycles = QString::fromLatin1(c.cycles);
        s.PrePot = QString::fromLatin1(c.prePot);
        s.PreTime = QString::fromLatin1(c.preTime);
        s.CUnits = QString::fromLatin1(c.unit);
        s.DampingUnits = QString::fromLatin1(c.dampingUnit);
        s.StartDirection = 1;
        Experiment e;
        ApplyExperimentSettings(e, s);

        const ParameterTexts p = ParameterTextsOf(e);
        EXPECT_EQ(p.SweepEdit, s.SweepSpeed);
        EXPECT_EQ(p.PotStepEdit, s.PotentialStep);
        EXPECT_EQ(p.CyclesEdit, s.Cycles);
        EXPECT_EQ(p.PotMinEdit, s.PMin);
        EXPECT_EQ(e.Text(MethodField::PrePotEdit), s.PrePot);
        EXPECT_EQ(p.CurrUnitBox, QString::fromLatin1(c.unitShown));
        EXPECT_EQ(p.DampingBox, QString::fromLatin1(c.dampingUnitShown));
        EXPECT_EQ(p.StartDirection, 1);

        SweepParameters inOneGo;
        TakeSweepTexts(s.SweepSpeed, s.PotentialStep, s.Cycles, s.PrePot, s.PreTime, inOneGo);
        EXPECT_EQ(e.Sweep().SweepSpeed, inOneGo.SweepSpeed);
        EXPECT_EQ(e.Sweep().PotStep, inOneGo.PotStep);
        EXPECT_EQ(e.Sweep().MeasPeriod, inOneGo.MeasPeriod);
        EXPECT_EQ(e.Sweep().Cycles, inOneGo.Cycles);
        EXPECT_EQ(e.Sweep().PrePot, inOneGo.PrePot);
        EXPECT_EQ(e.Sweep().PreTime, inOneGo.PreTime);
    }
}

} // namespace
} // namespace redox
