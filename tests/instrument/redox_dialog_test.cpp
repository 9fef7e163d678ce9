/*
 * Drives the simulated-cell dialog through its widgets, as a user would. The fixture finds line
 * edits by object name, types into them by setting the text and emitting textEdited, and picks
 * presets by setting the index and emitting activated. Each test builds a dialog over the
 * fixture's SimulatorSettings and FakePrompter. It then checks the values shown, the peak-current
 * label, the messages sent to the prompter when OK is clicked, and what OK or Cancel writes back
 * into the settings. With the third constructor argument at 0.1, the label reads 100 mV/s.
 */
#include "electrochem/CellKinds.h"
#include "instrument/ui/SimCellDialog.h"
#include "support/FakePrompter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace redox
{
namespace
{

using sim::SimulatorSettings;

class SimCellDialogTest : public ::testing::Test
{
  protected:
    QLineEdit *edit(SimCellDialog &d, const char *name)
    {
        auto *e = d.findChild<QLineEdit *>(QLatin1String(name));
        // Streaming the name makes a failure say which object name was not found.
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    void type(SimCellDialog &d, const char *name, const QString &text)
    {
        QLineEdit *e = edit(d, name);
        e->setText(text);
        // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand; that
        // signal is what the dialog receives when a user types.
        emit e->textEdited(text);
    }
    void choosePreset(SimCellDialog &d, int index)
    {
        d.PresetBox->setCurrentIndex(index);
        // QComboBox::setCurrentIndex does not emit activated, which is the signal for a user's
        // choice, so it is emitted here.
        emit d.PresetBox->activated(index);
    }

    // Shared with every dialog a test builds: the dialog shows these texts and writes to them only
    // on an accepted OK.
    SimulatorSettings settings;
    // Records each message the dialog shows, so tests can count them and read their title and
    // text.
    test::FakePrompter prompter;
};

TEST_F(SimCellDialogTest, ShowsTheSettingsAndTheExpectedPeak)
{
    settings.redox.area = "0.1";
    SimCellDialog d(settings, prompter, 0.1);
    EXPECT_EQ(d.windowTitle(), "Simulated cell");
    EXPECT_EQ(d.findChild<QComboBox *>("CellBox")->currentText(), "Redox");
    EXPECT_EQ(edit(d, "AreaEdit")->text(), "0.1");
    // The formal potential is displayed in mV; the settings test reads the default as 0.4 V.
    EXPECT_EQ(edit(d, "FormalPotentialEdit")->text(), "400");
    EXPECT_EQ(edit(d, "UncompensatedResistanceEdit")->text(), "100");
    EXPECT_EQ(edit(d, "ResistanceEdit")->text(), "10000");
    // Only R present: 0.4463 F A C sqrt(F v D / R T) = 41.6 uA at 0.1 cm2.
    auto *peak = d.findChild<QLabel *>("PeakCurrentLabel");
    ASSERT_NE(peak, nullptr);
    // The default oxidised concentration is 0, so only an oxidation peak is listed.
    EXPECT_TRUE(peak->text().contains("100 mV/s: 41.6 uA (oxidation)"))
        << peak->text().toStdString();

    // Both forms: the reduction peak uses the oxidised form's values.
    type(d, "COxEdit", "2");
    type(d, "DOxEdit", "0.6e-5");
    // C ox is twice the reduced form's concentration, and D ox is a quarter of 2.4e-5, which
    // halves sqrt(D), so C·sqrt(D) is unchanged. Quadrupling the sweep speed doubles the peak:
    // 41.6 × 2 = 83.2 uA for each form.
    d.setSweepSpeed(0.4);
    EXPECT_TRUE(peak->text().contains("400 mV/s: 83.2 uA (oxidation), -83.2 uA (reduction)"))
        << peak->text().toStdString();
}

TEST_F(SimCellDialogTest, BadValuesAreNamedAndKeepTheDialogOpen)
{
    struct Case {
        const char *edit;
        const char *text;
        const char *field;
    };
    // Each text is one the dialog rejects. They are a zero or negative diffusion coefficient or
    // area, a temperature below -273.15 (temperatures are in °C, as "37" reads as 310.15 K), a
    // number followed by a unit, an empty field, and a transfer coefficient above 1.
    const std::vector<Case> cases = {
        {"DOxEdit", "0", "D ox"},
        {"DRedEdit", "-2e-5", "D red"},
        {"AreaEdit", "0", "Area"},
        {"TemperatureEdit", "-300", "Temperature"},
        {"RateConstantEdit", "1 cm/s", "Rate constant"},
        {"ElectronsEdit", "", "Electrons"},
        {"TransferCoefficientEdit", "1.5", "Transfer coefficient"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        // The prompter outlives the loop, so earlier cases' messages are cleared first.
        prompter.messages.clear();
        SimulatorSettings before = settings;
        SimCellDialog d(settings, prompter, 0.1);
        type(d, c.edit, c.text);
        d.OKBtn->click();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].title, "Simulated cell");
        EXPECT_TRUE(prompter.messages[0].text.startsWith(c.field))
            << prompter.messages[0].text.toStdString();
        EXPECT_NE(d.result(), QDialog::Accepted);
        // A rejected OK must leave every redox text in the shared settings as it was.
        EXPECT_EQ(settings.redox, before.redox);
    }
}

// OK copies the texts unchanged, surrounding blanks included, and leaves settings the dialog does
// not show, such as noise, untouched.
TEST_F(SimCellDialogTest, OkStoresTheTextsAsTyped)
{
    settings.noise = "2";
    SimCellDialog d(settings, prompter, 0.1);
    type(d, "FormalPotentialEdit", " 250 ");
    type(d, "CRedEdit", "5e-1");
    d.OKBtn->click();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(settings.redox.formalPotential, " 250 ");
    EXPECT_EQ(settings.redox.concentrationRed, "5e-1");
    EXPECT_EQ(settings.noise, "2");
}

TEST_F(SimCellDialogTest, OnlyTheChosenCellsValuesMustBeValid)
{
    // Checks that a bad value for a cell that is not chosen neither blocks OK nor is erased.
    settings.redox.diffusionOx = "garbage from an old file";
    SimCellDialog d(settings, prompter, 0.1);
    d.CellBox->setCurrentText("Resistor");
    type(d, "ResistanceEdit", "4700");
    d.OKBtn->click();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(settings.cell, "Resistor");
    EXPECT_EQ(settings.resistance, "4700");

    // The garbage text survived the first OK, so choosing Redox now fails on D ox.
    SimCellDialog again(settings, prompter, 0.1);
    again.CellBox->setCurrentText("Redox");
    again.OKBtn->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("D ox"));
}

TEST_F(SimCellDialogTest, PresetsFillTheirCellAndTypingLeavesThem)
{
    SimCellDialog d(settings, prompter, 0.1);
    // Preset i of CellPresets sits at combo index i + 1.
    EXPECT_EQ(d.PresetBox->currentIndex(), 1); // the defaults are the ferrocene preset
    const auto &presets = electrochem::CellPresets();
    for (int i = 0; i < int(presets.size()); ++i) {
        SCOPED_TRACE(i);
        choosePreset(d, i + 1);
        EXPECT_EQ(d.CellBox->currentText(), presets[std::size_t(i)].cell);
        EXPECT_EQ(d.PresetBox->currentIndex(), i + 1);
    }
    // Index 2 is presets[1], whose rate constant is 0.01.
    choosePreset(d, 2); // the slow couple
    EXPECT_EQ(edit(d, "RateConstantEdit")->text(), "0.01");
    type(d, "RateConstantEdit", "0.02");
    EXPECT_EQ(d.PresetBox->currentText(), "Custom");
    d.OKBtn->click();
    EXPECT_EQ(settings.cell, "Redox");
    EXPECT_EQ(settings.redox.rateConstant, "0.02");
    // Fields not typed keep the preset's values.
    EXPECT_EQ(settings.redox.diffusionOx, "7.2e-6");
}

TEST_F(SimCellDialogTest, CancelChangesNothing)
{
    const SimulatorSettings before = settings;
    SimCellDialog d(settings, prompter, 0.1);
    // Index 4 is presets[3]; its cell and resistance must not reach the settings when Cancel is
    // clicked.
    choosePreset(d, 4);
    d.CancelBtn->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(settings.cell, before.cell);
    EXPECT_EQ(settings.resistance, before.resistance);
}

} // namespace
} // namespace redox
