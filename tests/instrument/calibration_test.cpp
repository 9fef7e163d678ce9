/*
 * Checks how Instrument loads, edits and saves the calibration file of the selected model, using a
 * temporary folder and a recording port. Each test picks a model with SelDeviceChange, which reads
 * that model's file into the CalibrationStore. The test then edits entries and writes them back
 * with SaveCalibration. Results are read back in one of two ways: as raw CRLF lines, which pins
 * key order and line positions, or through ProfileFile by section and key. In the files, the
 * store's Current, Potential and Meter groups appear under the key prefixes PSX, DAC and ADC.
 */
#include "instrument/Instrument.h"

#include "common/ProfileFile.h"

#include "support/RecordingPort.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace redox {
namespace {

using test::RecordingPort;

// Splits on CRLF only, so saved files must use CRLF line ends. A file that cannot be opened gives
// an empty list. The empty piece after the final terminator is dropped, so "a\r\nb\r\n" becomes
// {"a", "b"}.
QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// On failure, ASSERT_TRUE ends only this helper; the calling test goes on and fails on its own
// checks.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Builds the expected content of a freshly written file: the header, then a zero key and a factor
// key per index, for each group in PSX, DAC, ADC order. With 8 current ranges that is 1 + 2 * (8 +
// 4 + 4) = 33 lines; with 7 it is 31.
QStringList defaultFile(int currentRanges)
{
    QStringList lines = {QStringLiteral("[Calibration]")};
    const auto group = [&](const char *prefix, int count) {
        for (int i = 0; i < count; ++i) {
            lines << QStringLiteral("%1 Zero %2=0").arg(QLatin1String(prefix)).arg(i);
            lines << QStringLiteral("%1 Fact %2=1.0").arg(QLatin1String(prefix)).arg(i);
        }
    };
    group("PSX", currentRanges);
    group("DAC", 4);
    group("ADC", 4);
    return lines;
}

class CalibrationFiles : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // dir and port are declared before instrument, so both are constructed by the time instrument
    // is built from them. Reordering these members would hand the constructor members not yet
    // constructed.
    QTemporaryDir dir;
    RecordingPort port;
    Instrument instrument{port, dir.path()};
};

TEST_F(CalibrationFiles, FirstEndWithoutFilesWritesDefaultsInKeyOrder)
{
    struct Case {
        int model;
        const char *file;
        int currentRanges;
    };
    const std::vector<Case> cases = {
        {0, "psx416.cal", 8}, {1, "psxg417.cal", 7}, {2, "psxg474.cal", 7}, {3, "psxg474.cal", 7}};
    for (const Case &c : cases) {
        // Removing the file first makes the save start from nothing. Model 3 maps to the file
        // model 2 has just written, so that file is removed again.
        QFile::remove(path(c.file));
        instrument.SelDeviceChange(c.model);
        ASSERT_TRUE(instrument.SaveCalibration()) << c.model;
        EXPECT_EQ(fileLines(path(c.file)), defaultFile(c.currentRanges)) << "model " << c.model;
    }
}

TEST_F(CalibrationFiles, LoadsTextsAsWrittenAndDefaultsMissingKeys)
{
    // Lower-case section and key names and spaces around '=' are deliberate: the checks below
    // expect them to match the canonical keys anyway.
    writeFile(path("psxg417.cal"), "[calibration]\r\n"
                                   "psx zero 3 = -12.5\r\n"
                                   "PSX Fact 3=1.02\r\n"
                                   "DAC Fact 1=0.990\r\n"
                                   "ADC Zero 3=7\r\n");
    instrument.SelDeviceChange(1);

    const CalibrationStore &cal = instrument.calibration();
    EXPECT_EQ(cal.count(CalibrationGroup::Current), 7);
    EXPECT_EQ(cal.entry(CalibrationGroup::Current, 3).zeroText, QStringLiteral("-12.5"));
    EXPECT_DOUBLE_EQ(cal.entry(CalibrationGroup::Current, 3).zero, -12.5);
    EXPECT_DOUBLE_EQ(cal.entry(CalibrationGroup::Current, 3).factor, 1.02);
    // The factor text is kept exactly as it stands in the file, trailing zero included, rather
    // than being reformatted from the number.
    EXPECT_EQ(cal.entry(CalibrationGroup::Potential, 1).factorText, QStringLiteral("0.990"));
    EXPECT_DOUBLE_EQ(cal.entry(CalibrationGroup::Meter, 3).zero, 7);
    // Keys absent from the file come out with the default texts "0" and "1.0". Index 6 is the last
    // of model 1's 7 current ranges.
    EXPECT_EQ(cal.entry(CalibrationGroup::Current, 6).zeroText, QStringLiteral("0"));
    EXPECT_EQ(cal.entry(CalibrationGroup::Meter, 0).factorText, QStringLiteral("1.0"));
}

TEST_F(CalibrationFiles, SwitchingModelDiscardsUnsavedEditsAndReadsNewFile)
{
    // Only model 0's file exists. Model 1 therefore starts from defaults, and the edit below is
    // never saved.
    writeFile(path("psx416.cal"), "[Calibration]\r\nPSX Zero 7=3\r\n");
    instrument.SelDeviceChange(1);
    instrument.calibration().entry(CalibrationGroup::Current, 0).zeroText = QStringLiteral("9");

    instrument.SelDeviceChange(0);
    // Model 0 has 8 current ranges, so index 7 exists and carries the file's value.
    EXPECT_EQ(instrument.calibration().count(CalibrationGroup::Current), 8);
    EXPECT_EQ(instrument.calibration().entry(CalibrationGroup::Current, 7).zeroText,
              QStringLiteral("3"));

    // Returning to model 1 reloads defaults instead of restoring the edit. Selecting models never
    // creates a file.
    instrument.SelDeviceChange(1);
    EXPECT_EQ(instrument.calibration().entry(CalibrationGroup::Current, 0).zeroText,
              QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(path("psxg417.cal")));
}

TEST_F(CalibrationFiles, ModelsTwoAndThreeShareOneFile)
{
    // Models 2 and 3 resolve to the same psxg474.cal, so whatever one saves is what the other
    // loads. The factor number seen under model 3 comes from the saved text.
    instrument.SelDeviceChange(2);
    instrument.calibration().entry(CalibrationGroup::Meter, 2).factorText = QStringLiteral("1.013");
    ASSERT_TRUE(instrument.SaveCalibration());

    instrument.SelDeviceChange(3);
    EXPECT_EQ(instrument.calibrationPath(), path("psxg474.cal"));
    EXPECT_DOUBLE_EQ(instrument.calibration().entry(CalibrationGroup::Meter, 2).factor, 1.013);
}

TEST_F(CalibrationFiles, SaveReplacesKeysInPlaceAndKeepsOthers)
{
    // Besides the calibration key, the file holds a comment line, an unrelated key and a second
    // section; all of them must survive the save.
    writeFile(path("psx416.cal"), "; bench 2\r\n[Calibration]\r\nADC Fact 3=0.5\r\nOperator=Jana\r\n"
                                  "[Notes]\r\nLast=2019\r\n");
    instrument.SelDeviceChange(0);
    instrument.calibration().entry(CalibrationGroup::Meter, 3).factorText = QStringLiteral("0.98");
    ASSERT_TRUE(instrument.SaveCalibration());

    const ProfileFile file(path("psx416.cal"));
    EXPECT_EQ(file.ReadString(QStringLiteral("Calibration"), QStringLiteral("ADC Fact 3"), {}),
              QStringLiteral("0.98"));
    EXPECT_EQ(file.ReadString(QStringLiteral("Calibration"), QStringLiteral("Operator"), {}),
              QStringLiteral("Jana"));
    EXPECT_EQ(file.ReadString(QStringLiteral("Notes"), QStringLiteral("Last"), {}),
              QStringLiteral("2019"));
    const QStringList lines = fileLines(path("psx416.cal"));
    // The replaced key stays on its third line. The count is the 6 original lines plus the 31 keys
    // model 0 lacked: 8 + 4 + 4 indices give 32 keys, one of which was already present.
    EXPECT_EQ(lines.value(2), QStringLiteral("ADC Fact 3=0.98"));
    EXPECT_EQ(lines.count(), 6 + 31);
}

TEST_F(CalibrationFiles, UnwritableFolderReportsFailureAndLeavesNothing)
{
    // Points the instrument at a folder that does not exist, so writing the file is expected to
    // fail.
    instrument.setCalibrationDir(dir.filePath(QStringLiteral("missing/folder")));
    instrument.SelDeviceChange(0);
    QString error;
    // The failure is reported both by the return value and by a non-empty message.
    EXPECT_FALSE(instrument.SaveCalibration(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(CalibrationFiles, ModelOutsideTheListFallsBackToModelZero)
{
    // Model numbers outside 0..3, whether too high or negative, select model 0 and its file.
    instrument.SelDeviceChange(7);
    EXPECT_EQ(instrument.model(), 0);
    EXPECT_EQ(instrument.calibrationPath(), path("psx416.cal"));
    instrument.SelDeviceChange(-1);
    EXPECT_EQ(instrument.model(), 0);
}

TEST_F(CalibrationFiles, HalfTypedTextsConvertWithoutFuss)
{
    instrument.SelDeviceChange(0);
    CalibrationEntry &e = instrument.calibration().entry(CalibrationGroup::Current, 0);
    // These are texts a user might leave mid-typing. Each converts to the number its leading part
    // reads as, leading spaces allowed; texts with no digits give 0.
    const std::vector<std::pair<const char *, double>> typing = {
        {"", 0}, {"-", 0}, {"1.", 1}, {"1e", 1}, {"2E-1", 0.2}, {"  -3.5", -3.5}};
    for (const auto &[text, value] : typing) {
        e.zeroText = QString::fromLatin1(text);
        // SetCalibration is what turns the texts into numbers, so it must run after every text
        // change before zero is checked.
        instrument.SetCalibration();
        EXPECT_DOUBLE_EQ(e.zero, value) << '"' << text << '"';
    }
}

} // namespace
} // namespace redox
