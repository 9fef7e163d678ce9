#include "app/cli/StudyCommand.h"

#include "common/NumberText.h"
#include "study/ScanRateStudy.h"
#include "study/StudyFile.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace redox::cli
{

namespace
{

// An option's number, or the default when it was not given; nothing for a
// text that is no positive number, which no cell can have.
std::optional<double> Constant(const QString &text, double fallback)
{
    if (text.isEmpty())
        return fallback;
    const double value = StrToFloat(text);
    if (!(value > 0) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

int RunStudyCommand(const Request &r, QTextStream &out, QTextStream &err)
{
    const auto fail = [&](const QString &text, int status = kExitFailed) {
        err << "redoxlab: " << text << Qt::endl;
        return status;
    };
    const CellConstants defaults;
    const std::optional<double> n = Constant(r.Electrons, defaults.electrons);
    const std::optional<double> area = Constant(r.Area, defaults.area);
    const std::optional<double> mM =
        Constant(r.Concentration, defaults.concentration / kMolPerCm3PerMilliMolar);
    if (!n || !area || !mM)
        return fail(QStringLiteral("--electrons, --area and --concentration need positive numbers"),
                    kExitUsage);
    const CellConstants constants{*n, *area, *mM * kMolPerCm3PerMilliMolar, defaults.temperature};

    std::vector<StudyRow> rows;
    for (const QString &path : r.Files) {
        QString error;
        std::optional<StudyRow> row = ReadStudyFile(path, &error);
        if (!row)
            return fail(QStringLiteral("%1: %2").arg(path, error));
        rows.push_back(*row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const StudyRow &a, const StudyRow &b) { return a.Speed < b.Speed; });
    const StudyResults results = RunStudy(rows, constants);
    out << StudyTableText(rows, results) << QStringLiteral("\r\n")
        << StudyResultsText(results, constants);
    out.flush();
    return kExitOk;
}

} // namespace redox::cli
