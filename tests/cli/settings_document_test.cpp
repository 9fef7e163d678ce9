/*
 * Checks that ApplyExperimentSettings loads a MainSettings into an Experiment as the window would,
 * and that CollectExperimentSettings hands technique texts back. The first test feeds four sets of
 * sweep texts, some of them not numbers or beyond double range. It compares the document's texts
 * and sweep numbers with what TakeSweepTexts derives from the same five strings. The second test
 * writes settings through ProfileFile and compares the file bytes, so texts nobody changed add no
 * keys and changed ones come back under their own names.
 */
#include "app/ExperimentSettings.h"
#include "common/ProfileFile.h"
#include "files/ExperimentFile.h"
#include "measurement/SweepEdits.h"
#include "technique/Techniques.h"

#include <QFile>
#include <QTemporaryDir>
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
        // The texts the unit boxes should show afterwards: the third case expects "UA" to show as
        // "pA" and "min" as an empty text.
        const char *unitShown, *dampingUnitShown;
    };
    // Plain numbers, negatives, texts that are no number ("abc", "x") and exponents beyond double
    // range ("1e-400", "1e999").
    const std::vector<Case> cases = {
        {"100", "1", "1", "0", "0", "uA", "%", "uA", "%"},
        {"250", "2", "3", "-150", "4", "nA", "ms", "nA", "ms"},
        {"abc", "1", "2.5", "x", "-3", "UA", "min", "pA", ""},
        {"1e-400", "0", "0", "1e999", "1e999", "A", "s", "A", "s"},
    };
    for (const Case &c : cases) {
        // Labels a failure with the case's speed, step and unit.
        SCOPED_TRACE(std::string(c.speed) + " " + c.step + " " + c.unit);
        MainSettings s;
        s.SweepSpeed = QString::fromLatin1(c.speed);
        s.PotentialStep = QString::fromLatin1(c.step);
        s.Cycles = QString::fromLatin1(c.cycles);
        s.PrePot = QString::fromLatin1(c.prePot);
        s.PreTime = QString::fromLatin1(c.preTime);
        s.CUnits = QString::fromLatin1(c.unit);
        s.DampingUnits = QString::fromLatin1(c.dampingUnit);
        // A value other than the default, so the check below shows the direction passes through.
        s.StartDirection = 1;
        Experiment e;
        ApplyExperimentSettings(e, s);

        const ParameterTexts p = ParameterTextsOf(e);
        EXPECT_EQ(p.SweepEdit, s.SweepSpeed);
        EXPECT_EQ(p.PotStepEdit, s.PotentialStep);
        EXPECT_EQ(p.CyclesEdit, s.Cycles);
        // PMin is never set, so this compares against its default.
        EXPECT_EQ(p.PotMinEdit, s.PMin);
        EXPECT_EQ(e.Text(MethodField::PrePotEdit), s.PrePot);
        EXPECT_EQ(p.CurrUnitBox, QString::fromLatin1(c.unitShown));
        EXPECT_EQ(p.DampingBox, QString::fromLatin1(c.dampingUnitShown));
        EXPECT_EQ(p.StartDirection, 1);

        SweepParameters inOneGo;
        // The texts are parsed together rather than compared with fixed numbers, so the document
        // must derive each number, MeasPeriod included, from the same strings the same way, even
        // for "abc" or "1e999".
        TakeSweepTexts(s.SweepSpeed, s.PotentialStep, s.Cycles, s.PrePot, s.PreTime, inOneGo);
        EXPECT_EQ(e.Sweep().SweepSpeed, inOneGo.SweepSpeed);
        EXPECT_EQ(e.Sweep().PotStep, inOneGo.PotStep);
        EXPECT_EQ(e.Sweep().MeasPeriod, inOneGo.MeasPeriod);
        EXPECT_EQ(e.Sweep().Cycles, inOneGo.Cycles);
        EXPECT_EQ(e.Sweep().PrePot, inOneGo.PrePot);
        EXPECT_EQ(e.Sweep().PreTime, inOneGo.PreTime);
    }
}

// Writes s to path through ProfileFile and returns the raw bytes on disk. It uses EXPECT rather
// than ASSERT because gtest's ASSERT macros only work in functions returning void.
QByteArray SettingsBytes(const QString &path, const MainSettings &s)
{
    ProfileFile file(path);
    WriteMainSettings(file, s);
    EXPECT_TRUE(file.UpdateFile());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Another technique's texts go from the settings into the document and
// back under their own keys; someone who never changes them keeps a
// settings file without them, as it was.
TEST(ExperimentSettings, TechniqueTextsComeAndGoUnderTheirOwnKeys)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.ini"));
    const QString used = dir.filePath(QStringLiteral("used.ini"));
    {
        Experiment e;
        MainSettings s;
        ApplyExperimentSettings(e, s);
        // With no technique texts given, a round trip must add none.
        CollectExperimentSettings(e, s);
        EXPECT_TRUE(s.MethodTexts.empty());
        // Byte for byte the same as a default settings file, so the round trip writes no empty
        // technique keys.
        EXPECT_EQ(SettingsBytes(plain, s), SettingsBytes(used, MainSettings()));
        EXPECT_FALSE(SettingsBytes(plain, s).contains("LSV"));
    }
    Experiment e;
    MainSettings s;
    s.MethodTexts[QStringLiteral("LSV end")] = QStringLiteral("650");
    s.MethodTexts[QStringLiteral("CA sampling interval")] = QStringLiteral("20");
    ApplyExperimentSettings(e, s);
    e.SetTechnique(*TechniqueByKey(u"ca"));
    // The CA sampling interval text "20" becomes a MeasPeriod of 0.02.
    EXPECT_DOUBLE_EQ(e.Sweep().MeasPeriod, 0.02);
    e.SetTechnique(*TechniqueByKey(u"lsv"));
    // TakeLimits is called before Limits is read, and the LSV end text "650" gives an end
    // potential of 0.65.
    e.TakeLimits();
    EXPECT_DOUBLE_EQ(e.Limits().EndPotential, 0.65);
    // The first LSV field is the one collected below as "LSV start", now edited to "-50".
    e.SetFieldText(TechniqueByKey(u"lsv")->Fields()[0], QStringLiteral("-50"));

    MainSettings back;
    CollectExperimentSettings(e, back);
    const std::map<QString, QString> expected{{QStringLiteral("LSV start"), QStringLiteral("-50")},
                                              {QStringLiteral("LSV end"), QStringLiteral("650")},
                                              {QStringLiteral("CA sampling interval"),
                                               QStringLiteral("20")}};
    // The collected map holds the edited start and the two texts that came only from the settings.
    EXPECT_EQ(back.MethodTexts, expected);
    SettingsBytes(used, back);
    // The map read back from the file equals the one collected, so the keys survive writing and
    // reading.
    EXPECT_EQ(ReadMainSettings(ProfileFile(used)).MethodTexts, expected);
}

} // namespace
} // namespace redox
