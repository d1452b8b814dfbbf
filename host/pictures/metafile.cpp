#include "metafile.h"

#include "picturelimits.h"

#include <QIODevice>

namespace pictures {

std::optional<QByteArray> readMetafileBytes(QIODevice &device)
{
    // One byte more than allowed tells a file that is too large from one that
    // is exactly at the limit.
    QByteArray bytes = device.read(kMaxMetafileBytes + 1);
    if (bytes.size() > kMaxMetafileBytes)
        return std::nullopt;
    return bytes;
}

std::optional<QImage> blankMetafileImage(qint64 width, qint64 height)
{
    if (!pictureSizeAllowed(width, height))
        return std::nullopt;
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    image.fill(Qt::transparent);
    return image;
}

} // namespace pictures
