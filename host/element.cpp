#include "element.h"

#include "colors.h"
#include "hostwindow.h"
#include "members.h"
#include "scriptobjects.h"

#include "script/errors.h"

#include <QWidget>

#include <utility>

namespace host {

Element::Element(HostWindow &window, const KindInfo &kind, int index, QWidget *widget)
    : m_window(window), m_kind(kind), m_index(index), m_widget(widget)
{
    if (!widget)
        return;
    widget->setParent(&window);
    widget->hide();
    // The editor's host drags elements by its own mouse handling: it watches
    // every widget of the element, since scroll areas take the mouse in a child.
    if (window.settings().designTime) {
        widget->installEventFilter(&window);
        for (QWidget *child : widget->findChildren<QWidget *>())
            child->installEventFilter(&window);
    }
}

Element::~Element()
{
    // Once the window goes, its widget tree deletes the element widgets, its
    // children, all at once. Deleted one by one, each would have Qt search
    // the window's list of children for it: quadratic in their number,
    // seconds for 100,000 elements. The element's own connections go with it.
    if (!m_window.isUnloaded())
        delete m_widget.data();
}

void Element::setPlace(const QRectF &place)
{
    m_place = place;
    if (m_widget)
        m_widget->setGeometry(m_window.toPixels(place));
}

void Element::placeFromWidget()
{
    if (m_widget)
        m_place = m_window.toGrid(m_widget->geometry());
}

bool Element::isShown() const
{
    return m_widget && !m_widget->isHidden();
}

void Element::setShown(bool shown)
{
    if (m_widget)
        m_widget->setVisible(shown);
}

void Element::setBackColor(quint32 ole)
{
    m_backColor = ole;
    m_colorsSet = true;
    applyColors();
}

void Element::setForeColor(quint32 ole)
{
    m_foreColor = ole;
    m_colorsSet = true;
    applyColors();
}

void Element::applyColors()
{
    if (!m_widget || !m_colorsSet)
        return;
    QPalette palette = m_widget->palette();
    const QColor back = colorFromOle(m_backColor);
    const QColor fore = colorFromOle(m_foreColor);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, back);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, fore);
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(true);
}

QFont Element::font() const
{
    return m_widget ? m_widget->font() : QFont();
}

void Element::setFont(const QFont &font)
{
    if (!m_widget)
        return;
    m_widget->setFont(font);
    contentChanged();
}

void Element::setPicture(const pictures::Picture &picture)
{
    if (!takesPicture())
        return;
    m_picture = picture;
    showPicture();
}

void Element::contentChanged()
{
    if (m_copyingSettings)
        m_fitPending = true;
    else
        fitContent();
}

void Element::copySettingsFrom(const Element &model)
{
    // The font and the caption both change what a label fits itself to: it
    // does so once, after both.
    m_copyingSettings = true;
    setPlace(model.place());
    const bool sameColors = m_colorsSet == model.m_colorsSet && m_backColor == model.m_backColor
                            && m_foreColor == model.m_foreColor;
    if (sameColors) {
        // A new element of its kind has the colours of its kind's template
        // already: its palette stays as it was made.
    } else if (model.m_colorsSet) {
        m_backColor = model.m_backColor;
        m_foreColor = model.m_foreColor;
        m_colorsSet = true;
        applyColors();
    } else {
        initColors(model.m_backColor, model.m_foreColor);
    }
    if (m_widget && model.m_widget) {
        m_widget->setEnabled(model.m_widget->isEnabled());
        m_widget->setToolTip(model.m_widget->toolTip());
    }
    setFont(model.font());
    tag = model.tag;
    m_dragMode = model.m_dragMode;
    if (!model.caption().isNull())
        setCaption(model.caption());
    setPicture(model.picture());
    m_copyingSettings = false;
    if (std::exchange(m_fitPending, false))
        fitContent();
}

vbs::Object *Element::handle()
{
    if (!m_handle)
        m_handle = vbs::Ref<vbs::Object>(new ElementHandle(*this));
    return m_handle.get();
}

void Element::fire()
{
    m_window.route(*this);
}

// ---- the members every visible element has ----

namespace {

using Row = Member<Element>;

// Left, Top, Width, Height in grid units: 0, 1, 2, 3.
template <int Part>
bool placeMember(Element &e, Call &c)
{
    QRectF place = e.place();
    if (!c.assigning()) {
        const double values[] = {place.x(), place.y(), place.width(), place.height()};
        return c.give(values[Part]);
    }
    double value = 0;
    if (!c.assignedNumber(value))
        return false;
    if (Part == 0)
        place.moveLeft(value);
    else if (Part == 1)
        place.moveTop(value);
    else if ((Part == 2 || Part == 3) && value < 0)
        return invalidValue(c);
    else if (Part == 2)
        place.setWidth(value);
    else
        place.setHeight(value);
    e.setPlace(place);
    return true;
}

template <FontPart Part>
bool fontMember(Element &e, Call &c)
{
    return fontProperty(c, Part, e.font(), [&e](const QFont &font) { e.setFont(font); });
}

} // namespace

bool captionMember(Element &e, Call &c)
{
    return textProperty(c, e.caption(), [&e](const QString &v) { e.setCaption(v); });
}

bool pictureMember(Element &e, Call &c)
{
    return pictureProperty(c, e.picture(), [&e](const pictures::Picture &picture) { e.setPicture(picture); });
}

const MemberTable<Element> &commonMembers()
{
    static const MemberTable<Element> table({
        Row{u"left", placeMember<0>},
        Row{u"top", placeMember<1>},
        Row{u"width", placeMember<2>},
        Row{u"height", placeMember<3>},
        Row{u"move", [](Element &e, Call &c) {
            if (c.count() < 1 || c.count() > 4)
                return c.wrongArguments();
            double values[4];
            const QRectF place = e.place();
            values[0] = place.x(); values[1] = place.y(); values[2] = place.width(); values[3] = place.height();
            for (size_t i = 0; i < c.count(); ++i)
                if (c.given(i) && !c.number(i, values[i]))
                    return false;
            e.setPlace(QRectF(values[0], values[1], std::max(values[2], 0.0), std::max(values[3], 0.0)));
            return true;
        }},
        Row{u"visible", [](Element &e, Call &c) { return flagProperty(c, e.isShown(), [&e](bool v) { e.setShown(v); }); }},
        Row{u"enabled", [](Element &e, Call &c) {
            return flagProperty(c, e.widget()->isEnabled(), [&e](bool v) { e.widget()->setEnabled(v); });
        }},
        Row{u"backcolor", [](Element &e, Call &c) { return colorProperty(c, e.backColor(), [&e](quint32 v) { e.setBackColor(v); }); }},
        Row{u"forecolor", [](Element &e, Call &c) { return colorProperty(c, e.foreColor(), [&e](quint32 v) { e.setForeColor(v); }); }},
        Row{u"font", [](Element &e, Call &c) {
            if (c.assigning()) {
                const vbs::Variant &value = c.assigned();
                auto *font = value.isObject() ? dynamic_cast<FontHandle *>(value.obj()) : nullptr;
                if (!font)
                    return c.fail(vbs::err::TypeMismatch);
                e.setFont(font->font());
                return true;
            }
            Element *element = &e;
            return c.giveObject(new FontHandle(element, [element] { return element->font(); },
                                               [element](const QFont &f) { element->setFont(f); }));
        }},
        Row{u"fontname", fontMember<FontPart::Name>},
        Row{u"fontsize", fontMember<FontPart::Size>},
        Row{u"fontbold", fontMember<FontPart::Bold>},
        Row{u"fontitalic", fontMember<FontPart::Italic>},
        Row{u"fontunderline", fontMember<FontPart::Underline>},
        Row{u"fontstrikethru", fontMember<FontPart::Strikethrough>},
        Row{u"tag", [](Element &e, Call &c) { return textProperty(c, e.tag, [&e](const QString &v) { e.tag = v; }); }},
        Row{u"tooltiptext", [](Element &e, Call &c) {
            return textProperty(c, e.widget()->toolTip(), [&e](const QString &v) { e.widget()->setToolTip(v); });
        }},
        Row{u"dragmode", [](Element &e, Call &c) {
            if (!c.assigning())
                return c.giveInteger(int(e.dragMode()));
            int32_t mode = 0;
            if (!c.assignedInteger(mode))
                return false;
            if (mode != 0 && mode != 1)
                return invalidValue(c);
            e.setDragMode(DragMode(mode));
            return true;
        }},
        Row{u"index", [](Element &e, Call &c) { return c.assigning() ? c.readOnly() : c.giveInteger(e.index()); }},
        Row{u"name", [](Element &e, Call &c) { return c.assigning() ? c.readOnly() : c.give(e.kind().arrayName); }},
        Row{u"setfocus", [](Element &e, Call &) {
            e.widget()->setFocus(Qt::OtherFocusReason);
            return true;
        }},
        Row{u"zorder", [](Element &e, Call &c) {
            int32_t position = 0;
            if (c.given(0) && !c.longValue(0, position))
                return false;
            if (position == 0)
                e.widget()->raise();
            else
                e.widget()->lower();
            return true;
        }},
        Row{u"refresh", [](Element &e, Call &) {
            e.widget()->repaint();
            return true;
        }},
    });
    return table;
}

} // namespace host
