#pragma once

// One element of a control array: a Qt widget (or, for timers, a QTimer) with
// the settings a script reads and writes.
//
// Places and sizes are kept in grid units exactly as the script set them, so that
// `b.Left = b.Left + 0.1` walks in the steps the script meant; the widget's pixel
// geometry follows from them. Colours are kept as the OLE values the script gave.
// A kind derives from Element in its own file (elements/), adds its widget, its
// members and what it copies from its template.
//
// Scripts hold elements through handles (handle()): a handle outlives its element
// and, once the element or its window is gone, answers every use with a script
// error instead of reaching freed memory.

#include "elementkind.h"

#include "host/pictures/picturefile.h"
#include "script/object.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace host {

class HostWindow;
class Call;

enum class DragMode { Manual = 0, Automatic = 1 };

class Element : public QObject {
    Q_OBJECT
public:
    Element(HostWindow &window, const KindInfo &kind, int index, QWidget *widget);
    ~Element() override;

    const KindInfo &kind() const { return m_kind; }
    int index() const { return m_index; }
    HostWindow &window() const { return m_window; }
    // The element's widget; null for timers.
    QWidget *widget() const { return m_widget; }

    // Place and size in grid units.
    QRectF place() const { return m_place; }
    void setPlace(const QRectF &place);
    // Takes the place from the widget after it moved or sized itself.
    void placeFromWidget();

    bool isShown() const;
    virtual void setShown(bool shown);

    quint32 backColor() const { return m_backColor; }
    quint32 foreColor() const { return m_foreColor; }
    void setBackColor(quint32 ole);
    void setForeColor(quint32 ole);

    QFont font() const;
    void setFont(const QFont &font);

    QString tag;
    DragMode dragMode() const { return m_dragMode; }
    void setDragMode(DragMode mode) { m_dragMode = mode; }

    // Caption or text, whichever the kind shows.
    virtual QString caption() const { return QString(); }
    virtual void setCaption(const QString &text) { (void)text; }

    // Whether the kind takes a picture at all, and the picture it holds.
    virtual bool takesPicture() const { return false; }
    const pictures::Picture &picture() const { return m_picture; }
    void setPicture(const pictures::Picture &picture);

    // The settings of element 0 at the moment another element is created from it.
    virtual void copySettingsFrom(const Element &model);

    // The script handle for this element.
    vbs::Object *handle();

    // Raises the kind's event: the window routes it to the bound statement.
    void fire();

protected:
    // Kinds that size themselves (labels, images) or draw the picture override these.
    virtual void showPicture() {}
    virtual void fitContent() {}
    // The caption or the font changed: the kind fits itself to them, at once
    // or, while settings are being copied, once at the end.
    void contentChanged();
    virtual void applyColors();
    // The colours a kind starts with, as OLE values, without touching the widget's
    // own (themed) palette until a script sets one.
    void initColors(quint32 back, quint32 fore) { m_backColor = back; m_foreColor = fore; }

private:
    HostWindow &m_window;
    const KindInfo &m_kind;
    const int m_index;
    QPointer<QWidget> m_widget;
    QRectF m_place;
    quint32 m_backColor = 0;
    quint32 m_foreColor = 0;
    bool m_colorsSet = false;
    bool m_copyingSettings = false;
    bool m_fitPending = false;
    DragMode m_dragMode = DragMode::Manual;
    pictures::Picture m_picture;
    vbs::Ref<vbs::Object> m_handle;
};

// The members every element with a widget has: place, size, visibility, colours,
// font, tag, tool tip, drag mode, index, name, focus and stacking.
const MemberTable<Element> &commonMembers();

// Rows that several kinds add: Caption (or Text) and Picture.
bool captionMember(Element &element, Call &call);
bool pictureMember(Element &element, Call &call);

} // namespace host
