#pragma once

// The surface picture boxes and images draw on: the picture at the top-left
// corner, unscaled and clipped to the surface, over the background colour when
// the surface has one. A click (press and release inside) is signalled.

#include <QImage>
#include <QWidget>

namespace host {

class PictureSurface final : public QWidget {
    Q_OBJECT
public:
    explicit PictureSurface(bool opaque);
    void setImage(const QImage &image);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    bool m_opaque;
    bool m_pressed = false;
};

} // namespace host
