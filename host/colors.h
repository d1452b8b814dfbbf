#pragma once

// OLE colours on the host's widgets: the one translation the colouring control
// uses as well.

#include "highlight/palettecolors.h"

namespace host {

using highlight::colorFromOle;

} // namespace host
