#pragma once

#include <QString>
#include <optional>

namespace redox
{

// Nicholson's kinetic parameter psi = k0 / sqrt(pi D n F v / (R T)) read off
// the peak separation. Nicholson tabulated psi against n dEp (25 C, alpha 0.5,
// equal diffusion coefficients); two published closed forms stand for the table:
//  - Lavagnini, Antiochia and Magno (Electroanalysis 16 (2004) 505):
//    psi = (-0.6288 + 0.0021 X) / (1 - 0.017 X), X = n dEp in mV;
//  - Klingler and Kochi (J. Phys. Chem. 85 (1981) 1731) for wide separations:
//    psi = 2.18 sqrt(alpha / pi) exp(-alpha^2 n F dEp / (R T)), alpha = 0.5.
// The first climbs to a pole at 59 mV and falls too fast past about 150 mV;
// the second is meant for large separations. They meet at X = kPsiFormsMeet,
// so each is used on its side and psi has no jump.
inline constexpr double kReversibleLimit = 61; // mV of n dEp (at 25 C)
inline constexpr double kPsiFormsMeet = 150.2; // mV of n dEp (at 25 C)

// Which form gave psi.
enum class PsiForm { Lavagnini, KlinglerKochi, WorkingCurve };

struct Psi {
    double value = 0;
    PsiForm form = PsiForm::Lavagnini;
};

// psi for a separation of X = n dEp mV at 25 C; nothing below kReversibleLimit
// (also for NaN), where the couple behaves reversibly and psi is unbounded.
std::optional<Psi> NicholsonPsi(double nDeltaEpMv);

// X for a separation at another temperature: dEp scales with T, so it is
// brought to 25 C before the table, which is in units of RT/F, is read.
double NDeltaEpAt25C(double electrons, double deltaEp /* V */, double temperature /* K */);

// k0 = psi sqrt(pi D n F v / (R T)) in cm/s, D in cm2/s, v in V/s; the factor
// (D_O/D_R)^(alpha/2) is taken as 1.
double RateConstantFromPsi(double psi, double diffusion, double electrons, double speed,
                           double temperature);

inline const QString kReversibleText = QStringLiteral("reversible: k0 too large to measure");

} // namespace redox
