/*
 * Converts the section choice to and from a comma-separated word list, filters the available
 * sections by it, and lays the sections out on pages. kWords pairs each word with a
 * ReportSectionChoice member pointer, so text, parsing and filtering share one list.
 * LayoutSections keeps a running y and opens a page whenever the next block would pass the bottom.
 */
#include "printing/ReportSections.h"

#include <QRegularExpression>
#include <algorithm>

namespace redox
{

namespace
{

struct Word {
    const char *text;
    // Points to the member this word sets or tests, so one loop reaches every flag.
    bool ReportSectionChoice::*flag;
};

constexpr Word kWords[] = {
    {"peaks", &ReportSectionChoice::Peaks}, {"study", &ReportSectionChoice::Study},
    {"fit", &ReportSectionChoice::Fit},     {"flags", &ReportSectionChoice::Flags},
    {"cell", &ReportSectionChoice::Cell},
};

bool IsTableRow(const QString &line)
{
    return line.contains(u'\t');
}

} // namespace

QString SectionChoiceText(const ReportSectionChoice &choice)
{
    QStringList words;
    // Words come out in kWords order whatever order they were parsed in, and an empty choice gives
    // an empty string.
    for (const Word &w : kWords)
        if (choice.*w.flag)
            words << QLatin1String(w.text);
    return words.join(u',');
}

ReportSectionChoice ParseSectionChoice(const QString &text, QStringList *unknown)
{
    ReportSectionChoice choice;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        // Case and surrounding spaces are ignored, so " Peaks " sets Peaks, and a repeated word
        // just sets its flag again.
        const QString word = part.trimmed().toLower();
        const auto known = std::find_if(std::begin(kWords), std::end(kWords),
                                        [&](const Word &w) { return word == QLatin1String(w.text); });
        if (known != std::end(kWords))
            choice.*known->flag = true;
        else if (unknown && !word.isEmpty())
            *unknown << part.trimmed();
    }
    return choice;
}

ReportSection TabTextSection(const QString &key, const QString &title, const QString &text)
{
    ReportSection section{key, title, text.split(QRegularExpression(QStringLiteral("\r?\n")))};
    // Trailing empty lines, such as the one left by a final line break, are dropped; empty lines
    // inside the text are kept.
    while (!section.Lines.isEmpty() && section.Lines.last().isEmpty())
        section.Lines.removeLast();
    return section;
}

std::vector<ReportSection> ChosenSections(const std::vector<ReportSection> &available,
                                          const ReportSectionChoice &choice)
{
    std::vector<ReportSection> chosen;
    // The result keeps the order of available, and a section whose key matches no word never
    // appears.
    for (const ReportSection &section : available)
        for (const Word &w : kWords)
            if (section.Key == QLatin1String(w.text) && choice.*w.flag)
                chosen.push_back(section);
    return chosen;
}

std::vector<SectionPage> LayoutSections(const std::vector<ReportSection> &sections,
                                        const SectionPageArea &area,
                                        const std::function<int(const QString &)> &width)
{
    std::vector<SectionPage> pages;
    // With y at Bottom and no pages, the first room() call opens page one.
    int y = area.Bottom; // no page yet: the first text opens one
    const auto room = [&](int height) {
        // A block taller than the whole area still gets a fresh page and runs past its bottom.
        if (pages.empty() || y + height > area.Bottom) {
            pages.emplace_back();
            y = area.Top;
        }
    };
    for (const ReportSection &section : sections) {
        // A heading never stands alone at the foot of a page.
        if (!pages.empty() && y != area.Top)
            y += area.LineHeight;
        // Room is asked for the heading plus one line, so a heading moves to the next page
        // together with its first line.
        room(area.HeadingHeight + area.LineHeight);
        pages.back().push_back({section.Title, area.Left, y, true});
        y += area.HeadingHeight;

        const QStringList &lines = section.Lines;
        for (qsizetype i = 0; i < lines.size();) {
            if (!IsTableRow(lines[i])) {
                room(area.LineHeight);
                pages.back().push_back({lines[i], area.Left, y, false});
                y += area.LineHeight;
                ++i;
                continue;
            }
            // A run of table rows shares its columns.
            qsizetype end = i;
            std::vector<int> widths;
            for (; end < lines.size() && IsTableRow(lines[end]); ++end) {
                const QStringList cells = lines[end].split(u'\t');
                // widths grows to the longest row's cell count, so rows with fewer cells leave the
                // later columns alone.
                widths.resize(std::max(widths.size(), std::size_t(cells.size())), 0);
                for (qsizetype c = 0; c < cells.size(); ++c)
                    widths[std::size_t(c)] = std::max(widths[std::size_t(c)], width(cells[c]));
            }
            for (; i < end; ++i) {
                // Rows check for room one at a time, so a table may split across pages while
                // keeping the same columns.
                room(area.LineHeight);
                int x = area.Left;
                const QStringList cells = lines[i].split(u'\t');
                for (qsizetype c = 0; c < cells.size(); ++c) {
                    // An empty cell places no text but still moves x by its column width plus the
                    // gap.
                    if (!cells[c].isEmpty())
                        pages.back().push_back({cells[c], x, y, false});
                    x += widths[std::size_t(c)] + area.ColumnGap;
                }
                y += area.LineHeight;
            }
        }
    }
    return pages;
}

} // namespace redox
