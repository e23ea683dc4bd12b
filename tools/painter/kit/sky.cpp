/*
 * Paints gradients, additive glows and stars, through QPainter or straight into canvas rows. A
 * star is layered from back to front as glow, spikes and core, and a field puts its bright stars
 * over the faint ones. The field draws its places, sizes and colours from the caller's generator
 * and leaves it advanced, so later users of that generator see different values if a count
 * changes.
 */
#include "kit/sky.h"
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace paintkit {

// ---- Skies and glows ------------------------------------------------------

void fillVertical(QPainter &p, const QRectF &rect, const Gradient &gradient)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    for (const ColourStop &s : gradient)
        g.setColorAt(clamp01(s.position), toQColor(s.colour));
    p.fillRect(rect, g);
}

void fillVertical(Canvas &canvas, int top, int bottom, const Gradient &gradient)
{
    top = std::max(0, top);
    bottom = std::min(canvas.height(), bottom);
    // Puts the last row exactly on position 1: ten rows divide by 9. The lower bound of 1 avoids
    // dividing by zero for a single row.
    const double span = std::max(1, bottom - top - 1);
    for (int y = top; y < bottom; ++y) {
        const Rgb c = sample(gradient, (y - top) / span);
        for (int x = 0; x < canvas.width(); ++x)
            canvas.at(x, y) = c;
    }
}

void drawGlow(QPainter &p, QPointF centre, double radius, const QColor &colour, double strength)
{
    if (radius <= 0)
        return;
    QRadialGradient g(centre, radius);
    constexpr int kStops = 10;
    for (int i = 0; i <= kStops; ++i) {
        const double t = double(i) / kStops;
        // The bell curve falls to about 0.37 of the strength at half the radius and still has
        // 0.018 at the rim, so the last stop is forced to zero to hide the edge of the disc.
        const double a = i == kStops ? 0.0 : strength * std::exp(-4.0 * t * t);
        QColor c = colour;
        // A strength above 1 flattens the middle of the glow instead of overflowing the alpha.
        c.setAlphaF(float(clamp01(a)));
        g.setColorAt(t, c);
    }
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// ---- Stars ----------------------------------------------------------------

Rgb starColour(double t)
{
    static const Gradient kTemperature{
        {0.00, rgb(0x9BB0FF)}, {0.30, rgb(0xF4F6FF)}, {0.60, rgb(0xFFF0C8)},
        {0.80, rgb(0xFFCC88)}, {1.00, rgb(0xFF9966)},
    };
    return sample(kTemperature, clamp01(t));
}

void drawStar(QPainter &p, QPointF centre, double radius, const QColor &colour, double glowRadius, bool spikes)
{
    p.save();
    if (glowRadius > 0)
        drawGlow(p, centre, glowRadius, colour, 0.55);
    if (spikes && glowRadius > 0) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        const double len = glowRadius * 2.2;
        for (int k = 0; k < 2; ++k) {
            // Half the length of a spike; the gradient runs from one tip to the other and is
            // strongest at the centre.
            const QPointF d = k == 0 ? QPointF(len, 0) : QPointF(0, len);
            QLinearGradient g(centre - d, centre + d);
            QColor edge = colour, mid = colour;
            edge.setAlphaF(0);
            mid.setAlphaF(0.7f);
            g.setColorAt(0, edge);
            g.setColorAt(0.5, mid);
            g.setColorAt(1, edge);
            p.setPen(QPen(QBrush(g), std::max(0.6, radius * 0.5)));
            p.drawLine(centre - d, centre + d);
        }
    }
    // The spikes leave Plus mode set, and the core has to cover what is below it rather than add
    // to it.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(Qt::NoPen);
    QColor core = colour;
    double r = radius;
    if (r < 0.5) {  // below a pixel: keep the size, fade by area
        // A radius of 0.3 is drawn at 0.5 with 0.36 of the alpha.
        core.setAlphaF(float(core.alphaF() * (r / 0.5) * (r / 0.5)));
        r = 0.5;
    }
    p.setBrush(core);
    p.drawEllipse(centre, r, r);
    p.restore();
}

void drawStarField(QPainter &p, const QRectF &area, Rng &rng, const StarFieldStyle &style)
{
    auto colourFor = [&](double alpha) {
        // Centred on white; starColour() clamps the tails of the bell curve.
        const double t = 0.3 + style.colourSpread * 0.22 * rng.gaussian();
        return toQColor(starColour(t), alpha);
    };
    for (int i = 0; i < style.count; ++i) {
        const QPointF at(rng.uniform(area.left(), area.right()), rng.uniform(area.top(), area.bottom()));
        // One value drives size and opacity together: a draw of 0.5 gives 0.125, hence an alpha of
        // about 0.43.
        const double m = std::pow(rng.uniform(), 3.0);  // most stars are faint
        const double radius = style.minRadius + (style.maxRadius - style.minRadius) * m;
        drawStar(p, at, radius, colourFor(0.35 + 0.65 * m));
    }
    for (int i = 0; i < style.brightCount; ++i) {
        const QPointF at(rng.uniform(area.left(), area.right()), rng.uniform(area.top(), area.bottom()));
        // Core and glow share this factor, so they keep their proportion.
        const double k = rng.uniform(0.7, 1.3);
        drawStar(p, at, style.brightRadius * k, colourFor(1.0), style.glowRadius * k, style.spikes);
    }
}

}  // namespace paintkit
