#include "qtformats.h"

#include "picturelimits.h"

#include <QImageReader>
#include <QIODevice>

#include <cstdlib>

namespace pictures {

namespace {

// Icon files rarely hold more than a dozen images; a directory claiming more is
// not worth decoding image by image.
constexpr int kMaxIconImages = 64;
constexpr int kStandardIconSide = 32;

// How far an icon image is from the standard size: the smaller, the better.
int distanceFromStandardIcon(const QImage &image)
{
    return std::abs(image.width() - kStandardIconSide) + std::abs(image.height() - kStandardIconSide);
}

std::optional<QImage> readOne(QImageReader &reader)
{
    const QSize declared = reader.size();
    if (declared.isValid() && !pictureSizeAllowed(declared))
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull() || !pictureSizeAllowed(image.size()))
        return std::nullopt;
    return image;
}

// Of the images in an icon or cursor file, the one nearest the standard size;
// on a tie the first, which is the order the file's author chose.
std::optional<QImage> readBestIcon(QImageReader &reader)
{
    const int count = std::min(reader.imageCount(), kMaxIconImages);
    std::optional<QImage> best;
    for (int index = 0; index < count; ++index) {
        if (!reader.jumpToImage(index))
            break;
        std::optional<QImage> image = readOne(reader);
        if (image && (!best || distanceFromStandardIcon(*image) < distanceFromStandardIcon(*best)))
            best = std::move(image);
    }
    if (!best && count <= 1)
        return readOne(reader);
    return best;
}

} // namespace

std::optional<Picture> readWithQt(QIODevice &device, const char *format, PictureKind kind)
{
    QImageReader reader(&device, format);
    reader.setDecideFormatFromContent(false);
    std::optional<QImage> image = kind == PictureKind::Icon ? readBestIcon(reader) : readOne(reader);
    if (!image)
        return std::nullopt;
    return Picture{std::move(*image), kind};
}

} // namespace pictures
