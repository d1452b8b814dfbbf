#include "platform/fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

namespace platform {

namespace {

// The faces a self-contained stub carries as resources (stub/stubstatic.cmake),
// so that a machine without fonts shows text; other builds carry none. Fonts
// can be added only once Qt's platform is up, so the first call after the
// application exists adds them.
void addEmbeddedFonts()
{
    static bool added = false;
    if (added || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    added = true;
    const QDir folder(QStringLiteral(":/qor/fonts"));
    for (const QString &name : folder.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(name));
}

} // namespace

void useFontSubstitutes()
{
    addEmbeddedFonts();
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
