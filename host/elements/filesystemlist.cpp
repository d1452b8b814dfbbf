#include "filesystemlist.h"

#include <QDir>
#include <QFileInfo>

namespace host {

QString existingFolder(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (!info.isDir())
        return QString();
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace host
