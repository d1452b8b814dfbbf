#include "dib.h"

#include "picturelimits.h"
#include "recordbytes.h"

#include <QBuffer>
#include <QImageReader>

namespace pictures {

namespace {

constexpr quint32 kCoreHeaderSize = 12; // the old header: 16-bit sizes, 3-byte colours
constexpr quint32 kInfoHeaderSize = 40;
constexpr quint32 kUncompressed = 0;
constexpr quint32 kBitFields = 3;

// The bytes of pixel rows an uncompressed bitmap needs (rows padded to four
// bytes), or 0 when its bits are compressed and their size is not known ahead.
qint64 uncompressedBitsSize(const RecordBytes &info)
{
    const bool core = info.u32(0) == kCoreHeaderSize;
    const qint64 width = core ? info.u16(4) : info.i32(4);
    const qint64 height = core ? info.u16(6) : std::abs(qint64(info.i32(8)));
    const qint64 bitCount = core ? info.u16(10) : info.u16(14);
    const quint32 compression = core ? kUncompressed : info.u32(16);
    if (compression != kUncompressed && compression != kBitFields)
        return 0;
    return (width * bitCount + 31) / 32 * 4 * height;
}

// The size of the header and colour table in front of the bits, or nothing when
// the header is damaged or declares a bitmap beyond the limits.
std::optional<qint64> infoSize(const RecordBytes &info)
{
    const quint32 headerSize = info.u32(0);
    if (headerSize == kCoreHeaderSize) {
        const int bitCount = info.u16(10);
        if (!pictureSizeAllowed(info.u16(4), info.u16(6)))
            return std::nullopt;
        return headerSize + (bitCount <= 8 ? qint64(3) << bitCount : 0);
    }
    if (headerSize < kInfoHeaderSize || headerSize > 1024)
        return std::nullopt;
    const qint64 width = info.i32(4);
    const qint64 height = info.i32(8);
    if (!pictureSizeAllowed(width, height < 0 ? -height : height))
        return std::nullopt;
    const int bitCount = info.u16(14);
    const quint32 compression = info.u32(16);
    qint64 colours = info.u32(32);
    if (colours == 0 && bitCount <= 8)
        colours = qint64(1) << bitCount;
    if (colours > 256 && bitCount <= 8)
        return std::nullopt;
    const qint64 masks = headerSize == kInfoHeaderSize && compression == kBitFields ? 12 : 0;
    return headerSize + masks + 4 * colours;
}

} // namespace

std::optional<QImage> decodeDib(QByteArrayView info, QByteArrayView bits)
{
    const RecordBytes header(info);
    const std::optional<qint64> size = infoSize(header);
    if (!size || header.wasShort() || *size > info.size() || bits.size() < uncompressedBitsSize(header))
        return std::nullopt;
    // Qt's BMP reader reads the bitmap once a file header is put in front of it.
    constexpr qint64 kFileHeaderSize = 14;
    const qint64 bitsOffset = kFileHeaderSize + *size;
    const qint64 fileSize = bitsOffset + bits.size();
    if (fileSize > kMaxMetafileBytes)
        return std::nullopt;
    QByteArray file;
    file.reserve(fileSize);
    file.append("BM");
    for (quint32 value : {quint32(fileSize), quint32(0), quint32(bitsOffset)})
        for (int shift = 0; shift < 32; shift += 8)
            file.append(char(quint8(value >> shift)));
    file.append(info.first(*size)).append(bits);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<DibParts> splitPackedDib(QByteArrayView packed)
{
    const std::optional<qint64> size = infoSize(RecordBytes(packed));
    if (!size || *size > packed.size())
        return std::nullopt;
    return DibParts{packed.first(*size), packed.sliced(*size)};
}

qint64 dibPixelCount(QByteArrayView info)
{
    const RecordBytes header(info);
    const bool core = header.u32(0) == kCoreHeaderSize;
    const qint64 width = core ? header.u16(4) : header.i32(4);
    const qint64 height = core ? header.u16(6) : std::abs(qint64(header.i32(8)));
    return header.wasShort() || width <= 0 ? 0 : width * height;
}

} // namespace pictures
