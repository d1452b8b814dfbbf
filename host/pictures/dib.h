#pragma once

// Device-independent bitmaps as metafiles embed them: a bitmap header (with its
// colour table) and the pixel bits, without the file header of a BMP file.

#include <QByteArrayView>
#include <QImage>

#include <optional>

namespace pictures {

// Decodes a bitmap from its header (with the colour table) and its bits, which
// may lie apart (an enhanced metafile stores both by offset). Gives nothing for
// a damaged bitmap or one larger than the picture limits.
std::optional<QImage> decodeDib(QByteArrayView info, QByteArrayView bits);

// A packed bitmap (header, colour table and bits one after the other, as a
// Windows metafile stores them) cut into its header and its bits; nothing when
// the header is damaged.
struct DibParts {
    QByteArrayView info;
    QByteArrayView bits;
};
std::optional<DibParts> splitPackedDib(QByteArrayView packed);

// The number of pixels a bitmap header declares (0 for a damaged header): what
// decoding it will cost, known before decoding.
qint64 dibPixelCount(QByteArrayView info);

} // namespace pictures
