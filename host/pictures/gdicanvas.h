#pragma once

// The drawing surface that both metafile renderers play their records on.
//
// A metafile is a recording of calls to a Windows-style graphics device: objects
// (pens, brushes, fonts) created into a table and selected into the device, a
// device state (colours, modes, the mapping from logical units to the device,
// clipping) that can be saved and restored, and drawing calls in logical units.
// GdiCanvas keeps that device model and draws through QPainter onto the
// picture's image. Every shape is built as a path in logical units, mapped to
// image pixels by one transform (world, then window to viewport, then reference
// device to image), and then filled and stroked there, so pens, clipping and the
// path bracket of enhanced metafiles all work in one coordinate system.
//
// Hostile input is bounded here: the object table and the save stack have
// limits, clipping regions have a size limit, and every drawing call is charged
// the image area it touches against a budget, so that a file cannot make the
// renderer run for minutes. Passing any limit marks the canvas failed; the
// readers then give no picture.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <optional>
#include <variant>
#include <vector>

namespace pictures {

// A colour as the files store it: red in the low byte. Palette references
// (a top byte of 1 or 2) keep their low three bytes as the colour.
inline QColor colorFromRef(quint32 ref) { return QColor(int(ref & 0xff), int((ref >> 8) & 0xff), int((ref >> 16) & 0xff)); }

// Pen styles, brush styles and modes carry the values the files store.
struct GdiPen {
    int style = 0; // solid, dash, dot, dash-dot, dash-dot-dot, null (5), inside frame
    double width = 0; // logical units; 0 draws one pixel wide
    QColor color = Qt::black;
};

struct GdiBrush {
    int style = 0; // solid, null (1), hatched (2), pattern (3, 5, 6)
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern;
};

struct GdiFont {
    double height = 0; // logical units; negative: the character height, positive: the cell height
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString face;
};

// Palettes and regions take a slot of the object table; selecting them draws
// nothing different.
struct GdiPlaceholder { };

using GdiObject = std::variant<GdiPlaceholder, GdiPen, GdiBrush, GdiFont>;

enum class MapMode { Text = 1, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic };

enum class ArcShape { Arc, Chord, Pie };

enum class Paint { Stroke, Fill, FillAndStroke };

// How a clip-region operation combines with the current clip (the files' values).
enum class ClipCombine { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

class GdiCanvas {
public:
    // image: the picture, sized and cleared. deviceToImage maps the pixels of the
    // device the metafile was recorded for onto the image; pixelsPerMm is that
    // device's resolution, for the metric mapping modes. objectSlots is the size
    // of the object table the file declares.
    GdiCanvas(QImage &image, const QTransform &deviceToImage, QSizeF pixelsPerMm, int objectSlots);

    // True once a limit was passed or a record could not be honoured safely.
    bool failed() const { return m_failed; }
    void fail() { m_failed = true; }

    // The object table. addObject takes the lowest free slot (Windows metafiles);
    // setObject a given one (enhanced metafiles). Both fail the canvas when the
    // slot lies outside the table.
    void addObject(GdiObject object);
    void setObject(quint32 index, GdiObject object);
    void selectObject(quint32 index);
    void selectStockObject(quint32 stockIndex);
    void deleteObject(quint32 index);

    // The device state.
    struct State {
        GdiPen pen;
        GdiBrush brush;
        GdiFont font;
        QColor textColor = Qt::black;
        QColor backgroundColor = Qt::white;
        int backgroundMode = 2; // 1 transparent, 2 opaque
        int textAlign = 0;
        int polyFillMode = 1; // 1 alternate, 2 winding
        MapMode mapMode = MapMode::Text;
        QPointF windowOrigin;
        QSizeF windowExtent{1, 1};
        QPointF viewportOrigin;
        QSizeF viewportExtent{1, 1};
        QTransform world;
        std::optional<QRegion> clip; // image pixels; none: the whole image
        QPointF position; // the current position, logical units
    };
    State &state() { return m_state; }
    void saveState();
    // relative < 0: that many levels back; > 0: the level of that number.
    void restoreState(int level);

    // Mapping. The extents and origins are set through state(); these apply the
    // rules that come with them.
    void setMapMode(int mode);
    void setWindowExtent(QSizeF extent);
    void setViewportExtent(QSizeF extent);
    void setWorldTransform(const QTransform &transform);
    // mode 1: identity, 2: multiply before, 3: multiply after, 4: set.
    void modifyWorldTransform(const QTransform &transform, int mode);

    // Clipping, in logical units.
    void intersectClipRect(const QRectF &rect);
    void excludeClipRect(const QRectF &rect);
    // Rectangles in device units of the recording device (enhanced metafiles).
    void combineClipRects(const std::vector<QRectF> &deviceRects, ClipCombine combine);
    void resetClip();

    // Drawing, in logical units.
    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void polyline(const QPolygonF &points);
    void polylineTo(const QPolygonF &points);
    void polygon(const QPolygonF &points);
    void polyPolygon(const std::vector<QPolygonF> &polygons);
    void polyPolyline(const std::vector<QPolygonF> &lines);
    // Cubic Bézier curves: a start point, then three points per curve.
    void polyBezier(const QPolygonF &points);
    // The same from the current position, which moves to the last point.
    void polyBezierTo(const QPolygonF &points);
    void rectangle(const QRectF &box);
    void roundRect(const QRectF &box, QSizeF corner);
    void ellipse(const QRectF &box);
    void arc(const QRectF &box, QPointF start, QPointF end, ArcShape shape);
    void setPixel(QPointF point, const QColor &color);
    void text(QPointF point, const QString &text);
    // source in the image's pixels; an empty source is the whole image.
    void drawImage(const QRectF &target, const QImage &image, const QRectF &source);
    // The blits. Without a source bitmap the raster operation fills the box (with
    // the brush, black or white); with one the bitmap is drawn, except the mask
    // half of a masked blit, which over a transparent picture would only blacken
    // it. A bitmap that could not be decoded (nothing) is left out.
    void blitWithoutSource(quint32 rasterOp, const QRectF &target);
    void blitBitmap(quint32 rasterOp, const QRectF &target, const QRectF &source, QByteArrayView info,
                    QByteArrayView bits);
    // Decodes a bitmap of the file (a pattern brush's, a blit's), charging its
    // pixels against the budget first: decoding costs like drawing.
    std::optional<QImage> decodeBitmap(QByteArrayView info, QByteArrayView bits);
    void fillRect(const QRectF &box, const QBrush &brush);
    QBrush currentBrush() const;

    // The path bracket of enhanced metafiles: between beginPath and endPath the
    // shapes above add to the path instead of drawing.
    void beginPath();
    void endPath();
    void closeFigure();
    void abortPath();
    void fillPath(Paint paint);
    void strokePath();
    void selectClipPath(ClipCombine combine);

private:
    QTransform logicalToImage() const;
    QTransform pageTransform() const;
    void shape(const QPainterPath &logical, Paint paint);
    void paint(const QPainterPath &imagePath, bool fill, bool stroke);
    QPen imagePen(const QTransform &toImage) const;
    bool charge(const QRectF &imageRect);
    void applyClip();
    void setClip(QRegion region);
    QRect pixelsCovered(const QRectF &imageRect) const;
    void combineClip(const QRegion &region, ClipCombine combine);
    std::optional<GdiObject> *slot(quint32 index);

    QImage &m_image;
    QPainter m_painter;
    QTransform m_deviceToImage;
    QSizeF m_pixelsPerMm;
    State m_state;
    std::vector<State> m_saved;
    std::vector<std::optional<GdiObject>> m_objects;
    size_t m_objectSlots;
    std::optional<QPainterPath> m_path; // image pixels, while a path bracket is open
    QPainterPath m_finishedPath;
    double m_budget;
    bool m_failed = false;
};

} // namespace pictures
