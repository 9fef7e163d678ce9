/*
 * Holds the fixed list of file formats and chooses one for a file's bytes. The first reader whose
 * Claims accepts the bytes is asked for its refusal, and that reader is returned only when it has
 * none.
 */
#include "files/MeasurementReader.h"

#include "files/RxdReader.h"
#include "files/exports/ExportReaders.h"

#include <algorithm>

namespace redox
{

std::span<const MeasurementReader> MeasurementReaders()
{
    static const MeasurementReader readers[] = {
        RxdReader(),
        QuotedTabReader(),
        HeaderCountReader(),
        MethodHeaderReader(),
        SectionTableReader(),
        DelimitedTextReader(),
    };
    return readers;
}

const MeasurementReader *ReaderFor(const QByteArray &bytes, const QString &fileName,
                                   QString *refusal)
{
    const std::span<const MeasurementReader> readers = MeasurementReaders();
    const auto claiming = std::find_if(readers.begin(), readers.end(),
                                       [&](const MeasurementReader &r) { return r.Claims(bytes); });
    // With no claim, the first reader in the list is asked, so its refusal explains the failure;
    // nullptr is returned even when it gives no reason, and *refusal is then empty.
    const MeasurementReader &asked = claiming != readers.end() ? *claiming : readers.front();
    std::optional<QString> why = asked.Refusal(bytes, fileName);
    if (!why && claiming != readers.end())
        return &asked;
    if (refusal)
        *refusal = why.value_or(QString());
    return nullptr;
}

} // namespace redox
