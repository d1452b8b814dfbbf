#include "printsurface.h"

#include <QPainter>

namespace editor {

PrintSurface::PrintSurface(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
}

void PrintSurface::printLine(const QString &text)
{
    m_lines.append(text);
    update();
}

void PrintSurface::paintEvent(QPaintEvent *)
{
    if (m_lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    int y = metrics.ascent();
    for (const QString &line : m_lines) {
        painter.drawText(0, y, line);
        y += metrics.height();
    }
}

} // namespace editor
