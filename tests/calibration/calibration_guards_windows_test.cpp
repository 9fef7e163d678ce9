/*
 * Tests the guards of the calibration windows on the simulated bench. Set zero is offered only
 * once the reading has settled on the chosen range. A zero outside the allowed counts is refused
 * with one message and leaves the stored zero as it was. A reading at the converter's full scale,
 * or with no converter, shows "Overload" and offers no zero. Return or Enter in an edit keeps the
 * window open. The tests call Timer1Timer directly, so each call is one reading in the bench's
 * simulated time, the same every run.
 */
#include "calibration/ui/TDeviceCal.h"
#include "calibration/ui/TPotCal.h"
#include "calibration/ui/Tshowsem.h"

#include "common/NumberText.h"
#include "electrochem/Cell.h"
#include "electrochem/ResistorCell.h"

#include "SimulatedBench.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace redox
{
namespace
{

using test::RestingElectrode;
using test::SimulatedBench;

// Ticks until "Set zero" is offered; how many it took, or -1.
int TicksUntilEnabled(const std::function<void()> &tick, QPushButton *button, int most = 10)
{
    // Ticks before checking, so a result of 1 means the button was enabled after one tick.
    for (int ticks = 1; ticks <= most; ++ticks) {
        tick();
        if (button->isEnabled())
            return ticks;
    }
    // The button was still disabled after `most` ticks.
    return -1;
}

// Open the calibration on "1 mA", read a while, choose "10 nA": the zero
// must be that range's own, not a reading still falling from "1 mA".
TEST(HardwareCalibration, SetZeroAfterARangeChangeWaitsForTheNewRangeToSettle)
{
    SimulatedBench bench(1);
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.show();
    ASSERT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("1 mA"));
    // Ten readings settle the first range, so Set zero is offered before the range changes.
    for (int tick = 0; tick < 10; ++tick)
        dialog.Timer1Timer();
    EXPECT_TRUE(dialog.Button2->isEnabled());

    dialog.ComboBox1->setCurrentIndex(5);
    ASSERT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("10 nA"));
    // Changing the range takes the offer away at once.
    EXPECT_FALSE(dialog.Button2->isEnabled());
    // A disabled QPushButton ignores click(), so the zero edit keeps "0".
    dialog.Button2->click();
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("0")) << "no zero from an unsettled reading";

    const int ticks = TicksUntilEnabled([&] { dialog.Timer1Timer(); }, dialog.Button2);
    EXPECT_GE(ticks, 2);
    // Two or three readings settle the new range; a single one would mean the settling was not
    // waited for.
    EXPECT_LE(ticks, 3);
    dialog.Button2->click();
    // The zero cancels the simulated board's zero error for range 5, within 0.3 counts.
    EXPECT_NEAR(StrToFloat(dialog.Edit1->text()), -bench.system.boardErrors().current[5].zero, 0.3);
    EXPECT_TRUE(bench.prompter.messages.empty());
    // The new zero switches the range on anew: it must settle again.
    EXPECT_FALSE(dialog.Button2->isEnabled());
}

TEST(HardwareCalibration, SetZeroOnACurrentNoConverterOffsetCouldGiveIsRefusedWithAMessage)
{
    SimulatedBench bench(1);
    // 300 uA through the cell on "1 mA": 300 counts, not an offset.
    bench.system.setCell(std::make_unique<electrochem::ResistorCell>(0.5 / 300e-6));
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.show();
    // Edit5 takes the applied potential in mV, as in the overload cases: 500 mV over 0.5/300e-6 ≈
    // 1667 Ω gives the 300 uA.
    dialog.Edit5->setText(QStringLiteral("500"));
    ASSERT_GT(TicksUntilEnabled([&] { dialog.Timer1Timer(); }, dialog.Button2), 0);
    // Kept to show that the refusal leaves the offset in use unchanged.
    const double offset = bench.instrument.currentCountOffset();

    dialog.Button2->click();
    // One message naming the allowed -100 .. 100 counts; the 300 counts lie outside.
    ASSERT_EQ(bench.prompter.messages.size(), 1u);
    EXPECT_TRUE(bench.prompter.messages[0].text.contains(QStringLiteral("-100 .. 100")))
        << bench.prompter.messages[0].text.toStdString();
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("0"));
    // The stored calibration entry of range 0 keeps its "0" as well.
    EXPECT_EQ(bench.instrument.calibration().entry(CalibrationGroup::Current, 0).zeroText,
              QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(bench.instrument.currentCountOffset(), offset);
}

// A reading the converter cuts off is shown as such and never zeroed.
TEST(HardwareCalibration, ReadingsAtTheConvertersFullScaleShowOverload)
{
    struct Case {
        const char *name;
        int range; // index in the PSXG list
        const char *millivolts;
        bool converterAnswers;
        bool overload;
    };
    // -584 nA through the resistor at -500 mV.
    const std::vector<Case> cases = {
        {"-584 nA on 10 nA", 5, "-500", true, true},
        {"-584 nA on 1 uA", 3, "-500", true, false},
        {"+584 nA on 100 nA", 4, "500", true, true},
        {"no converter on the port", 0, "0", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bench for each case, so no cell or board fault carries over.
        SimulatedBench bench(1);
        bench.system.setCell(std::make_unique<electrochem::ResistorCell>(0.5 / 584e-9));
        bench.system.setBoardFault(sim::SimulatedSystem::Board::Converter, !c.converterAnswers);
        TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
        dialog.show();
        dialog.ComboBox1->setCurrentIndex(c.range);
        dialog.Edit5->setText(QLatin1String(c.millivolts));
        // Long enough for the smoothing to come from 0 to -584 counts.
        for (int tick = 0; tick < 15; ++tick)
            dialog.Timer1Timer();
        // 584 nA fits "1 uA" but not "10 nA" or "100 nA"; with the converter silent the window
        // also shows "Overload".
        EXPECT_EQ(dialog.Panel1->text() == QStringLiteral("Overload"), c.overload)
            << dialog.Panel1->text().toStdString();
        // Set zero is offered exactly when no overload is shown.
        EXPECT_EQ(dialog.Button2->isEnabled(), !c.overload);
    }
}

TEST(MeterWindows, PotentialsBeyondTheMeterRangeShowOverload)
{
    struct Case {
        double volts;
        bool overload;
    };
    // On "200 mV", 1.0 V and -0.5 V lie beyond the range and 0.15 V within it.
    for (const Case &c : std::vector<Case>{{1.0, true}, {-0.5, true}, {0.15, false}}) {
        SCOPED_TRACE(c.volts);
        SimulatedBench bench(2);
        bench.system.setCell(std::make_unique<RestingElectrode>(c.volts));

        TPotCal calibration(bench.instrument, bench.clock, bench.prompter);
        calibration.show();
        calibration.PotRangeBox->setCurrentIndex(3); // "200 mV"
        for (int tick = 0; tick < 5; ++tick)
            calibration.Timer1Timer();
        EXPECT_EQ(calibration.Panel1->text() == QStringLiteral("Overload"), c.overload)
            << calibration.Panel1->text().toStdString();
        // Button4 follows the overload as Button2 does in the current calibration.
        EXPECT_EQ(calibration.Button4->isEnabled(), !c.overload);
        calibration.hide();

        // Given 0.2, the display is expected to show "200 mV", the range the calibration above
        // used.
        Tshowsem display(bench.instrument, bench.clock, [] { return 0.2; });
        display.show();
        ASSERT_EQ(display.Label2->text(), QStringLiteral("200 mV"));
        for (int tick = 0; tick < 3; ++tick)
            display.Timer1Timer();
        EXPECT_EQ(display.Panel1->text() == QStringLiteral("Overload"), c.overload)
            << display.Panel1->text().toStdString();
    }
}

TEST(PotentialMeterCalibration, SetZeroWaitsForTheReadingAndRefusesAnImpossibleZero)
{
    SimulatedBench bench(2);
    bench.system.setCell(std::make_unique<RestingElectrode>(0.0));
    TPotCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.show();
    dialog.PotRangeBox->setCurrentIndex(2); // "500 mV"
    // Right after the range is chosen the reading has not settled, so no zero is offered.
    EXPECT_FALSE(dialog.Button4->isEnabled());
    ASSERT_GT(TicksUntilEnabled([&] { dialog.Timer1Timer(); }, dialog.Button4), 0);
    dialog.Button4->click();
    // The zero cancels the simulated meter's error on range 2, within 0.3 counts.
    EXPECT_NEAR(StrToFloat(dialog.ZeroEdit->text()), -bench.system.boardErrors().meter[2].zero,
                0.3);

    // 100 mV on "500 mV" is 400 counts: no meter is that far off.
    bench.system.setCell(std::make_unique<RestingElectrode>(0.1));
    // Kept to show that a refused zero changes neither the edit nor the stored entry.
    const QString zero = dialog.ZeroEdit->text();
    ASSERT_GT(TicksUntilEnabled([&] { dialog.Timer1Timer(); }, dialog.Button4), 0);
    dialog.Button4->click();
    ASSERT_EQ(bench.prompter.messages.size(), 1u);
    EXPECT_TRUE(bench.prompter.messages[0].text.contains(QStringLiteral("-200 .. 200")));
    EXPECT_EQ(dialog.ZeroEdit->text(), zero);
    EXPECT_EQ(bench.instrument.calibration().entry(CalibrationGroup::Meter, 2).zeroText, zero);
}

// Types into each edit and presses Enter (both keys): the window stays, and
// so does what was typed.
void ExpectEnterKeepsTheWindowOpen(QDialog &dialog, std::initializer_list<QLineEdit *> edits)
{
    for (QLineEdit *edit : edits) {
        SCOPED_TRACE(edit->objectName().toStdString());
        // Focus is given as typing would give it, so both keys take the focused edit's path
        // through the dialog.
        edit->setFocus();
        edit->setText(QStringLiteral("1.01"));
        for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
            // Neither key may close the dialog, as a default button would do.
            EXPECT_TRUE(dialog.isVisible()) << key;
        }
        EXPECT_EQ(edit->text(), QStringLiteral("1.01"));
    }
}

TEST(PotentialMeterCalibration, EnterAfterTypingAZeroOrFactorKeepsTheWindowOpen)
{
    SimulatedBench bench(0);
    TPotCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.show();
    ExpectEnterKeepsTheWindowOpen(dialog, {dialog.FactorEdit, dialog.ZeroEdit});
    // Button3 still closes the window, so the test shows Enter is what was kept from closing it.
    dialog.Button3->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(HardwareCalibration, EnterAfterTypingAZeroOrFactorKeepsTheWindowOpen)
{
    SimulatedBench bench(0);
    TDeviceCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.show();
    ExpectEnterKeepsTheWindowOpen(
        dialog, {dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4, dialog.Edit5});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc reaches QDialog's own handling, which rejects and hides the window.
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace redox
