#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace redox {

class Instrument;
class PortSelector;
class ProfileFile;
class Prompter;

// "Measurement device test": the operator picks the port and the instrument
// model and sees, twice a second while the dialog is shown, which boards
// answer. Created once at start-up (it restores the port and model and loads
// the calibration) and kept until the end, when WriteSettings() saves the
// port keys and the selected model's calibration. The instrument itself is
// the program's Instrument; this window only drives it.
class TDevice : public QDialog
{
    Q_OBJECT

public:
    // Reads "Selected device", "LPT3 address" and "LPT port" from the
    // settings file at `settingsPath` and applies them. Connect to
    // modelChanged/simulatorChosenChanged after construction and read
    // selectedModel()/simulatorChosen() once for the initial state.
    TDevice(const QString &settingsPath, Prompter &prompter, Instrument &instrument,
            PortSelector &ports, QWidget *parent = nullptr);

    // At program end: "LPT port" and "LPT3 address" into the settings file,
    // then the calibration file of the selected model. A file that cannot be
    // written is reported ("Unable to write to ...") and the other is still
    // tried.
    void WriteSettings();
    // The two halves of the above: the port keys into a settings file that
    // its owner writes (and reports) once, and the calibration file.
    void WriteSettings(ProfileFile &file) const;
    void SaveCalibration();

    int selectedModel() const;
    int portChoice() const;
    bool simulatorChosen() const;
    // What keeps the chosen real port from working, for the status bar;
    // empty when nothing does.
    QString portProblem() const { return portProblem_; }
    // Shows the port's present state: a port another program held may have
    // been taken over since.
    void refreshPortStatus();

    // Handlers, named after their controls.
    void ComboBox1Change();
    void SelDeviceChange();
    void Timer1Timer();
    void SimCellButtonClick();
    // Writes the selected model's calibration file now rather than at the
    // program's end.
    void SaveCalButtonClick();

    QLabel *Label15;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QComboBox *SelDevice;
    QGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label3;
    QLabel *Label4, *Label5, *Label6;
    QLabel *Label7, *Label8, *Label9;
    QLabel *Label10, *Label11, *Label12;
    QLabel *PortStatusLabel;
    QPushButton *SimCellButton;
    QPushButton *SaveCalButton;
    QPushButton *Button1;
    QTimer *Timer1;

signals:
    void modelChanged(int model);
    void simulatorChosenChanged(bool chosen);
    void simulatedCellRequested();
    void portProblemChanged(const QString &problem);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void FormCreate();
    // An empty `refusal` applies the choice; otherwise the real port stays
    // closed and the status says why.
    void applyPort(int choice, std::uint16_t dataAddress, const QString &refusal = {});
    void showTestResult();
    // Before a model change: false when the operator keeps the model.
    bool keepOrSaveCalibrationEdits();
    bool saveCalibration();

    QString settingsPath_;
    Prompter &prompter_;
    Instrument &instrument_;
    PortSelector &ports_;
    bool simulatorChosen_ = false;
    QString portProblem_;
};

} // namespace redox
