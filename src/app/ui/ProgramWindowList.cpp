/*
 * Lists the program's windows, one entry each: its name, a list of names, two flags, and a factory
 * that builds the window from the shared WindowParts with the main window as parent. The third
 * flag is set only on DeviceCal, showsem and PotCal, and the fourth only on GColors. The table is
 * built once and returned by reference. Windows that must read the document later get callbacks
 * that capture the main window, so they see its state at the time of the call rather than a copy
 * taken at creation.
 */
#include "app/ui/ProgramWindowList.h"

#include "app/ui/RunStation.h"
#include "app/ui/TAboutBox.h"
#include "app/ui/TSDIAppForm.h"
#include "calibration/ui/TDeviceCal.h"
#include "calibration/ui/TPotCal.h"
#include "calibration/ui/Tshowsem.h"
#include "files/ui/TViewdata.h"
#include "graph/ui/TGColors.h"
#include "technique/Technique.h"
#include "instrument/ui/TDevice.h"
#include "printing/ui/TPage.h"
#include "printing/ui/TPrintBox1.h"

#include <span>

namespace redox
{

namespace
{

// What the data view shows: the document's points in the graph's units.
ViewSource DataViewSource(const TSDIAppForm &main)
{
    ViewSource source;
    // The span views the document's point vector without copying it, so it is valid only while
    // that vector is not reallocated. PointCount is passed on separately from the span's length.
    source.Points = std::span<const DataPoint>(main.Document().Data().Points);
    source.PointCount = main.Document().Data().PointCount;
    source.MeasPeriod = main.Document().Sweep().MeasPeriod;
    source.PointsPerCycle = main.Document().Limits().PointsPerCycle;
    source.CurrentUnitFactor = main.Graph.CurrentUnitFactor;
    source.CurrentDigits = main.Graph.CurrentDigits;
    source.DampingFactor = main.Graph.DampingFactor;
    source.CurrUnitBox = main.Document().Text(MethodField::CurrUnitBox);
    source.Flags = main.Document().Data().PointFlags;
    source.XIsTime = main.Document().UsedTechnique().X().quantity == XQuantity::Time;
    return source;
}

} // namespace

const std::vector<ProgramWindow> &ProgramWindows()
{
    // As a function-local static, the table is built on the first call only, and every caller gets
    // the same vector.
    static const std::vector<ProgramWindow> windows = {
        {"AboutBox", {"HelpAbout1"}, false, false,
         [](const WindowParts &p) {
             return std::make_unique<TAboutBox>(ProgramModificationDate(), &p.main);
         }},
        // Print and Printer setup use these two.
        {"Page", {}, false, false,
         [](const WindowParts &p) {
             return std::make_unique<TPage>(p.settingsPath, p.prompter, &p.main);
         }},
        {"PrintBox1", {}, false, false,
         [](const WindowParts &p) { return std::make_unique<TPrintBox1>(&p.main); }},
        {"Viewdata", {"Viewdatatext1", "SpeedButton1"}, false, false,
         [](const WindowParts &p) {
             // The callback holds the main window's address, so each call builds a DataViewSource
             // from the document as it is at that moment.
             const TSDIAppForm *main = &p.main;
             return std::make_unique<TViewdata>(
                 p.settingsPath, [main] { return DataViewSource(*main); }, p.prompter, &p.main);
         }},
        {"GColors", {"Graphsetup1"}, false, true,
         [](const WindowParts &p) {
             return std::make_unique<TGColors>(p.settingsPath, p.prompter, &p.main);
         }},
        {"Device", {"Devicesetup1"}, false, false,
         [](const WindowParts &p) {
             // The device dialog works on the station's instrument and port list directly, not on
             // copies made here.
             return std::make_unique<TDevice>(p.settingsPath, p.prompter, p.station.instrument(),
                                              p.station.ports(), &p.main);
         }},
        // Without boards a reading is whatever the port returns, and a zero
        // set on it would be stored.
        {"DeviceCal", {"Calibration1"}, true, false,
         [](const WindowParts &p) {
             // The calibration and reading windows each take the station's instrument and clock.
             return std::make_unique<TDeviceCal>(p.station.instrument(), p.station.clock(),
                                                 p.prompter, &p.main);
         }},
        {"showsem", {"SpeedButton2"}, true, false,
         [](const WindowParts &p) {
             // The potential limit is read from the document each time the callback runs, not when
             // the window is made.
             const TSDIAppForm *main = &p.main;
             return std::make_unique<Tshowsem>(
                 p.station.instrument(), p.station.clock(),
                 [main] { return main->Document().Limits().MaxAbsPotential; }, &p.main);
         }},
        {"PotCal", {"Potentialmetercalibration1"}, true, false,
         [](const WindowParts &p) {
             return std::make_unique<TPotCal>(p.station.instrument(), p.station.clock(),
                                              p.prompter, &p.main);
         }},
    };
    return windows;
}

} // namespace redox
