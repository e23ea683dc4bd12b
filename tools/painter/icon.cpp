/*
 * Draws the icon in a unit square that the painter scales to the requested side, so lengths are
 * fractions of the side and px stands for one pixel. Painting runs back to front, and the ring is
 * drawn in two halves around the ball so that it seems to circle it. Small sizes drop the
 * background stars, the belts and the sparkle's points, and lower limits in pixels keep thin parts
 * visible.
 */
#include "icon.h"

#include "kit/kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

using namespace paintkit;

namespace {

// A four-pointed sparkle.
QPainterPath sparkle(QPointF c, double r)
{
    // Control points this near the centre bend the edges inwards: each curve's midpoint lies 0.36
    // r from the centre on both axes, where a straight edge would pass at 0.5 r.
    const double w = 0.22 * r;
    QPainterPath path;
    path.moveTo(c.x(), c.y() - r);
    path.quadTo(c.x() + w, c.y() - w, c.x() + r, c.y());
    path.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + r);
    path.quadTo(c.x() - w, c.y() + w, c.x() - r, c.y());
    path.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - r);
    path.closeSubpath();
    return path;
}

}  // namespace

QImage paintIcon(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = side;
    const double px = 1.0 / s;  // one pixel in units of the side
    p.scale(s, s);

    // The tile.
    QPainterPath tile;
    // Half a pixel is the larger value below 25 pixels: side 16 gives 0.031, side 256 keeps 0.02.
    const double inset = std::max(0.02, 0.5 * px);
    tile.addRoundedRect(QRectF(inset, inset, 1 - 2 * inset, 1 - 2 * inset), 0.2, 0.2);
    QLinearGradient night(QPointF(0, 0), QPointF(0, 1));
    night.setColorAt(0, QColor(0x1C, 0x34, 0x78));
    night.setColorAt(1, QColor(0x08, 0x10, 0x34));
    p.fillPath(tile, night);
    if (side >= 48) {
        Rng rng(16);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 14; ++k) {
            const QPointF at(rng.uniform(0.1, 0.9), rng.uniform(0.1, 0.9));
            // Keeps stars off the planet: the point repeats c below and 0.42 is the ring's long
            // half-axis, so change them together. A skipped star draws no brightness or radius
            // from rng, so altering this test also moves the later stars.
            if (std::hypot(at.x() - 0.47, at.y() - 0.55) < 0.42)
                continue;
            p.setBrush(QColor(255, 255, 255, int(rng.uniform(110, 230))));
            // px * side cancels to 1, so stars grow with the icon: at 128 pixels the radius is 1.2
            // to 2.6 pixels.
            const double r = rng.uniform(0.6, 1.3) * px * side / 64.0;
            p.drawEllipse(at, r, r);
        }
    }

    // The planet and its ring: the ring's far half behind the ball, the near half before it.
    const QPointF c(0.47, 0.55);
    const double r = 0.24, tilt = -22;
    const double ringWidth = std::max(0.055, 1.6 * px);
    auto ring = [&](bool front) {
        p.save();
        p.translate(c);
        p.rotate(tilt);
        // Set after the rotation, so the cut runs along the ring's long axis; y points down, which
        // makes the positive half the near one.
        p.setClipRect(QRectF(-1, front ? 0 : -1, 2, 1));
        p.setPen(QPen(QColor(0xF6, 0xE8, 0xC4), ringWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 0.42, 0.12);
        p.restore();
    };
    ring(false);
    QRadialGradient ball(c + QPointF(-0.35 * r, -0.4 * r), 1.5 * r);
    ball.setColorAt(0, QColor(0xFF, 0xE8, 0xA8));
    ball.setColorAt(0.5, QColor(0xE8, 0xA8, 0x48));
    ball.setColorAt(1, QColor(0x9A, 0x58, 0x1C));
    // Sizes below 48 skip the star block and still have the default pen here, whose width of 1
    // would be scaled to the whole side.
    p.setPen(Qt::NoPen);
    p.setBrush(ball);
    p.drawEllipse(c, r, r);
    if (side >= 32) {
        // Two darker belts across the ball.
        p.save();
        QPainterPath disc;
        disc.addEllipse(c, r, r);
        // The belts are rectangles as wide as the ball, so their corners would stick out without
        // this clip.
        p.setClipPath(disc);
        p.translate(c);
        p.rotate(tilt);
        p.setBrush(QColor(0x9A, 0x5A, 0x22, 110));
        p.drawRect(QRectF(-r, -0.35 * r, 2 * r, 0.16 * r));
        p.drawRect(QRectF(-r, 0.2 * r, 2 * r, 0.2 * r));
        p.restore();
    }
    ring(true);

    // A bright star above the planet.
    if (side >= 24) {
        p.setBrush(Qt::white);
        p.drawPath(sparkle(QPointF(0.8, 0.2), 0.11));
    } else {
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0.8, 0.2), 1.1 * px, 1.1 * px);
    }
    p.end();
    return image;
}
