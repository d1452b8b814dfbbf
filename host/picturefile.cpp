#include "picturefile.h"

#include <QImageReader>

namespace host {

std::optional<QImage> readPictureFile(const QString &fileName)
{
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace host
