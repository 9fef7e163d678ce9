#pragma once

#include "electrochem/CellKind.h"
#include "instrument/sim/SimulatorSettings.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace redox
{

class Prompter;

// "Simulated cell": what sits behind the simulated potentiostat's electrodes.
// The operator picks the cell type or a preset and types its parameters; what
// the chosen kind is expected to show at the present sweep speed (for the
// plain couple its reversible peak current) is shown beside them, to plan the
// current axis. OK writes the texts, unchanged,
// into the settings given; a value the chosen cell cannot use is named in a
// message and the dialog stays open. Noise and board errors are not touched.
class SimCellDialog : public QDialog
{
    Q_OBJECT

  public:
    SimCellDialog(sim::SimulatorSettings &settings, Prompter &prompter, double sweepSpeed,
                  QWidget *parent = nullptr);

    // V/s, for the expected peak current.
    void setSweepSpeed(double voltsPerSecond);

    // Handlers, named after their controls.
    void OKBtnClick();
    void CellBoxChange();
    void PresetBoxChange(int index);
    void ParameterEdited();

    QComboBox *CellBox;
    QComboBox *PresetBox;
    QGroupBox *DummyGroup;
    QLineEdit *ResistanceEdit;
    QLineEdit *CapacitanceEdit;
    QGroupBox *RedoxGroup;
    QLineEdit *ElectronsEdit;
    QLineEdit *FormalPotentialEdit;
    QLineEdit *RateConstantEdit;
    QLineEdit *TransferCoefficientEdit;
    QLineEdit *DOxEdit;
    QLineEdit *DRedEdit;
    QLineEdit *COxEdit;
    QLineEdit *CRedEdit;
    QLineEdit *AreaEdit;
    QLineEdit *TemperatureEdit;
    QLineEdit *DoubleLayerEdit;
    QLineEdit *UncompensatedResistanceEdit;
    QLabel *PeakCurrentLabel;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

  private:
    // One parameter edit, the field it shows, and whether it sits among the
    // couple's fields or the dummy cells'.
    struct Parameter {
        QLineEdit *edit;
        electrochem::CellField field;
        bool couple;
    };

    void buildControls();
    void fill(const sim::SimulatorSettings &settings);
    sim::SimulatorSettings edited() const;
    const electrochem::CellKind &chosenKind() const;
    bool uses(const Parameter &p) const;
    void updateState();
    void updatePeak();
    void selectMatchingPreset();

    sim::SimulatorSettings &settings_;
    Prompter &prompter_;
    double sweepSpeed_;
    std::vector<Parameter> parameters_;
    bool filling_ = false;
};

} // namespace redox
