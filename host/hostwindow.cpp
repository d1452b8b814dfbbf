#include "hostwindow.h"

#include "colors.h"
#include "controlarray.h"
#include "element.h"
#include "host.h"

#include "platform/fonts.h"
#include "script/support/numbertext.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace host {

namespace {

QFont designFont(double pointSize)
{
    return platform::designFont(QStringLiteral("Comic Sans MS"), pointSize, platform::Weight::Bold);
}

int pixelsOf(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

// XB: a multi-line text box outside the client area, never shown.
const QRect kXbPlace(-5000, 960, 2775, 795);

} // namespace

HostWindow::HostWindow(Host &host)
    : QWidget(nullptr), m_host(host), m_settings(settingsOf(host.variant()))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("QOR"));
    setFont(designFont(11.25));
    m_unitPixels = QSizeF(m_settings.clientTwips.width() / kTwipsPerPixel / kGridWidth,
                          m_settings.clientTwips.height() / kTwipsPerPixel / m_settings.gridHeight);
    const QSize client(pixelsOf(m_settings.clientTwips.width()), pixelsOf(m_settings.clientTwips.height()));
    resize(client);
    if (m_settings.sizable) {
        setWindowFlags(Qt::Window);
    } else {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        setFixedSize(client);
    }
    if (!m_settings.centred)
        move(pixelsOf(m_settings.placeTwips.x()), pixelsOf(m_settings.placeTwips.y()));

    for (int k = 0; k < kKindCount; ++k)
        m_arrays[size_t(k)] = std::make_unique<ControlArray>(*this, kindInfo(ElementKind(k)));
    m_xb = textBoxKind().create(*this, 0);
    m_xb->setPlace(twipsToGrid(kXbPlace));
    m_xb->setCaption(QString());
    m_xb->setFont(designFont(11.25));
    m_xb->setShown(false);
    if (m_settings.designTime)
        m_xb->setDragMode(DragMode::Automatic);
}

HostWindow::~HostWindow()
{
    m_unloaded = true;
    // Elements before the window's widget tree, which owns their widgets.
    m_xb.reset();
    for (auto &array : m_arrays)
        array.reset();
}

HostVariant HostWindow::variant() const
{
    return m_host.variant();
}

// ---- the grid ----

QRect HostWindow::toPixels(const QRectF &grid) const
{
    return QRect(int(std::lround(grid.x() * m_unitPixels.width())), int(std::lround(grid.y() * m_unitPixels.height())),
                 int(std::lround(grid.width() * m_unitPixels.width())),
                 int(std::lround(grid.height() * m_unitPixels.height())));
}

QRectF HostWindow::toGrid(const QRect &pixels) const
{
    return QRectF(pixels.x() / m_unitPixels.width(), pixels.y() / m_unitPixels.height(),
                  pixels.width() / m_unitPixels.width(), pixels.height() / m_unitPixels.height());
}

QPointF HostWindow::toGrid(const QPoint &pixels) const
{
    return QPointF(pixels.x() / m_unitPixels.width(), pixels.y() / m_unitPixels.height());
}

QRectF HostWindow::twipsToGrid(const QRect &twips) const
{
    const double unitX = m_unitPixels.width() * kTwipsPerPixel;
    const double unitY = m_unitPixels.height() * kTwipsPerPixel;
    return QRectF(twips.x() / unitX, twips.y() / unitY, twips.width() / unitX, twips.height() / unitY);
}

double HostWindow::scaleWidth() const
{
    return width() / m_unitPixels.width();
}

double HostWindow::scaleHeight() const
{
    return height() / m_unitPixels.height();
}

// ---- elements ----

ControlArray *HostWindow::arrayNamed(const QString &name) const
{
    const KindInfo *kind = kindNamed(name);
    return kind ? m_arrays[size_t(kind->kind)].get() : nullptr;
}

std::unique_ptr<Element> HostWindow::makeTemplate(const KindInfo &kind)
{
    const Template &design = kind.design;
    std::unique_ptr<Element> element = kind.create(*this, 0);
    const bool editor = variant() == HostVariant::Editor;
    element->setPlace(twipsToGrid(editor ? design.editorPlace : design.stubPlace));
    element->setFont(designFont(design.fontSize));
    if (!design.caption.isNull())
        element->setCaption(design.caption);
    element->setShown(editor ? design.shownInEditor : design.shownInStub);
    if (editor && design.draggableInEditor)
        element->setDragMode(DragMode::Automatic);
    return element;
}

Element *HostWindow::elementAt(QWidget *widget) const
{
    Element *found = nullptr;
    auto check = [&](Element &element) {
        QWidget *own = element.widget();
        if (!found && own && (own == widget || own->isAncestorOf(widget)))
            found = &element;
    };
    for (const auto &array : m_arrays)
        array->forEach(check);
    if (m_xb)
        check(*m_xb);
    return found;
}

void HostWindow::route(const Element &element)
{
    if (m_unloaded)
        return;
    const QString statement = m_bindings.statement(element.kind().table, element.index());
    m_host.dispatch(element, statement);
}

// ---- the window's own members ----

QRect HostWindow::twipsGeometry() const
{
    const QRect outer = frameGeometry();
    return QRect(int(outer.x() * kTwipsPerPixel), int(outer.y() * kTwipsPerPixel),
                 int(outer.width() * kTwipsPerPixel), int(outer.height() * kTwipsPerPixel));
}

void HostWindow::setTwipsGeometry(const QRect &twips)
{
    const QSize frame = frameGeometry().size() - size();
    const QSize client(std::max(pixelsOf(twips.width()) - frame.width(), 1),
                       std::max(pixelsOf(twips.height()) - frame.height(), 1));
    move(pixelsOf(twips.x()), pixelsOf(twips.y()));
    if (m_settings.sizable)
        resize(client);
    else
        setFixedSize(client);
}

void HostWindow::setBackColor(quint32 ole)
{
    m_backColor = ole;
    update();
}

void HostWindow::setForeColor(quint32 ole)
{
    m_foreColor = ole;
}

void HostWindow::setPicture(const pictures::Picture &picture)
{
    m_picture = picture;
    update();
}

void HostWindow::printLine(const QString &text)
{
    m_printed.push_back({text, QPoint(0, m_printY), font(), m_foreColor});
    m_printY += QFontMetrics(font()).lineSpacing();
    update();
}

void HostWindow::clearPrinted()
{
    m_printed.clear();
    m_printY = 0;
    update();
}

QString HostWindow::captionNumber(double value)
{
    QString text = QString::fromStdU16String(vbs::singleToText(float(value)));
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

// ---- painting and window events ----

void HostWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colorFromOle(m_backColor));
    if (!m_picture.image.isNull())
        painter.drawImage(QPoint(0, 0), m_picture.image);
    for (const Printed &line : m_printed) {
        painter.setFont(line.font);
        painter.setPen(colorFromOle(line.color));
        const QFontMetrics metrics(line.font);
        painter.drawText(line.at + QPoint(0, metrics.ascent()), line.text);
    }
}

void HostWindow::designCaption()
{
    if (!m_settings.designTime)
        return;
    const QRect twips = twipsGeometry();
    setWindowTitle(QStringLiteral("W:") + captionNumber(twips.width()) + QStringLiteral(" H:")
                   + captionNumber(twips.height()));
}

void HostWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        designCaption();
}

void HostWindow::placeOnScreen()
{
    if (!m_settings.centred)
        return;
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void HostWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    placeOnScreen();
    designCaption();
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_unloaded)
        m_host.windowClosed();
}

// ---- design-time dragging ----

bool HostWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_settings.designTime || m_unloaded
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick))
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *source = qobject_cast<QWidget *>(watched);
    if (!source)
        return false;
    const QPoint pointer = source->mapTo(this, mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        Element *element = elementAt(source);
        if (!element || element->dragMode() != DragMode::Automatic || mouse->button() != Qt::LeftButton)
            return false;
        m_dragged = element;
        return true;
    }
    if (!m_dragged)
        return false;
    dragTo(*m_dragged, pointer);
    if (type == QEvent::MouseButtonRelease)
        m_dragged.clear();
    return true;
}

void HostWindow::dragTo(Element &element, const QPoint &pointer)
{
    if (!rect().contains(pointer))
        return;
    bool overAnother = false;
    auto check = [&](Element &other) {
        QWidget *widget = other.widget();
        if (&other != &element && widget && !widget->isHidden() && widget->geometry().contains(pointer))
            overAnother = true;
    };
    for (const auto &array : m_arrays)
        array->forEach(check);
    if (overAnother)
        return;
    const QPointF at = toGrid(pointer);
    element.setPlace(QRectF(at, element.place().size()));
    setWindowTitle(QStringLiteral("L:") + captionNumber(at.x()) + QStringLiteral(" T:") + captionNumber(at.y()));
}

} // namespace host
