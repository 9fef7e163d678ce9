#pragma once

#include "technique/Technique.h"

#include <QStringView>
#include <span>

namespace redox
{

// Every technique the program offers, the first the one a file without a
// technique key was measured with.
std::span<const Technique *const> Techniques();

// Cyclic voltammetry, the technique of every file and run that names none.
const Technique &CyclicVoltammetry();

// The technique with this key ("cv"), or nullptr for a key none has.
const Technique *TechniqueByKey(QStringView key);

} // namespace redox
