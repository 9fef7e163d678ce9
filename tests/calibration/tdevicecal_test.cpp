/*
 * Tests the hardware calibration dialog TDeviceCal against a SimulatedBench, driving it through
 * combo boxes, edits, buttons and direct timer-slot calls. Choosing a current range switches the
 * potentiostat on in that range. Zero and factor edits go straight into the calibration store and
 * into the instrument's count offset and scale. The electrode potential reaches the converter only
 * on the next tick. A test run for each of the four models zeroes a range that has a board zero
 * error, applies a factor through a resistor, saves, and checks that a second Instrument built
 * from the same directory reads the same.
 */
#include "calibration/ui/TDeviceCal.h"

#include "calibration/CurrentCalibration.h"
#include "calibration/ReadingAverage.h"
#include "common/NumberText.h"
#include "electrochem/ResistorCell.h"

#include "SimulatedBench.h"
#include "common/ui/ElidedLabel.h"
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{

using test::SimulatedBench;
using PotentiostatMode = sim::PotentiostatBoard::Mode;

TEST(HardwareCalibration, ControlsCarryTheirNamesAndCaptions)
{
    SimulatedBench bench;
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hardware calibration"));
    const std::vector<std::pair<const char *, const char *>> labels = {
        {"Label1", "Current range"},
        {"Label2", "Zero (-50 .. 50)"},
        {"Label3", "Factor (0.9 .. 1.1)"},
        {"Label7", "Potential range"},
        {"Label4", "Zero (-50 .. 50)"},
        {"Label5", "Factor (0.9 .. 1.1)"},
        {"Label6", "[mV]"}};
    for (const auto &[name, text] : labels) {
        auto *label = SimulatedBench::control<QLabel>(dialog, name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QLatin1String(text)) << name;
    }
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
        EXPECT_NE(SimulatedBench::control<QLineEdit>(dialog, name), nullptr) << name;
    EXPECT_EQ(SimulatedBench::control<QPushButton>(dialog, "Button2")->text(),
              QStringLiteral("Set zero"));
    EXPECT_EQ(SimulatedBench::control<QPushButton>(dialog, "Button1")->text(),
              QStringLiteral("&Close"));
    EXPECT_EQ(SimulatedBench::control<QComboBox>(dialog, "ComboBox2")->count(), 4);
    // Edit5 starts at 0 mV, and the 300 ms timer does not run until the dialog is shown or
    // activated.
    EXPECT_EQ(dialog.Edit5->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.Timer1->interval(), 300);
    EXPECT_FALSE(dialog.Timer1->isActive());
}

// Each model lists its own ranges; choosing "10 uA" switches the
// potentiostat on in that range with two electrodes and shows microamperes
// with 3 decimals.
TEST(HardwareCalibration, TenMicroampRangeOnEveryModel)
{
    struct Case {
        int model;
        int items;
        int tenMicroampIndex;
    };
    // Model 0 lists eight ranges with "10 uA" at index 5. The other models list seven with it at
    // index 2, which with their row offset of 3 is the same display row 5.
    for (const Case &c : std::vector<Case>{{0, 8, 5}, {1, 7, 2}, {2, 7, 2}, {3, 7, 2}}) {
        SCOPED_TRACE(c.model);
        SimulatedBench bench(c.model);
        TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
        ASSERT_EQ(dialog.ComboBox1->count(), c.items);
        EXPECT_EQ(dialog.ComboBox1->currentIndex(), 0);
        EXPECT_EQ(dialog.ComboBox1->itemText(c.tenMicroampIndex), QStringLiteral("10 uA"));

        dialog.ComboBox1->setCurrentIndex(c.tenMicroampIndex);
        // The instrument's range is the list index, not the display row. Selecting it is enough to
        // switch the potentiostat on in that range with two electrodes and start the timer.
        EXPECT_EQ(bench.instrument.currentRange(), c.tenMicroampIndex);
        EXPECT_EQ(bench.system.potentiostat().mode(), PotentiostatMode::Potentiostat);
        EXPECT_EQ(bench.system.potentiostat().currentRange(), c.tenMicroampIndex);
        EXPECT_EQ(bench.system.potentiostat().electrodeSystem(), 2);
        EXPECT_TRUE(dialog.Timer1->isActive());

        dialog.Timer1Timer();
        // Display row 5 shows microamperes with three decimals.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{3} uA$"))
                        .match(dialog.Panel1->text())
                        .hasMatch())
            << dialog.Panel1->text().toStdString();
    }
}

TEST(HardwareCalibration, ElectrodePotentialTakesEffectAtTheNextTick)
{
    SimulatedBench bench;
    bench.system.setBoardErrors(false);
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.FormActivate();
    // With board errors off, 0 mV puts the converter at code 2048.
    ASSERT_EQ(bench.system.converter().dacCode(), 2048);

    dialog.Edit5->setText(QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(dialog.electrodePotential(), 0.25);
    // Typing changes the stored potential at once, but the converter keeps its code until the
    // timer writes it.
    EXPECT_EQ(bench.system.converter().dacCode(), 2048);
    dialog.Timer1Timer();
    // "5 V" range: 2.5 mV per count.
    EXPECT_EQ(bench.system.converter().dacCode(), 2148);

    // Half-typed texts read as far as they are numbers, and say nothing.
    struct Case {
        const char *text;
        double volts;
    };
    for (const Case &c : std::vector<Case>{
             {"-", 0}, {"", 0}, {"-2", -0.002}, {"2.", 0.002}, {"25e", 0.025}, {"1e3", 1}}) {
        dialog.Edit5->setText(QLatin1String(c.text));
        EXPECT_DOUBLE_EQ(dialog.electrodePotential(), c.volts) << c.text;
    }
}

TEST(HardwareCalibration, PotentialRangeChoiceShowsItsCalibrationAndSwitchesToIt)
{
    SimulatedBench bench;
    CalibrationEntry &dac2 = bench.instrument.calibration().entry(CalibrationGroup::Potential, 2);
    dac2.zeroText = QStringLiteral("-1.5");
    dac2.factorText = QStringLiteral("1.01");
    // Applies the edited store to the instrument before the dialog opens, so the dialog finds
    // range 2 already calibrated.
    bench.instrument.SetCalibration();

    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.FormActivate();
    // On activation the edits show potential range 0's default zero and factor.
    EXPECT_EQ(dialog.Edit3->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.Edit4->text(), QStringLiteral("1.0"));

    dialog.ComboBox2->setCurrentIndex(2);
    EXPECT_EQ(dialog.Edit3->text(), QStringLiteral("-1.5"));
    EXPECT_EQ(dialog.Edit4->text(), QStringLiteral("1.01"));
    EXPECT_EQ(bench.instrument.potentialRange(), 2);
    EXPECT_EQ(bench.system.converter().dacRange(), 2);
    // The offset is 2048 - (-1.5) = 2049.5, and the scale is 0.00025 times 1.01.
    EXPECT_DOUBLE_EQ(bench.instrument.potentialCountOffset(), 2049.5);
    EXPECT_DOUBLE_EQ(bench.instrument.potentialScale(), 0.00025 * 1.01);
    // Loading the texts is no edit: the store keeps them as they were.
    EXPECT_EQ(dac2.zeroText, QStringLiteral("-1.5"));
}

// Every keystroke is stored as typed and switched on at once; a text that
// is not yet a number counts as far as it is one.
TEST(HardwareCalibration, EditsGoStraightIntoTheCalibrationAndTheRange)
{
    struct Case {
        const char *text;
        double value;
    };
    // Leading spaces are skipped and trailing text is ignored, so " 3" reads 3 and "-2.5x" reads
    // -2.5; "" and "-" both read 0.
    const std::vector<Case> cases = {{"", 0},       {"-", 0},  {"-2.5x", -2.5},
                                     {"1.5e", 1.5}, {" 3", 3}, {"12.75", 12.75}};

    SimulatedBench bench;
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.ComboBox1->setCurrentIndex(3); // "1 mA", 1 uA per count
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        dialog.Edit1->setText(QLatin1String(c.text));
        const CalibrationEntry &e =
            bench.instrument.calibration().entry(CalibrationGroup::Current, 3);
        EXPECT_EQ(e.zeroText, QLatin1String(c.text));
        EXPECT_DOUBLE_EQ(bench.instrument.currentCountOffset(), 2048 - c.value);

        dialog.Edit2->setText(QLatin1String(c.text));
        EXPECT_EQ(e.factorText, QLatin1String(c.text));
        // The scale is range 3's base of 1e-6 per count times the factor.
        EXPECT_DOUBLE_EQ(bench.instrument.currentScale(), 1e-6 * c.value);

        // Potential range 1 is "2 V" at 0.001 per count, and its edits behave like the current
        // ones.
        dialog.ComboBox2->setCurrentIndex(1);
        dialog.Edit3->setText(QLatin1String(c.text));
        dialog.Edit4->setText(QLatin1String(c.text));
        const CalibrationEntry &d =
            bench.instrument.calibration().entry(CalibrationGroup::Potential, 1);
        EXPECT_EQ(d.zeroText, QLatin1String(c.text));
        EXPECT_EQ(d.factorText, QLatin1String(c.text));
        EXPECT_DOUBLE_EQ(bench.instrument.potentialCountOffset(), 2048 - c.value);
        EXPECT_DOUBLE_EQ(bench.instrument.potentialScale(), 0.001 * c.value);
    }
    // The other ranges are untouched.
    EXPECT_EQ(bench.instrument.calibration().entry(CalibrationGroup::Current, 2).zeroText,
              QStringLiteral("0"));
}

TEST(HardwareCalibration, SetZeroWithAFactorOfZeroKeepsTheZero)
{
    SimulatedBench bench;
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.FormActivate();
    dialog.Edit1->setText(QStringLiteral("1.5"));
    dialog.Edit2->setText(QStringLiteral("0"));
    dialog.Timer1Timer();
    dialog.Timer1Timer();
    // A factor of 0 makes the scale 0, so the reading holds steady at nothing and two ticks are
    // enough to offer Set zero.
    ASSERT_TRUE(dialog.Button2->isEnabled()) << "a steady reading of nothing";
    dialog.Button2->click();
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("1.5"));
    // Set zero with a scale of zero leaves the typed zero and its offset of 2048 - 1.5 = 2046.5 in
    // place, matching ZeroedCountOffset's refusal of a zero scale.
    EXPECT_DOUBLE_EQ(bench.instrument.currentCountOffset(), 2046.5);
}

TEST(HardwareCalibration, ClosingStopsTheTimerAndSwitchesThePotentiostatOff)
{
    SimulatedBench bench;
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.show();
    EXPECT_TRUE(dialog.Timer1->isActive());
    EXPECT_EQ(bench.system.potentiostat().mode(), PotentiostatMode::Potentiostat);
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Timer1->isActive());
    EXPECT_EQ(bench.system.potentiostat().mode(), PotentiostatMode::Off);
}

TEST(HardwareCalibration, ModelChangedInTheInstrumentDialogListsTheNewModelsRanges)
{
    SimulatedBench bench(0);
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.ComboBox1->setCurrentIndex(7); // "100 nA" of the PSX-416
    bench.system.setModel(1);
    bench.instrument.SelDeviceChange(1);

    // Index 7 does not exist on model 1. Activation rebuilds the list with model 1's seven ranges
    // and offset 3, and puts the instrument back on range 0.
    dialog.FormActivate();
    ASSERT_EQ(dialog.ComboBox1->count(), 7);
    EXPECT_EQ(dialog.ComboBox1->itemText(0), QStringLiteral("1 mA"));
    EXPECT_EQ(dialog.rowOffset(), 3);
    EXPECT_EQ(dialog.displayRow(), 3);
    EXPECT_EQ(bench.instrument.currentRange(), 0);
}

// The calibration against boards that carry zero and gain errors, as real
// ones do: "Set zero" on an open cell, a typed factor on a resistor, and
// both back from the file after a restart.
class HardwareCalibrationOnBoards : public ::testing::TestWithParam<int>
{
  protected:
    // Mean reading on the range now switched on, in converter counts.
    static double meanCounts(SimulatedBench &bench, Instrument &instrument)
    {
        const double mean = AverageReadings(bench.clock, kReadingWindowMs,
                                            [&] { return instrument.PotentiostatGetCurrent(); });
        // Dividing by the calibrated scale gives counts, the unit of the one-count tolerances
        // below.
        return mean / instrument.currentScale();
    }
};

TEST_P(HardwareCalibrationOnBoards, SetZeroAndFactorCorrectTheRangeAndSurviveARestart)
{
    const int model = GetParam();
    SimulatedBench bench(model);
    const sim::BoardErrors &errors = bench.system.boardErrors();
    const int ranges = bench.instrument.modelInfo().currentRangeCount();
    int range = 0;
    // Finds the first current range whose simulated zero error is at least 1.5 counts, clear of
    // the one-count tolerance.
    while (range < ranges && std::fabs(errors.current[range].zero) < 1.5)
        ++range;
    ASSERT_LT(range, ranges) << "no range with a zero error worth correcting";
    const double boardZero = errors.current[range].zero;

    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.show();
    dialog.ComboBox1->setCurrentIndex(range);
    ASSERT_EQ(bench.instrument.currentRange(), range);
    EXPECT_GT(std::fabs(meanCounts(bench, bench.instrument)), 1.0);

    // Twenty ticks let the smoothed reading settle so that Button2 may take it.
    for (int tick = 0; tick < 20; ++tick)
        dialog.Timer1Timer();
    dialog.Button2->click();
    const CalibrationEntry &entry =
        bench.instrument.calibration().entry(CalibrationGroup::Current, range);
    EXPECT_EQ(entry.zeroText, dialog.Edit1->text());
    EXPECT_NEAR(StrToFloat(entry.zeroText), -boardZero, 0.1);
    EXPECT_LE(std::fabs(meanCounts(bench, bench.instrument)), 1.0);
    for (int tick = 0; tick < 20; ++tick)
        dialog.Timer1Timer();
    // Twenty more ticks bring the dialog's own smoothed current to within a count of zero under
    // the new offset.
    EXPECT_LE(std::fabs(dialog.smoothedCurrent() / bench.instrument.currentScale()), 1.0);

    // Half the range's nominal current through a resistor, at 0.5 V.
    const double nominal = CurrentDisplay(dialog.displayRow()).nominal;
    // A resistor of 1 / nominal ohms at 0.5 V passes half the nominal current. With noise off,
    // repeated readings are equal, which the exact comparisons below need.
    bench.system.setCell(std::make_unique<electrochem::ResistorCell>(1 / nominal));
    bench.system.setNoise(0);
    dialog.ComboBox2->setCurrentIndex(1);
    dialog.Edit5->setText(QStringLiteral("500"));
    // One tick writes the 500 mV on the 2 V range to the converter.
    dialog.Timer1Timer();
    const double before = bench.instrument.PotentiostatGetCurrent();
    EXPECT_NEAR(std::fabs(before), nominal / 2, nominal / 20);
    dialog.Edit2->setText(QStringLiteral("1.05"));
    const double after = bench.instrument.PotentiostatGetCurrent();
    // The factor takes effect at once, without a tick, and scales the reading by exactly 1.05.
    EXPECT_DOUBLE_EQ(after, before * 1.05);
    dialog.hide();

    ASSERT_TRUE(bench.instrument.SaveCalibration());
    Instrument restarted(bench.system, bench.dir.path());
    restarted.setDataAddress(bench.system.dataAddress());
    restarted.SelDeviceChange(model);
    const CalibrationEntry &loaded =
        restarted.calibration().entry(CalibrationGroup::Current, range);
    EXPECT_EQ(loaded.zeroText, entry.zeroText);
    EXPECT_EQ(loaded.factorText, QStringLiteral("1.05"));
    restarted.PotentiostatOn(2, nominal, 1, 0.5);
    // With the same cell and range and no noise, the restarted instrument reads exactly what the
    // dialog read after the factor.
    EXPECT_DOUBLE_EQ(restarted.PotentiostatGetCurrent(), after);

    bench.system.setCell(nullptr);
    bench.system.setNoise(0.5);
    // Back on an open cell with noise, the restarted instrument's mean stays within a count, so
    // the saved zero is applied as well.
    EXPECT_LE(std::fabs(meanCounts(bench, restarted)), 1.0);
}

TEST(HardwareCalibrationWindow, AbsurdFactorCutsTheReadingInsteadOfWideningTheWindow)
{
    SimulatedBench bench(0);
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.show();
    dialog.ComboBox2->setCurrentIndex(1);
    dialog.Edit5->setText(QStringLiteral("500"));
    // 10000 ohms at 500 mV gives a real current, which factors up to 1e300 turn into readings far
    // too long for the panel.
    bench.system.setCell(std::make_unique<electrochem::ResistorCell>(1e4));
    dialog.Timer1Timer();
    QCoreApplication::processEvents();
    const int width = dialog.width();
    for (const char *factor : {"1e30", "-1e30", "1e300"}) {
        dialog.Edit2->setText(QLatin1String(factor));
        for (int tick = 0; tick < 3; ++tick)
            dialog.Timer1Timer();
        QCoreApplication::processEvents();
        // The window keeps its width while the label elides the text on screen.
        EXPECT_EQ(dialog.width(), width) << factor;
        auto *reading = qobject_cast<ElidedLabel *>(dialog.Panel1);
        ASSERT_NE(reading, nullptr);
        EXPECT_TRUE(reading->IsElided()) << dialog.Panel1->text().toStdString();
        EXPECT_GT(dialog.Panel1->text().size(), 30) << "the whole reading stays to be copied";
    }
    dialog.hide();
}

// Runs the board test once for each of models 0 to 3.
INSTANTIATE_TEST_SUITE_P(EveryModel, HardwareCalibrationOnBoards, ::testing::Values(0, 1, 2, 3));

} // namespace
} // namespace redox
