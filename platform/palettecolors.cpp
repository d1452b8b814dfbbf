#include "platform/palettecolors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

quint32 toOle(const QColor &c)
{
    return oleRgb(quint8(c.red()), quint8(c.green()), quint8(c.blue()));
}

std::optional<quint32> paletteColor(quint8 index)
{
    const QPalette p = QGuiApplication::palette();
    auto role = [&](QPalette::ColorRole r, QPalette::ColorGroup g = QPalette::Active) {
        return std::optional<quint32>(toOle(p.color(g, r)));
    };
    switch (index) {
    case SysScrollBar: return role(QPalette::Mid);
    case SysDesktop: return role(QPalette::Dark);
    case SysActiveCaption:
    case SysGradientActiveCaption:
    case SysHighlight:
    case SysMenuHighlight: return role(QPalette::Highlight);
    case SysInactiveCaption:
    case SysGradientInactiveCaption: return role(QPalette::Highlight, QPalette::Inactive);
    case SysMenu:
    case SysMenuBar:
    case SysButtonFace:
    case SysActiveBorder:
    case SysInactiveBorder: return role(QPalette::Button);
    case SysWindow: return role(QPalette::Base);
    case SysWindowFrame:
    case SysDarkShadow3D: return role(QPalette::Shadow);
    case SysMenuText: return role(QPalette::WindowText);
    case SysWindowText: return role(QPalette::Text);
    case SysCaptionText:
    case SysHighlightText: return role(QPalette::HighlightedText);
    case SysAppWorkspace: return role(QPalette::Mid);
    case SysButtonShadow: return role(QPalette::Dark);
    case SysGrayText: return role(QPalette::Text, QPalette::Disabled);
    case SysButtonText: return role(QPalette::ButtonText);
    case SysInactiveCaptionText: return role(QPalette::HighlightedText, QPalette::Inactive);
    case SysButtonHighlight: return role(QPalette::Light);
    case SysLight3D: return role(QPalette::Midlight);
    case SysInfoText: return role(QPalette::ToolTipText);
    case SysInfoBackground: return role(QPalette::ToolTipBase);
    case SysHotLight: return role(QPalette::Link);
    default: return std::nullopt;
    }
}

} // namespace

SystemColorLookup applicationPaletteColors()
{
    return paletteColor;
}

QColor colorFromOle(quint32 oleColor)
{
    const auto rgb = translateOleColor(oleColor, paletteColor);
    if (!rgb)
        return QColor();
    return QColor(int(*rgb & 0xFF), int((*rgb >> 8) & 0xFF), int((*rgb >> 16) & 0xFF));
}

} // namespace platform
