// Damaged and hostile metafiles: every one gives no picture, promptly and
// within bounded memory, and none crashes (the suite also runs under the
// address and undefined-behaviour sanitizers).

#include "host/pictures/picturefile.h"
#include "host/pictures/tests/metafilewriter.h"
#include "host/pictures/tests/samplemetafiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace pictures {
namespace {

using namespace picturetest;

QByteArray patched32(QByteArray bytes, qsizetype offset, qint64 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(quint8(value >> (8 * i)));
    return bytes;
}

// Offsets of the first record in each sample (after the headers).
constexpr qsizetype kWmfFirstRecord = 22 + 18;
constexpr qsizetype kEmfFirstRecord = 88;

TEST(HostileMetafile, EveryTruncationGivesNothing)
{
    for (const auto &[name, file] : {std::pair{"placeable wmf", samplePlaceableWmf()}, std::pair{"emf", sampleEmf()}}) {
        ASSERT_TRUE(readPicture(file).has_value()) << name;
        for (qsizetype length = 0; length < file.size(); ++length) {
            SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(length));
            EXPECT_FALSE(readPicture(file.left(length)).has_value());
        }
    }
}

struct HostileCase {
    const char *what;
    QByteArray bytes;
};

std::vector<HostileCase> hostileCases()
{
    const QByteArray wmf = samplePlaceableWmf();
    const QByteArray emf = sampleEmf();
    std::vector<HostileCase> cases = {
        // Record sizes that overrun the file, say nothing or loop on the spot.
        {"wmf record size huge", patched32(wmf, kWmfFirstRecord, 0x7fffffff)},
        {"wmf record size zero", patched32(wmf, kWmfFirstRecord, 0)},
        {"wmf record size below its header", patched32(wmf, kWmfFirstRecord, 2)},
        {"emf record size huge", patched32(emf, kEmfFirstRecord + 4, 0xfffffff0)},
        {"emf record size zero", patched32(emf, kEmfFirstRecord + 4, 0)},
        {"emf record size not a multiple of four", patched32(emf, kEmfFirstRecord + 4, 22)},
        {"emf header size beyond the file", patched32(emf, 4, 0x10000000)},
        {"emf header size below the header", patched32(emf, 4, 8)},
        // Enormous, zero and negative declared sizes.
        {"wmf placeable 32767 units at one an inch", WmfWriter().file(QRect(0, 0, 32767, 32767), 1)},
        {"wmf placeable zero units an inch", WmfWriter().file(QRect(0, 0, 100, 100), 0)},
        {"wmf placeable empty bounds", WmfWriter().file(QRect(QPoint(50, 50), QPoint(49, 60)), 96)},
        {"wmf placeable negative bounds", WmfWriter().file(QRect(QPoint(100, 100), QPoint(0, 0)), 96)},
        {"wmf bare without a window", WmfWriter().rectangle(0, 0, 10, 10).file()},
        {"wmf bare window 30000 x 30000", WmfWriter().windowExt(30000, 30000).file()},
        {"emf frame 100000 x 100000 mm", EmfWriter().file(QRect(0, 0, 10000000, 10000000))},
        {"emf frame zero", EmfWriter().file(QRect(QPoint(0, 0), QPoint(0, 0)))},
        {"emf frame negative", EmfWriter().file(QRect(QPoint(1000, 1000), QPoint(0, 0)))},
        {"emf device of zero millimetres", patched32(emf, 80, 0)},
        {"emf device of negative pixels", patched32(emf, 72, -960)},
        // A text record whose length runs far past the record: nothing may be
        // allocated for characters that are not there.
        {"emf text longer than its record",
         patched32(EmfWriter().textOut(10, 10, QStringLiteral("Wg")).file(QRect(0, 0, 500, 500)), kEmfFirstRecord + 44,
                   0xfffffff0)},
        // The end record missing: the stream runs off the file's end.
        {"wmf without its end record", wmf.left(wmf.size() - 6)},
        {"emf without its end record", emf.left(emf.size() - 20)},
    };

    // More objects than the table declares.
    WmfWriter crowded;
    for (int i = 0; i < 10; ++i)
        crowded.brush(0, 0);
    cases.push_back({"wmf objects beyond its table", crowded.file(QRect(0, 0, 100, 100), 96, 4)});
    cases.push_back({"emf object index beyond its table",
                     EmfWriter().brush(60000, 0, 0).select(60000).file(QRect(0, 0, 2000, 2000))});

    // Saving the state without end.
    WmfWriter saves;
    for (int i = 0; i < 5000; ++i)
        saves.saveDc();
    cases.push_back({"wmf saves without end", saves.file(QRect(0, 0, 100, 100), 96)});

    // A clip region cut into thousands of pieces.
    EmfWriter holes;
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 300; x += 3)
            holes.ints(29, {x, y, x + 1, y + 1});
    cases.push_back({"emf clip cut into ten thousand holes", holes.file(QRect(0, 0, 7938, 7938))});

    // Drawing far more than the picture's area: 300 fills of 4000 x 4000 pixels.
    EmfWriter busy;
    busy.brush(1, 0, colorRef(1, 2, 3)).select(1);
    for (int i = 0; i < 300; ++i)
        busy.rectangle(-10, -10, 5000, 5000);
    cases.push_back({"emf drawing beyond the paint budget", busy.file(QRect(0, 0, 105833, 105833))});

    // A bitmap whose offsets point outside its record: the record is damaged.
    cases.push_back({"emf bitmap offsets outside the record",
                     patched32(EmfWriter().stretchDiBits(0, 0, 10, 10, solidDib(2, 2, 0), 2).file(QRect(0, 0, 500, 500)),
                               kEmfFirstRecord + 48, 0x7ffffff0)});
    // Bitmaps that cost nothing to store and much to decode: run-length
    // compressed, 4096 x 4096 pixels each, holding only their end code.
    ByteWriter compressed;
    compressed.u32(40).u32(4096).u32(4096).u16(1).u16(8).u32(1).u32(2).u32(0).u32(0).u32(0).u32(0);
    for (int i = 0; i < 256; ++i)
        compressed.u32(0);
    compressed.u8(0).u8(1);
    EmfWriter bitmaps;
    for (int i = 0; i < 200; ++i)
        bitmaps.stretchDiBits(0, 0, 10, 10, compressed.data(), 4096);
    cases.push_back({"emf bitmaps beyond the paint budget", bitmaps.file(QRect(0, 0, 500, 500))});
    return cases;
}

TEST(HostileMetafile, DamagedAndHostileFilesGiveNothing)
{
    for (const HostileCase &test : hostileCases()) {
        SCOPED_TRACE(test.what);
        EXPECT_FALSE(readPicture(test.bytes).has_value());
    }
}

TEST(HostileMetafile, DamagedBitmapsInsideAPictureAreLeftOut)
{
    // A bitmap that cannot be decoded is skipped; the rest of the picture stands.
    ByteWriter hugeDib;
    hugeDib.u32(40).u32(100000).u32(100000).u16(1).u16(32).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    WmfWriter wmf;
    wmf.brush(0, colorRef(255, 0, 0)).select(0).rectangle(0, 0, 50, 50)
        .stretchDib(0, 0, 100, 100, hugeDib.data(), 2)
        .stretchDib(0, 0, 100, 100, solidDib(4, 4, qRgb(0, 0, 255)).left(50), 4);
    const std::optional<Picture> picture = readPicture(wmf.file(QRect(0, 0, 100, 100), 96));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.pixel(25, 25), qRgb(255, 0, 0));
}

TEST(HostileMetafile, ExtremeCoordinatesFinish)
{
    // Dashed and wide pens over shapes a billion pixels across, through a
    // mapping that magnifies 30000 times: the file is sound, and its picture
    // comes promptly.
    EmfWriter emf;
    emf.mapping(8, {1, 1}, {30000, 30000}).pen(1, 1, 0, colorRef(0, 0, 0)).select(1)
        .ellipse(-2000000000, -2000000000, 2000000000, 2000000000)
        .polyline16({{-32768, -32768}, {32767, 32767}})
        .pen(2, 0, 1000000, colorRef(0, 0, 0)).select(2).polyline16({{-32768, 0}, {32767, 1}})
        .ints(45, {-2000000000, -2000000000, 2000000000, 2000000000, 0, 5, 5, 0});
    EXPECT_TRUE(readPicture(emf.file(QRect(0, 0, 2000, 2000))).has_value());
}

TEST(HostileMetafile, FlippedBytesNeverCrash)
{
    // Every byte of each sample in turn set to values that break sizes and
    // counts; the result may be a picture or nothing, but never a crash.
    for (const QByteArray &file : {samplePlaceableWmf(), sampleEmf()}) {
        for (qsizetype at = 0; at < file.size(); ++at) {
            for (char value : {char(0x00), char(0xff)}) {
                QByteArray damaged = file;
                damaged[at] = value;
                (void)readPicture(damaged);
            }
        }
    }
}

} // namespace
} // namespace pictures
