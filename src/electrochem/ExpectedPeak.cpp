/*
 * Builds the sentence of what a simulated cell's first sweep should show. ExpectedPeakText looks
 * up the kind by its name and returns empty when the kind has no couple. Otherwise it sanitizes
 * the couple's parameters, and CouplePeaks writes a Randles-Sevcik peak for each form present in
 * the bulk. The kind's name then picks the sentence: Adsorbed adds Laviron's film peak and
 * Catalytic its plateau, both computed from the mechanism texts. Every current goes through the
 * caller's `current` formatter.
 */
#include "electrochem/ExpectedPeak.h"

#include "electrochem/CellKinds.h"
#include "electrochem/Constants.h"
#include "electrochem/MechanismFields.h"
#include "electrochem/RandlesSevcik.h"

#include <QStringList>
#include <cmath>

namespace redox::electrochem
{

namespace
{

// The reversible couple's peaks: R consumed on an anodic sweep, O on a
// cathodic one.
QStringList CouplePeaks(const RedoxParameters &p, double speed, QString (*current)(double))
{
    QStringList peaks;
    // Only a form present in the bulk gives a peak. With both concentrations zero the list stays
    // empty, which later selects the no-peak sentence or drops the couple's clause.
    if (p.concentrationRed > 0)
        peaks << current(RandlesSevcikPeak(p, p.concentrationRed, p.diffusionRed, speed)) +
                     QStringLiteral(" (oxidation)");
    // The reduction peak is negated so that the formatter shows cathodic current with its minus
    // sign.
    if (p.concentrationOx > 0)
        peaks << current(-RandlesSevcikPeak(p, p.concentrationOx, p.diffusionOx, speed)) +
                     QStringLiteral(" (reduction)");
    return peaks;
}

} // namespace

QString ExpectedPeakText(const CellTexts &texts, double speed, QString (*current)(double))
{
    const CellKind &kind = CellKindNamed(texts.cell);
    if (!kind.hasCouple())
        return {};
    const RedoxParameters p = Sanitized(texts.redox.parameters());
    // The speed goes from V/s to mV/s with six significant digits, so 0.1 V/s reads "100".
    const QString mvs = QString::number(speed * 1000, 'g', 6);
    const QStringList peaks = CouplePeaks(p, speed, current);
    const QString joined = peaks.join(QStringLiteral(", "));
    const QString name = kind.name;

    // Adsorbed is handled before the empty-list check because the film gives a peak even with no
    // dissolved couple.
    if (name == QLatin1String("Adsorbed")) {
        // Laviron: a fast film's peak n^2 F^2 A Gamma v / (4 R T), in step
        // with the speed, not its square root.
        const double gamma = MechanismValue(texts.coverage, 0, 0, 1e-6);
        // For n = 1, A = 0.0707 cm2, Gamma = 1e-10 mol/cm2 and v = 0.1 V/s at 298.15 K, this gives
        // about 6.6e-7 A.
        const double film = p.electrons * p.electrons * kFaraday * kFaraday * p.area * gamma *
                            speed / (4 * kGasConstant * p.temperature);
        QString text = QStringLiteral("Expected peak of the film with fast transfer at %1 mV/s: "
                                      "%2, growing in step with the speed")
                           .arg(mvs, current(film));
        if (!peaks.isEmpty())
            text += QStringLiteral("; the couple in solution adds its own: %1").arg(joined);
        return text + u'.';
    }
    // Past Adsorbed, a kind whose couple has neither form in the bulk gets the no-peak sentence.
    if (peaks.isEmpty())
        return QStringLiteral("No redox couple: no faradaic peak.");
    if (name == QLatin1String("Redox"))
        return QStringLiteral("Expected peak current of a reversible couple at %1 mV/s: %2")
            .arg(mvs, joined);
    if (name == QLatin1String("EC"))
        return QStringLiteral("Expected forward peak at %1 mV/s about the reversible couple's, "
                              "%2; the reverse peak is smaller the more of the product decays "
                              "before the sweep returns.")
            .arg(mvs, joined);
    if (name == QLatin1String("Catalytic")) {
        // With the substrate in excess the current levels off at
        // n F A C sqrt(D k C_substrate), whatever the speed.
        const double k = MechanismValue(texts.catalyticRate, 0, 0, 1e12) * 1e3;
        const double substrate = MechanismValue(texts.substrate, 0, 0, 1e6) * 1e-6;
        // The reduced form's bulk concentration serves as the catalyst's.
        const double catalyst = p.concentrationRed;
        const double plateau = p.electrons * kFaraday * p.area * catalyst *
                               std::sqrt(p.diffusionRed * k * substrate);
        // Both sides are in mol/cm3, so 100 mM substrate over 1 mM catalyst passes and 5 mM over 1
        // mM does not.
        if (substrate >= 10 * catalyst)
            return QStringLiteral("Expected catalytic plateau, the same at every speed: %1 "
                                  "(the couple alone would peak at %2 at %3 mV/s).")
                .arg(current(plateau), joined, mvs);
        return QStringLiteral("The substrate is not in excess: it runs out near the electrode and "
                              "the wave peaks below the plateau of %1; no simple value to expect.")
            .arg(current(plateau));
    }
    if (name == QLatin1String("CE"))
        return QStringLiteral("No simple peak to expect: the preceding equilibrium limits the "
                              "current below the couple's %1 at %2 mV/s, the more so the slower "
                              "it is.")
            .arg(joined, mvs);
    // Any other kind name with a couple falls through to the two-transfer sentence.
    return QStringLiteral("No single peak to expect: two electron transfers give one wave or two "
                          "by how far apart their potentials are (one couple alone: %1 at "
                          "%2 mV/s).")
        .arg(joined, mvs);
}

} // namespace redox::electrochem
