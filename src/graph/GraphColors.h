#pragma once

#include <QColor>

namespace redox
{

class ProfileFile;

// The three colours of the on-screen graph, section "Graph setup" of the
// settings file.
struct GraphColors {
    QColor CurrentLine = QColor(0, 0, 255);    // the measured curve
    QColor AdditionalLine = QColor(255, 0, 0); // kept and saved, not drawn
    QColor Background = QColor(255, 255, 255); // the plot area
};

GraphColors ReadGraphColors(const ProfileFile &file);
void WriteGraphColors(ProfileFile &file, const GraphColors &colors);

} // namespace redox
