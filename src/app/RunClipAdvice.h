#pragma once

#include "flags/FlagTexts.h"

namespace redox
{

class Instrument;

// The current range the instrument's last run used and the next wider one,
// for the message about clipped points (the window's and the command line's).
ClipAdvice RunClipAdvice(const Instrument &instrument);

} // namespace redox
