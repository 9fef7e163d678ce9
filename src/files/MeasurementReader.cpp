#include "files/MeasurementReader.h"

#include "files/RxdReader.h"

namespace redox
{

std::span<const MeasurementReader> MeasurementReaders()
{
    static const MeasurementReader readers[] = {
        RxdReader(),
    };
    return readers;
}

const MeasurementReader *ReaderFor(const QByteArray &bytes, const QString &fileName,
                                   QString *refusal)
{
    std::optional<QString> first;
    for (const MeasurementReader &reader : MeasurementReaders()) {
        std::optional<QString> why = reader.Refusal(bytes, fileName);
        if (!why)
            return &reader;
        if (!first)
            first = std::move(why);
    }
    if (refusal)
        *refusal = first.value_or(QString());
    return nullptr;
}

} // namespace redox
