#include "measurement/RunPlan.h"

#include <new>
#include <stdexcept>

namespace redox
{

bool ResizePointStore(DataSet &data, std::size_t points)
{
    // Both arrays get their memory before either changes size, so a refusal
    // leaves the points of the last measurement as they were.
    try {
        data.Points.reserve(points);
        data.PointCycles.reserve(points);
        data.PointFlags.reserve(points);
    } catch (const std::bad_alloc &) {
        return false;
    } catch (const std::length_error &) {
        return false;
    }
    data.Points.resize(points);
    data.PointCycles.resize(points);
    // The flags of the last measurement must not stick to the new points.
    data.PointFlags.assign(points, 0);
    return true;
}

bool ResizePointParts(DataSet &data, std::size_t parts)
{
    try {
        data.PointParts.assign(parts, std::vector<double>(data.Points.size(), 0.0));
    } catch (const std::bad_alloc &) {
        data.PointParts.clear();
        return false;
    }
    return true;
}

} // namespace redox
