/*
 * Reads Nicholson's psi from a peak separation with one of two closed forms chosen by range,
 * scales separations to the table's 25 C, and turns psi into a rate constant.
 */
#include "study/Nicholson.h"

#include "electrochem/Constants.h"

#include <cmath>
#include <numbers>

namespace redox
{

namespace
{

constexpr double kTableTemperature = 298.15; // K
constexpr double kAlpha = 0.5;

double Lavagnini(double x)
{
    return (-0.6288 + 0.0021 * x) / (1 - 0.017 * x);
}

double KlinglerKochi(double x)
{
    const double f = electrochem::kFaraday / (electrochem::kGasConstant * kTableTemperature);
    // x is in mV, so it is divided by 1000 for the exponent, which is in volts times F/RT.
    return 2.18 * std::sqrt(kAlpha / std::numbers::pi) * std::exp(-kAlpha * kAlpha * f * x / 1000);
}

} // namespace

std::optional<Psi> NicholsonPsi(double x)
{
    // A NaN x fails this test as well.
    if (!(x >= kReversibleLimit))
        return std::nullopt;
    if (x <= kPsiFormsMeet)
        return Psi{Lavagnini(x), PsiForm::Lavagnini};
    return Psi{KlinglerKochi(x), PsiForm::KlinglerKochi};
}

double NDeltaEpAt25C(double electrons, double deltaEp, double temperature)
{
    // Example: n = 1, dEp = 0.1 V and T = 310 K give 1 * 0.1 * 1000 * 298.15 / 310 = 96.18 mV.
    return electrons * deltaEp * 1000 * kTableTemperature / temperature;
}

double RateConstantFromPsi(double psi, double diffusion, double electrons, double speed,
                           double temperature)
{
    const double f = electrons * electrochem::kFaraday / (electrochem::kGasConstant * temperature);
    return psi * std::sqrt(std::numbers::pi * diffusion * f * speed);
}

} // namespace redox
