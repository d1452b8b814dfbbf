#pragma once

// OLE colours on the host's widgets: the one translation the colouring control
// uses as well.

#include "platform/palettecolors.h"

namespace host {

using platform::colorFromOle;

} // namespace host
