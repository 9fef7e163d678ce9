#include "app/cli/OpenedMeasurement.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace redox::cli
{
namespace
{

// A data file opened on the command line ends as File > Open leaves the
// window: the settings' texts first, then the file's, each under the rule of
// its entry, so an entry the file holds but the rule refuses keeps the number
// the settings gave.
TEST(OpenedMeasurement, SettingsThenFileAsTheWindowTakesThem)
{
    struct Case {
        const char *what;
        const char *settingsSpeed, *settingsCycles, *settingsUnit;
        const char *fileLines; // setup lines the file adds
        const char *speedText, *cyclesText, *unitText;
        double speed; // V/s in force
        int cycles;
        double firstCurrent; // A
    };
    const Case cases[] = {
        {"the file's entries", "200", "3", "uA",
         "Sweep speed=50\r\nNumber of cycles=2\r\nC units=nA\r\n", "50", "2", "nA", 0.05, 2,
         1.5e-9},
        {"a refused speed keeps the settings' one", "200", "3", "uA", "Sweep speed=abc\r\n", "abc",
         "3", "uA", 0.2, 3, 1.5e-6},
        {"a refused count keeps the settings' one", "200", "3", "mA", "Number of cycles=2.5\r\n",
         "200", "2.5", "mA", 0.2, 3, 1.5e-3},
        {"an unlisted unit leaves the box's first item", "100", "1", "UA", "", "100", "1", "pA",
         0.1, 1, 1.5e-12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.rxd"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Setup]\r\n") + c.fileLines +
                   "[Info]\r\n[Data]\r\n0.0\t1.5000\r\n-1.0\t0.0000\r\n");
        file.close();

        MainSettings settings;
        settings.SweepSpeed = QString::fromLatin1(c.settingsSpeed);
        settings.Cycles = QString::fromLatin1(c.settingsCycles);
        settings.CUnits = QString::fromLatin1(c.settingsUnit);
        QString error;
        const std::optional<OpenedMeasurement> m = OpenMeasurement(path, settings, &error);
        ASSERT_TRUE(m) << error.toStdString();
        EXPECT_EQ(m->Parameters.SweepEdit, c.speedText);
        EXPECT_EQ(m->Parameters.CyclesEdit, c.cyclesText);
        EXPECT_EQ(m->Parameters.CurrUnitBox, c.unitText);
        EXPECT_DOUBLE_EQ(m->Sweep.SweepSpeed, c.speed);
        EXPECT_EQ(m->Sweep.Cycles, c.cycles);
        ASSERT_GE(m->PointCount, 1);
        EXPECT_DOUBLE_EQ(m->Points[0].Current, c.firstCurrent);
    }
}

} // namespace
} // namespace redox::cli
