#pragma once

namespace redox::electrochem
{

// Dawson's integral F(x) = exp(-x^2) * integral from 0 to x of exp(t^2) dt,
// to about 1e-15 relative accuracy for every finite x.
double Dawson(double x);

} // namespace redox::electrochem
