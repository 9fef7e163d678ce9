#include "instrument/ui/SimCellDialog.h"

#include "common/NumberText.h"
#include "common/ui/Prompter.h"
#include "instrument/sim/redox/CellPresets.h"
#include "instrument/sim/redox/RedoxParameters.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace redox
{

using sim::RedoxSettings;
using sim::SimulatorSettings;

namespace
{

const QString Title = QStringLiteral("Simulated cell");
const QStringList CellTypes = {QStringLiteral("Open"), QStringLiteral("Resistor"),
                               QStringLiteral("RC"), QStringLiteral("Redox")};

// The unknown names make a resistor, as the cell factory does.
int cellIndex(const QString &text)
{
    for (int i = 0; i < CellTypes.size(); ++i) {
        if (text.trimmed().compare(CellTypes[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    return 1;
}

// Amperes with a unit that leaves three significant digits before or after
// the point.
QString currentText(double amperes)
{
    static const char *units[] = {"pA", "nA", "uA", "mA", "A"};
    double v = amperes * 1e12;
    int u = 0;
    while (u < 4 && std::abs(v) >= 999.5) {
        v /= 1000;
        ++u;
    }
    const double a = std::abs(v);
    const int decimals = a < 9.995 ? 2 : a < 99.95 ? 1 : 0;
    return FixedText(v, decimals) + QLatin1Char(' ') + QLatin1String(units[u]);
}

} // namespace

SimCellDialog::SimCellDialog(SimulatorSettings &settings, Prompter &prompter, double sweepSpeed,
                             QWidget *parent)
    : QDialog(parent), settings_(settings), prompter_(prompter), sweepSpeed_(sweepSpeed)
{
    setObjectName(QStringLiteral("SimCellDialog"));
    setWindowTitle(Title);
    buildControls();
    fill(settings_);
}

void SimCellDialog::buildControls()
{
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        connect(e, &QLineEdit::textEdited, this, &SimCellDialog::ParameterEdited);
        return e;
    };

    CellBox = new QComboBox(this);
    CellBox->setObjectName(QStringLiteral("CellBox"));
    CellBox->addItems(CellTypes);
    PresetBox = new QComboBox(this);
    PresetBox->setObjectName(QStringLiteral("PresetBox"));
    PresetBox->addItem(QStringLiteral("Custom"));
    for (const sim::CellPreset &p : sim::CellPresets())
        PresetBox->addItem(p.name);

    ResistanceEdit = edit("ResistanceEdit");
    CapacitanceEdit = edit("CapacitanceEdit");
    ElectronsEdit = edit("ElectronsEdit");
    FormalPotentialEdit = edit("FormalPotentialEdit");
    RateConstantEdit = edit("RateConstantEdit");
    TransferCoefficientEdit = edit("TransferCoefficientEdit");
    DOxEdit = edit("DOxEdit");
    DRedEdit = edit("DRedEdit");
    COxEdit = edit("COxEdit");
    CRedEdit = edit("CRedEdit");
    AreaEdit = edit("AreaEdit");
    TemperatureEdit = edit("TemperatureEdit");
    DoubleLayerEdit = edit("DoubleLayerEdit");
    UncompensatedResistanceEdit = edit("UncompensatedResistanceEdit");

    using Rule = RedoxSettings::Rule;
    parameters_ = {
        {ResistanceEdit, QStringLiteral("Resistance"), QStringLiteral("ohm"), Rule::Positive,
         &SimulatorSettings::resistance, nullptr},
        {CapacitanceEdit, QStringLiteral("Capacitance"), QStringLiteral("F"), Rule::NonNegative,
         &SimulatorSettings::capacitance, nullptr},
    };
    QLineEdit *redoxEdits[] = {ElectronsEdit,    FormalPotentialEdit,
                               RateConstantEdit, TransferCoefficientEdit,
                               DOxEdit,          DRedEdit,
                               COxEdit,          CRedEdit,
                               AreaEdit,         TemperatureEdit,
                               DoubleLayerEdit,  UncompensatedResistanceEdit};
    const auto &fields = RedoxSettings::fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        parameters_.push_back({redoxEdits[i], QLatin1String(fields[i].key),
                               QString::fromUtf8(fields[i].unit), fields[i].rule, nullptr,
                               fields[i].text});

    auto label = [](const Parameter &p) {
        return p.unit.isEmpty() ? p.name : QStringLiteral("%1 (%2)").arg(p.name, p.unit);
    };
    DummyGroup = new QGroupBox(QStringLiteral("Resistor and RC cell"), this);
    auto *dummyForm = new QFormLayout(DummyGroup);
    RedoxGroup = new QGroupBox(QStringLiteral("Redox couple O + n e = R"), this);
    auto *redoxForm = new QFormLayout(RedoxGroup);
    for (const Parameter &p : parameters_)
        (p.dummyText ? dummyForm : redoxForm)->addRow(label(p), p.edit);

    PeakCurrentLabel = new QLabel(this);
    PeakCurrentLabel->setObjectName(QStringLiteral("PeakCurrentLabel"));
    PeakCurrentLabel->setWordWrap(true);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Cell"), CellBox);
    top->addRow(QStringLiteral("Preset"), PresetBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *right = new QVBoxLayout;
    right->addWidget(DummyGroup);
    right->addWidget(PeakCurrentLabel);
    right->addStretch();
    auto *groups = new QHBoxLayout;
    groups->addWidget(RedoxGroup);
    groups->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    connect(CellBox, &QComboBox::currentIndexChanged, this, &SimCellDialog::CellBoxChange);
    connect(PresetBox, &QComboBox::activated, this, &SimCellDialog::PresetBoxChange);
    connect(OKBtn, &QPushButton::clicked, this, &SimCellDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void SimCellDialog::fill(const SimulatorSettings &settings)
{
    filling_ = true;
    CellBox->setCurrentIndex(cellIndex(settings.cell));
    for (const Parameter &p : parameters_)
        p.edit->setText(p.dummyText ? settings.*p.dummyText : settings.redox.*p.redoxText);
    filling_ = false;
    selectMatchingPreset();
    updateState();
}

SimulatorSettings SimCellDialog::edited() const
{
    SimulatorSettings s = settings_;
    s.cell = CellBox->currentText();
    for (const Parameter &p : parameters_)
        (p.dummyText ? s.*p.dummyText : s.redox.*p.redoxText) = p.edit->text();
    return s;
}

bool SimCellDialog::uses(const Parameter &p) const
{
    const QString cell = CellBox->currentText();
    if (p.redoxText)
        return cell == QLatin1String("Redox");
    if (p.dummyText == &SimulatorSettings::capacitance)
        return cell == QLatin1String("RC");
    return cell == QLatin1String("Resistor") || cell == QLatin1String("RC");
}

void SimCellDialog::setSweepSpeed(double voltsPerSecond)
{
    sweepSpeed_ = voltsPerSecond;
    updatePeak();
}

void SimCellDialog::OKBtnClick()
{
    for (const Parameter &p : parameters_) {
        if (!uses(p))
            continue;
        const QString problem = sim::ParameterProblem(p.name, p.unit, p.rule, p.edit->text());
        if (!problem.isEmpty()) {
            prompter_.message(Prompter::Icon::Warning, Title, problem, Prompter::Ok);
            p.edit->setFocus();
            p.edit->selectAll();
            return;
        }
    }
    settings_ = edited();
    accept();
}

void SimCellDialog::CellBoxChange()
{
    if (filling_)
        return;
    selectMatchingPreset();
    updateState();
}

void SimCellDialog::PresetBoxChange(int index)
{
    const auto &presets = sim::CellPresets();
    if (index < 1 || index > int(presets.size()))
        return;
    SimulatorSettings s = edited();
    presets[std::size_t(index - 1)].applyTo(s);
    fill(s);
}

void SimCellDialog::ParameterEdited()
{
    selectMatchingPreset();
    updatePeak();
}

void SimCellDialog::selectMatchingPreset()
{
    const SimulatorSettings s = edited();
    const auto &presets = sim::CellPresets();
    int index = 0;
    for (std::size_t i = 0; i < presets.size() && index == 0; ++i) {
        if (presets[i].matches(s))
            index = int(i) + 1;
    }
    PresetBox->setCurrentIndex(index);
}

void SimCellDialog::updateState()
{
    DummyGroup->setEnabled(CellBox->currentText() == QLatin1String("Resistor") ||
                           CellBox->currentText() == QLatin1String("RC"));
    CapacitanceEdit->setEnabled(CellBox->currentText() == QLatin1String("RC"));
    RedoxGroup->setEnabled(CellBox->currentText() == QLatin1String("Redox"));
    updatePeak();
}

void SimCellDialog::updatePeak()
{
    if (CellBox->currentText() != QLatin1String("Redox")) {
        PeakCurrentLabel->setText(QString());
        return;
    }
    for (const Parameter &p : parameters_) {
        if (p.redoxText &&
            !sim::ParameterProblem(p.name, p.unit, p.rule, p.edit->text()).isEmpty()) {
            PeakCurrentLabel->setText(
                QStringLiteral("Expected peak current: %1 is not valid.").arg(p.name));
            return;
        }
    }
    if (!(sweepSpeed_ > 0)) {
        PeakCurrentLabel->setText(QStringLiteral("Expected peak current: no sweep speed."));
        return;
    }
    const sim::RedoxParameters p = edited().redox.parameters();
    // The form that is there gets consumed: R on an anodic sweep, O on a
    // cathodic one.
    QStringList peaks;
    if (p.concentrationRed > 0)
        peaks << currentText(
                     sim::RandlesSevcikPeak(p, p.concentrationRed, p.diffusionRed, sweepSpeed_)) +
                     QStringLiteral(" (oxidation)");
    if (p.concentrationOx > 0)
        peaks << currentText(
                     -sim::RandlesSevcikPeak(p, p.concentrationOx, p.diffusionOx, sweepSpeed_)) +
                     QStringLiteral(" (reduction)");
    const QString speed = QString::number(sweepSpeed_ * 1000, 'g', 6);
    if (peaks.isEmpty())
        PeakCurrentLabel->setText(QStringLiteral("No redox couple: no faradaic peak."));
    else
        PeakCurrentLabel->setText(QStringLiteral("Expected peak current of a reversible couple "
                                                 "at %1 mV/s: %2")
                                      .arg(speed, peaks.join(QStringLiteral(", "))));
}

} // namespace redox
