/*
 * Copies the settings and writes each fitted cell value into its text field through the table's
 * member pointer, with six significant digits. For an unusable result the copy is returned
 * unchanged.
 */
#include "fit/FittedSettings.h"

namespace redox::fit
{

electrochem::RedoxSettings WithFittedValues(const electrochem::RedoxSettings &settings,
                                            const FitRequest &request, const FitResult &result)
{
    electrochem::RedoxSettings s = settings;
    if (!result.usable())
        return s;
    const auto text = [](double v) { return QString::number(v, 'g', 6); };
    for (std::size_t j = 0; j < request.free.size() && j < result.values.size(); ++j) {
        const FitParameter p = request.free[j];
        // The background is the measurement's, not the cell's.
        if (IsBackground(p))
            continue;
        // The background was skipped above, so the member pointer is not null here.
        s.*InfoOf(p).text = text(result.values[j]);
        if (p == FitParameter::DiffusionOx && request.diffusionRedIsOx)
            s.diffusionRed = text(result.cell.diffusionRed);
    }
    return s;
}

} // namespace redox::fit
