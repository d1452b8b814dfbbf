/*
 * Replays GDI-style drawing calls onto a QImage through QPainter. Pens, brushes, fonts, mapping
 * and clip live in one current state, which a drawing call reads at the moment it is made. Shapes
 * are built in logical units, mapped by logicalToImage, and either painted at once or, between
 * beginPath and endPath, collected for fillPath, strokePath or selectClipPath. Painting and bitmap
 * decoding draw on one shared budget; when that or another limit is exceeded the canvas is marked
 * failed, painting stops, and the caller has to ask failed().
 */
#include "gdicanvas.h"

#include "dib.h"

#include <QtMath>

#include <cmath>

namespace pictures {

namespace {

// The image area all drawing calls of one picture may touch together: about a
// couple of seconds of filling at worst. Clip-art touches a small multiple of its
// own area.
constexpr double kPaintBudgetPixels = 5e8;
// Deeper than any drawing program saves its state.
constexpr size_t kMaxSavedStates = 1024;
// A clipping region of more rectangles than this is a file trying to make
// region arithmetic slow.
constexpr int kMaxClipRects = 4096;
// Text larger than this many pixels is no caption but a file asking for huge
// glyphs to be rasterised.
constexpr double kMaxTextPixels = 2048;

QTransform translation(QPointF offset) { return QTransform::fromTranslate(offset.x(), offset.y()); }

// How many image pixels one logical unit spans, along both axes on average.
double scaleOf(const QTransform &transform)
{
    // The square root of the determinant is the geometric mean of the two scales, unaffected by
    // rotation or mirroring: scales of 2 and 8 give 4.
    return std::sqrt(std::abs(transform.m11() * transform.m22() - transform.m12() * transform.m21()));
}

bool finite(const QTransform &transform)
{
    for (qreal value : {transform.m11(), transform.m12(), transform.m21(), transform.m22(), transform.dx(), transform.dy()})
        if (!std::isfinite(value))
            return false;
    return true;
}

Qt::BrushStyle hatchStyle(int hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    case 5: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// The stock objects an enhanced metafile selects by number.
std::optional<GdiObject> stockObject(quint32 stockIndex)
{
    // These use the same style numbers as created objects: brush style 0 is solid and 1 none, pen
    // style 5 none. Numbers without an entry return nothing, and selectStockObject then leaves the
    // state alone.
    const auto brush = [](int gray) { return GdiBrush{0, QColor(gray, gray, gray), 0, {}}; };
    const auto pen = [](int style, QColor color) { return GdiPen{style, 0, color}; };
    switch (stockIndex) {
    case 0: return brush(255);
    case 1: return brush(192);
    case 2: return brush(128);
    case 3: return brush(64);
    case 4: return brush(0);
    case 5: return GdiBrush{1, Qt::white, 0, {}};
    case 6: return pen(0, Qt::white);
    case 7: return pen(0, Qt::black);
    case 8: return pen(5, Qt::black);
    case 10: case 11: case 12: case 13: case 14: case 16: case 17: return GdiFont{};
    case 18: return brush(255); // the device-context brush, white by default
    case 19: return pen(0, Qt::black);
    default: return std::nullopt;
    }
}

} // namespace

// The painter stays active on the caller's image as long as the canvas lives, so the image must
// outlive it. A negative slot count becomes 0, before the conversion to an unsigned size could
// turn it into a huge limit.
GdiCanvas::GdiCanvas(QImage &image, const QTransform &deviceToImage, QSizeF pixelsPerMm, int objectSlots)
    : m_image(image)
    , m_painter(&image)
    , m_deviceToImage(deviceToImage)
    , m_pixelsPerMm(pixelsPerMm)
    , m_objectSlots(size_t(std::max(objectSlots, 0)))
    , m_budget(kPaintBudgetPixels)
{
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Objects ------------------------------------------------------------------

std::optional<GdiObject> *GdiCanvas::slot(quint32 index)
{
    if (index >= m_objects.size())
        return nullptr;
    return &m_objects[index];
}

void GdiCanvas::addObject(GdiObject object)
{
    // Takes the lowest empty slot, for callers whose objects get their numbers from creation
    // order: with slots 0 to 2 in use and 1 deleted, the next object becomes 1.
    for (auto &entry : m_objects) {
        if (!entry) {
            entry = std::move(object);
            return;
        }
    }
    if (m_objects.size() >= m_objectSlots) {
        fail();
        return;
    }
    m_objects.push_back(std::move(object));
}

void GdiCanvas::setObject(quint32 index, GdiObject object)
{
    // The limit is checked before the table grows, since the index may be any 32-bit number. Slots
    // skipped by the growth stay empty, and an object already in the slot is replaced.
    if (index >= m_objectSlots) {
        fail();
        return;
    }
    if (index >= m_objects.size())
        m_objects.resize(index + 1);
    m_objects[index] = std::move(object);
}

// Copies the object into the state, so deleting or replacing its slot later does not change what
// is selected. Any other kind of object is ignored.
static void select(GdiCanvas::State &state, const GdiObject &object)
{
    if (const auto *pen = std::get_if<GdiPen>(&object))
        state.pen = *pen;
    else if (const auto *brush = std::get_if<GdiBrush>(&object))
        state.brush = *brush;
    else if (const auto *font = std::get_if<GdiFont>(&object))
        state.font = *font;
}

void GdiCanvas::selectObject(quint32 index)
{
    if (auto *entry = slot(index); entry && *entry)
        select(m_state, **entry);
}

void GdiCanvas::selectStockObject(quint32 stockIndex)
{
    if (const std::optional<GdiObject> object = stockObject(stockIndex))
        select(m_state, *object);
}

void GdiCanvas::deleteObject(quint32 index)
{
    if (auto *entry = slot(index))
        entry->reset();
}

// State --------------------------------------------------------------------

void GdiCanvas::saveState()
{
    if (m_saved.size() >= kMaxSavedStates) {
        fail();
        return;
    }
    m_saved.push_back(m_state);
}

void GdiCanvas::restoreState(int level)
{
    // A negative level counts back from the top; a positive one names the
    // level of that number (1 the first save).
    const qint64 depth = qint64(m_saved.size());
    // With three saves, -1 gives index 2, the newest, and 1 gives index 0, the oldest. Level 0
    // gives -1 and is ignored, as is a level beyond the stack.
    const qint64 keep = level < 0 ? depth + level : qint64(level) - 1;
    if (keep < 0 || keep >= depth)
        return;
    m_state = m_saved[size_t(keep)];
    m_saved.resize(size_t(keep));
}

// Mapping ------------------------------------------------------------------

void GdiCanvas::setMapMode(int mode)
{
    if (mode >= int(MapMode::Text) && mode <= int(MapMode::Anisotropic))
        m_state.mapMode = MapMode(mode);
}

void GdiCanvas::setWindowExtent(QSizeF extent)
{
    if (extent.width() != 0 && extent.height() != 0)
        m_state.windowExtent = extent;
}

void GdiCanvas::setViewportExtent(QSizeF extent)
{
    if (extent.width() != 0 && extent.height() != 0)
        m_state.viewportExtent = extent;
}

void GdiCanvas::setWorldTransform(const QTransform &transform)
{
    if (finite(transform))
        m_state.world = transform;
}

void GdiCanvas::modifyWorldTransform(const QTransform &transform, int mode)
{
    if (!finite(transform))
        return;
    // QTransform applies the left factor first, so mode 2 puts the new transform before the
    // current one and mode 3 after it. Mode 1 goes back to the identity.
    switch (mode) {
    case 1: m_state.world = QTransform(); break;
    case 2: m_state.world = transform * m_state.world; break;
    case 3: m_state.world = m_state.world * transform; break;
    case 4: m_state.world = transform; break;
    default: break;
    }
}

// Logical units to the recording device: the window-to-viewport mapping of the
// mapping mode. The metric modes fix the scale and turn the y axis upwards.
QTransform GdiCanvas::pageTransform() const
{
    const State &s = m_state;
    double sx = 1, sy = 1;
    switch (s.mapMode) {
    case MapMode::Text: break;
    // In the metric modes sx is first the millimetres per unit: LoEnglish units are hundredths of
    // an inch, 0.254 mm, and Twips 1440 to the inch.
    case MapMode::LoMetric: sx = 0.1; break;
    case MapMode::HiMetric: sx = 0.01; break;
    case MapMode::LoEnglish: sx = 0.254; break;
    case MapMode::HiEnglish: sx = 0.0254; break;
    case MapMode::Twips: sx = 25.4 / 1440; break;
    case MapMode::Isotropic:
    case MapMode::Anisotropic:
        sx = s.viewportExtent.width() / s.windowExtent.width();
        sy = s.viewportExtent.height() / s.windowExtent.height();
        if (s.mapMode == MapMode::Isotropic) {
            // Isotropic keeps shapes undistorted by using the smaller scale on both axes, each
            // with its own sign: 2 and -1 become 1 and -1.
            const double common = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(common, sx);
            sy = std::copysign(common, sy);
        }
        break;
    }
    if (s.mapMode >= MapMode::LoMetric && s.mapMode <= MapMode::Twips) {
        // sy must be taken from sx before sx is turned into pixels, or it would carry both axes'
        // densities.
        sy = -sx * m_pixelsPerMm.height();
        sx *= m_pixelsPerMm.width();
    }
    // With window origin (10, 10), a scale of 2 and viewport origin (5, 5), the point (15, 10)
    // goes to (5, 0), then (10, 0), then (15, 5).
    return translation(-s.windowOrigin) * QTransform::fromScale(sx, sy) * translation(s.viewportOrigin);
}

// Left to right: world, page, then device to image. It is worked out anew on each call, so a
// change of mapping affects only what is drawn afterwards.
QTransform GdiCanvas::logicalToImage() const { return m_state.world * pageTransform() * m_deviceToImage; }

// Clipping -----------------------------------------------------------------

void GdiCanvas::setClip(QRegion region)
{
    if (region.rectCount() > kMaxClipRects) {
        fail();
        return;
    }
    m_state.clip = std::move(region);
}

// The whole pixels of the image a rectangle covers. Parts far outside the image
// are cut off first, so that no coordinate leaves the range of an int.
QRect GdiCanvas::pixelsCovered(const QRectF &imageRect) const
{
    return imageRect.intersected(QRectF(m_image.rect()).adjusted(-1, -1, 1, 1)).toAlignedRect();
}

void GdiCanvas::intersectClipRect(const QRectF &rect)
{
    const QRegion area(pixelsCovered(logicalToImage().mapRect(rect.normalized())));
    setClip(m_state.clip ? m_state.clip->intersected(area) : area);
}

void GdiCanvas::excludeClipRect(const QRectF &rect)
{
    const QRegion area(pixelsCovered(logicalToImage().mapRect(rect.normalized())));
    setClip(m_state.clip.value_or(QRegion(m_image.rect())).subtracted(area));
}

void GdiCanvas::combineClipRects(const std::vector<QRectF> &deviceRects, ClipCombine combine)
{
    QRegion region;
    for (const QRectF &rect : deviceRects) {
        // These rectangles are already in device units, so the world and page mappings are left
        // out.
        region += pixelsCovered(m_deviceToImage.mapRect(rect.normalized()));
        if (region.rectCount() > kMaxClipRects) {
            fail();
            return;
        }
    }
    // Copying an empty list means no clipping at all; passed on to combineClip it would become an
    // empty region that hides everything.
    if (combine == ClipCombine::Copy && deviceRects.empty())
        resetClip();
    else
        combineClip(region, combine);
}

void GdiCanvas::combineClip(const QRegion &region, ClipCombine combine)
{
    const QRegion current = m_state.clip.value_or(QRegion(m_image.rect()));
    switch (combine) {
    case ClipCombine::And: setClip(current.intersected(region)); break;
    case ClipCombine::Or: setClip(current.united(region)); break;
    case ClipCombine::Xor: setClip(current.xored(region)); break;
    case ClipCombine::Diff: setClip(current.subtracted(region)); break;
    case ClipCombine::Copy: setClip(region); break;
    }
}

void GdiCanvas::resetClip() { m_state.clip.reset(); }

void GdiCanvas::applyClip()
{
    if (m_state.clip)
        m_painter.setClipRegion(*m_state.clip);
    else
        m_painter.setClipping(false);
}

// Drawing ------------------------------------------------------------------

// Charges the part of the image a call touches against the budget; false (and
// the canvas failed) once it is spent.
bool GdiCanvas::charge(const QRectF &imageRect)
{
    const QRectF touched = imageRect.intersected(QRectF(m_image.rect()));
    // A visible part of 100 by 50 pixels costs 5001. The extra 1 makes calls outside the image
    // cost something too, so an endless run of them also ends.
    m_budget -= 1 + std::max(0.0, touched.width()) * std::max(0.0, touched.height());
    if (m_budget < 0)
        fail();
    return !m_failed;
}

QPen GdiCanvas::imagePen(const QTransform &toImage) const
{
    const GdiPen &pen = m_state.pen;
    if (pen.style == 5)
        return Qt::NoPen;
    QPen result(pen.color);
    // Zero draws one pixel wide whatever the scale; a geometric width scales
    // with the mapping, within the picture's own size.
    const double width = pen.width * scaleOf(toImage);
    const double limit = double(m_image.width() + m_image.height());
    // A width of 20 at scale 0.1 draws 2 pixels wide; a width of 3 would give 0.3 and is raised to
    // 1. The finite test comes first, as clamp passes NaN through.
    result.setWidthF(std::isfinite(width) ? std::clamp(width, 1.0, limit) : 1.0);
    result.setCosmetic(pen.width == 0);
    switch (pen.style & 0xf) {
    case 1: result.setStyle(Qt::DashLine); break;
    case 2: result.setStyle(Qt::DotLine); break;
    case 3: result.setStyle(Qt::DashDotLine); break;
    case 4: result.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    result.setJoinStyle(Qt::MiterJoin);
    result.setCapStyle(Qt::FlatCap);
    return result;
}

QBrush GdiCanvas::currentBrush() const
{
    const GdiBrush &brush = m_state.brush;
    switch (brush.style) {
    case 0: return QBrush(brush.color);
    case 1: return Qt::NoBrush;
    case 2: return QBrush(brush.color, hatchStyle(brush.hatch));
    default: return brush.pattern.isNull() ? QBrush(brush.color) : QBrush(brush.pattern);
    }
}

// Takes a path already in image pixels, so the painter's transform is set to identity and the pen
// width comes scaled from imagePen. Nothing is charged when neither pen nor brush would show.
void GdiCanvas::paint(const QPainterPath &imagePath, bool fill, bool stroke)
{
    const QPen pen = stroke ? imagePen(logicalToImage()) : QPen(Qt::NoPen);
    const QBrush brush = fill ? currentBrush() : QBrush(Qt::NoBrush);
    if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush)
        return;
    const double margin = pen.style() == Qt::NoPen ? 0 : pen.widthF();
    if (!charge(imagePath.controlPointRect().adjusted(-margin, -margin, margin, margin)))
        return;
    applyClip();
    m_painter.setTransform(QTransform());
    m_painter.setPen(pen);
    m_painter.setBrush(brush);
    m_painter.drawPath(imagePath);
}

// Draws a shape given in logical units, or adds it to the open path.
void GdiCanvas::shape(const QPainterPath &logical, Paint paint)
{
    if (m_failed)
        return;
    // Mapping happens at once, so points already in an open path stay put when the mapping changes
    // later. While a path is open the paint argument has no effect.
    QPainterPath mapped = logicalToImage().map(logical);
    if (m_path) {
        m_path->addPath(mapped);
        return;
    }
    mapped.setFillRule(m_state.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    this->paint(mapped, paint != Paint::Stroke, paint != Paint::Fill);
}

void GdiCanvas::moveTo(QPointF point)
{
    m_state.position = point;
    if (m_path)
        m_path->moveTo(logicalToImage().map(point));
}

void GdiCanvas::lineTo(QPointF point)
{
    if (m_path) {
        // beginPath leaves the path empty; without this move the first line would start at the
        // image's origin and not at the current position.
        if (m_path->elementCount() == 0)
            m_path->moveTo(logicalToImage().map(m_state.position));
        m_path->lineTo(logicalToImage().map(point));
    } else {
        QPainterPath line(m_state.position);
        line.lineTo(point);
        shape(line, Paint::Stroke);
    }
    m_state.position = point;
}

void GdiCanvas::polyline(const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    QPainterPath line;
    line.addPolygon(points);
    shape(line, Paint::Stroke);
}

void GdiCanvas::polylineTo(const QPolygonF &points)
{
    for (QPointF point : points)
        lineTo(point);
}

void GdiCanvas::polygon(const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    QPainterPath area;
    area.addPolygon(points);
    area.closeSubpath();
    shape(area, Paint::FillAndStroke);
}

void GdiCanvas::polyPolygon(const std::vector<QPolygonF> &polygons)
{
    // All figures go into one path so that the fill rule sees them together: under the odd-even
    // rule a square inside another is left as a hole, which separate calls would paint over.
    QPainterPath area;
    for (const QPolygonF &points : polygons) {
        area.addPolygon(points);
        area.closeSubpath();
    }
    shape(area, Paint::FillAndStroke);
}

void GdiCanvas::polyPolyline(const std::vector<QPolygonF> &lines)
{
    QPainterPath path;
    for (const QPolygonF &points : lines)
        path.addPolygon(points);
    shape(path, Paint::Stroke);
}

static void addBeziers(QPainterPath &path, const QPolygonF &points, qsizetype first)
{
    // Each curve takes three points, and a remainder of one or two is dropped: 7 points with first
    // 1 give curves ending at points 3 and 6.
    for (qsizetype i = first; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
}

void GdiCanvas::polyBezier(const QPolygonF &points)
{
    if (points.size() < 4)
        return;
    QPainterPath path(points[0]);
    addBeziers(path, points, 1);
    shape(path, Paint::Stroke);
}

void GdiCanvas::polyBezierTo(const QPolygonF &points)
{
    if (points.size() < 3)
        return;
    if (m_path) {
        const QTransform toImage = logicalToImage();
        if (m_path->elementCount() == 0)
            m_path->moveTo(toImage.map(m_state.position));
        addBeziers(*m_path, toImage.map(points), 0);
    } else {
        QPainterPath path(m_state.position);
        addBeziers(path, points, 0);
        shape(path, Paint::Stroke);
    }
    // The end of the last whole curve: 7 points hold two curves, so the position becomes
    // points[5]. At least 3 points are sure here, so the index is not negative.
    m_state.position = points[((points.size() / 3) * 3) - 1];
}

void GdiCanvas::rectangle(const QRectF &box)
{
    QPainterPath area;
    area.addRect(box.normalized());
    shape(area, Paint::FillAndStroke);
}

void GdiCanvas::roundRect(const QRectF &box, QSizeF corner)
{
    QPainterPath area;
    area.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    shape(area, Paint::FillAndStroke);
}

void GdiCanvas::ellipse(const QRectF &box)
{
    QPainterPath area;
    area.addEllipse(box.normalized());
    shape(area, Paint::FillAndStroke);
}

// Arcs run counter-clockwise from the angle of the start point to the angle of
// the end point, both seen from the centre of the box.
void GdiCanvas::arc(const QRectF &box, QPointF start, QPointF end, ArcShape arcShape)
{
    const QRectF rect = box.normalized();
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QPointF centre = rect.center();
    // Dividing by height and width turns the ellipse into a circle, the sense in which arcTo takes
    // its angles, and the minus sign is there because y grows downwards. In a box 200 by 100, the
    // corner 100 right of and 50 above the centre is at 45 degrees.
    const auto angle = [&](QPointF point) {
        return qRadiansToDegrees(std::atan2(-(point.y() - centre.y()) / rect.height(), (point.x() - centre.x()) / rect.width()));
    };
    const double from = angle(start);
    double sweep = angle(end) - from;
    // From 90 to 0 degrees the difference is -90, so the arc runs 270 counter-clockwise; equal
    // angles give the full ellipse.
    if (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (arcShape == ArcShape::Pie) {
        path.moveTo(centre);
        path.arcTo(rect, from, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(rect, from);
        path.arcTo(rect, from, sweep);
        if (arcShape == ArcShape::Chord)
            path.closeSubpath();
    }
    shape(path, arcShape == ArcShape::Arc ? Paint::Stroke : Paint::FillAndStroke);
}

void GdiCanvas::setPixel(QPointF point, const QColor &color)
{
    if (m_failed || !charge(QRectF(0, 0, 1, 1)))
        return;
    const QPointF mapped = logicalToImage().map(point);
    // Tested before the conversion to int, which is undefined for values out of range or NaN.
    // QRectF counts its right and bottom edges as inside, so the integer test below is needed as
    // well.
    if (!QRectF(m_image.rect()).contains(mapped))
        return;
    const QPoint at(int(mapped.x()), int(mapped.y()));
    // The pixel is written straight to the image, past the painter, so the clip has to be asked
    // here.
    if (m_image.rect().contains(at) && (!m_state.clip || m_state.clip->contains(at)))
        m_image.setPixelColor(at, color);
}

// Text is drawn upright at a size mapped from the font's logical height, turned
// by the font's escapement, anchored by the text alignment flags.
void GdiCanvas::text(QPointF point, const QString &text)
{
    if (m_failed || text.isEmpty())
        return;
    const QTransform toImage = logicalToImage();
    const GdiFont &font = m_state.font;
    // Subtracting the mapped origin leaves one logical unit downwards in pixels, free of
    // translation. At 2 pixels a unit, height -12 gives 24 pixels and height 12 gives 20.4.
    const QPointF unitDown = toImage.map(QPointF(0, 1)) - toImage.map(QPointF(0, 0));
    double pixels = font.height == 0 ? 16 : std::abs(font.height) * std::hypot(unitDown.x(), unitDown.y());
    if (font.height > 0)
        pixels *= 0.85; // a cell height holds the internal leading too
    if (!std::isfinite(pixels) || pixels < 0.5)
        return;
    QFont qfont(font.face.isEmpty() ? QStringLiteral("Sans Serif") : font.face);
    qfont.setPixelSize(std::max(1, int(std::lround(std::min(pixels, kMaxTextPixels)))));
    qfont.setWeight(QFont::Weight(std::clamp(font.weight, 1, 1000)));
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    const QFontMetricsF metrics(qfont);
    const double width = metrics.horizontalAdvance(text);

    // With bit 1 set the text is anchored at the current position in place of the point given, and
    // moves that position to its end.
    const bool fromPosition = m_state.textAlign & 1;
    const QPointF anchor = toImage.map(fromPosition ? m_state.position : point);
    double x = 0, y = 0;
    // x and y place the start of the baseline relative to the anchor, along the turned text. The
    // masks compare whole groups of bits, as centre (6) contains the bit for right (2).
    switch (m_state.textAlign & 6) {
    case 2: x = -width; break; // right
    case 6: x = -width / 2; break; // centre
    default: break;
    }
    switch (m_state.textAlign & 24) {
    case 8: y = -metrics.descent(); break; // bottom
    case 24: break; // baseline
    default: y = metrics.ascent(); break; // top
    }
    QTransform placement = QTransform::fromTranslate(anchor.x(), anchor.y());
    // Escapement is in tenths of a degree counter-clockwise, while QPainter turns clockwise: 900
    // becomes -90.
    placement.rotate(-(font.escapement / 10.0));
    const QRectF box(x, y - metrics.ascent(), width, metrics.height());
    if (!charge(placement.mapRect(box)))
        return;
    applyClip();
    m_painter.setTransform(placement);
    if (m_state.backgroundMode == 2)
        m_painter.fillRect(box, m_state.backgroundColor);
    m_painter.setFont(qfont);
    m_painter.setPen(m_state.textColor);
    m_painter.drawText(QPointF(x, y), text);
    // placement leads from text to image pixels; the inverse of toImage brings the end back to
    // logical units, in which the position is kept.
    if (fromPosition)
        m_state.position = toImage.inverted().map(placement.map(QPointF(x + width, y)));
}

void GdiCanvas::drawImage(const QRectF &target, const QImage &image, const QRectF &source)
{
    if (m_failed || image.isNull() || target.width() == 0 || target.height() == 0)
        return;
    const QTransform toImage = logicalToImage();
    if (!charge(toImage.mapRect(target.normalized())))
        return;
    // A negative width or height mirrors the bitmap.
    const QImage shown = image.mirrored(target.width() < 0, target.height() < 0);
    QRectF from = source.isEmpty() ? QRectF(shown.rect()) : source.intersected(QRectF(shown.rect()));
    if (from.isEmpty())
        return;
    applyClip();
    m_painter.setTransform(toImage);
    m_painter.drawImage(target.normalized(), shown, from);
}

void GdiCanvas::blitWithoutSource(quint32 rasterOp, const QRectF &target)
{
    constexpr quint32 kPatCopy = 0x00f00021u;
    constexpr quint32 kBlackness = 0x00000042u;
    constexpr quint32 kWhiteness = 0x00ff0062u;
    switch (rasterOp) {
    case kPatCopy: fillRect(target, currentBrush()); break;
    case kBlackness: fillRect(target, Qt::black); break;
    case kWhiteness: fillRect(target, Qt::white); break;
    default: break;
    }
}

void GdiCanvas::blitBitmap(quint32 rasterOp, const QRectF &target, const QRectF &source, QByteArrayView info,
                           QByteArrayView bits)
{
    constexpr quint32 kSourceAnd = 0x008800c6u;
    // This operation is skipped before anything is decoded or charged; each other one is drawn as
    // a plain copy, whatever its code.
    if (rasterOp == kSourceAnd)
        return;
    if (const std::optional<QImage> bitmap = decodeBitmap(info, bits))
        drawImage(target, *bitmap, source);
}

std::optional<QImage> GdiCanvas::decodeBitmap(QByteArrayView info, QByteArrayView bits)
{
    if (m_failed)
        return std::nullopt;
    // Decoding costs by the bitmap's own size however small the target, so the declared pixels are
    // charged first: 2000 by 1000 costs 2 million. A damaged header counts 0 and is left for
    // decodeDib to refuse.
    m_budget -= double(dibPixelCount(info));
    if (m_budget < 0) {
        fail();
        return std::nullopt;
    }
    return decodeDib(info, bits);
}

void GdiCanvas::fillRect(const QRectF &box, const QBrush &brush)
{
    if (m_failed || brush.style() == Qt::NoBrush)
        return;
    const QTransform toImage = logicalToImage();
    if (!charge(toImage.mapRect(box.normalized())))
        return;
    applyClip();
    m_painter.setTransform(QTransform());
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(brush);
    QPainterPath area;
    area.addRect(box.normalized());
    m_painter.drawPath(toImage.map(area));
}

// Paths --------------------------------------------------------------------

void GdiCanvas::beginPath() { m_path.emplace(); }

// Path drawing has two stages: while m_path is set, shapes collect in it; endPath hands it to
// m_finishedPath, the one fillPath, strokePath and selectClipPath use. Without an open path the
// finished one is kept.
void GdiCanvas::endPath()
{
    if (!m_path)
        return;
    m_finishedPath = *m_path;
    m_path.reset();
}

void GdiCanvas::closeFigure()
{
    if (m_path)
        m_path->closeSubpath();
}

void GdiCanvas::abortPath()
{
    m_path.reset();
    m_finishedPath = QPainterPath();
}

void GdiCanvas::fillPath(Paint paint)
{
    if (m_failed)
        return;
    // Taken out and not copied, so a finished path serves once; a second call finds it empty.
    QPainterPath path = std::exchange(m_finishedPath, QPainterPath());
    path.setFillRule(m_state.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    this->paint(path, paint != Paint::Stroke, paint != Paint::Fill);
}

void GdiCanvas::strokePath()
{
    if (!m_failed)
        paint(std::exchange(m_finishedPath, QPainterPath()), false, true);
}

void GdiCanvas::selectClipPath(ClipCombine combine)
{
    QPainterPath path = std::exchange(m_finishedPath, QPainterPath());
    path.setFillRule(m_state.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    // A path becomes a region through a polygon of its outline; a path of more
    // points than a clip of that many rectangles is refused like one.
    if (path.elementCount() > kMaxClipRects) {
        fail();
        return;
    }
    QPainterPath bounded;
    // Cutting the path to just beyond the image keeps its coordinates within int range for
    // toPolygon.
    bounded.addRect(QRectF(m_image.rect()).adjusted(-1, -1, 1, 1));
    const QRegion region(path.intersected(bounded).toFillPolygon().toPolygon(), path.fillRule());
    combineClip(region, combine);
}

} // namespace pictures
