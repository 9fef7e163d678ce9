/*
 * Builds a dialog of five text fields, a read-only result pane and a note, and analyses whenever
 * it is shown or Analyse is pressed. Analyse parses the fields, checks the fit range, then reads
 * the trace from `source_` and passes it with the range and the electrode amount to ChronoReport,
 * whose text fills the pane. A field that fails to parse or a range that does not rise stops
 * before the source is read, so the pane keeps its previous result.
 */
#include "analysis/ui/ChronoWindow.h"

#include "analysis/chrono/ChronoReport.h"
#include "common/ui/Named.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace redox
{

ChronoWindow::ChronoWindow(std::function<ChronoTrace()> source, QWidget *parent)
    : QDialog(parent), source_(std::move(source))
{
    setObjectName(QStringLiteral("ChronoWindow"));
    setWindowTitle(QStringLiteral("Chronoamperometry analysis"));
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // The default simulated couple's, which the operator replaces by the
    // electrode's own.
    ElectronsEdit = Named(new QLineEdit(QStringLiteral("1"), this), "ElectronsEdit");
    AreaEdit = Named(new QLineEdit(QStringLiteral("0.0707"), this), "AreaEdit");
    ConcentrationEdit = Named(new QLineEdit(QStringLiteral("1"), this), "ConcentrationEdit");
    FromEdit = Named(new QLineEdit(QStringLiteral("0.1"), this), "FromEdit");
    ToEdit = Named(new QLineEdit(QStringLiteral("1"), this), "ToEdit");
    form->addRow(QStringLiteral("Electrons n"), ElectronsEdit);
    form->addRow(QStringLiteral("Area [cm²]"), AreaEdit);
    form->addRow(QStringLiteral("Concentration [mM]"), ConcentrationEdit);
    form->addRow(QStringLiteral("Fit from [s after the step]"), FromEdit);
    form->addRow(QStringLiteral("Fit to [s after the step]"), ToEdit);
    column->addLayout(form);

    ResultText = Named(new QPlainTextEdit(this), "ResultText");
    ResultText->setReadOnly(true);
    ResultText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Report lines stay unbroken, so the pane scrolls sideways rather than splitting them.
    ResultText->setMinimumSize(560, 140);
    column->addWidget(ResultText, 1);
    Note = Named(new QLabel(this), "Note");
    Note->setWordWrap(true);
    column->addWidget(Note);

    auto *buttons = new QHBoxLayout;
    AnalyseButton = Named(new QPushButton(QStringLiteral("&Analyse"), this), "AnalyseButton");
    CloseButton = Named(new QPushButton(QStringLiteral("Close"), this), "CloseButton");
    buttons->addStretch();
    buttons->addWidget(AnalyseButton);
    buttons->addWidget(CloseButton);
    column->addLayout(buttons);
    // Analyse is a plain method connected here, so a button press and a show run the same code.
    connect(AnalyseButton, &QPushButton::clicked, this, &ChronoWindow::Analyse);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void ChronoWindow::showEvent(QShowEvent *event)
{
    // The base class handles the event first; the analysis then fills the pane with the run as it
    // stands when the window appears.
    QDialog::showEvent(event);
    Analyse();
}

void ChronoWindow::Analyse()
{
    // Each edit paired with the name the note uses for it; the order matters because the code
    // below picks values by index, 0 for n through 4 for the end of the fit.
    struct Entry {
        QLineEdit *edit;
        const char *name;
        double value = 0;
    } entries[] = {{ElectronsEdit, "n"},
                   {AreaEdit, "the area"},
                   {ConcentrationEdit, "the concentration"},
                   {FromEdit, "the start of the fit"},
                   {ToEdit, "the end of the fit"}};
    for (Entry &e : entries) {
        bool ok = false;
        e.value = e.edit->text().trimmed().toDouble(&ok);
        // The first field that fails is named and the analysis stops there, leaving the other
        // fields' values unused.
        if (!ok) {
            Note->setText(QStringLiteral("\"%1\" is no number for %2.")
                              .arg(e.edit->text(), QLatin1String(e.name)));
            return;
        }
    }
    // Written as a negated less-than so that equal bounds, such as 1 and 1, are refused as well as
    // a NaN bound.
    if (!(entries[3].value < entries[4].value)) {
        Note->setText(QStringLiteral("The fit must end after it starts."));
        return;
    }
    Note->setText(QStringLiteral("t counts from each step; the reverse Anson plot uses the same "
                                 "range after the second step (see Help)."));
    // The concentration is typed in mM and multiplied by 1e-6, which makes it mol per cm³ to match
    // an area in cm²: 1 mM becomes 1e-6.
    const ElectrodeAmount amount{entries[0].value, entries[1].value, entries[2].value * 1e-6};
    // The source is read only here, after every check has passed.
    ResultText->setPlainText(
        ChronoReport(source_(), ChronoRange{entries[3].value, entries[4].value}, amount));
}

} // namespace redox
