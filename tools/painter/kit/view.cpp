#include "kit/view.h"

namespace paintkit {

// ---- Views

QImage squeeze(QSize size, QSizeF view, int ss, const std::function<void(QPainter &, QImage &)> &draw)
{
    QImage big(int(std::lround(view.width() * ss)), int(std::lround(view.height() * ss)),
               QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::black);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p, big);
    }
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

}  // namespace paintkit
