// Topic 3 (celestial coordinates, eclipses, planetary configurations, Kepler's
// laws): two eclipse photographs painted here; the two celestial-sphere
// diagrams and the three orbit diagrams come from their SVG sources. The page
// stretches each picture onto a rectangle of another shape, so every picture
// is drawn in the shape it is shown in ("view" units) and mapped onto the
// JPEG's pixels; circles then look round on the page.

#include "kit/kit.h"
#include "recipe.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QVector3D>

#include <cmath>
#include <numbers>
#include <vector>

using namespace paintkit;

namespace {


// ---- Eclipse photographs ----------------------------------------------------

// Total solar eclipse: the black lunar disc, the pearly corona with its
// streamers, red prominences at the limb and the "diamond" of the last
// sunlight bursting out at one edge.
QImage paintSolarEclipse(const Shot &shot)
{
    const auto &[size, view] = shot;
    const double sx = view.width() / size.width(), sy = view.height() / size.height();
    Canvas canvas(size);
    const QPointF c(88, 78);
    const double moon = 27.0, sun = 26.2;
    const QPointF sunC = c + QPointF(-0.9, 0.5);
    const Noise streak(3301), fine(3302), sky(3303);
    const QPointF diamond = sunC + QPointF(std::cos(-2.2), std::sin(-2.2)) * sun;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const double vx = (x + 0.5) * sx, vy = (y + 0.5) * sy;
            const double dx = vx - sunC.x(), dy = vy - sunC.y();
            const double r = std::hypot(dx, dy) / sun;
            const double ang = std::atan2(dy, dx);
            // Deep blue twilight sky.
            Rgb col = mix(rgb(0x050A1C), rgb(0x12234A), clamp01(vy / view.height() * 0.8 + 0.1 * sky.fbm(vx / 40, vy / 40, 3)));
            if (r > 0.9) {
                // Streamers: long along the solar equator (near horizontal), short at the poles.
                const double equatorial = 0.55 + 0.45 * std::pow(std::abs(std::cos(ang - 0.25)), 2.0);
                const double rays = 0.35 + 0.9 * std::pow(streak.fbm(ang * 3.2 + 7, 0.3, 4), 2.2);
                const double thin = 0.7 + 0.6 * fine.fbm(ang * 22.0, r * 0.8, 3);
                const double reach = std::max(0.0, r - 1.0);
                const double fall = std::exp(-reach / (0.22 + 0.9 * equatorial * rays)) * std::pow(r, -1.6);
                const double inner = std::exp(-reach / 0.06);
                const double light = clamp01(0.95 * fall * thin * (0.5 + 0.6 * rays) + 0.9 * inner);
                col = mix(col, mix(rgb(0xC9D6F2), rgb(0xFFFFFF), inner), light);
            }
            canvas.at(x, y) = col;
        }
    }
    // Prominences: small pink flames at the limb.
    Rng rng(3304);
    for (double a : {0.9, 2.6, 3.9, 5.3}) {
        for (int k = 0; k < 6; ++k) {
            const double aa = a + rng.uniform(-0.05, 0.05);
            const double rr = sun + rng.uniform(0.0, 2.2);
            const QPointF at = sunC + QPointF(std::cos(aa), std::sin(aa)) * rr;
            canvas.addGlow(QPointF(at.x() / sx, at.y() / sy), 1.6, rgb(0xFF4A6A), 0.35);
        }
    }
    // The diamond: a glare, then the last bead of the photosphere.
    const QPointF d(diamond.x() / sx, diamond.y() / sy);
    canvas.addGlow(d, 34, rgb(0xFFF4DC), 0.55);
    canvas.addGlow(d, 10, rgb(0xFFFFFF), 1.3);
    canvas.addGlow(d, 3.5, rgb(0xFFFFFF), 2.0);

    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        enterView(p, size, view);
        // Spikes of the diamond's glare.
        for (int i = 0; i < 4; ++i) {
            const double a = -0.35 + i * kPi / 4;
            const QPointF dir(std::cos(a), std::sin(a));
            QLinearGradient g(diamond - dir * 40, diamond + dir * 40);
            g.setColorAt(0, QColor(255, 255, 255, 0));
            g.setColorAt(0.5, QColor(255, 255, 255, i % 2 ? 120 : 200));
            g.setColorAt(1, QColor(255, 255, 255, 0));
            p.setPen(QPen(QBrush(g), i % 2 ? 0.8 : 1.3));
            p.drawLine(diamond - dir * 40, diamond + dir * 40);
        }
        // The Moon's disc, covering the Sun, a touch off-centre.
        QRadialGradient moonShade(c, moon);
        moonShade.setColorAt(0, QColor(0x0A, 0x0A, 0x0E));
        moonShade.setColorAt(1, QColor(0x02, 0x02, 0x04));
        p.setPen(Qt::NoPen);
        p.setBrush(moonShade);
        p.drawEllipse(c, moon, moon);
        // A few stars and a planet in the darkened sky.
        Rng srng(3305);
        for (int i = 0; i < 18; ++i) {
            const QPointF at(srng.uniform(0, view.width()), srng.uniform(0, view.height()));
            if (std::hypot(at.x() - c.x(), at.y() - c.y()) < 70)
                continue;
            drawStar(p, at, srng.uniform(0.3, 0.7), QColor(230, 235, 255, 200));
        }
        drawStar(p, QPointF(22, 128), 1.0, QColor(255, 250, 225), 4.0);
    }
    canvas.drawImage(layer);
    return canvas.toImage(3306);
}

// The Moon in total eclipse, copper red, with an airliner crossing it.
QImage paintLunarEclipse(const Shot &shot)
{
    const auto &[size, view] = shot;
    const double sx = view.width() / size.width(), sy = view.height() / size.height();
    Canvas canvas(size);
    const QPointF c(108, 62);
    const double R = 50;
    const Noise glow(3403);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const double vx = (x + 0.5) * sx, vy = (y + 0.5) * sy;
            const double dx = (vx - c.x()) / R, dy = (vy - c.y()) / R;
            const double r2 = dx * dx + dy * dy;
            Rgb col = mix(rgb(0x020308), rgb(0x0A0C18), clamp01(vy / view.height()));
            if (r2 < 1.0) {
                const double z = std::sqrt(1.0 - r2);
                // The Moon's own face: dark maria and bright highlands.
                const double albedo = moonAlbedo(QVector3D(float(dx), float(-dy), float(z)));
                // The umbra is darker toward its centre: one limb (upper left) stays brighter.
                const double edge = clamp01(0.5 + 0.5 * (-dx * 0.6 - dy * 0.8));
                const Rgb copper = mix(rgb(0x5A1408), rgb(0xD8652A), 0.25 + 0.75 * edge);
                const double limb = 0.75 + 0.25 * z;
                col = copper * (albedo * limb * (0.55 + 0.6 * edge));
                const double aa = clamp01((1.0 - std::sqrt(r2)) * R * 1.2);
                col = mix(mix(rgb(0x020308), rgb(0x0A0C18), clamp01(vy / view.height())), col, aa);
            } else {
                // Faint reddish halo of scattered light.
                const double rr = std::sqrt(r2);
                col = col + rgb(0x3A1408) * (0.35 * std::exp(-(rr - 1.0) / 0.08) * (0.8 + 0.4 * glow.value(vx / 9, vy / 9)));
            }
            canvas.at(x, y) = col;
        }
    }
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        enterView(p, size, view);
        Rng rng(3404);
        for (int i = 0; i < 40; ++i) {
            const QPointF at(rng.uniform(0, view.width()), rng.uniform(0, view.height()));
            if (std::hypot(at.x() - c.x(), at.y() - c.y()) < R + 4)
                continue;
            drawStar(p, at, rng.uniform(0.25, 0.7), QColor(225, 230, 255, rng.below(120) + 120));
        }
        // An airliner seen from the side, nose to the left, a little below the
        // Moon's centre, slightly climbing.
        p.translate(c + QPointF(-4, 14));
        p.rotate(-7);
        p.scale(1.25, 1.25);
        QPainterPath body;
        body.moveTo(-30, 0);
        body.cubicTo(-30, -2.4, -27, -3.2, -23, -3.2);
        body.lineTo(22, -3.2);
        body.lineTo(30, -12.5);   // fin leading edge
        body.lineTo(33.5, -12.5);
        body.lineTo(31, -2.2);
        body.lineTo(33, -1.0);
        body.lineTo(31.5, 0.8);
        body.lineTo(22, 2.4);
        body.lineTo(-24, 2.6);
        body.cubicTo(-28, 2.6, -30, 1.6, -30, 0);
        QPainterPath wing;
        wing.moveTo(-6, 0.8);
        wing.lineTo(8, 0.8);
        wing.lineTo(15, 6.5);
        wing.lineTo(12, 6.8);
        wing.closeSubpath();
        QPainterPath far;
        far.moveTo(-3, -1.5);
        far.lineTo(6, -1.5);
        far.lineTo(10, -5.0);
        far.lineTo(8.5, -5.1);
        far.closeSubpath();
        QPainterPath tail;
        tail.moveTo(24, -0.6);
        tail.lineTo(30, -0.6);
        tail.lineTo(33, 2.6);
        tail.lineTo(31.4, 2.7);
        tail.closeSubpath();
        QPainterPath engine;
        engine.addRoundedRect(QRectF(-2.5, 2.6, 7.5, 2.8), 1.2, 1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x03, 0x02, 0x02));
        p.drawPath(far);
        p.drawPath(body.united(wing).united(tail).united(engine));
    }
    canvas.drawImage(layer);
    return canvas.toImage(3405);
}

// The diagrams are drawn from their SVG sources, svg/kepler-ImageN.svg, where
// their words are edited.
const Recipe horizontal{"kepler", "Image2.jpg", {}, SvgSource{kPaper}};
const Recipe equatorial{"kepler", "Image3.jpg", {}, SvgSource{kPaper}};
const Recipe solarEclipse{"kepler", "Image4.jpg", {}, paintSolarEclipse};
const Recipe lunarEclipse{"kepler", "Image5.jpg", {}, paintLunarEclipse};
const Recipe configurations{"kepler", "Image6.jpg", {}, SvgSource{kPaper}};
const Recipe firstLaw{"kepler", "Image7.jpg", {}, SvgSource{kPaper}};
const Recipe secondLaw{"kepler", "Image8.jpg", {}, SvgSource{kPaper}};

}  // namespace
