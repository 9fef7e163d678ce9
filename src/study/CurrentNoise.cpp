#include "study/CurrentNoise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace redox
{

namespace
{

double Median(std::vector<double> &values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

double PointToPointNoise(std::span<const DataPoint> points)
{
    std::vector<double> curvature;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        // A turn of the sweep joins two legs: no wave is smooth across it.
        const double before = points[i].Potential - points[i - 1].Potential;
        const double after = points[i + 1].Potential - points[i].Potential;
        if (before * after < 0)
            continue;
        curvature.push_back(
            std::abs(points[i + 1].Current - 2 * points[i].Current + points[i - 1].Current));
    }
    // Median of |N(0, s)| is 0.6745 s; a second difference of independent
    // noise has s = sqrt(6) times the noise.
    return Median(curvature) / 0.6745 / std::sqrt(6.0);
}

double MedianCurrent(std::span<const DataPoint> points)
{
    std::vector<double> currents;
    currents.reserve(points.size());
    for (const DataPoint &p : points)
        currents.push_back(p.Current);
    return Median(currents);
}

} // namespace redox
