/*
 * Reads and writes the graph's three colours under the "Graph setup" section, passing each default
 * colour from GraphColors as the fallback when reading.
 */
#include "graph/GraphColors.h"

#include "common/ProfileFile.h"

namespace redox
{

namespace
{
const QString Section = QStringLiteral("Graph setup");
const QString CurrentLineKey = QStringLiteral("C line color");
const QString AdditionalLineKey = QStringLiteral("P line color");
const QString BackgroundKey = QStringLiteral("Bkg color");
} // namespace

GraphColors ReadGraphColors(const ProfileFile &file)
{
    const GraphColors defaults;
    GraphColors colors;
    colors.CurrentLine = file.ReadColor(Section, CurrentLineKey, defaults.CurrentLine);
    colors.AdditionalLine = file.ReadColor(Section, AdditionalLineKey, defaults.AdditionalLine);
    colors.Background = file.ReadColor(Section, BackgroundKey, defaults.Background);
    return colors;
}

void WriteGraphColors(ProfileFile &file, const GraphColors &colors)
{
    // All three keys are written on every save, unlike the export choices, which leave a section
    // that was never used unwritten.
    file.WriteColor(Section, CurrentLineKey, colors.CurrentLine);
    file.WriteColor(Section, AdditionalLineKey, colors.AdditionalLine);
    file.WriteColor(Section, BackgroundKey, colors.Background);
}

} // namespace redox
