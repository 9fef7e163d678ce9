#pragma once

#include "printing/ReportSections.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace redox
{

class ProfileFile;

// The "Page setup" section of the settings file: what the page setup dialog
// keeps between program runs. Margins stay the operator's texts.
struct PageSettings {
    int Orientation = 0; // item index: 0 portrait, 1 landscape, -1 none
    QString MarginTop = QStringLiteral("2.0");
    QString MarginBottom = QStringLiteral("2.0");
    QString MarginLeft = QStringLiteral("2.0");
    QString MarginRight = QStringLiteral("2.0");
    QColor CurveColor = QColor(0, 0, 255);
    int CurveWidth = 2; // 1 .. 20
    bool Grid = true;
    QFont Font = DefaultReportFont();
    QColor FontColor = Qt::black;
    // "Report sections": the optional sections, as `--sections` writes them.
    ReportSectionChoice Sections;

    static QFont DefaultReportFont();

    // Reads the keys in file order; missing or malformed keys keep the
    // defaults, out-of-range values are brought into range as the controls
    // would do it.
    static PageSettings Read(const ProfileFile &file);
    void Write(ProfileFile &file) const;
};

// "Font style" value of a font: "" regular, "Bold", "Italic", "Bold, Italic";
// nothing for a font with underline or strike-out, whose style the key cannot
// express (the key then keeps its earlier value).
std::optional<QString> FontStyleText(const QFont &font);
// Applies a "Font style" value; any text other than the three named leaves
// the font's style as it is.
void ApplyFontStyle(QFont &font, const QString &style);

// The largest report font: a letter taller than an A3 page (1191 points)
// cannot be printed on any page the program lays out, and a bound keeps the
// page arithmetic (title height is the size plus two) far from overflow.
inline constexpr int kMaxFontPointSize = 1200;

// Point size of the report font as a whole number of points, 1 ..
// kMaxFontPointSize.
int FontPointSize(const QFont &font);

} // namespace redox
