// The loader over Qt's formats: each format read from bytes Qt or the test
// wrote, the format told by content, and the files that give nothing.

#include "host/pictures/picturefile.h"
#include "host/pictures/tests/bytewriter.h"
#include "platform/testing/scratchfolder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace pictures {
namespace {

using picturetest::ByteWriter;
using picturetest::solidDib;

// A 4 x 3 image, red in the top-left corner, blue elsewhere.
QImage sampleImage()
{
    // Format_RGB32 pixels are opaque, so a pixel read back compares equal to a plain qRgb value.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    return image;
}

// Encodes in memory through Qt's own writer. The result of save is not passed on: a format Qt
// cannot write gives an empty array, which callers have to test for, as ReadsEachQtFormat does.
QByteArray saved(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A one-pixel red GIF (Qt reads GIF but cannot write it).
QByteArray redPixelGif()
{
    return QByteArray::fromHex("474946383961" "01000100" "800000" "ff0000" "000000"
                               "2c" "00000000" "01000100" "00" "02024401" "00" "3b");
}

// One square image of an icon file. The directory stores the side in a single byte, so sides here
// stay below 256.
struct IconImage {
    int side;
    QRgb color;
};

// An icon (type 1) or cursor (type 2) file of solid square images. A cursor's
// directory holds the hotspot where an icon's holds planes and bit count.
QByteArray iconFile(int type, const std::vector<IconImage> &images)
{
    ByteWriter file;
    file.u16(0).u16(type).u16(int(images.size()));
    // The bitmaps are built before the directory is written, because each directory entry needs
    // its bitmap's size and offset.
    std::vector<QByteArray> dibs;
    for (const IconImage &image : images)
        dibs.push_back(solidDib(image.side, image.side, image.color, 2));
    // Bitmaps start after the 6-byte header and one 16-byte entry per image: with three images the
    // first lies at 6 + 48 = 54.
    qint64 offset = 6 + 16 * qint64(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        file.u8(images[i].side).u8(images[i].side).u8(0).u8(0);
        // The hotspot is put in the middle: a cursor of side 32 has it at (16, 16).
        if (type == 2)
            file.u16(images[i].side / 2).u16(images[i].side / 2);
        else
            file.u16(1).u16(32);
        file.u32(dibs[i].size()).u32(offset);
        offset += dibs[i].size();
    }
    // The bitmaps must follow in the order of the directory entries, since the offsets were summed
    // up in that order.
    for (const QByteArray &dib : dibs)
        file.bytes(dib);
    return file.data();
}

// One row of ReadsEachQtFormat: the encoded bytes and what the loader should make of them.
struct QtFormatCase {
    const char *name;
    QByteArray bytes;
    PictureKind kind;
    QSize size;
    QRgb topLeft;
    // The most a colour channel may differ. 0 asks for the exact colour, a negative value skips
    // the colour check.
    int tolerance; // JPEG is lossy
};

// Compares channel by channel, bounds included, and leaves alpha out. With tolerance 12 an
// expected red of 200 accepts 188 to 212.
bool near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

TEST(PictureFile, ReadsEachQtFormat)
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgba(0, 255, 0, 255);
    // The JPEG row has tolerance -1, so only its kind and size are checked here; JPEG colours have
    // a test of their own.
    const std::vector<QtFormatCase> cases = {
        {"png", saved(sampleImage(), "png"), PictureKind::Bitmap, {4, 3}, red, 0},
        {"bmp", saved(sampleImage(), "bmp"), PictureKind::Bitmap, {4, 3}, red, 0},
        {"jpeg", saved(sampleImage().scaled(16, 16), "jpeg"), PictureKind::Bitmap, {16, 16}, 0, -1},
        {"gif", redPixelGif(), PictureKind::Bitmap, {1, 1}, red, 0},
        {"ico", iconFile(1, {{16, green}}), PictureKind::Icon, {16, 16}, green, 0},
        {"cur", iconFile(2, {{32, green}}), PictureKind::Icon, {32, 32}, green, 0},
    };
    for (const QtFormatCase &test : cases) {
        SCOPED_TRACE(test.name);
        // Empty bytes would mean that Qt wrote nothing, which is a failure of the setup and not of
        // the loader.
        ASSERT_FALSE(test.bytes.isEmpty());
        const std::optional<Picture> picture = readPicture(test.bytes);
        // This must be an ASSERT, as the lines below reach into the optional.
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->kind, test.kind);
        EXPECT_EQ(picture->image.size(), test.size);
        if (test.tolerance >= 0) {
            EXPECT_TRUE(near(picture->image.pixel(0, 0), test.topLeft, test.tolerance));
        }
    }
}

TEST(PictureFile, JpegKeepsItsColoursWithinTolerance)
{
    QImage image(16, 16, QImage::Format_RGB32);
    // One flat colour leaves no edges for the compression to blur, so a small tolerance is enough.
    image.fill(qRgb(200, 40, 40));
    const std::optional<Picture> picture = readPicture(saved(image, "jpeg"));
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(near(picture->image.pixel(8, 8), qRgb(200, 40, 40), 12));
}

TEST(PictureFile, IconChoosesTheImageNearestTheStandardSize)
{
    // Each size has its own colour, so the pixel check shows which image's data was read and not
    // just which size was reported.
    const QRgb small = qRgb(255, 0, 0), standard = qRgb(0, 255, 0), large = qRgb(0, 0, 255);
    const std::optional<Picture> picture = readPicture(iconFile(1, {{16, small}, {32, standard}, {48, large}}));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(32, 32));
    EXPECT_EQ(picture->image.pixel(5, 5), standard);
}

TEST(PictureFile, FormatIsToldByContentNotByName)
{
    testsupport::ScratchFolder folder("pictures");
    // The name says bitmap and the bytes are a PNG; a loader going by the extension would fail
    // here.
    const std::string path = folder.path("photo.bmp");
    testsupport::writeFile(path, saved(sampleImage(), "png").toStdString());
    const std::optional<Picture> picture = loadPictureFile(QString::fromStdString(path));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(4, 3));

    // The reverse case: a picture's extension on plain text.
    const std::string text = folder.path("notes.png");
    testsupport::writeFile(text, "no picture here");
    EXPECT_FALSE(loadPictureFile(QString::fromStdString(text)).has_value());
}

TEST(PictureFile, NamesThatAreNoPictureFileGiveNothing)
{
    testsupport::ScratchFolder folder("pictures");
    EXPECT_FALSE(loadPictureFile(QString()).has_value());
    // A default view has a null data pointer, so this is the null name for the UTF-16 overload.
    EXPECT_FALSE(loadPictureFile(std::u16string_view()).has_value());
    EXPECT_FALSE(loadPictureFile(QString::fromStdString(folder.path("missing.bmp"))).has_value());
    // The folder itself: the path exists but is no file.
    EXPECT_FALSE(loadPictureFile(QString::fromStdString(folder.path())).has_value());
    // This device never reaches an end, so a loader that read until the end of the file would not
    // return.
    EXPECT_FALSE(loadPictureFile(QStringLiteral("/dev/zero")).has_value());
    const std::string empty = folder.path("empty.gif");
    testsupport::writeFile(empty, "");
    EXPECT_FALSE(loadPictureFile(QString::fromStdString(empty)).has_value());
}

TEST(PictureFile, UnicodeNamesLoad)
{
    testsupport::ScratchFolder folder("pictures");
    // The name has a space, a Latin letter outside ASCII and a Chinese character. The file is
    // written under the UTF-8 form and loaded through the UTF-16 form.
    const QString path = QString::fromStdString(folder.path()) + QStringLiteral("/Bild \u00e4\u4e2d.png");
    testsupport::writeFile(path.toStdString(), saved(sampleImage(), "png").toStdString());
    // The string needs a name of its own, because the view only points into it.
    const std::u16string name = path.toStdU16String();
    EXPECT_TRUE(loadPictureFile(std::u16string_view(name)).has_value());
}

TEST(PictureFile, DamagedQtFormatsGiveNothing)
{
    const QByteArray png = saved(sampleImage(), "png");
    // A bitmap header declaring 100000 x 100000 pixels and holding none.
    ByteWriter hugeBmp;
    // The whole file is 54 bytes of headers. At 24 bits a pixel, the declared size would need
    // about 30 GB.
    hugeBmp.bytes("BM").u32(54).u32(0).u32(54).u32(40).u32(100000).u32(100000).u16(1).u16(24).u32(0).u32(0)
        .u32(0).u32(0).u32(0).u32(0);
    // The cuts fall at different depths: 10 bytes of the icon end inside its first directory
    // entry, while 30 bytes of the cursor hold the full directory (6 + 16 = 22) and 8 bytes of
    // bitmap.
    const std::vector<QByteArray> damaged = {
        png.left(20),
        saved(sampleImage(), "bmp").left(30),
        redPixelGif().left(12),
        QByteArray::fromHex("ffd8ff"),
        iconFile(1, {{16, qRgb(1, 2, 3)}}).left(10),
        iconFile(2, {{16, qRgb(1, 2, 3)}}).left(30),
        hugeBmp.data(),
    };
    for (const QByteArray &bytes : damaged) {
        // Names the failing case by its first 20 bytes, as 40 hex digits.
        SCOPED_TRACE(bytes.toHex().left(40).toStdString());
        EXPECT_FALSE(readPicture(bytes).has_value());
    }
}

} // namespace
} // namespace pictures
