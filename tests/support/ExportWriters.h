/*
 * Builds export files from a list of Sample points, with one function per layout, so reader tests
 * can feed them in and compare what comes back. Each layout function scales the SI values of
 * Sample into its own units and formats them with Number. It gathers the rows in a QStringList and
 * ends with Lines, which joins them and encodes them as UTF-8. MethodHeader and SectionTable also
 * state the sweep speed, which SweepSpeed derives from the first two points, so a run handed to
 * them needs two samples with different times.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

// Voltammograms written in the text layouts of other instruments' exports,
// each as the layout's description has it, for the readers to read back.
namespace redox::test
{

// One point of a voltammogram as an instrument writes it.
struct Sample {
    double potential; // V
    double current;   // A
    double time;      // s
    int cycle;        // from 1
};

// Formats with a printf-style format, and with comma set every point becomes a comma: 0.125 with
// "%.3f" gives "0,125". The value is taken as a double, so an int cycle passed through "%.1f"
// comes out as "1,0".
inline QString Number(double value, const char *format, bool comma = false)
{
    QString text = QString::asprintf(format, value);
    if (comma)
        text.replace(u'.', u',');
    return text;
}

// V/s, from the first step.
inline double SweepSpeed(const std::vector<Sample> &run)
{
    // Example: points at 0.000 V and 0 s, then 0.002 V and 0.02 s, give 0.1 V/s. The run must hold
    // at least two points whose times differ.
    return std::abs(run[1].potential - run[0].potential) / (run[1].time - run[0].time);
}

inline QByteArray Lines(const QStringList &lines, bool crlf = true)
{
    // Every line, the last one included, ends in the separator, so the lines "a" and "b" give
    // "a\r\nb\r\n".
    return lines.join(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")).toUtf8() +
           (crlf ? "\r\n" : "\n");
}

inline QByteArray GenericCsv(const std::vector<Sample> &run)
{
    // One heading line, LF endings and no byte-order mark.
    QStringList lines{QStringLiteral("E/V,I/uA,t/s,cycle")};
    for (const Sample &s : run)
        lines << Number(s.potential, "%.4f") + u',' + Number(s.current * 1e6, "%.5f") + u',' +
                     Number(s.time, "%.3f") + u',' + QString::number(s.cycle);
    return Lines(lines, false);
}

// Semicolons and decimal commas, in mV and nA, with a note above the
// headings, a byte-order mark, CR LF and a row with a gap.
inline QByteArray GenericSemicolons(const std::vector<Sample> &run)
{
    QStringList lines{QStringLiteral("Exported by hand"), QString(),
                      QStringLiteral("Time (s);Potential (mV);Current (nA)")};
    for (const Sample &s : run)
        lines << Number(s.time, "%.3f", true) + u';' + Number(s.potential * 1e3, "%.2f", true) +
                     u';' + Number(s.current * 1e9, "%.3f", true);
    // The lines hold three header lines and then the samples, so index 10 falls between the
    // seventh and eighth samples. The run needs at least seven samples for index 10 to lie within
    // the list.
    lines.insert(10, QStringLiteral("0,5;;"));
    // The UTF-8 byte-order mark goes only before the first line.
    return "\xEF\xBB\xBF" + Lines(lines);
}

inline QByteArray QuotedTab(const std::vector<Sample> &run)
{
    QStringList lines{QStringLiteral(
        "\"Potential applied (V)\"\t\"Time (s)\"\t\"WE(1).Current (A)\"\t\"Scan\"\t\"Index\"")};
    // Index counts rows from 1 across all cycles, without restarting per scan.
    int index = 1;
    for (const Sample &s : run)
        lines << Number(s.potential, "%.8f") + u'\t' + Number(s.time, "%.6f") + u'\t' +
                     Number(s.current, "%.6E") + u'\t' + QString::number(s.cycle) + u'\t' +
                     QString::number(index++);
    return Lines(lines);
}

inline QByteArray HeaderCount(const std::vector<Sample> &run)
{
    // The count of 6 in the second line matches the six lines of this list, headings included, so
    // a reader that skips that many lands on the first row. The stated dE/dt is fixed text
    // whatever the run's speed.
    QStringList lines{QStringLiteral("ASCII export of a potentiostat"),
                      QStringLiteral("Nb header lines : 6"),
                      QString(),
                      QStringLiteral("Technique : CV"),
                      QStringLiteral("dE/dt = 100 mV/s"),
                      QStringLiteral("mode\tEwe/V\t<I>/mA\ttime/s\tcycle number")};
    for (const Sample &s : run)
        lines << QStringLiteral("2\t") + Number(s.potential, "%.6f", true) + u'\t' +
                     Number(s.current * 1e3, "%.9e", true) + u'\t' + Number(s.time, "%.4f", true) +
                     u'\t' + Number(s.cycle, "%.1f", true);
    return Lines(lines);
}

inline QByteArray MethodHeader(const std::vector<Sample> &run)
{
    // Only the scan rate comes from the run; the other header values are fixed text.
    QStringList lines{QStringLiteral("Dec. 16, 2026   10:15:00"),
                      QStringLiteral("Cyclic Voltammetry"),
                      QStringLiteral("File:  ferrocyanide.bin"),
                      QStringLiteral("Init E (V) = 0"),
                      QStringLiteral("High E (V) = 0.5"),
                      QStringLiteral("Low E (V) = -0.1"),
                      QStringLiteral("Scan Rate (V/s) = ") + Number(SweepSpeed(run), "%g"),
                      QStringLiteral("Sample Interval (V) = 0.002"),
                      QString(),
                      QStringLiteral("Potential/V, Current/A")};
    for (const Sample &s : run)
        lines << Number(s.potential, "%.4f") + QStringLiteral(", ") + Number(s.current, "%.4e");
    return Lines(lines);
}

// One table per cycle, rows led by a tab, a line of units under the names.
inline QByteArray SectionTable(const std::vector<Sample> &run)
{
    QStringList lines{QStringLiteral("EXPLAIN"), QStringLiteral("TAG\tCV"),
                      QStringLiteral("TITLE\tLABEL\tCyclic Voltammetry\tTest Identifier"),
                      QStringLiteral("SCANRATE\tQUANT\t") + Number(SweepSpeed(run) * 1000, "%g") +
                          QStringLiteral("\tScan Rate (mV/s)"),
                      QStringLiteral("STEPSIZE\tQUANT\t2\tStep Size (mV)")};
    // Holds the cycle of the current table. Cycles start from 1, so this 0 forces a header before
    // the first row. A cycle that comes back after another would start a second table with the
    // same name.
    int table = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i].cycle != table) {
            table = run[i].cycle;
            lines << QStringLiteral("CURVE%1\tTABLE").arg(table)
                  << QStringLiteral("\tPt\tT\tVf\tIm\tOver")
                  << QStringLiteral("\t#\ts\tV vs. Ref.\tA\tbits");
        }
        // Pt is the zero-based index in the whole run, so it keeps counting across tables.
        lines << u'\t' + QString::number(i) + u'\t' + Number(run[i].time, "%.5f") + u'\t' +
                     Number(run[i].potential, "%.6E") + u'\t' + Number(run[i].current, "%.6E") +
                     QStringLiteral("\t.........");
    }
    return Lines(lines);
}

} // namespace redox::test
