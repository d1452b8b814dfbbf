#include "picturesurface.h"

#include <QMouseEvent>
#include <QPainter>

namespace host {

PictureSurface::PictureSurface(bool opaque) : m_opaque(opaque)
{
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void PictureSurface::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PictureSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_opaque) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!m_image.isNull())
        painter.drawImage(QPoint(0, 0), m_image);
}

void PictureSurface::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void PictureSurface::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}

} // namespace host
