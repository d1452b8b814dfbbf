#include "platform/fonts.h"

namespace platform {

void useFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
}

QFont designFont(const QString &family, qreal pointSize, Weight weight)
{
    useFontSubstitutes();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(weight == Weight::Bold);
    return font;
}

} // namespace platform
