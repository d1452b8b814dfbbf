// Enhanced metafiles: a 32-bit record stream that opens with a header giving
// the picture's frame (hundredths of a millimetre) and the size of the device
// it was recorded for, in pixels and in millimetres. The records draw in that
// device's logical units; the frame, mapped to the device, is scaled onto the
// picture at 96 dots per inch.

#include "dib.h"
#include "gdicanvas.h"
#include "metafile.h"
#include "recordbytes.h"

namespace pictures {

namespace {

// The furthest header field read here, the device size in millimetres, takes bytes 80 to 87, so a
// header must hold at least 88.
constexpr qint64 kHeaderMinimumSize = 88;
constexpr double kHundredthsOfMmPerInch = 2540;
constexpr int kScreenDotsPerInch = 96;
constexpr quint32 kStockObjectFlag = 0x80000000u;

// Record numbers that play switches on; a number not handled there is skipped by its size.
// EndOfFile does not get that far, as the loop in readEnhancedMetafile stops at it.
enum Type : quint32 {
    Header = 1,
    PolyBezier = 2,
    Polygon = 3,
    Polyline = 4,
    PolyBezierTo = 5,
    PolylineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    SetWindowExtEx = 9,
    SetWindowOrgEx = 10,
    SetViewportExtEx = 11,
    SetViewportOrgEx = 12,
    EndOfFile = 14,
    SetPixelV = 15,
    SetMapMode = 17,
    SetBkMode = 18,
    SetPolyFillMode = 19,
    SetTextAlign = 22,
    SetTextColor = 24,
    SetBkColor = 25,
    MoveToEx = 27,
    ExcludeClipRect = 29,
    IntersectClipRect = 30,
    ScaleViewportExtEx = 31,
    ScaleWindowExtEx = 32,
    SaveDc = 33,
    RestoreDc = 34,
    SetWorldTransform = 35,
    ModifyWorldTransform = 36,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    CreatePalette = 49,
    LineTo = 54,
    ArcTo = 55,
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokeAndFillPath = 63,
    StrokePath = 64,
    SelectClipPath = 67,
    AbortPath = 68,
    ExtSelectClipRgn = 75,
    BitBlt = 76,
    StretchBlt = 77,
    SetDiBitsToDevice = 80,
    StretchDiBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutA = 83,
    ExtTextOutW = 84,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    CreateMonoBrush = 93,
    CreateDibPatternBrushPt = 94,
    ExtCreatePen = 95,
};

// One record: its type and all its bytes, header included, since the records
// locate their bitmaps and strings by offsets from their own start.
struct Record {
    quint32 type;
    RecordBytes bytes;
    qint32 i32(qint64 offset) const { return bytes.i32(offset); }
    QPointF point(qint64 offset) const { return QPointF(i32(offset), i32(offset + 4)); }
    QRectF box(qint64 offset) const { return QRectF(point(offset), point(offset + 8)); }
    // The bytes at an offset and size that the record stores at these places.
    QByteArrayView part(qint64 offsetAt, qint64 sizeAt) const
    {
        // Callers pass where the offset and the size are stored, not their values: part(84, 88)
        // reads the offset from byte 84 and the size from byte 88.
        return bytes.slice(bytes.u32(offsetAt), bytes.u32(sizeAt));
    }
};

// Points as 32-bit (wide) or 16-bit pairs.
QPolygonF points(const RecordBytes &bytes, qint64 offset, qint64 count, bool wide)
{
    const qint64 size = wide ? 8 : 4;
    QPolygonF result;
    // The count comes from the file, so the bytes are checked before reserve; a count of a billion
    // in a short record yields an empty polygon and no large allocation.
    if (count < 0 || !bytes.has(offset, count * size))
        return result;
    result.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = offset + i * size;
        result.append(wide ? QPointF(bytes.i32(at), bytes.i32(at + 4)) : QPointF(bytes.i16(at), bytes.i16(at + 2)));
    }
    return result;
}

// The polygons of a poly-polygon or poly-polyline record: a count of figures,
// a total of points, the point count of each figure, then the points.
std::vector<QPolygonF> figures(const RecordBytes &bytes, bool wide)
{
    // count and total are widened to 64 bits before the multiplications, so a 32-bit value near
    // the maximum cannot wrap round and pass the size checks.
    const qint64 count = bytes.u32(24);
    const qint64 total = bytes.u32(28);
    std::vector<QPolygonF> result;
    if (!bytes.has(32, count * 4) || !bytes.has(32 + count * 4, total * (wide ? 8 : 4)))
        return result;
    qint64 offset = 32 + count * 4;
    qint64 used = 0;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 corners = bytes.u32(32 + 4 * i);
        // Keeps each figure inside the declared total, whose bytes were checked above. With a
        // total of 10 and counts of 4 and 7, the second figure asks for 7 of the 6 left and the
        // whole record yields nothing.
        if (corners > total - used)
            return {};
        result.push_back(points(bytes, offset, corners, wide));
        offset += corners * (wide ? 8 : 4);
        used += corners;
    }
    return result;
}

// The file stores the six values in the order QTransform's constructor takes them: m11, m12, m21,
// m22, dx, dy.
QTransform xform(const RecordBytes &bytes, qint64 offset)
{
    return QTransform(bytes.f32(offset), bytes.f32(offset + 4), bytes.f32(offset + 8), bytes.f32(offset + 12),
                      bytes.f32(offset + 16), bytes.f32(offset + 20));
}

// Reads the fixed font structure from byte 12 on; the face name is up to 32 UTF-16 units from byte
// 40, ended by a zero unit or by the end of the record, whichever comes first.
GdiFont font(const RecordBytes &bytes)
{
    GdiFont font;
    font.height = bytes.i32(12);
    font.escapement = bytes.i32(20);
    font.weight = bytes.i32(28);
    font.italic = bytes.u8(32);
    font.underline = bytes.u8(33);
    font.strikeOut = bytes.u8(34);
    for (qint64 i = 0; i < 32 && bytes.has(40 + 2 * i, 2); ++i) {
        const quint16 unit = bytes.u16(40 + 2 * i);
        if (unit == 0)
            break;
        font.face.append(QChar(unit));
    }
    return font;
}

// Style 3 matches no case in GdiCanvas::currentBrush and so reaches its pattern branch; a bitmap
// that cannot be decoded leaves a null pattern, for which black is painted.
GdiBrush patternBrush(GdiCanvas &canvas, const Record &r)
{
    return GdiBrush{3, Qt::black, 0, canvas.decodeBitmap(r.part(16, 20), r.part(24, 28)).value_or(QImage())};
}

// A block transfer record may carry no bitmap at all, as a plain fill does; then the raster
// operation alone decides what is painted.
void blit(GdiCanvas &canvas, quint32 rop, const QRectF &target, const QRectF &source, QByteArrayView info,
          QByteArrayView bits)
{
    if (info.isEmpty())
        canvas.blitWithoutSource(rop, target);
    else
        canvas.blitBitmap(rop, target, source, info, bits);
}

void text(GdiCanvas &canvas, const Record &r, bool wide)
{
    const RecordBytes &b = r.bytes;
    const qint64 count = b.u32(44);
    // The string offset counts from the start of the record, and count is in characters: 5 wide
    // characters need 10 bytes. If the slice has another size, the string stays empty and the
    // canvas draws nothing.
    const QByteArrayView raw = b.slice(b.u32(48), count * (wide ? 2 : 1));
    QString string;
    // The count is the file's word: room is made only for characters that are there.
    if (raw.size() == count * (wide ? 2 : 1)) {
        string.reserve(count);
        for (qint64 i = 0; i < count; ++i)
            string.append(wide ? QChar(quint16(quint8(raw[2 * i]) | (quint8(raw[2 * i + 1]) << 8)))
                               : QChar(quint8(raw[i])));
    }
    canvas.text(r.point(36), string);
}

// Carries out one record by calling the canvas or setting its state. Fields are read at fixed
// offsets from the record's start: bytes 0 to 7 hold type and size, so parameters begin at 8, or
// at 24 in records that first store a bounding rectangle, which is not used.
void play(GdiCanvas &canvas, const Record &r)
{
    GdiCanvas::State &state = canvas.state();
    const RecordBytes &b = r.bytes;
    switch (r.type) {
    // The single-figure poly records share one layout, the point count at 24 and the points from
    // 28; the 16 variants differ only in the point size.
    case Polygon: canvas.polygon(points(b, 28, b.u32(24), true)); break;
    case Polygon16: canvas.polygon(points(b, 28, b.u32(24), false)); break;
    case Polyline: canvas.polyline(points(b, 28, b.u32(24), true)); break;
    case Polyline16: canvas.polyline(points(b, 28, b.u32(24), false)); break;
    case PolylineTo: canvas.polylineTo(points(b, 28, b.u32(24), true)); break;
    case PolylineTo16: canvas.polylineTo(points(b, 28, b.u32(24), false)); break;
    case PolyBezier: canvas.polyBezier(points(b, 28, b.u32(24), true)); break;
    case PolyBezier16: canvas.polyBezier(points(b, 28, b.u32(24), false)); break;
    case PolyBezierTo: canvas.polyBezierTo(points(b, 28, b.u32(24), true)); break;
    case PolyBezierTo16: canvas.polyBezierTo(points(b, 28, b.u32(24), false)); break;
    case PolyPolygon: canvas.polyPolygon(figures(b, true)); break;
    case PolyPolygon16: canvas.polyPolygon(figures(b, false)); break;
    case PolyPolyline: canvas.polyPolyline(figures(b, true)); break;
    case PolyPolyline16: canvas.polyPolyline(figures(b, false)); break;
    // Extents go through setters, which refuse zero because pageTransform divides by the window
    // extent; origins are only added or subtracted and are set directly.
    case SetWindowExtEx: canvas.setWindowExtent(QSizeF(r.i32(8), r.i32(12))); break;
    case SetWindowOrgEx: state.windowOrigin = r.point(8); break;
    case SetViewportExtEx: canvas.setViewportExtent(QSizeF(r.i32(8), r.i32(12))); break;
    case SetViewportOrgEx: state.viewportOrigin = r.point(8); break;
    case ScaleWindowExtEx:
    case ScaleViewportExtEx:
        // Each axis is scaled by a fraction stored as numerator then denominator: a width of 300
        // with 2 and 3 becomes 200. A zero denominator on either axis leaves both extents alone.
        if (r.i32(12) != 0 && r.i32(20) != 0) {
            const bool window = r.type == ScaleWindowExtEx;
            const QSizeF extent = window ? state.windowExtent : state.viewportExtent;
            const QSizeF scaled(extent.width() * r.i32(8) / r.i32(12), extent.height() * r.i32(16) / r.i32(20));
            window ? canvas.setWindowExtent(scaled) : canvas.setViewportExtent(scaled);
        }
        break;
    case SetPixelV: canvas.setPixel(r.point(8), colorFromRef(b.u32(16))); break;
    case SetMapMode: canvas.setMapMode(r.i32(8)); break;
    case SetBkMode: state.backgroundMode = r.i32(8); break;
    case SetPolyFillMode: state.polyFillMode = r.i32(8); break;
    case SetTextAlign: state.textAlign = r.i32(8); break;
    case SetTextColor: state.textColor = colorFromRef(b.u32(8)); break;
    case SetBkColor: state.backgroundColor = colorFromRef(b.u32(8)); break;
    case MoveToEx: canvas.moveTo(r.point(8)); break;
    case LineTo: canvas.lineTo(r.point(8)); break;
    case ExcludeClipRect: canvas.excludeClipRect(r.box(8)); break;
    case IntersectClipRect: canvas.intersectClipRect(r.box(8)); break;
    case SaveDc: canvas.saveState(); break;
    case RestoreDc: canvas.restoreState(r.i32(8)); break;
    case SetWorldTransform: canvas.setWorldTransform(xform(b, 8)); break;
    case ModifyWorldTransform: canvas.modifyWorldTransform(xform(b, 8), r.i32(32)); break;
    case SelectObject: {
        // The top bit separates built-in objects from those the file created: 0x80000005 selects
        // stock object 5, while 5 selects slot 5.
        const quint32 index = b.u32(8);
        if (index & kStockObjectFlag)
            canvas.selectStockObject(index & ~kStockObjectFlag);
        else
            canvas.selectObject(index);
        break;
    }
    case DeleteObject: canvas.deleteObject(b.u32(8)); break;
    // The width is widened to double before abs, since the smallest 32-bit integer has no positive
    // counterpart.
    case CreatePen: canvas.setObject(b.u32(8), GdiPen{r.i32(12), std::abs(double(r.i32(16))), colorFromRef(b.u32(24))}); break;
    case ExtCreatePen:
        // Geometric pens have a width in logical units; cosmetic pens are one pixel.
        canvas.setObject(b.u32(8), GdiPen{r.i32(28), (b.u32(28) & 0x10000) ? double(b.u32(32)) : 0.0, colorFromRef(b.u32(40))});
        break;
    case CreateBrushIndirect:
        canvas.setObject(b.u32(8), GdiBrush{r.i32(12), colorFromRef(b.u32(16)), r.i32(20), {}});
        break;
    case CreateMonoBrush:
    case CreateDibPatternBrushPt: canvas.setObject(b.u32(8), patternBrush(canvas, r)); break;
    case ExtCreateFontIndirectW: canvas.setObject(b.u32(8), font(b)); break;
    // The placeholder occupies the slot the file assigned; selecting it changes nothing, as select
    // knows only pens, brushes and fonts.
    case CreatePalette: canvas.setObject(b.u32(8), GdiPlaceholder{}); break;
    case Ellipse: canvas.ellipse(r.box(8)); break;
    case Rectangle: canvas.rectangle(r.box(8)); break;
    case RoundRect: canvas.roundRect(r.box(8), QSizeF(r.i32(24), r.i32(28))); break;
    case Arc:
    case ArcTo: canvas.arc(r.box(8), r.point(24), r.point(32), ArcShape::Arc); break;
    case Chord: canvas.arc(r.box(8), r.point(24), r.point(32), ArcShape::Chord); break;
    case Pie: canvas.arc(r.box(8), r.point(24), r.point(32), ArcShape::Pie); break;
    case BeginPath: canvas.beginPath(); break;
    case EndPath: canvas.endPath(); break;
    case CloseFigure: canvas.closeFigure(); break;
    case FillPath: canvas.fillPath(Paint::Fill); break;
    case StrokeAndFillPath: canvas.fillPath(Paint::FillAndStroke); break;
    case StrokePath: canvas.strokePath(); break;
    case AbortPath: canvas.abortPath(); break;
    // An out-of-range mode goes to the nearer end before the cast, 0 becoming 1 and 9 becoming 5.
    case SelectClipPath: canvas.selectClipPath(ClipCombine(std::clamp(r.i32(8), 1, 5))); break;
    case ExtSelectClipRgn: {
        // The region's rectangles (device units) follow a 32-byte header.
        const qint64 dataSize = b.u32(8);
        const qint64 count = dataSize >= 32 ? b.u32(16 + 8) : 0;
        std::vector<QRectF> rects;
        if (!b.has(48, count * 16))
            break;
        for (qint64 i = 0; i < count; ++i)
            rects.push_back(r.box(48 + 16 * i));
        canvas.combineClipRects(rects, ClipCombine(std::clamp(r.i32(12), 1, 5)));
        break;
    }
    case BitBlt:
        // BitBlt does not scale, so its record has no source size and the target's size serves for
        // both.
        blit(canvas, b.u32(40), QRectF(r.point(24), QSizeF(r.i32(32), r.i32(36))),
             QRectF(r.point(44), QSizeF(r.i32(32), r.i32(36))), r.part(84, 88), r.part(92, 96));
        break;
    case StretchBlt:
        blit(canvas, b.u32(40), QRectF(r.point(24), QSizeF(r.i32(32), r.i32(36))),
             QRectF(r.point(44), QSizeF(r.i32(100), r.i32(104))), r.part(84, 88), r.part(92, 96));
        break;
    case StretchDiBits:
        blit(canvas, b.u32(68), QRectF(r.point(24), QSizeF(r.i32(72), r.i32(76))),
             QRectF(r.point(32), QSizeF(r.i32(40), r.i32(44))), r.part(48, 52), r.part(56, 60));
        break;
    case SetDiBitsToDevice:
        blit(canvas, 0x00cc0020u, QRectF(r.point(24), QSizeF(r.i32(40), r.i32(44))), {}, r.part(48, 52), r.part(56, 60));
        break;
    case ExtTextOutA: text(canvas, r, false); break;
    case ExtTextOutW: text(canvas, r, true); break;
    default: break; // comments, palettes, modes without a drawing effect
    }
}

} // namespace

// Checks the header, makes a blank image of the frame's size, then plays the records into it until
// EndOfFile. The result is all or nothing: a stream that stops early, a bad record or a failed
// canvas gives no picture, even if part of it was drawn.
std::optional<Picture> readEnhancedMetafile(QIODevice &device)
{
    const std::optional<QByteArray> bytes = readMetafileBytes(device);
    if (!bytes)
        return std::nullopt;
    const RecordBytes file(*bytes);
    const qint64 headerSize = file.u32(4);
    const QRectF frame(QPointF(file.i32(24), file.i32(28)), QPointF(file.i32(32), file.i32(36)));
    const int objectSlots = file.u16(56);
    const QSizeF devicePixels(file.i32(72), file.i32(76));
    const QSizeF deviceMm(file.i32(80), file.i32(84));
    // The fields above are read before this check, which relies on wasShort having noted a read
    // past the end; record sizes are multiples of 4, so the header's must be too.
    if (file.wasShort() || headerSize < kHeaderMinimumSize || headerSize % 4 != 0 || !file.has(0, headerSize))
        return std::nullopt;
    if (devicePixels.width() <= 0 || devicePixels.height() <= 0 || deviceMm.width() <= 0 || deviceMm.height() <= 0)
        return std::nullopt;

    // A frame 5080 units wide is 50.8 mm, or 2 inches, and gives 192 pixels.
    const qint64 width = std::llround(frame.width() * kScreenDotsPerInch / kHundredthsOfMmPerInch);
    const qint64 height = std::llround(frame.height() * kScreenDotsPerInch / kHundredthsOfMmPerInch);
    std::optional<QImage> image = blankMetafileImage(width, height);
    if (!image)
        return std::nullopt;

    // The frame in the recording device's pixels, scaled onto the image.
    const QSizeF pixelsPerMm(devicePixels.width() / deviceMm.width(), devicePixels.height() / deviceMm.height());
    // With 4 device pixels per millimetre, a frame starting at 1000 and 5080 wide starts at device
    // pixel 40 and is 203.2 wide; deviceToImage moves 40 to 0 and shrinks 203.2 to 192.
    const QRectF deviceFrame(frame.left() / 100 * pixelsPerMm.width(), frame.top() / 100 * pixelsPerMm.height(),
                             frame.width() / 100 * pixelsPerMm.width(), frame.height() / 100 * pixelsPerMm.height());
    const QTransform deviceToImage = QTransform::fromTranslate(-deviceFrame.left(), -deviceFrame.top())
        * QTransform::fromScale(image->width() / deviceFrame.width(), image->height() / deviceFrame.height());

    bool complete = false;
    // Kept outside the block because the canvas must be gone before the image is moved into the
    // result: its painter works on *image until it is destroyed.
    bool failed;
    {
        GdiCanvas canvas(*image, deviceToImage, pixelsPerMm, objectSlots);
        qint64 offset = headerSize;
        for (qint64 count = 0; count < kMaxMetafileRecords && !canvas.failed(); ++count) {
            const quint32 type = file.u32(offset);
            const qint64 size = file.u32(offset + 4);
            // A size below 8 could not even hold type and size, and a size of 0 would keep the
            // loop on the same record. Leaving here keeps complete false, so the file is refused.
            if (file.wasShort() || size < 8 || size % 4 != 0 || !file.has(offset, size))
                break;
            if (type == EndOfFile) {
                complete = true;
                break;
            }
            const Record record{type, RecordBytes(file.slice(offset, size))};
            play(canvas, record);
            // A record that reads past its own end is damaged, and so is the file.
            if (record.bytes.wasShort())
                canvas.fail();
            offset += size;
        }
        failed = canvas.failed();
    }
    if (!complete || failed)
        return std::nullopt;
    return Picture{std::move(*image), PictureKind::EnhancedMetafile};
}

} // namespace pictures
