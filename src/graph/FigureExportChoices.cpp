/*
 * Loads and stores the export dialog's last choices in one settings section. Reading goes key by
 * key, and any stored value that is missing, unreadable or out of range falls back to the default
 * FigureSize value or to PNG. Lengths are stored in the chosen unit, and that unit is stored
 * beside them. Writing skips a file that has no such section while the choices are still the
 * defaults.
 */
#include "graph/FigureExportChoices.h"

#include "common/ProfileFile.h"

namespace redox
{

namespace
{

const QString kExportSection = QStringLiteral("Graph export");

// A stored length, or the default where the text is not a length an export
// takes.
double StoredLength(const ProfileFile &file, const QString &key, double def, double mostMm)
{
    bool ok = false;
    const double value = file.ReadString(kExportSection, key, QString()).toDouble(&ok);
    // A non-number, zero, negative or oversize length falls back to the default.
    return ok && value > 0 && value <= mostMm ? value : def;
}

} // namespace

FigureExportChoices ReadFigureExportChoices(const ProfileFile &file)
{
    FigureExportChoices choices;
    FigureSize &size = choices.Size;
    // Only the exact text "in" selects inches; any other text, including the default for a missing
    // key, means millimetres.
    size.Units = file.ReadString(kExportSection, QStringLiteral("Unit"), QStringLiteral("mm")) ==
                         QLatin1String("in")
                     ? FigureSize::Unit::Inch
                     : FigureSize::Unit::Mm;
    // Stored lengths are in the stored unit, so the millimetre limit and the defaults are
    // converted before they are compared: 25.4 mm becomes 1 in.
    const double most = size.Units == FigureSize::Unit::Inch ? kMostFigureMm / 25.4 : kMostFigureMm;
    const FigureSize def;
    const double scale = size.Units == FigureSize::Unit::Inch ? 1 / 25.4 : 1;
    size.Width = StoredLength(file, QStringLiteral("Width"), def.Width * scale, most);
    size.Height = StoredLength(file, QStringLiteral("Height"), def.Height * scale, most);
    // A DPI outside the allowed range is pulled to the nearest end instead of being replaced by
    // the default.
    size.Dpi = std::clamp(file.ReadInteger(kExportSection, QStringLiteral("DPI"), def.Dpi),
                          kLeastFigureDpi, kMostFigureDpi);
    // The stored suffix is prefixed with "x." to form a file name for FigureFormatOf; an unknown
    // suffix gives PNG.
    choices.Format =
        FigureFormatOf(QStringLiteral("x.") + file.ReadString(kExportSection, QStringLiteral("Format"),
                                                              QStringLiteral("png")))
            .value_or(FigureFormat::Png);
    choices.Titles.Title = file.ReadString(kExportSection, QStringLiteral("Title"), QString());
    choices.Titles.X = file.ReadString(kExportSection, QStringLiteral("X title"), QString());
    choices.Titles.Y = file.ReadString(kExportSection, QStringLiteral("Y title"), QString());
    return choices;
}

void WriteFigureExportChoices(ProfileFile &file, const FigureExportChoices &choices)
{
    // The settings file of someone who never exported stays as it was.
    if (!file.SectionExists(kExportSection) && choices == FigureExportChoices())
        return;
    const FigureSize &size = choices.Size;
    // QString::number writes six significant digits by default, so a longer fraction is shortened
    // when it is stored.
    file.WriteString(kExportSection, QStringLiteral("Width"), QString::number(size.Width));
    file.WriteString(kExportSection, QStringLiteral("Height"), QString::number(size.Height));
    file.WriteString(kExportSection, QStringLiteral("Unit"),
                     size.Units == FigureSize::Unit::Inch ? QStringLiteral("in")
                                                          : QStringLiteral("mm"));
    file.WriteInteger(kExportSection, QStringLiteral("DPI"), size.Dpi);
    file.WriteString(kExportSection, QStringLiteral("Format"), FigureSuffix(choices.Format));
    file.WriteString(kExportSection, QStringLiteral("Title"), choices.Titles.Title);
    file.WriteString(kExportSection, QStringLiteral("X title"), choices.Titles.X);
    file.WriteString(kExportSection, QStringLiteral("Y title"), choices.Titles.Y);
}

} // namespace redox
