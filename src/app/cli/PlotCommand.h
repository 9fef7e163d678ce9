#pragma once

#include "app/cli/CommandLine.h"
#include "figure/Figure.h"

#include <QTextStream>
#include <optional>

namespace redox
{
class ProfileFile;
struct MainSettings;
} // namespace redox

namespace redox::cli
{

// --size WIDTHxHEIGHT with the unit "mm" or "in" after it ("85x60mm");
// false for any other text.
bool ParsePlotSize(const QString &text, Request &r);

// The figure the window's export draws for these files: the first as the
// measurement (opened as File > Open opens it), the others as overlays, with
// the graph choices `settings` keeps (the cycle shown, the cycle colours,
// the graph's colours and the titles last typed for an export). Nothing,
// with the reason, when a file cannot be drawn.
std::optional<Figure> PlotOfFiles(const QStringList &files, const MainSettings &main,
                                  const ProfileFile &settings, QString *error);

// --plot: the figure written to -o in the format of its suffix, at --size
// and --dpi or the size and resolution last asked in the export dialog.
int RunPlotCommand(const Request &r, const MainSettings &main, const ProfileFile &settings,
                   QTextStream &err);

} // namespace redox::cli
