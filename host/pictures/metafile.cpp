#include "metafile.h"

#include "picturelimits.h"

#include <QIODevice>

namespace pictures {

std::optional<QByteArray> readMetafileBytes(QIODevice &device)
{
    // A file's size is known ahead; a stream is read in pieces. Either way no
    // more than the limit is ever held, and no buffer of the limit's size is
    // made for a small file.
    if (!device.isSequential()) {
        const qint64 remaining = device.size() - device.pos();
        if (remaining < 0 || remaining > kMaxMetafileBytes)
            return std::nullopt;
        return device.read(remaining);
    }
    QByteArray bytes;
    constexpr qint64 kPiece = 64 * 1024;
    while (bytes.size() <= kMaxMetafileBytes) {
        const QByteArray piece = device.read(kPiece);
        if (piece.isEmpty())
            return bytes;
        bytes.append(piece);
    }
    return std::nullopt;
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
