// Metafiles the tests write record by record, rendered at their own size and
// checked by a few pixels.

#include "host/pictures/picturefile.h"
#include "host/pictures/tests/metafilewriter.h"
#include "host/pictures/tests/samplemetafiles.h"

#include <QImage>

#include <gtest/gtest.h>

namespace pictures {
namespace {

using namespace picturetest;

bool near(QRgb actual, QRgb expected, int tolerance = 8)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance && std::abs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
}

// The pixels the sample pictures promise (samplemetafiles.h), in image pixels.
struct Probe {
    const char *what;
    QPoint at;
    QRgb color;
};

void expectSample(const Picture &picture)
{
    const QImage image = picture.image.convertToFormat(QImage::Format_ARGB32);
    const std::vector<Probe> probes = {
        {"outside every shape", {2, 2}, qRgba(0, 0, 0, 0)},
        {"red rectangle", {25, 25}, qRgb(255, 0, 0)},
        {"blue ellipse", {70, 30}, qRgb(0, 0, 255)},
        {"beside the ellipse", {52, 12}, qRgba(0, 0, 0, 0)},
        {"green polygon", {25, 58}, qRgb(0, 160, 0)},
        {"black polyline", {50, 75}, qRgb(0, 0, 0)},
        {"magenta bitmap", {90, 60}, qRgb(255, 0, 255)},
    };
    for (const Probe &probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_TRUE(near(image.pixel(probe.at), probe.color)) << std::hex << image.pixel(probe.at);
    }
    // The text: some pixels of the text colour inside its box, none outside.
    int inked = 0;
    for (int y = 40; y < 56; ++y)
        for (int x = 45; x < 80; ++x)
            inked += near(image.pixel(x, y), qRgb(128, 0, 128), 40) ? 1 : 0;
    EXPECT_GT(inked, 10);
}

TEST(Metafile, PlaceableWindowsMetafileDrawsItsShapesAtItsOwnSize)
{
    const std::optional<Picture> picture = readPicture(samplePlaceableWmf());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->kind, PictureKind::Metafile);
    EXPECT_EQ(picture->image.size(), QSize(100, 80));
    expectSample(*picture);
}

TEST(Metafile, PlaceableBoundsScaleByUnitsPerInch)
{
    // The same drawing declared at 2000 units an inch is half as large.
    WmfWriter wmf;
    wmf.brush(0, colorRef(255, 0, 0)).select(0).rectangle(0, 0, 1000, 800);
    const std::optional<Picture> picture = readPicture(wmf.file(QRect(0, 0, 1000, 800), 2000));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(48, 38));
    EXPECT_TRUE(near(picture->image.pixel(24, 19), qRgb(255, 0, 0)));
}

TEST(Metafile, BareWindowsMetafileTakesItsWindowAsPixels)
{
    WmfWriter wmf;
    wmf.windowOrg(100, 100).windowExt(50, 40).brush(0, colorRef(255, 0, 0)).select(0).rectangle(100, 100, 125, 140);
    const std::optional<Picture> picture = readPicture(wmf.file());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(50, 40));
    EXPECT_TRUE(near(picture->image.pixel(10, 20), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(picture->image.pixel(40, 20), qRgba(0, 0, 0, 0)));
}

TEST(Metafile, WindowRecordsMapOntoThePlaceableBounds)
{
    // A window of 0..10 across a 100-pixel picture: one logical unit is ten pixels.
    WmfWriter wmf;
    wmf.windowOrg(0, 0).windowExt(10, 10).brush(0, colorRef(0, 0, 255)).select(0).rectangle(5, 5, 10, 10);
    const std::optional<Picture> picture = readPicture(wmf.file(QRect(0, 0, 1000, 1000), 960));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(100, 100));
    EXPECT_TRUE(near(picture->image.pixel(75, 75), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(picture->image.pixel(25, 75), qRgba(0, 0, 0, 0)));
}

TEST(Metafile, EnhancedMetafileDrawsItsShapesAtItsFrameSize)
{
    const std::optional<Picture> picture = readPicture(sampleEmf());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->kind, PictureKind::EnhancedMetafile);
    EXPECT_EQ(picture->image.size(), QSize(100, 80));
    expectSample(*picture);
}

TEST(Metafile, EnhancedMetafileHonoursItsMappingMode)
{
    // An anisotropic window of 1000 units onto a viewport of 100 device pixels.
    EmfWriter emf;
    emf.mapping(8, {1000, 1000}, {100, 100}).brush(1, 0, colorRef(0, 0, 255)).select(1).rectangle(500, 500, 1000, 1000);
    const std::optional<Picture> picture = readPicture(emf.file(QRect(QPoint(0, 0), QPoint(2645, 2645))));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(100, 100));
    EXPECT_TRUE(near(picture->image.pixel(75, 75), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(picture->image.pixel(25, 25), qRgba(0, 0, 0, 0)));
}

TEST(Metafile, StockObjectsAndDeletedObjects)
{
    // The stock black brush (index 4 with the stock flag); a deleted brush
    // leaves the selected one as it was.
    EmfWriter emf;
    emf.select(0x80000000 + 4).select(0x80000000 + 8).brush(1, 0, colorRef(255, 0, 0)).ints(40, {1}).select(1)
        .rectangle(10, 10, 90, 90);
    const std::optional<Picture> picture = readPicture(emf.file(QRect(QPoint(0, 0), QPoint(2645, 2645))));
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(near(picture->image.pixel(50, 50), qRgb(0, 0, 0)));
}

} // namespace
} // namespace pictures
