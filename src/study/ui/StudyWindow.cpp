/*
 * Dialog for a scan-rate study. It reads each file added into a StudyRow at the chosen cycle,
 * keeps the rows sorted by speed, and runs the study again whenever an input changes. The constant
 * edits, the flagged-peaks box, the known D and the direction box all call Recompute. Recompute
 * checks the constants, runs RunStudy and refreshes the table, plot, results and note. The cycle
 * box calls ReadAgain, which reads every file again first. added_ remembers each file added, even
 * one that lacks the current cycle; paths_ and rows_ hold those that were read, index for index.
 */
#include "study/ui/StudyWindow.h"

#include "electrochem/FieldCheck.h"
#include "study/StudyWarnings.h"

#include "common/NumberText.h"
#include "common/ui/Named.h"
#include "common/ui/Prompter.h"
#include "common/ui/TabTextTable.h"
#include "files/DataFile.h"
#include "study/StudyFile.h"
#include "study/ui/StudyPlot.h"
#include "study/ui/StudyResultsColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

const QString kCaption = QStringLiteral("Scan-rate study");

// One plotted series: a point for each peak found and used by the study at a positive speed. x is
// √v and y is the unsigned height in µA.
StudyPlot::Series SeriesOf(const std::vector<StudyRow> &rows, const StudyResults &results,
                           bool anodic)
{
    StudyPlot::Series s;
    // Bounded by both sizes, in case results are shorter than the rows.
    for (std::size_t i = 0; i < rows.size() && i < results.uses.size(); ++i) {
        const StudyRow &r = rows[i];
        const auto &p = anodic ? r.Peaks.anodic : r.Peaks.cathodic;
        const bool used = anodic ? results.uses[i].anodic : results.uses[i].cathodic;
        if (p && used && r.Speed > 0)
            s.points.emplace_back(std::sqrt(r.Speed), std::abs(p->height()) * 1e6);
    }
    // The line is moved into µA as well, so it lies over the points.
    if (const std::optional<LineFit> &line = anodic ? results.anodic : results.cathodic) {
        s.line = *line;
        s.line->slope *= 1e6;
        s.line->intercept *= 1e6;
        s.line->originSlope *= 1e6;
    }
    return s;
}

// The table's columns of each peak: potential and current.
constexpr int kEpcColumn = 2, kEpaColumn = 3, kIpcColumn = 5, kIpaColumn = 6;

} // namespace

StudyWindow::StudyWindow(Prompter &prompter, QWidget *parent) : QDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("StudyWindow"));
    setWindowTitle(kCaption);
    // Read only: the table shows the copy text and nothing else.
    Table = Named(new QTableWidget(this), "StudyTable");
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->setVisible(false);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Plot = Named(new StudyPlot(prompter_, this), "StudyPlot");
    // Starting constants until SetConstants replaces them: n 1, area 0.0707 cm², 1 mM.
    ElectronsEdit = Named(new QLineEdit(QStringLiteral("1"), this), "ElectronsEdit");
    AreaEdit = Named(new QLineEdit(QStringLiteral("0.0707"), this), "AreaEdit");
    ConcentrationEdit = Named(new QLineEdit(QStringLiteral("1"), this), "ConcentrationEdit");
    CycleBox = Named(new QSpinBox(this), "CycleBox");
    // Cycles count from 1, as ReadStudyFile is given them.
    CycleBox->setRange(1, 255);
    DirectionBox = Named(new QComboBox(this), "DirectionBox");
    DirectionBox->addItems({QStringLiteral("Automatic"), QStringLiteral("Anodic"),
                            QStringLiteral("Cathodic")});
    DirectionBox->setToolTip(QStringLiteral("Automatic: the peaks of the form in the bulk, anodic "
                                            "when the runs start below the half-wave potential"));
    KnownDiffusionEdit = Named(new QLineEdit(this), "KnownDiffusionEdit");
    KnownDiffusionEdit->setPlaceholderText(QStringLiteral("from the peaks"));
    UseFlaggedBox =
        Named(new QCheckBox(QStringLiteral("&Use peaks read from flagged points"), this),
              "UseFlaggedBox");
    ResultsText = Named(new QPlainTextEdit(this), "ResultsText");
    ResultsText->setReadOnly(true);
    ResultsText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The results stand in columns of spaces: every letter as wide as the next.
    QFont fixed;
    // The families are tried in order. The TypeWriter hint and fixed pitch still pick a monospace
    // font when neither family exists.
    fixed.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    ResultsText->setFont(fixed);
    Note = Named(new QLabel(this), "StudyNote");
    Note->setWordWrap(true);
    AddFilesButton =
        Named(new QPushButton(QStringLiteral("&Add files..."), this), "AddFilesButton");
    ClearButton = Named(new QPushButton(QStringLiteral("C&lear"), this), "ClearButton");
    CopyButton = Named(new QPushButton(QStringLiteral("&Copy"), this), "CopyButton");
    CloseButton = Named(new QPushButton(QStringLiteral("Close"), this), "CloseButton");
    connect(AddFilesButton, &QPushButton::clicked, this, &StudyWindow::AddFilesClick);
    connect(ClearButton, &QPushButton::clicked, this, &StudyWindow::ClearClick);
    connect(CopyButton, &QPushButton::clicked, this, &StudyWindow::CopyClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    // Each keystroke reruns the study; text that is not a positive number shows the problem
    // instead of results.
    for (QLineEdit *edit : {ElectronsEdit, AreaEdit, ConcentrationEdit})
        connect(edit, &QLineEdit::textChanged, this, &StudyWindow::Recompute);
    connect(UseFlaggedBox, &QCheckBox::toggled, this, &StudyWindow::Recompute);
    connect(KnownDiffusionEdit, &QLineEdit::textChanged, this, &StudyWindow::Recompute);
    connect(DirectionBox, &QComboBox::currentIndexChanged, this, &StudyWindow::Recompute);
    // The peaks depend on the cycle, so the files are read again, not just recomputed.
    connect(CycleBox, &QSpinBox::valueChanged, this, &StudyWindow::ReadAgain);

    auto *constants = new QFormLayout;
    constants->addRow(QStringLiteral("&n"), ElectronsEdit);
    constants->addRow(QStringLiteral("A&rea / cm²"), AreaEdit);
    constants->addRow(QStringLiteral("C&oncentration / mM"), ConcentrationEdit);
    constants->addRow(QStringLiteral("C&ycle"), CycleBox);
    constants->addRow(QStringLiteral("&D from"), DirectionBox);
    constants->addRow(QStringLiteral("&Known D / cm²/s"), KnownDiffusionEdit);
    auto *side = new QVBoxLayout;
    side->addLayout(constants);
    side->addWidget(UseFlaggedBox);
    side->addWidget(ResultsText, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(Plot, 1);
    middle->addLayout(side, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AddFilesButton);
    buttons->addWidget(ClearButton);
    buttons->addWidget(CopyButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Table, 1);
    layout->addLayout(middle, 2);
    layout->addWidget(Note);
    layout->addLayout(buttons);
    resize(900, 640);
    // Recomputing at construction shows the starting note and empty results before any file is
    // added.
    Recompute();
}

void StudyWindow::SetConstants(const CellConstants &c)
{
    // Temperature has no edit. A value of 0 or less falls back to 298.15 K.
    temperature_ = c.temperature > 0 ? c.temperature : 298.15;
    ElectronsEdit->setText(QString::number(c.electrons));
    AreaEdit->setText(QString::number(c.area));
    // The concentration is held in mol/cm³ and edited in mM.
    ConcentrationEdit->setText(QString::number(c.concentration / kMolPerCm3PerMilliMolar));
    Recompute();
}

CellConstants StudyWindow::Constants() const
{
    CellConstants c;
    // Parsed leniently. Recompute calls ConstantsProblem first, which refuses text that is not
    // wholly a number.
    c.electrons = StrToFloat(ElectronsEdit->text());
    c.area = StrToFloat(AreaEdit->text());
    c.concentration = StrToFloat(ConcentrationEdit->text()) * kMolPerCm3PerMilliMolar;
    c.temperature = temperature_;
    return c;
}

QString StudyWindow::ConstantsProblem() const
{
    // A text that is not wholly a positive number ("4,5", "4 mM") is refused,
    // never read as the number it begins with.
    const std::pair<const QLineEdit *, QString> edits[] = {
        {ElectronsEdit, QStringLiteral("n")},
        {AreaEdit, QStringLiteral("Area")},
        {ConcentrationEdit, QStringLiteral("Concentration")},
        {KnownDiffusionEdit, QStringLiteral("Known D")}};
    for (const auto &[edit, name] : edits) {
        double value = 0;
        // An empty known D is allowed and skipped; any other text must pass like the rest.
        if (edit == KnownDiffusionEdit && edit->text().trimmed().isEmpty())
            continue; // none known: the peaks give D
        // !(value > 0) also refuses NaN.
        if (!electrochem::StrictNumber(edit->text(), &value) || !(value > 0))
            return QStringLiteral("%1: '%2' is not a positive number").arg(name, edit->text());
    }
    return {};
}

void StudyWindow::SetFiles(const QStringList &paths)
{
    // Replaces everything held. An empty list clears the window, as Clear does.
    added_.clear();
    paths_.clear();
    rows_.clear();
    AddFiles(paths);
}

// Another cycle: every file added is read again, those without it named
// and left out until a cycle they hold is chosen.
void StudyWindow::ReadAgain()
{
    // Keeps added_ and drops what was read. It passes a copy, since AddFiles may append to added_
    // while walking the list.
    paths_.clear();
    rows_.clear();
    AddFiles(QStringList(added_));
}

void StudyWindow::AddFiles(const QStringList &paths)
{
    QStringList problems;
    for (const QString &path : paths) {
        QString error;
        // Read at the cycle chosen; on failure, error holds why.
        std::optional<StudyRow> row = ReadStudyFile(path, &error, CycleBox->value());
        // A file kept out only by the cycle comes back with a cycle it holds.
        if (!added_.contains(path) && (row || ReadStudyFile(path, nullptr)))
            added_ << path;
        if (!row) {
            problems << QStringLiteral("%1: %2").arg(path, error);
            continue;
        }
        // A path already held has its row replaced, not duplicated.
        if (const qsizetype known = paths_.indexOf(path); known >= 0) {
            paths_.removeAt(known);
            rows_.erase(rows_.begin() + known);
        }
        paths_ << path;
        rows_.push_back(*row);
    }
    // Slowest first, as the line is read; the files keep step with their rows.
    std::vector<std::size_t> order(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The stable sort keeps files of equal speed in the order they were added. For example, speeds
    // 0.1, 0.05 and 0.1 give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows_[a].Speed < rows_[b].Speed; });
    std::vector<StudyRow> rows;
    QStringList sortedPaths;
    for (std::size_t i : order) {
        rows.push_back(rows_[i]);
        sortedPaths << paths_[qsizetype(i)];
    }
    rows_ = std::move(rows);
    paths_ = sortedPaths;
    Recompute();
    // Problems are reported in one message, after the files that could be read are shown.
    if (!problems.isEmpty())
        prompter_.message(Prompter::Icon::Error, kCaption, problems.join(u'\n'), Prompter::Ok);
}

void StudyWindow::AddFilesClick()
{
    const QStringList paths =
        prompter_.openFileNames(QStringLiteral("Add measurements"), QString(), DataOpenFilters());
    // Cancelling the dialog leaves the files as they were.
    if (!paths.isEmpty())
        AddFiles(paths);
}

void StudyWindow::ClearClick()
{
    SetFiles({});
}

void StudyWindow::CopyClick()
{
    QApplication::clipboard()->setText(Text());
}

QString StudyWindow::Text() const
{
    // The tab-separated table, a CRLF, then the results text, the same text the table shows.
    return StudyTableText(rows_, results_) + QStringLiteral("\r\n") +
           StudyResultsText(results_, Constants());
}

StudyOptions StudyWindow::Options() const
{
    StudyOptions options;
    options.useFlaggedPeaks = UseFlaggedBox->isChecked();
    // Index 0, Automatic, leaves the direction unset; 1 is anodic and 2 cathodic.
    if (DirectionBox->currentIndex() > 0)
        options.anodicGivesDiffusion = DirectionBox->currentIndex() == 1;
    // A known D is passed only when some text is typed; ConstantsProblem has already checked it.
    if (!KnownDiffusionEdit->text().trimmed().isEmpty())
        options.knownDiffusion = StrToFloat(KnownDiffusionEdit->text());
    return options;
}

void StudyWindow::Recompute()
{
    const QString problem = ConstantsProblem();
    // With a problem, the results are empty, so the table and plot show the rows without fits.
    results_ = problem.isEmpty() ? RunStudy(rows_, Constants(), Options()) : StudyResults{};
    ShowTable();
    ShowPlot();
    ResultsText->setPlainText(problem.isEmpty() ? StudyResultsColumns(results_, Constants())
                                                : QStringLiteral("Not computed: ") + problem);
    // Fewer than two rows give only the advice to add more speeds.
    QString note = rows_.size() < 2
                       ? QStringLiteral("Add measurements of one couple at two or more sweep "
                                        "speeds.")
                       : QStringLiteral("Cycle %1 of each file; D by Randles-Sevcik from the "
                                        "peaks of the form in the bulk (or those chosen), k0 from "
                                        "the working curve the cell model computes for each "
                                        "file's staircase (see Help).")
                             .arg(CycleBox->value());
    // A problem replaces the note; warnings are added only when a study could be judged, with two
    // or more rows.
    if (!problem.isEmpty())
        note = QStringLiteral("Not computed: %1.").arg(problem);
    else if (rows_.size() >= 2)
        for (const QString &warning : StudyWarnings(rows_, results_, Constants()))
            note += QStringLiteral("\nWarning: ") + warning;
    QStringList noted;
    // Each file's notes are joined on one line under its name.
    for (std::size_t i = 0; i < results_.uses.size() && i < rows_.size(); ++i)
        if (!results_.uses[i].notes.isEmpty())
            noted << QStringLiteral("%1: %2").arg(
                rows_[i].File, results_.uses[i].notes.join(QStringLiteral("; ")));
    if (!noted.isEmpty())
        note += u'\n' + noted.join(u'\n');
    Note->setText(note);
}

void StudyWindow::ShowTable()
{
    // The table shows exactly the text "Copy" gives; a peak read from
    // flagged points is red, as in the peaks window.
    ShowTabText(*Table, StudyTableText(rows_, results_), true);
    // Bounded by the table's rows as well as the study's.
    for (std::size_t i = 0; i < rows_.size() && int(i) < Table->rowCount(); ++i) {
        const int row = int(i);
        const auto mark = [&](bool flagged, std::initializer_list<int> columns) {
            for (int column : columns)
                if (QTableWidgetItem *item = Table->item(row, column); item && flagged)
                    item->setForeground(Qt::red);
        };
        mark(rows_[i].AnodicFlagged, {kEpaColumn, kIpaColumn});
        mark(rows_[i].CathodicFlagged, {kEpcColumn, kIpcColumn});
        // The file cell's tooltip lists that file's notes, one per line.
        if (QTableWidgetItem *file = Table->item(row, 0); file && i < results_.uses.size())
            file->setToolTip(results_.uses[i].notes.join(u'\n'));
    }
}

void StudyWindow::ShowPlot()
{
    const StudyPlot::Series anodic = SeriesOf(rows_, results_, true);
    const StudyPlot::Series cathodic = SeriesOf(rows_, results_, false);
    // D comes from the forward direction's line through the origin, unless
    // the working curve gives it.
    const StudyPlot::Series &forward = results_.anodicForward ? anodic : cathodic;
    std::optional<double> diffusionSlope;
    // With D from the working curve, no plotted line gives D, so no origin line is drawn.
    if (forward.line && !results_.diffusionOnCurve)
        diffusionSlope = forward.line->originSlope;
    Plot->SetSeries(anodic, cathodic, diffusionSlope);
}

} // namespace redox
