#include "picturefile.h"

#include "metafile.h"
#include "qtformats.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace pictures {

namespace {

// One row per format: how its first bytes look and who reads it. The loader
// tries the rows in order and hands the file to the first that matches.
struct PictureFormat {
    bool (*matches)(QByteArrayView head);
    std::optional<Picture> (*read)(QIODevice &device);
};

// The first bytes looked at; every signature below fits in them.
constexpr qint64 kHeadBytes = 48;

bool startsWith(QByteArrayView head, QByteArrayView signature) { return head.startsWith(signature); }

quint32 littleEndian32(QByteArrayView head, qsizetype offset)
{
    if (head.size() < offset + 4)
        return 0;
    const auto byte = [&](qsizetype i) { return quint32(quint8(head[offset + i])); };
    return byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
}

const std::array kFormats = {
    PictureFormat{[](QByteArrayView head) { return startsWith(head, "\x89PNG\r\n\x1a\n"); },
                  [](QIODevice &device) { return readWithQt(device, "png", PictureKind::Bitmap); }},
    PictureFormat{[](QByteArrayView head) { return startsWith(head, "\xff\xd8\xff"); },
                  [](QIODevice &device) { return readWithQt(device, "jpeg", PictureKind::Bitmap); }},
    PictureFormat{[](QByteArrayView head) { return startsWith(head, "GIF87a") || startsWith(head, "GIF89a"); },
                  [](QIODevice &device) { return readWithQt(device, "gif", PictureKind::Bitmap); }},
    PictureFormat{[](QByteArrayView head) { return startsWith(head, "BM"); },
                  [](QIODevice &device) { return readWithQt(device, "bmp", PictureKind::Bitmap); }},
    // Icons and cursors share one layout: a zero word, then 1 (icon) or 2 (cursor).
    PictureFormat{[](QByteArrayView head) { return startsWith(head, QByteArrayView("\0\0\1\0", 4)); },
                  [](QIODevice &device) { return readWithQt(device, "ico", PictureKind::Icon); }},
    PictureFormat{[](QByteArrayView head) { return startsWith(head, QByteArrayView("\0\0\2\0", 4)); },
                  [](QIODevice &device) { return readWithQt(device, "cur", PictureKind::Icon); }},
    // A placeable metafile starts with its key; a bare one with its header: type
    // 1 (memory) or 2 (disk), a header of 9 words, version 0x0100 or 0x0300.
    PictureFormat{[](QByteArrayView head) { return littleEndian32(head, 0) == 0x9ac6cdd7u; },
                  [](QIODevice &device) { return readWindowsMetafile(device); }},
    PictureFormat{[](QByteArrayView head) {
                      const quint32 typeAndSize = littleEndian32(head, 0);
                      const quint32 version = littleEndian32(head, 4) & 0xffff;
                      return (typeAndSize == 0x00090001u || typeAndSize == 0x00090002u)
                          && (version == 0x0100 || version == 0x0300);
                  },
                  [](QIODevice &device) { return readWindowsMetafile(device); }},
    // An enhanced metafile opens with its header record (type 1) carrying " EMF".
    PictureFormat{[](QByteArrayView head) {
                      return littleEndian32(head, 0) == 1 && littleEndian32(head, 40) == 0x464d4520u;
                  },
                  [](QIODevice &device) { return readEnhancedMetafile(device); }},
};

} // namespace

std::optional<Picture> readPicture(QIODevice &device)
{
    const QByteArray head = device.peek(kHeadBytes);
    for (const PictureFormat &format : kFormats) {
        if (format.matches(head))
            return format.read(device);
    }
    return std::nullopt;
}

std::optional<Picture> readPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readPicture(buffer);
}

std::optional<Picture> loadPictureFile(const QString &fileName)
{
    // Only regular files: a pipe or a device could block or never end.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readPicture(file);
}

std::optional<Picture> loadPictureFile(std::u16string_view fileName)
{
    return loadPictureFile(QString::fromUtf16(fileName.data(), qsizetype(fileName.size())));
}

} // namespace pictures
