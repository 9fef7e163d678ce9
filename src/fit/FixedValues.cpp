/*
 * Checks that every setting the fit holds fixed would reach the cell model as typed. Each field is
 * first tested against its own rule, then its parsed number is compared with what Sanitized makes
 * of it. Fields are walked in RedoxSettings::fields() order, with kMembers giving the matching
 * number by the same index. The first failure's sentence is returned, and the free fields are left
 * to the start-value checks.
 */
#include "fit/FixedValues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace redox::fit
{

namespace
{

// The cell's number for each settings field, in the order of
// RedoxSettings::fields().
constexpr std::array<double electrochem::RedoxParameters::*, 12> kMembers = {
    &electrochem::RedoxParameters::electrons,
    &electrochem::RedoxParameters::formalPotential,
    &electrochem::RedoxParameters::rateConstant,
    &electrochem::RedoxParameters::transferCoefficient,
    &electrochem::RedoxParameters::diffusionOx,
    &electrochem::RedoxParameters::diffusionRed,
    &electrochem::RedoxParameters::concentrationOx,
    &electrochem::RedoxParameters::concentrationRed,
    &electrochem::RedoxParameters::area,
    &electrochem::RedoxParameters::temperature,
    &electrochem::RedoxParameters::doubleLayer,
    &electrochem::RedoxParameters::resistance};

// A field counts as free when its key equals the key of some free parameter; the comparison is by
// text.
bool IsFree(const char *key, const std::vector<FitParameter> &free)
{
    return std::any_of(free.begin(), free.end(), [&](FitParameter p) {
        return QLatin1String(InfoOf(p).key) == QLatin1String(key);
    });
}

} // namespace

QString FixedValuesProblem(const electrochem::RedoxSettings &cell,
                           const std::vector<FitParameter> &free)
{
    const electrochem::RedoxParameters given = cell.parameters();
    // Sanitized gives the numbers the model would actually use. Any field it changes, such as
    // Area=1e300, would describe a different cell from the one the settings give.
    const electrochem::RedoxParameters used = electrochem::Sanitized(given);
    const auto &fields = electrochem::RedoxSettings::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const electrochem::RedoxSettings::Field &f = fields[i];
        if (IsFree(f.key, free))
            continue;
        const QString key = QLatin1String(f.key);
        const QString text = (cell.*f.text).trimmed();
        const QString named = QStringLiteral("The simulated cell's %1 = %2").arg(key, text);
        const QString rule =
            electrochem::ParameterProblem(key, QString::fromUtf8(f.unit), f.rule, cell.*f.text);
        // The rule check comes first, so a field that cannot be read at all is reported as such
        // and is never compared.
        if (!rule.isEmpty())
            return QStringLiteral("%1 cannot serve the fit: %2").arg(named, rule);
        if (given.*kMembers[i] != used.*kMembers[i])
            return QStringLiteral("%1 lies beyond what the cell model takes, which would use "
                                  "another value in its place.")
                .arg(named);
    }
    return {};
}

} // namespace redox::fit
