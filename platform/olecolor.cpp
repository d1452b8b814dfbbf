#include "platform/olecolor.h"

namespace platform {

std::optional<quint32> defaultSystemColor(quint8 index)
{
    switch (index) {
    case SysScrollBar: return oleRgb(200, 200, 200);
    case SysDesktop: return oleRgb(0, 0, 0);
    case SysActiveCaption: return oleRgb(153, 180, 209);
    case SysInactiveCaption: return oleRgb(191, 205, 219);
    case SysMenu: return oleRgb(240, 240, 240);
    case SysWindow: return oleRgb(255, 255, 255);
    case SysWindowFrame: return oleRgb(100, 100, 100);
    case SysMenuText: return oleRgb(0, 0, 0);
    case SysWindowText: return oleRgb(0, 0, 0);
    case SysCaptionText: return oleRgb(0, 0, 0);
    case SysActiveBorder: return oleRgb(180, 180, 180);
    case SysInactiveBorder: return oleRgb(244, 247, 252);
    case SysAppWorkspace: return oleRgb(171, 171, 171);
    case SysHighlight: return oleRgb(0, 120, 215);
    case SysHighlightText: return oleRgb(255, 255, 255);
    case SysButtonFace: return oleRgb(240, 240, 240);
    case SysButtonShadow: return oleRgb(160, 160, 160);
    case SysGrayText: return oleRgb(109, 109, 109);
    case SysButtonText: return oleRgb(0, 0, 0);
    case SysInactiveCaptionText: return oleRgb(0, 0, 0);
    case SysButtonHighlight: return oleRgb(255, 255, 255);
    case SysDarkShadow3D: return oleRgb(105, 105, 105);
    case SysLight3D: return oleRgb(227, 227, 227);
    case SysInfoText: return oleRgb(0, 0, 0);
    case SysInfoBackground: return oleRgb(255, 255, 225);
    case SysHotLight: return oleRgb(0, 102, 204);
    case SysGradientActiveCaption: return oleRgb(185, 209, 234);
    case SysGradientInactiveCaption: return oleRgb(215, 228, 242);
    case SysMenuHighlight: return oleRgb(51, 153, 255);
    case SysMenuBar: return oleRgb(240, 240, 240);
    default: return std::nullopt;
    }
}

std::optional<quint32> translateOleColor(quint32 oleColor, const SystemColorLookup &systemColors)
{
    const quint32 topByte = oleColor >> 24;
    if (topByte == 0x00 || topByte == 0x02)
        return oleColor & 0x00FFFFFFu;
    if (topByte == 0x80) {
        // Only the low byte may carry the index; 0x8000FF05 is no system colour.
        if (oleColor & 0x00FFFF00u)
            return std::nullopt;
        const quint8 index = quint8(oleColor & 0xFFu);
        return systemColors ? systemColors(index) : defaultSystemColor(index);
    }
    // Palette indexes (top byte 1) need a palette, and there is none.
    return std::nullopt;
}

} // namespace platform
