/*
 * Paints on an enlarged canvas and smoothly scales it down to the wanted size. The canvas takes
 * its proportions from the view, and the final scaling ignores them, so the stored picture may be
 * squeezed in one direction. The other entry points wrap the general paintInView(), except
 * enterView(), which only prepares a painter.
 */
#include "kit/view.h"

#include "kit/diagram.h"

#include <cmath>

namespace paintkit {

QSize viewPixels(QSizeF view, int supersample, bool roundUp)
{
    auto side = [&](double units) {
        return int(roundUp ? std::ceil(units * supersample) : std::lround(units * supersample));
    };
    return {side(view.width()), side(view.height())};
}

QImage shrinkTo(const QImage &big, QSize size, bool halveInSteps)
{
    QImage img = big;
    if (halveInSteps) {
        // Stops while both sides are still at least twice the target: 1600 to 300 halves once to
        // 800, and the last scaling does the rest.
        while (img.width() / 2 >= size.width() * 2 && img.height() / 2 >= size.height() * 2)
            img = img.scaled(img.width() / 2, img.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

QImage paintInView(QSize size, QSizeF view, const ViewOptions &options,
                   const std::function<void(QPainter &, QImage &)> &draw)
{
    QImage big(viewPixels(view, options.supersample, options.roundUp), options.format);
    big.fill(options.background);
    {
        // The braces end the painter before the canvas is read for shrinking.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform, options.smoothPixmaps);
        if (!options.under.isNull())
            p.drawImage(big.rect(), options.under);
        // Scaled only after the underlay, whose rectangle is in canvas pixels.
        if (options.inUnits)
            p.scale(options.supersample, options.supersample);
        draw(p, big);
    }
    return shrinkTo(big, size, options.halveInSteps);
}

QImage paintInView(QSize size, QSizeF view, const ViewOptions &options, const std::function<void(QPainter &)> &draw)
{
    return paintInView(size, view, options, [&](QPainter &p, QImage &) { draw(p); });
}

QImage svgInView(QSize size, QSizeF view, const QString &resource, const QColor &background)
{
    bool drawn = false;
    const QImage picture = paintInView(size, view, {.background = background}, [&](QPainter &p) {
        // Set during the call, since paintInView() runs the drawing function before it returns.
        drawn = drawSvg(p, QRectF(QPointF(0, 0), view), resource);
    });
    return drawn ? picture : QImage();
}

void enterView(QPainter &p, QSize pixels, QSizeF view)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Multiplies onto the painter's present transform, with a separate factor for each axis.
    p.scale(pixels.width() / view.width(), pixels.height() / view.height());
}

}  // namespace paintkit
