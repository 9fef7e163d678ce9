/*
 * Builds the export dialog's form from a FigureExportChoices and reads the form back into one
 * through Choices. The width and height edits show lengths in the unit held in shownUnit_.
 * UnitChanged converts their values when the unit box changes. ShowPixels runs after every change
 * of size, resolution or format; it describes the result in the label and disables OK while a PNG
 * picture's size has a problem. Choices is the only reader of the widgets, used both for the live
 * label and by the caller after the dialog is accepted.
 */
#include "graph/ui/GraphExportDialog.h"

#include "common/ui/Named.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace redox
{

namespace
{

constexpr double kMmPerInch = 25.4;

// The millimetre limits are divided by 25.4 for inches, so both units cover the same physical
// range. Inches get two decimals because one inch decimal (0.1 in = 2.54 mm) is much coarser than
// one millimetre decimal.
void SetLengthRange(QDoubleSpinBox *edit, FigureSize::Unit unit)
{
    const bool inch = unit == FigureSize::Unit::Inch;
    edit->setDecimals(inch ? 2 : 1);
    edit->setRange(kLeastFigureMm / (inch ? kMmPerInch : 1), kMostFigureMm / (inch ? kMmPerInch : 1));
    edit->setSuffix(inch ? QStringLiteral(" in") : QStringLiteral(" mm"));
}

} // namespace

GraphExportDialog::GraphExportDialog(const FigureExportChoices &initial, QWidget *parent)
    : QDialog(parent), shownUnit_(initial.Size.Units)
{
    setObjectName(QStringLiteral("GraphExportDialog"));
    setWindowTitle(QStringLiteral("Export graph"));
    // The range is set before the value; otherwise setValue would clamp the value to the spin
    // box's default range.
    const auto length = [this, &initial](const char *name, double value) {
        auto *edit = Named(new QDoubleSpinBox(this), name);
        SetLengthRange(edit, initial.Size.Units);
        edit->setValue(value);
        return edit;
    };
    WidthEdit = length("WidthEdit", initial.Size.Width);
    HeightEdit = length("HeightEdit", initial.Size.Height);
    UnitBox = Named(new QComboBox(this), "UnitBox");
    UnitBox->addItems({QStringLiteral("mm"), QStringLiteral("inches")});
    // Index 1 means inches and index 0 means millimetres; UnitChanged reads the box with the same
    // mapping.
    UnitBox->setCurrentIndex(initial.Size.Units == FigureSize::Unit::Inch ? 1 : 0);
    DpiEdit = Named(new QSpinBox(this), "DpiEdit");
    DpiEdit->setRange(kLeastFigureDpi, kMostFigureDpi);
    DpiEdit->setSuffix(QStringLiteral(" dpi"));
    DpiEdit->setValue(initial.Size.Dpi);
    FormatBox = Named(new QComboBox(this), "FormatBox");
    FormatBox->addItems({QStringLiteral("PNG picture"), QStringLiteral("SVG drawing"),
                         QStringLiteral("PDF drawing")});
    // The box index is the FigureFormat value, and Choices maps it back with the same number.
    FormatBox->setCurrentIndex(int(initial.Format));
    TitleEdit = Named(new QLineEdit(initial.Titles.Title, this), "TitleEdit");
    XTitleEdit = Named(new QLineEdit(initial.Titles.X, this), "XTitleEdit");
    YTitleEdit = Named(new QLineEdit(initial.Titles.Y, this), "YTitleEdit");
    XTitleEdit->setPlaceholderText(QStringLiteral("as the axis says"));
    YTitleEdit->setPlaceholderText(QStringLiteral("as the axis says"));
    PixelsLabel = Named(new QLabel(this), "PixelsLabel");
    OkButton = Named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
    CancelButton = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(UnitBox, &QComboBox::currentIndexChanged, this, &GraphExportDialog::UnitChanged);
    for (QDoubleSpinBox *edit : {WidthEdit, HeightEdit})
        connect(edit, &QDoubleSpinBox::valueChanged, this, &GraphExportDialog::ShowPixels);
    connect(DpiEdit, &QSpinBox::valueChanged, this, &GraphExportDialog::ShowPixels);
    connect(FormatBox, &QComboBox::currentIndexChanged, this, &GraphExportDialog::ShowPixels);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Width:"), WidthEdit);
    form->addRow(QStringLiteral("&Height:"), HeightEdit);
    form->addRow(QStringLiteral("&Unit:"), UnitBox);
    form->addRow(QStringLiteral("&Resolution:"), DpiEdit);
    form->addRow(QStringLiteral("&Format:"), FormatBox);
    form->addRow(QString(), PixelsLabel);
    form->addRow(QStringLiteral("&Title:"), TitleEdit);
    form->addRow(QStringLiteral("&x axis title:"), XTitleEdit);
    form->addRow(QStringLiteral("&y axis title:"), YTitleEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Fills the label once for the initial values, since the connections fire only on later
    // changes.
    ShowPixels();
}

void GraphExportDialog::UnitChanged()
{
    // The lengths keep the size they stand for in the other unit.
    const FigureSize::Unit unit =
        UnitBox->currentIndex() == 1 ? FigureSize::Unit::Inch : FigureSize::Unit::Mm;
    // This guard stops the lengths from being converted again when the selected unit is the one
    // they already show.
    if (unit == shownUnit_)
        return;
    const double factor = unit == FigureSize::Unit::Inch ? 1 / kMmPerInch : kMmPerInch;
    // Each value is read and converted before the decimals and range change, then set afterwards.
    // This keeps the old value from being rounded or clamped to the new unit's limits; for
    // example, 100 mm becomes 3.94 in.
    for (QDoubleSpinBox *edit : {WidthEdit, HeightEdit}) {
        const double value = edit->value() * factor;
        SetLengthRange(edit, unit);
        edit->setValue(value);
    }
    shownUnit_ = unit;
    ShowPixels();
}

void GraphExportDialog::ShowPixels()
{
    // The label is built from Choices, so it shows exactly what the caller gets on OK.
    const FigureExportChoices choices = Choices();
    const QSizeF mm = choices.Size.Millimetres();
    // SVG and PDF are drawings with no pixel size, so the label shows only millimetres and OK is
    // never disabled for them.
    if (choices.Format != FigureFormat::Png) {
        PixelsLabel->setText(QStringLiteral("A drawing of %1 x %2 mm")
                                 .arg(mm.width(), 0, 'f', 1)
                                 .arg(mm.height(), 0, 'f', 1));
        OkButton->setEnabled(true);
        return;
    }
    const QSize px = choices.Size.Pixels();
    // An empty problem text means the PNG size is acceptable. Otherwise the text replaces the
    // pixel count, and OK stays disabled until a change clears the problem.
    const QString problem = FigureSizeProblem(choices.Size, choices.Format);
    PixelsLabel->setText(problem.isEmpty()
                             ? QStringLiteral("A picture of %1 x %2 pixels").arg(px.width()).arg(px.height())
                             : problem);
    OkButton->setEnabled(problem.isEmpty());
}

FigureExportChoices GraphExportDialog::Choices() const
{
    FigureExportChoices choices;
    choices.Size.Width = WidthEdit->value();
    choices.Size.Height = HeightEdit->value();
    // The unit is taken from shownUnit_, the unit the edits currently show; UnitChanged keeps it
    // in step with the box.
    choices.Size.Units = shownUnit_;
    choices.Size.Dpi = DpiEdit->value();
    // The index is clamped so that -1 (a box with no current item) or a larger index still maps to
    // one of the three formats.
    choices.Format = FigureFormat(std::clamp(FormatBox->currentIndex(), 0, 2));
    choices.Titles = {TitleEdit->text(), XTitleEdit->text(), YTitleEdit->text()};
    return choices;
}

} // namespace redox
