/*
 * Builds the bytes of WMF and EMF files from chained calls. A drawing call packs its parameters
 * into a ByteWriter and hands them to record(), which puts size and type in front and appends the
 * result to the writer's buffer. file() then wraps that buffer in headers and an end record, using
 * the totals gathered along the way. Records play back in call order, so an object has to be
 * created before it is selected. Values go out as given, without range checks, so the same writers
 * can produce damaged files.
 */
#pragma once

// Writers of Windows metafiles and enhanced metafiles, record by record, for the
// tests: the project makes its own sample files rather than carrying binaries
// whose content nobody can read.

#include "host/pictures/tests/bytewriter.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <vector>

namespace picturetest {

// COLORREF: red in the low byte.
constexpr qint64 colorRef(int red, int green, int blue) { return red | (green << 8) | (qint64(blue) << 16); }

class WmfWriter {
public:
    // A record of the given function with its parameter words.
    WmfWriter &record(int function, const ByteWriter &params)
    {
        ByteWriter record;
        // Sizes in this format count 16-bit words and include the record's own header: two words
        // of size plus one of function make the 3. A rectangle with four parameter words therefore
        // declares 7.
        record.u32(3 + params.size() / 2).u16(function).bytes(params.data());
        if (params.size() % 2)
            record.u8(0);
        m_maxRecordWords = std::max<qint64>(m_maxRecordWords, record.size() / 2);
        m_records.bytes(record.data());
        return *this;
    }
    WmfWriter &words(int function, std::initializer_list<int> values) { return record(function, ByteWriter().i16s(values)); }

    // Parameters of most calls here go in reverse order, so y precedes x and bottom comes first in
    // a box; points() is an exception and writes x before y.
    WmfWriter &windowOrg(int x, int y) { return words(0x020b, {y, x}); }
    WmfWriter &windowExt(int width, int height) { return words(0x020c, {height, width}); }
    WmfWriter &pen(int style, int width, qint64 color)
    {
        // The count becomes the object table size in the header. remove() does not lower it, so it
        // stays an upper bound on the objects alive at once.
        ++m_objects;
        return record(0x02fa, ByteWriter().u16(style).u16(width).u16(0).u32(color));
    }
    WmfWriter &brush(int style, qint64 color)
    {
        ++m_objects;
        return record(0x02fc, ByteWriter().u16(style).u32(color).u16(0));
    }
    WmfWriter &font(int height, const char *face)
    {
        ++m_objects;
        ByteWriter params;
        params.i16s({height, 0, 0, 0, 400}).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
        QByteArray name(face);
        // The face name fills a fixed 32-byte field: shorter names are padded with zeros, longer
        // ones cut.
        name.resize(32, '\0');
        return record(0x02fb, params.bytes(name));
    }
    // Create records carry no index in this format. The reader gives a new object the lowest free
    // slot, so the first brush, pen or font is 0.
    WmfWriter &select(int index) { return words(0x012d, {index}); }
    WmfWriter &remove(int index) { return words(0x01f0, {index}); }
    WmfWriter &bkMode(int mode) { return words(0x0102, {mode}); }
    WmfWriter &textColor(qint64 color) { return record(0x0209, ByteWriter().u32(color)); }
    WmfWriter &rectangle(int left, int top, int right, int bottom) { return words(0x041b, {bottom, right, top, left}); }
    WmfWriter &ellipse(int left, int top, int right, int bottom) { return words(0x0418, {bottom, right, top, left}); }
    WmfWriter &points(int function, std::initializer_list<QPoint> corners)
    {
        ByteWriter params;
        params.u16(int(corners.size()));
        for (QPoint corner : corners)
            params.u16(corner.x()).u16(corner.y());
        return record(function, params);
    }
    WmfWriter &polyline(std::initializer_list<QPoint> corners) { return points(0x0325, corners); }
    WmfWriter &polygon(std::initializer_list<QPoint> corners) { return points(0x0324, corners); }
    WmfWriter &textOut(int x, int y, const QByteArray &text)
    {
        ByteWriter params;
        params.u16(int(text.size())).bytes(text);
        // The length counts the text alone, but the coordinates after it must start on a word
        // boundary: three characters are written as 3, three bytes and one pad byte.
        if (text.size() % 2)
            params.u8(0);
        return record(0x0521, params.u16(y).u16(x));
    }
    // A packed bitmap stretched onto a box.
    WmfWriter &stretchDib(int left, int top, int width, int height, const QByteArray &dib, int sourceSide)
    {
        ByteWriter params;
        params.u32(0x00cc0020).u16(0).i16s({sourceSide, sourceSide, 0, 0, height, width, top, left}).bytes(dib);
        return record(0x0f43, params);
    }
    WmfWriter &saveDc() { return words(0x001e, {}); }

    // The whole file: the placeable header when the bounds are given, the
    // metafile header, the records and the end record.
    QByteArray file(QRect placeableBounds = {}, int unitsPerInch = 0, int declaredObjects = -1) const
    {
        ByteWriter file;
        // Only a null rectangle, such as the default, omits this header. An empty but non-null
        // one, such as (50, 50) to (49, 60), still gets it.
        if (!placeableBounds.isNull()) {
            // QRect's right() and bottom() are the last units inside, while the header stores the
            // edges past them: a width of 100 from 0 has right() 99 and is written as 100.
            file.u32(0x9ac6cdd7).u16(0).i16s({placeableBounds.left(), placeableBounds.top(),
                                              placeableBounds.right() + 1, placeableBounds.bottom() + 1});
            file.u16(unitsPerInch).u32(0).u16(0);
        }
        // Nine words for the metafile header, three for the end record.
        const qint64 words = 9 + m_records.size() / 2 + 3;
        file.u16(1).u16(9).u16(0x0300).u32(words).u16(declaredObjects >= 0 ? declaredObjects : m_objects)
            .u32(std::max<qint64>(m_maxRecordWords, 3)).u16(0);
        file.bytes(m_records.data());
        file.u32(3).u16(0);
        return file.data();
    }

private:
    ByteWriter m_records;
    int m_objects = 0;
    // Starts at the size of the end record, which is in the file even when no other record is.
    qint64 m_maxRecordWords = 3;
};

class EmfWriter {
public:
    // Records of the given type with parameters (everything after type and size).
    EmfWriter &record(quint32 type, const ByteWriter &params)
    {
        ByteWriter record;
        record.u32(type).u32(8 + params.size()).bytes(params.data());
        // Records must fill whole 32-bit units, and the declared size includes the padding, so it
        // is patched in afterwards. A text record of one character takes 76 + 2 bytes, is padded
        // to 80 and declares 80.
        while (record.size() % 4)
            record.u8(0);
        record.patch32(4, record.size());
        m_records.bytes(record.data());
        ++m_count;
        return *this;
    }
    EmfWriter &ints(quint32 type, std::initializer_list<qint64> values) { return record(type, ByteWriter().i32s(values)); }

    EmfWriter &pen(int index, int style, int width, qint64 color) { return ints(38, {index, style, width, 0, color}); }
    EmfWriter &brush(int index, int style, qint64 color) { return ints(39, {index, style, color, 0}); }
    // Takes 64 bits because stock objects are chosen by setting the top bit, 0x80000000, which
    // does not fit an int.
    EmfWriter &select(qint64 index) { return ints(37, {index}); }
    EmfWriter &rectangle(int left, int top, int right, int bottom) { return ints(43, {left, top, right, bottom}); }
    EmfWriter &ellipse(int left, int top, int right, int bottom) { return ints(42, {left, top, right, bottom}); }
    EmfWriter &points16(quint32 type, std::initializer_list<QPoint> corners)
    {
        ByteWriter params;
        params.i32s({0, 0, 0, 0}).u32(qint64(corners.size()));
        for (QPoint corner : corners)
            params.u16(corner.x()).u16(corner.y());
        return record(type, params);
    }
    EmfWriter &polyline16(std::initializer_list<QPoint> corners) { return points16(87, corners); }
    EmfWriter &polygon16(std::initializer_list<QPoint> corners) { return points16(86, corners); }
    EmfWriter &font(int index, int height, const QString &face)
    {
        ByteWriter params;
        params.i32s({index, height, 0, 0, 0, 400}).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
        for (int i = 0; i < 32; ++i)
            params.u16(i < face.size() ? face[i].unicode() : 0);
        return record(82, params);
    }
    EmfWriter &textOut(int x, int y, const QString &text)
    {
        ByteWriter params;
        // bounds, graphics mode, x and y scale, then the text record: reference
        // point, length, string offset, options, rectangle, offset of widths.
        params.i32s({0, 0, 0, 0, 1, 0, 0, x, y, text.size(), 76, 0, 0, 0, 0, 0, 0});
        for (QChar c : text)
            params.u16(c.unicode());
        return record(84, params);
    }
    EmfWriter &stretchDiBits(int x, int y, int width, int height, const QByteArray &dib, int sourceSide)
    {
        const qint64 infoSize = 40;
        ByteWriter params;
        // Offsets count from the record's start: 8 bytes plus 18 values of 4 put the bitmap at 80
        // and its bits at 120. The first 40 bytes of dib are taken as its header and the rest as
        // bits, so a 2 x 2 solidDib of 56 bytes declares 16; dib must hold at least 40 bytes.
        params.i32s({0, 0, 0, 0, x, y, 0, 0, sourceSide, sourceSide, 80, infoSize, 80 + infoSize,
                     dib.size() - infoSize, 0, 0x00cc0020, width, height});
        return record(81, params.bytes(dib));
    }
    EmfWriter &mapping(int mode, QSize window, QSize viewport)
    {
        // The mode goes first because extents set under a fixed mapping mode have no effect.
        ints(17, {mode});
        ints(9, {window.width(), window.height()});
        return ints(11, {viewport.width(), viewport.height()});
    }

    // The file: a header with the frame (hundredths of a millimetre) and a
    // recording device of 960 x 960 pixels on 254 x 254 mm (96 dots an inch),
    // the records, and the end record.
    QByteArray file(QRect frame, int handles = 16) const
    {
        ByteWriter file;
        file.u32(1).u32(88).i32s({0, 0, 100, 100});
        file.i32s({frame.left(), frame.top(), frame.right(), frame.bottom()});
        const qint64 total = 88 + m_records.size() + 20;
        // The record count includes the header and the end record. The handle count comes from the
        // caller, not from the objects created, so indexes must stay below it; index 0 is
        // reserved.
        file.u32(0x464d4520).u32(0x10000).u32(total).u32(m_count + 2).u16(handles).u16(0);
        file.i32s({0, 0, 0, 960, 960, 254, 254});
        file.bytes(m_records.data());
        file.i32s({14, 20, 0, 0, 20});
        return file.data();
    }

private:
    ByteWriter m_records;
    qint64 m_count = 0;
};

} // namespace picturetest
