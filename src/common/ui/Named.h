#pragma once

#include <QLatin1String>

namespace redox
{

// Gives a new widget (or action) the object name the windows and their tests
// find it by, and hands it back, so that creating and naming is one line.
template <typename T> T *Named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

} // namespace redox
