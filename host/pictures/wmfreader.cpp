// Windows metafiles: a 16-bit record stream, optionally behind a placeable
// header that gives the picture's bounds and its units per inch.
//
// A metafile is played into a rectangle: the player owns the viewport and the
// mapping mode, and the file's window (its SetWindowOrg and SetWindowExt
// records, else the placeable bounds) is mapped onto the whole picture. The
// file's own mapping-mode and viewport records are therefore not applied.

#include "dib.h"
#include "gdicanvas.h"
#include "metafile.h"
#include "recordbytes.h"

#include "script/support/cp1252.h"

namespace pictures {

namespace {

constexpr quint32 kPlaceableKey = 0x9ac6cdd7u;
// Both header sizes are in bytes. Records start at 22 + 18 = 40 in a placeable file and at 18 in a
// plain one.
constexpr qint64 kPlaceableHeaderSize = 22;
constexpr qint64 kHeaderSize = 18;
// Turns placeable bounds into pixels: 1000 units at 960 units an inch give 1000 * 96 / 960 = 100
// pixels.
constexpr int kScreenDotsPerInch = 96;

// Record functions, by the numbers the files store.
enum Function : quint16 {
    // Ends the stream. forEachRecord handles it itself, so play does not see it.
    EndOfFile = 0x0000,
    SaveDc = 0x001e,
    SetBkMode = 0x0102,
    SetPolyFillMode = 0x0106,
    SetTextAlign = 0x012e,
    RestoreDc = 0x0127,
    SelectObject = 0x012d,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01f0,
    CreatePatternBrush = 0x01f9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020b,
    SetWindowExt = 0x020c,
    OffsetWindowOrg = 0x020f,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePalette = 0x00f7,
    CreatePenIndirect = 0x02fa,
    CreateFontIndirect = 0x02fb,
    CreateBrushIndirect = 0x02fc,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041b,
    SetPixel = 0x041f,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061c,
    PatBlt = 0x061d,
    CreateRegion = 0x06ff,
    Arc = 0x0817,
    Pie = 0x081a,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0a32,
    DibStretchBlt = 0x0b41,
    SetDibToDevice = 0x0d33,
    StretchDib = 0x0f43,
};

// One record: its function and its parameter words.
struct Record {
    quint16 function;
    // The bytes after the record's size and function. A read past their end is remembered and
    // asked for with wasShort once the record has been played.
    RecordBytes params;
    qint64 words() const { return params.size() / 2; }
    // Words are read as signed, which suits coordinates. Counts, flags and object numbers are cast
    // to quint16 where they are used.
    qint16 word(qint64 index) const { return params.i16(2 * index); }
    // The records store y before x, so the index given is that of y.
    QPointF point(qint64 yIndex) const { return QPointF(word(yIndex + 1), word(yIndex)); }
    // Four words bottom, right, top, left from index on: a box.
    QRectF box(qint64 index) const
    {
        // The words 50, 90, 10, 50 give the box (50,10)-(90,50).
        return QRectF(QPointF(word(index + 3), word(index + 2)), QPointF(word(index + 1), word(index)));
    }
};

// Turns each byte into one character by the Windows-1252 table, whatever character set the file's
// font names.
QString latinText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.append(QChar(vbs::windows1252ToUnicode(quint8(byte))));
    return text;
}

// Reads corner points, which are stored x first, unlike the single points that Record::point
// reads. The space is checked before anything is reserved, and a list that does not fit gives an
// empty polygon.
QPolygonF points(const RecordBytes &params, qint64 offset, qint64 count)
{
    QPolygonF result;
    if (!params.has(offset, count * 4))
        return result;
    result.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        result.append(QPointF(params.i16(offset + 4 * i), params.i16(offset + 4 * i + 2)));
    return result;
}

GdiFont font(const Record &record)
{
    GdiFont font;
    font.height = record.word(0);
    font.escapement = record.word(2);
    font.weight = record.word(4);
    font.italic = record.params.u8(10);
    font.underline = record.params.u8(11);
    font.strikeOut = record.params.u8(12);
    // The face name takes up to 32 bytes from byte 18 on. A zero ends it early; without one, all
    // the bytes there are belong to the name.
    const QByteArrayView face = record.params.from(18).first(std::min<qsizetype>(32, record.params.from(18).size()));
    font.face = latinText(face.first(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0')));
    return font;
}

// The blits: a source bitmap stretched onto a box, or without one a box filled
// by the raster operation.
void blit(GdiCanvas &canvas, quint32 rop, const QRectF &target, const QRectF &source, QByteArrayView packedDib)
{
    // An empty view stands for a record without a bitmap. Bytes that cannot be split into a
    // bitmap's parts draw nothing here.
    if (packedDib.isEmpty())
        canvas.blitWithoutSource(rop, target);
    else if (const std::optional<DibParts> dib = splitPackedDib(packedDib))
        canvas.blitBitmap(rop, target, source, dib->info, dib->bits);
}

// Carries out one record: it changes the drawing state or the object table, or draws with what
// earlier records set, so records must be played in file order. It returns nothing; the caller
// checks the canvas and the record's parameters for failure after each call.
void play(GdiCanvas &canvas, const Record &r)
{
    // Fetched anew for every record, since SaveDc and RestoreDc can change which state is current.
    GdiCanvas::State &state = canvas.state();
    const RecordBytes &p = r.params;
    switch (r.function) {
    case SaveDc: canvas.saveState(); break;
    case RestoreDc: canvas.restoreState(r.word(0)); break;
    case SetBkMode: state.backgroundMode = r.word(0); break;
    case SetPolyFillMode: state.polyFillMode = r.word(0); break;
    case SetTextAlign: state.textAlign = quint16(r.word(0)); break;
    case SetBkColor: state.backgroundColor = colorFromRef(p.u32(0)); break;
    case SetTextColor: state.textColor = colorFromRef(p.u32(0)); break;
    case SetWindowOrg: state.windowOrigin = r.point(0); break;
    // The height comes first in the record, so word 1 is the width.
    case SetWindowExt: canvas.setWindowExtent(QSizeF(r.word(1), r.word(0))); break;
    case OffsetWindowOrg: state.windowOrigin += r.point(0); break;
    case ScaleWindowExt:
        // The words are y divisor, y factor, x divisor, x factor. A width of 1000 with x factor 1
        // and x divisor 2 becomes 500. A zero divisor leaves the extent as it was.
        if (r.word(0) != 0 && r.word(2) != 0) {
            const QSizeF extent = state.windowExtent;
            canvas.setWindowExtent(QSizeF(extent.width() * r.word(3) / r.word(2), extent.height() * r.word(1) / r.word(0)));
        }
        break;
    case SelectObject: canvas.selectObject(quint16(r.word(0))); break;
    case DeleteObject: canvas.deleteObject(quint16(r.word(0))); break;
    case CreatePenIndirect:
        // The width is a point of two words of which the first counts, so the colour starts at
        // byte 6.
        canvas.addObject(GdiPen{quint16(r.word(0)), double(std::abs(r.word(1))), colorFromRef(p.u32(6))});
        break;
    case CreateBrushIndirect:
        canvas.addObject(GdiBrush{quint16(r.word(0)), colorFromRef(p.u32(2)), quint16(r.word(3)), {}});
        break;
    case DibCreatePatternBrush: {
        GdiBrush brush{3, Qt::black, 0, {}};
        // The bitmap follows two leading words. If it cannot be read, the brush is still added,
        // without a pattern, so that later objects keep their numbers.
        if (const std::optional<DibParts> dib = splitPackedDib(p.from(4)))
            brush.pattern = canvas.decodeBitmap(dib->info, dib->bits).value_or(QImage());
        canvas.addObject(brush);
        break;
    }
    case CreateFontIndirect: canvas.addObject(font(r)); break;
    // These objects are not drawn with, but each still takes a slot. SelectObject and DeleteObject
    // go by slot number, and without the placeholder the objects created later would be numbered
    // differently.
    case CreatePalette:
    case CreatePatternBrush:
    case CreateRegion: canvas.addObject(GdiPlaceholder{}); break;
    case MoveTo: canvas.moveTo(r.point(0)); break;
    case LineTo: canvas.lineTo(r.point(0)); break;
    case ExcludeClipRect: canvas.excludeClipRect(r.box(0)); break;
    case IntersectClipRect: canvas.intersectClipRect(r.box(0)); break;
    case Rectangle: canvas.rectangle(r.box(0)); break;
    case Ellipse: canvas.ellipse(r.box(0)); break;
    // The corner's height and width come first, so the box starts at word 2.
    case RoundRect: canvas.roundRect(r.box(2), QSizeF(r.word(1), r.word(0))); break;
    // The three arc records share one layout: end point, start point, box. The canvas takes them
    // in the opposite order.
    case Arc: canvas.arc(r.box(4), r.point(2), r.point(0), ArcShape::Arc); break;
    case Pie: canvas.arc(r.box(4), r.point(2), r.point(0), ArcShape::Pie); break;
    case Chord: canvas.arc(r.box(4), r.point(2), r.point(0), ArcShape::Chord); break;
    case SetPixel: canvas.setPixel(r.point(2), colorFromRef(p.u32(0))); break;
    // The cast keeps large counts positive: 40000 is read as -25536 and becomes 40000 again.
    case Polygon: canvas.polygon(points(p, 2, quint16(r.word(0)))); break;
    case Polyline: canvas.polyline(points(p, 2, quint16(r.word(0)))); break;
    case PolyPolygon: {
        const qint64 count = quint16(r.word(0));
        std::vector<QPolygonF> polygons;
        // All the corner counts come first, then all the points. For two polygons of 3 and 4
        // corners the points start at 2 + 4 = 6, the second polygon's at 6 + 12 = 18, and the end
        // is 18 + 16 = 34.
        qint64 offset = 2 + 2 * count;
        // Stops once a corner count was read past the record's end, so a large false count does
        // not keep the loop going.
        for (qint64 i = 0; i < count && !p.wasShort(); ++i) {
            const qint64 corners = quint16(r.word(1 + i));
            polygons.push_back(points(p, offset, corners));
            offset += 4 * corners;
        }
        // If the points would overrun the record, no polygon is drawn at all, not even those that
        // fit.
        if (offset <= p.size())
            canvas.polyPolygon(polygons);
        break;
    }
    case TextOut: {
        const qint64 length = quint16(r.word(0));
        // Text is padded to a whole word and its position follows, y first. Three characters take
        // bytes 2 to 4, y is at byte 6 and x at byte 8.
        const qint64 padded = length + (length & 1);
        canvas.text(QPointF(p.i16(2 + padded + 2), p.i16(2 + padded)), latinText(p.slice(2, length)));
        break;
    }
    case ExtTextOut: {
        const qint64 length = quint16(r.word(2));
        // Either flag means that a rectangle of four words stands before the text, which then
        // starts at byte 16 and not at byte 8.
        const bool hasRect = r.word(3) & 0x6; // opaque or clipped
        canvas.text(r.point(0), latinText(p.slice(hasRect ? 16 : 8, length)));
        break;
    }
    case PatBlt: blit(canvas, p.u32(0), QRectF(r.word(5), r.word(4), r.word(3), r.word(2)), {}, {}); break;
    case DibBitBlt: {
        // Without a bitmap the record holds one reserved word more.
        const bool bitmap = r.words() > 9;
        // The word where the target's height, width, y and x begin. Without a bitmap there are 2 +
        // 2 + 1 + 4 = 9 words, so a longer record has one. The source takes the target's size, as
        // this record does not scale.
        const qint64 at = bitmap ? 4 : 5;
        blit(canvas, p.u32(0), QRectF(r.word(at + 3), r.word(at + 2), r.word(at + 1), r.word(at)),
             QRectF(r.word(3), r.word(2), r.word(at + 1), r.word(at)), bitmap ? p.from(16) : QByteArrayView());
        break;
    }
    case DibStretchBlt: {
        const bool bitmap = r.words() > 11;
        // The same rule with a source size added: 2 + 4 + 1 + 4 = 11 words when there is no
        // bitmap.
        const qint64 at = bitmap ? 6 : 7;
        blit(canvas, p.u32(0), QRectF(r.word(at + 3), r.word(at + 2), r.word(at + 1), r.word(at)),
             QRectF(r.word(5), r.word(4), r.word(3), r.word(2)), bitmap ? p.from(20) : QByteArrayView());
        break;
    }
    case StretchDib:
        // Both boxes are stored as height, width, y, x, the source's before the target's. Word 2
        // is not used.
        blit(canvas, p.u32(0), QRectF(r.word(10), r.word(9), r.word(8), r.word(7)),
             QRectF(r.word(6), r.word(5), r.word(4), r.word(3)), p.from(22));
        break;
    case SetDibToDevice:
        // The record holds no raster operation of its own, so a fixed one is passed.
        blit(canvas, 0x00cc0020u, QRectF(r.word(8), r.word(7), r.word(6), r.word(5)), {}, p.from(18));
        break;
    default: break; // palettes, raster modes, escapes: nothing to draw
    }
}

// The records from offset on: each calls visit, which returns false to stop.
// Gives false for a damaged stream: a record overrunning the file, a record too
// small to hold its own header, no end record, too many records.
template<typename Visit>
bool forEachRecord(const RecordBytes &file, qint64 offset, Visit visit)
{
    for (qint64 count = 0; count < kMaxMetafileRecords; ++count) {
        // The size counts 16-bit words and includes the record's own 3 header words: 8 words are
        // 16 bytes, 10 of them parameters.
        const qint64 words = file.u32(offset);
        const quint16 function = file.u16(offset + 4);
        // A size below 3 must be refused before it is used: with a size of 0 the offset would not
        // move on. An end record has to pass this check too.
        if (file.wasShort() || words < 3 || !file.has(offset, 2 * words))
            return false;
        if (function == EndOfFile)
            return true;
        // A visitor that stops early also gives true, so a caller that stops on an error has to
        // remember the error itself.
        if (!visit(Record{function, RecordBytes(file.slice(offset + 6, 2 * words - 6))}))
            return true;
        offset += 2 * words;
    }
    return false;
}

} // namespace

// Reads the headers, settles the picture's size, then plays the records onto a blank image of that
// size. A plain file is walked twice, because its size is only known from its records.
std::optional<Picture> readWindowsMetafile(QIODevice &device)
{
    const std::optional<QByteArray> bytes = readMetafileBytes(device);
    if (!bytes)
        return std::nullopt;
    const RecordBytes file(*bytes);
    const bool placeable = file.u32(0) == kPlaceableKey;
    const qint64 start = placeable ? kPlaceableHeaderSize : 0;
    const quint16 headerWords = file.u16(start + 2);
    const int objectSlots = file.u16(start + 12);
    // One check covers all the header reads above. The header's size is stored in words, so it has
    // to be 9.
    if (file.wasShort() || headerWords * 2 != kHeaderSize)
        return std::nullopt;
    const qint64 recordsStart = start + kHeaderSize;

    // The picture's window: the placeable bounds, or else the first window the
    // records set, one unit a pixel.
    QRectF window;
    qint64 width = 0, height = 0;
    if (placeable) {
        window = QRectF(QPointF(file.i16(6), file.i16(8)), QPointF(file.i16(10), file.i16(12)));
        const int unitsPerInch = file.u16(14);
        if (unitsPerInch == 0)
            return std::nullopt;
        width = qint64(std::llround(window.width() * kScreenDotsPerInch / unitsPerInch));
        height = qint64(std::llround(window.height() * kScreenDotsPerInch / unitsPerInch));
    } else {
        // This walk stops at the first window extent and keeps an origin set before it. Its result
        // can be ignored: a window that was never set stays empty and is refused below, and damage
        // is met again when the records are played.
        forEachRecord(file, recordsStart, [&](const Record &r) {
            if (r.function == SetWindowOrg)
                window.moveTopLeft(r.point(0));
            if (r.function != SetWindowExt)
                return true;
            window.setSize(QSizeF(r.word(1), r.word(0)));
            return false;
        });
        // An extent may be negative, which turns an axis round. The image size drops the sign
        // while the window keeps it for the mapping.
        width = qint64(std::abs(window.width()));
        height = qint64(std::abs(window.height()));
    }
    std::optional<QImage> image = blankMetafileImage(width, height);
    if (!image || window.width() == 0 || window.height() == 0)
        return std::nullopt;

    // Both flags outlive the block below. The block ends the canvas before the image it draws on
    // is moved into the result.
    bool complete;
    bool failed;
    {
        GdiCanvas canvas(*image, QTransform(), QSizeF(1, 1), objectSlots);
        GdiCanvas::State &state = canvas.state();
        // This mode lets x and y scale separately, so the window fills the whole image. With 1000
        // units across 100 pixels, x = 400 lands on pixel 40.
        state.mapMode = MapMode::Anisotropic;
        state.windowOrigin = window.topLeft();
        state.windowExtent = window.size();
        state.viewportExtent = QSizeF(image->size());
        complete = forEachRecord(file, recordsStart, [&](const Record &r) {
            play(canvas, r);
            // A record that reads past its own end is damaged, and so is the file.
            if (r.params.wasShort())
                canvas.fail();
            return !canvas.failed();
        });
        // Needed beside complete, because stopping on a failed canvas counts as a complete walk.
        failed = canvas.failed();
    }
    if (!complete || failed)
        return std::nullopt;
    return Picture{std::move(*image), PictureKind::Metafile};
}

} // namespace pictures
