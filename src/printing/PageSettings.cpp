/*
 * Loads and stores the "Page setup" section of a profile file. Read starts from a fresh
 * PageSettings, so every key the file lacks keeps its default, and brings orientation, curve width
 * and font size into range. Write puts every value back under the same keys. FontStyleText and
 * ApplyFontStyle convert between a font's bold and italic flags and the "Font style" text, and
 * FontPointSize gives Write a whole-number size.
 */
#include "printing/PageSettings.h"

#include "common/NumberText.h"
#include "common/ProfileFile.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// Read and Write share this section name, so a written value is found on the next read.
const QString Section = QStringLiteral("Page setup");
const QString kSectionsKey = QStringLiteral("Report sections");

} // namespace

QFont PageSettings::DefaultReportFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    return font;
}

PageSettings PageSettings::Read(const ProfileFile &file)
{
    PageSettings s;
    const int orientation = file.ReadInteger(Section, QStringLiteral("Orientation"), 0);
    // Example: 5 becomes 1 and -3 becomes -1.
    s.Orientation = orientation < 0 ? -1 : std::min(orientation, 1);
    s.MarginTop = file.ReadString(Section, QStringLiteral("Margin top"), s.MarginTop);
    s.MarginBottom = file.ReadString(Section, QStringLiteral("Margin bottom"), s.MarginBottom);
    s.MarginLeft = file.ReadString(Section, QStringLiteral("Margin left"), s.MarginLeft);
    s.MarginRight = file.ReadString(Section, QStringLiteral("Margin right"), s.MarginRight);
    s.CurveColor = file.ReadColor(Section, QStringLiteral("C line color"), s.CurveColor);
    // Example: 0 becomes 1 and 35 becomes 20.
    s.CurveWidth =
        std::clamp(file.ReadInteger(Section, QStringLiteral("C line width"), s.CurveWidth), 1, 20);
    s.Grid = file.ReadBool(Section, QStringLiteral("Visible grid"), s.Grid);
    s.Font.setFamily(file.ReadString(Section, QStringLiteral("Font name"), s.Font.family()));
    const int size = file.ReadInteger(Section, QStringLiteral("Font size"), 12);
    // A font cannot have no size; such a value keeps the default. A size no
    // page can hold is brought down to the largest one.
    if (size > 0)
        s.Font.setPointSize(std::min(size, kMaxFontPointSize));
    s.FontColor = file.ReadColor(Section, QStringLiteral("Font color"), s.FontColor);
    // A missing key yields an empty text, which leaves the default font's style unchanged.
    ApplyFontStyle(s.Font, file.ReadString(Section, QStringLiteral("Font style"), QString()));
    s.Sections = ParseSectionChoice(file.ReadString(Section, kSectionsKey, QString()));
    return s;
}

void PageSettings::Write(ProfileFile &file) const
{
    file.WriteInteger(Section, QStringLiteral("Orientation"), Orientation);
    file.WriteString(Section, QStringLiteral("Margin top"), MarginTop);
    file.WriteString(Section, QStringLiteral("Margin bottom"), MarginBottom);
    file.WriteString(Section, QStringLiteral("Margin left"), MarginLeft);
    file.WriteString(Section, QStringLiteral("Margin right"), MarginRight);
    file.WriteColor(Section, QStringLiteral("C line color"), CurveColor);
    file.WriteInteger(Section, QStringLiteral("C line width"), CurveWidth);
    file.WriteBool(Section, QStringLiteral("Visible grid"), Grid);
    file.WriteString(Section, QStringLiteral("Font name"), Font.family());
    file.WriteInteger(Section, QStringLiteral("Font size"), FontPointSize(Font));
    file.WriteColor(Section, QStringLiteral("Font color"), FontColor);
    // An underlined or struck-out font writes no style, so the file keeps its earlier value.
    if (const auto style = FontStyleText(Font))
        file.WriteString(Section, QStringLiteral("Font style"), *style);
    // A settings file that never had sections chosen stays as it was.
    if (Sections.Any() || file.ValueLength(Section, kSectionsKey) >= 0)
        file.WriteString(Section, kSectionsKey, SectionChoiceText(Sections));
}

std::optional<QString> FontStyleText(const QFont &font)
{
    if (font.underline() || font.strikeOut())
        return std::nullopt;
    if (font.bold() && font.italic())
        return QStringLiteral("Bold, Italic");
    if (font.bold())
        return QStringLiteral("Bold");
    if (font.italic())
        return QStringLiteral("Italic");
    // A regular font gives an empty text, unlike the nullopt above, so Write still stores it.
    return QString();
}

void ApplyFontStyle(QFont &font, const QString &style)
{
    const bool bold = style == QLatin1String("Bold") || style == QLatin1String("Bold, Italic");
    const bool italic = style == QLatin1String("Italic") || style == QLatin1String("Bold, Italic");
    if (!bold && !italic)
        return;
    font.setBold(bold);
    font.setItalic(italic);
    // Underline and strike-out are cleared, so FontStyleText can express this font's style
    // afterwards.
    font.setUnderline(false);
    font.setStrikeOut(false);
}

int FontPointSize(const QFont &font)
{
    // Qt reports -1 here for a font sized in pixels; then the fractional size is tried.
    if (font.pointSize() > 0)
        return std::min(font.pointSize(), kMaxFontPointSize);
    // Example: 10.5 points is rounded and then kept within 1 .. kMaxFontPointSize.
    if (font.pointSizeF() > 0)
        return int(std::clamp<std::int64_t>(Round(font.pointSizeF()), 1, kMaxFontPointSize));
    // A font with neither size known is written as the default 12.
    return 12;
}

} // namespace redox
