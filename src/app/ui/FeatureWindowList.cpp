/*
 * Lists the feature windows that the main window attaches. Each entry gives a name, the object
 * name of the action that opens it, and a function that builds its command from the shared parts.
 * The table is built on the first call, and the same vector is returned on every later call.
 * MainCommands::Attach calls each attach function in this order and keeps what it returns. Two
 * helpers supply what the study and the fit read from the rest of the program: the simulated
 * cell's constants, and a FitHost whose functions capture pointers to the form, the station and
 * the graph tools.
 */
#include "app/ui/FeatureWindowList.h"

#include "analysis/ui/ChronoMenu.h"
#include "app/ui/GraphTools.h"
#include "app/ui/MainCommands.h"
#include "app/ui/PeaksCommand.h"
#include "app/ui/RunStation.h"
#include "app/ui/SeriesLink.h"
#include "app/ui/TSDIAppForm.h"
#include "electrochem/CellKinds.h"
#include "fit/ui/FitCommand.h"
#include "study/ui/StudyMenu.h"
#include "technique/Techniques.h"

#include <algorithm>

namespace redox
{

namespace
{

// The study's constants start from the simulated redox cell while it is the instrument.
std::optional<CellConstants> SimulatedCellConstants(const RunStation &station)
{
    const sim::SimulatorSettings &cell = station.simulatorSettings();
    // There are no constants when another instrument is chosen, or when the cell kind named in the
    // settings has no redox couple; the study then has nothing to start from.
    if (!station.SimulatorChosen() || !electrochem::CellKindNamed(cell.cell).hasCouple())
        return std::nullopt;
    // The parameters are taken after electrochem::Sanitized, not as they are stored. The
    // concentration is the larger of the two species', so Ox 0 and Red 2 give 2.
    const electrochem::RedoxParameters p = electrochem::Sanitized(cell.redox.parameters());
    return CellConstants{p.electrons, p.area, std::max(p.concentrationOx, p.concentrationRed),
                         p.temperature};
}

// What the fit window reads and changes.
fit::FitHost FitHostOf(const FeatureParts &p)
{
    // The lambdas below capture these raw pointers, so the host depends on the form, the station
    // and the graph tools outliving it.
    TSDIAppForm *form = &p.main;
    RunStation *station = &p.station;
    GraphTools *tools = &p.commands.graphTools();
    fit::FitHost host;
    // Called each time the fit asks, so it reads the document as it is then, not as it was when
    // the host was made.
    host.source = [form, station] {
        fit::FitSource s;
        const Experiment &document = form->Document();
        // A negative PointCount counts as zero, and the copy is capped at the stored points. With
        // 100 stored points, PointCount 120 copies 100 and PointCount 80 copies the first 80.
        const auto count = std::size_t(std::max(document.Data().PointCount, 0));
        s.points.assign(document.Data().Points.begin(),
                        document.Data().Points.begin() +
                            std::ptrdiff_t(std::min(count, document.Data().Points.size())));
        s.sweep = document.Sweep();
        s.cadence = station->Cadence();
        s.currentUnitFactor = document.Limits().CurrentUnitFactor;
        s.currentUnit = document.Text(MethodField::CurrUnitBox);
        s.cell = station->simulatorSettings().redox;
        s.sampledAtStepEnd = document.Data().SampledAtStepEnd;
        // Only cyclic voltammetry is fitted, and the technique is compared by identity with the
        // CyclicVoltammetry() object. Any other technique sets a refusal naming it in lower case;
        // the points and the other fields are still filled in.
        if (const Technique &t = document.UsedTechnique(); &t != &CyclicVoltammetry())
            s.refusal = QStringLiteral("The measurement is by %1: the model is fitted to "
                                       "cyclic voltammograms only.")
                            .arg(t.Name().toLower());
        return s;
    };
    // The curve is moved into the graph tools, which show it under the fitted-model overlay name
    // in place of an earlier fit.
    host.showCurve = [tools](std::vector<DataPoint> curve) {
        tools->ShowFittedCurve(std::move(curve));
    };
    host.hideCurve = [tools] { tools->HideFittedCurve(); };
    // The fitted cell settings go back to the simulated cell through the station.
    host.copyToCell = [station](const electrochem::RedoxSettings &cell) {
        station->CopyToSimulatedCell(cell);
    };
    return host;
}

} // namespace

const std::vector<FeatureWindow> &FeatureWindows()
{
    // A function-local static: it is built once, on the first call, and the language makes that
    // first build thread-safe.
    static const std::vector<FeatureWindow> windows = {
        {"Peaks", "Peaks1",
         [](const FeatureParts &p) {
             return std::make_unique<PeaksCommand>(p.main, p.commands.graphTools());
         }},
        {"Series", "Series1",
         [](const FeatureParts &p) {
             // The link gets a way to open the study with a list of files. The study is looked up
             // only when that runs, so it does not matter that the Series entry is attached before
             // the Study entry. Nothing happens when no StudyMenu is found.
             auto link = std::make_unique<SeriesLink>(p.main, p.commands, p.station, p.prompter);
             MainCommands *commands = &p.commands;
             link->SetStudy([commands](const QStringList &files) {
                 if (auto *study = commands->Feature<StudyMenu>())
                     study->Open(files);
             });
             return link;
         }},
        {"Chronoamperometry", "Chronoanalysis1",
         [](const FeatureParts &p) {
             return std::make_unique<ChronoMenu>(*p.main.Options1, p.main.Document(), &p.main);
         }},
        {"Study", "Scanratestudy1",
         [](const FeatureParts &p) {
             // The study gets a function rather than values, so the constants are read from the
             // station whenever the study calls it, not here.
             const RunStation *station = &p.station;
             return std::make_unique<StudyMenu>(
                 *p.main.Options1, p.prompter,
                 [station] { return SimulatedCellConstants(*station); }, &p.main);
         }},
        // The fit closes the Options menu, after the study it builds on.
        {"Fit", "Fitcellmodel1",
         [](const FeatureParts &p) {
             auto command = std::make_unique<fit::FitCommand>(*p.main.Options1, p.main,
                                                              FitHostOf(p));
             // Each time MainCommands emits MeasurementReplaced, the fit command's DataReplaced
             // runs, so the fit learns that its points are gone.
             QObject::connect(&p.commands, &MainCommands::MeasurementReplaced, command.get(),
                              &fit::FitCommand::DataReplaced);
             return command;
         }},
    };
    return windows;
}

} // namespace redox
