#pragma once

// The host window SCRIPT: the whole user interface of a QOR program.
//
// It carries the twelve control arrays, the hidden source box XB, the ten
// binding tables, the window's own picture and printed lines. Its variant
// (hostvariant.h) answers every difference between the editor's copy and the
// stub's. The host (host.h) creates it hidden on first use and owns it; the
// editor's host unloads it after an error or when the user closes it.
//
// Coordinates. Scripts place elements on a grid of 15 units across and 4.08
// (stub: 4.080003) down the designed client area; the window's own Left, Top,
// Width and Height are twips, 15 to a logical pixel. When the window is resized
// the grid keeps the size of its unit: elements keep their place and size, and
// ScaleWidth and ScaleHeight report how many units now fit.
//
// Design-time dragging (editor only). Pressing the mouse on an element whose drag
// mode is automatic starts dragging it instead of clicking it. While it is over
// the window's free surface, and when it is dropped there, its top-left corner
// follows the pointer and the caption shows "L:" X " T:" Y in grid units; over
// another element nothing moves. Resizing and first showing put "W:" w " H:" h
// (outer size, twips) in the caption.

#include "bindings.h"
#include "elementkind.h"
#include "hostvariant.h"
#include "host/pictures/picturefile.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

namespace host {

class ControlArray;
class Element;
class Host;

class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(Host &host);
    ~HostWindow() override;

    Host &host() const { return m_host; }
    const VariantSettings &settings() const { return m_settings; }
    HostVariant variant() const;

    // ---- the grid ----
    QRect toPixels(const QRectF &grid) const;
    QRectF toGrid(const QRect &pixels) const;
    QPointF toGrid(const QPoint &pixels) const;
    QRectF twipsToGrid(const QRect &twips) const;
    double scaleWidth() const;
    double scaleHeight() const;

    // ---- elements ----
    ControlArray &array(ElementKind kind) const { return *m_arrays[size_t(kind)]; }
    // The array named so in any case (QOR.button), or null.
    ControlArray *arrayNamed(const QString &name) const;
    Element &xb() const { return *m_xb; }
    // Element 0 of `kind` as designed for this variant.
    std::unique_ptr<Element> makeTemplate(const KindInfo &kind);
    // The element whose widget is `widget` or holds it; null for none.
    Element *elementAt(QWidget *widget) const;

    Bindings &bindings() { return m_bindings; }
    // An element raised its event: run the statement bound to it.
    void route(const Element &element);

    // ---- the window's own members ----
    // Outer place and size, twips.
    QRect twipsGeometry() const;
    void setTwipsGeometry(const QRect &twips);
    quint32 backColor() const { return m_backColor; }
    quint32 foreColor() const { return m_foreColor; }
    void setBackColor(quint32 ole);
    void setForeColor(quint32 ole);
    const pictures::Picture &picture() const { return m_picture; }
    void setPicture(const pictures::Picture &picture);
    // PRINTX: a line at the print position in the window's font and text colour;
    // the lines stay until Cls or unloading.
    void printLine(const QString &text);
    void clearPrinted();

    // Unloading: scripts' handles fail from this moment, the widgets go later.
    bool isUnloaded() const { return m_unloaded; }
    void markUnloaded() { m_unloaded = true; }

    // The caption text of a number in drag captions: " 3.5", " .25", "-2".
    static QString captionNumber(double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void designCaption();
    // Editor dragging: moves `element` to the pointer when it is over free surface.
    void dragTo(Element &element, const QPoint &pointerInWindow);
    void placeOnScreen();

    Host &m_host;
    const VariantSettings &m_settings;
    QSizeF m_unitPixels;
    Bindings m_bindings;
    std::array<std::unique_ptr<ControlArray>, kKindCount> m_arrays;
    std::unique_ptr<Element> m_xb;
    quint32 m_backColor = 0;
    quint32 m_foreColor = 0x80000012u;
    pictures::Picture m_picture;
    struct Printed {
        QString text;
        QPoint at;
        QFont font;
        quint32 color;
    };
    std::vector<Printed> m_printed;
    int m_printY = 0;
    bool m_unloaded = false;
    bool m_shownOnce = false;
    QPointer<Element> m_dragged;
};

} // namespace host
