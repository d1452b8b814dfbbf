#pragma once

// OLE colours and their translation to RGB.
//
// An OLE colour is a 32-bit value. With a zero top byte it is a plain colour,
// red in byte 0, green in byte 1, blue in byte 2. With the top bit set it names
// a system colour by the index in its low byte (5 the window background, 8 the
// window text, ...). A top byte of 2 is a "palette RGB" value whose low three
// bytes are the colour. Every other value cannot be translated.
//
// The translation result keeps the same byte order (red in byte 0), so that the
// colouring engine can read the bytes as the colour table wants them. The
// host's controls and the colouring control translate through here alike.

#include <QtGlobal>

#include <functional>
#include <optional>

namespace platform {

// The standard system colour indexes that an OLE colour can name.
enum SystemColorIndex : quint8 {
    SysScrollBar = 0,
    SysDesktop = 1,
    SysActiveCaption = 2,
    SysInactiveCaption = 3,
    SysMenu = 4,
    SysWindow = 5,
    SysWindowFrame = 6,
    SysMenuText = 7,
    SysWindowText = 8,
    SysCaptionText = 9,
    SysActiveBorder = 10,
    SysInactiveBorder = 11,
    SysAppWorkspace = 12,
    SysHighlight = 13,
    SysHighlightText = 14,
    SysButtonFace = 15,
    SysButtonShadow = 16,
    SysGrayText = 17,
    SysButtonText = 18,
    SysInactiveCaptionText = 19,
    SysButtonHighlight = 20,
    SysDarkShadow3D = 21,
    SysLight3D = 22,
    SysInfoText = 23,
    SysInfoBackground = 24,
    // 25 is unassigned.
    SysHotLight = 26,
    SysGradientActiveCaption = 27,
    SysGradientInactiveCaption = 28,
    SysMenuHighlight = 29,
    SysMenuBar = 30,
};

constexpr quint32 kOleSystemColorFlag = 0x80000000u;
constexpr quint32 kOleWindowBackground = 0x80000005u;
constexpr quint32 kOleWindowText = 0x80000008u;

// Looks up a system colour by index; returns the colour (red in byte 0) or
// nothing for an index that names no system colour.
using SystemColorLookup = std::function<std::optional<quint32>(quint8 index)>;

// The system colours of a classic light desktop theme. Used where no
// application palette is at hand (the engine on its own, command-line tools).
std::optional<quint32> defaultSystemColor(quint8 index);

// Translates an OLE colour to an RGB value (red in byte 0). Returns nothing when
// the value cannot be translated.
std::optional<quint32> translateOleColor(quint32 oleColor, const SystemColorLookup &systemColors);

// Plain colour helpers for the byte order above.
constexpr quint32 oleRgb(quint8 red, quint8 green, quint8 blue)
{
    return quint32(red) | (quint32(green) << 8) | (quint32(blue) << 16);
}

} // namespace platform
