/*
 * Dialog that edits the simulated cell's settings. One line edit per field of every cell kind is
 * built from electrochem::KindFields and placed in a dummy-cell box or a couple box; an edit is
 * enabled only where the chosen kind uses its field. Edits, kind changes and preset choices all go
 * through edited(), which builds settings from the controls, so the preset box and the
 * peak-current label follow what is on screen. The caller's settings change only when OK finds
 * every used field valid. filling_ keeps the kind box from reacting while fill() is still setting
 * the controls.
 */
#include "instrument/ui/SimCellDialog.h"

#include "common/NumberText.h"
#include "common/ui/Prompter.h"
#include "electrochem/CellKinds.h"
#include "electrochem/ExpectedPeak.h"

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

using electrochem::CellField;
using electrochem::CellKind;
using electrochem::CellKinds;
using sim::SimulatorSettings;

namespace
{

const QString Title = QStringLiteral("Simulated cell");

// The kind the simulator builds for `text`, as its place in the list.
int cellIndex(const QString &text)
{
    // The position comes from the address, so CellKindNamed must return an element of the same
    // CellKinds() vector.
    const CellKind &kind = electrochem::CellKindNamed(text);
    return int(&kind - CellKinds().data());
}

// "D ox" is shown in "DOxEdit".
QString editName(const char *key)
{
    QString name;
    // "Uncompensated resistance" becomes "UncompensatedResistanceEdit" and "D ox" becomes
    // "DOxEdit".
    for (const QString &word : QString::fromUtf8(key).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        name += word.left(1).toUpper() + word.mid(1);
    return name + QStringLiteral("Edit");
}

// Amperes with a unit that leaves three significant digits before or after
// the point.
QString currentText(double amperes)
{
    static const char *units[] = {"pA", "nA", "uA", "mA", "A"};
    // Starts in pA and divides by 1000 per unit, stopping at A.
    double v = amperes * 1e12;
    int u = 0;
    // 999.5 catches values that would round to 1000: 999.7 nA shows as 1.00 uA.
    while (u < 4 && std::abs(v) >= 999.5) {
        v /= 1000;
        ++u;
    }
    const double a = std::abs(v);
    // The bounds are the rounding edges, so 9.996 shows as "10.0" rather than "10.00"; 1.5e-5 A
    // becomes 15 uA and shows as "15.0 uA".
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
    // The controls must exist before fill() sets them.
    buildControls();
    fill(settings_);
}

void SimCellDialog::buildControls()
{
    CellBox = new QComboBox(this);
    CellBox->setObjectName(QStringLiteral("CellBox"));
    for (const CellKind &kind : CellKinds())
        CellBox->addItem(kind.name);
    PresetBox = new QComboBox(this);
    PresetBox->setObjectName(QStringLiteral("PresetBox"));
    // Index 0 is Custom, so preset i sits at index i + 1.
    PresetBox->addItem(QStringLiteral("Custom"));
    for (const electrochem::CellPreset &p : electrochem::CellPresets())
        PresetBox->addItem(p.name);

    DummyGroup = new QGroupBox(QStringLiteral("Resistor and RC cell"), this);
    auto *dummyForm = new QFormLayout(DummyGroup);
    RedoxGroup = new QGroupBox(QStringLiteral("Redox couple O + n e = R"), this);
    auto *redoxForm = new QFormLayout(RedoxGroup);
    for (bool couple : {false, true}) {
        for (const CellField &field : electrochem::KindFields(couple)) {
            auto *e = new QLineEdit(this);
            e->setObjectName(editName(field.key));
            connect(e, &QLineEdit::textEdited, this, &SimCellDialog::ParameterEdited);
            const QString name = QLatin1String(field.key), unit = QString::fromUtf8(field.unit);
            (couple ? redoxForm : dummyForm)
                ->addRow(unit.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, unit), e);
            // Records the edit, its field and its group for the loops that validate, copy and
            // enable.
            parameters_.push_back({e, field, couple});
        }
    }
    // These lookups depend on editName's result for each key; findChild gives null when no edit
    // has that name.
    auto edit = [this](const char *name) { return findChild<QLineEdit *>(QLatin1String(name)); };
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

    // currentIndexChanged fires on changes made in code too, which is why filling_ exists.
    // activated fires only on the operator's choice, so selectMatchingPreset setting the index
    // does not apply a preset again.
    connect(CellBox, &QComboBox::currentIndexChanged, this, &SimCellDialog::CellBoxChange);
    connect(PresetBox, &QComboBox::activated, this, &SimCellDialog::PresetBoxChange);
    connect(OKBtn, &QPushButton::clicked, this, &SimCellDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void SimCellDialog::fill(const SimulatorSettings &settings)
{
    // Keeps CellBoxChange out while the kind changes, so preset matching runs once, after every
    // field is in place.
    filling_ = true;
    CellBox->setCurrentIndex(cellIndex(settings.cell));
    for (const Parameter &p : parameters_)
        p.edit->setText(p.field.in(settings));
    filling_ = false;
    selectMatchingPreset();
    updateState();
}

SimulatorSettings SimCellDialog::edited() const
{
    // Starting from the held settings carries noise and board errors over, since the dialog does
    // not show them.
    SimulatorSettings s = settings_;
    s.cell = CellBox->currentText();
    for (const Parameter &p : parameters_)
        p.field.in(s) = p.edit->text();
    return s;
}

const CellKind &SimCellDialog::chosenKind() const
{
    return electrochem::CellKindNamed(CellBox->currentText());
}

bool SimCellDialog::uses(const Parameter &p) const
{
    return chosenKind().has(p.field);
}

void SimCellDialog::setSweepSpeed(double voltsPerSecond)
{
    sweepSpeed_ = voltsPerSecond;
    updatePeak();
}

void SimCellDialog::OKBtnClick()
{
    // Only the fields the chosen kind uses are checked; the others are saved as typed.
    for (const Parameter &p : parameters_) {
        if (!uses(p))
            continue;
        const QString problem = p.field.problem(p.edit->text());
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
    const auto &presets = electrochem::CellPresets();
    // Custom, and any index outside the list, changes nothing.
    if (index < 1 || index > int(presets.size()))
        return;
    // Starts from what is on screen, so the fields the preset does not set keep what the operator
    // typed.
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
    const auto &presets = electrochem::CellPresets();
    int index = 0;
    // The first matching preset wins; with none, the box shows Custom.
    for (std::size_t i = 0; i < presets.size() && index == 0; ++i) {
        if (presets[i].matches(s))
            index = int(i) + 1;
    }
    PresetBox->setCurrentIndex(index);
}

void SimCellDialog::updateState()
{
    // A group is open while the chosen kind has a field in it, and so is each
    // of its edits.
    bool dummy = false, couple = false;
    // The loop enables or disables each edit and records whether its group has any enabled edit.
    for (const Parameter &p : parameters_) {
        const bool used = uses(p);
        p.edit->setEnabled(used);
        (p.couple ? couple : dummy) |= used;
    }
    DummyGroup->setEnabled(dummy);
    RedoxGroup->setEnabled(couple);
    updatePeak();
}

void SimCellDialog::updatePeak()
{
    // A peak is shown only for kinds with a couple.
    if (!chosenKind().hasCouple()) {
        PeakCurrentLabel->setText(QString());
        return;
    }
    for (const Parameter &p : parameters_) {
        if (uses(p) && !p.field.problem(p.edit->text()).isEmpty()) {
            PeakCurrentLabel->setText(QStringLiteral("Expected peak current: %1 is not valid.")
                                          .arg(QLatin1String(p.field.key)));
            return;
        }
    }
    // The negated test also rejects NaN.
    if (!(sweepSpeed_ > 0)) {
        PeakCurrentLabel->setText(QStringLiteral("Expected peak current: no sweep speed."));
        return;
    }
    // currentText is passed as the formatter for the amperes.
    PeakCurrentLabel->setText(electrochem::ExpectedPeakText(edited(), sweepSpeed_, currentText));
}

} // namespace redox
