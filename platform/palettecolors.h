#pragma once

// System colours (OLE colours with the top bit set) read from the
// application's palette, so that "window background" and "window text" follow
// the desktop theme as they would on the system the values come from.

#include "platform/olecolor.h"

#include <QColor>

namespace platform {

// A lookup that reads the application palette at the moment it is asked.
SystemColorLookup applicationPaletteColors();

// Translates an OLE colour through the application palette; an invalid QColor
// when the value cannot be translated.
QColor colorFromOle(quint32 oleColor);

} // namespace platform
