#pragma once

#include "figure/FigureExport.h"
#include "graph/GraphPicture.h"

namespace redox
{

class ProfileFile;

// What the export dialog asked last: size, unit, resolution, format and the
// titles typed, kept in the section "Graph export" of the settings file so
// the next export (from the window or `--plot`) starts from them.
struct FigureExportChoices {
    FigureSize Size;
    FigureFormat Format = FigureFormat::Png;
    FigureTitles Titles;
    bool operator==(const FigureExportChoices &) const = default;
};

FigureExportChoices ReadFigureExportChoices(const ProfileFile &file);
void WriteFigureExportChoices(ProfileFile &file, const FigureExportChoices &choices);

} // namespace redox
