// Topic 11 (distances to the stars, ordinary stars, double stars): the
// annual parallax, a crowded star field, two Hertzsprung-Russell diagrams,
// sections through two main-sequence stars and a close pair of stars with a
// stream of gas. The parallax, the shaded HR diagram and the sections come
// from their SVG sources (svg/zori-ImageN.svg), where their words are edited.
//
// The page stretches each picture onto a rectangle of another shape, so every
// picture is drawn on a "view" of the shape it is shown in (in page pixels)
// and squeezed into its stored size at the end: on screen, circles come out
// round and letters keep their proportions.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace paintkit;

namespace {



// A small star: a bright core with a soft glow.
void glowStar(QPainter &p, QPointF at, double r, const QColor &colour, double glow = 3.0)
{
    QRadialGradient g(at, r * glow);
    g.setColorAt(0, withAlpha(colour, 0.55));
    g.setColorAt(1, withAlpha(colour, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, r * glow, r * glow);
    p.setBrush(colour.lighter(130));
    p.drawEllipse(at, r, r);
}

// ---- Image1: the annual parallax --------------------------------------------

// ---- Image2: a crowded star field -------------------------------------------

QImage renderStarField(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    const double W = view.width(), H = view.height();
    Canvas canvas(QSize(int(W * ss), int(H * ss)));
    const Noise haze(1201), tint(1202), dust(1203);
    // A faint glow of unresolved stars, broken by dark lanes.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const double vx = (x + 0.5) / ss, vy = (y + 0.5) / ss;
            const double band = std::exp(-std::pow((vy - 0.45 * H - 0.18 * (vx - W / 2)) / (0.42 * H), 2));
            double v = band * (0.35 + 0.9 * haze.fbm(vx / 26.0, vy / 20.0, 5));
            v *= 1.0 - 0.7 * smoothstep(0.62, 0.85, dust.fbm(vx / 18.0, vy / 14.0, 4));
            const Rgb c = mix(rgb(0x6C7FC0), rgb(0xE8D2B0), tint.fbm(vx / 40.0, vy / 40.0, 3));
            canvas.at(x, y) = rgb(0x020308) + c * (0.26 * v);
        }
    Rng rng(1204);
    for (int i = 0; i < 4200; ++i) {
        const double vx = rng.uniform(0, W), vy = rng.uniform(0, H);
        const double band = std::exp(-std::pow((vy - 0.45 * H - 0.18 * (vx - W / 2)) / (0.5 * H), 2));
        if (!rng.chance(0.35 + 0.65 * band)) continue;
        const double m = std::pow(rng.uniform(), 4.0);
        canvas.addGlow(QPointF(vx * ss, vy * ss), (0.7 + 1.8 * m) * ss * 0.5, starColour(clamp01(0.35 + 0.3 * rng.gaussian())),
                       0.6 + 2.2 * m);
    }
    // A few bright stars of different colours.
    for (int i = 0; i < 16; ++i) {
        const QPointF at(rng.uniform(4, W - 4) * ss, rng.uniform(4, H - 4) * ss);
        const Rgb c = starColour(rng.uniform(0.0, 1.0));
        const double s = rng.uniform(0.6, 1.0);
        canvas.addGlow(at, 1.6 * ss * s, c, 1.6);
        canvas.addGlow(at, 5.0 * ss * s, c, 0.18);
    }
    QImage img = canvas.toImage(1205);
    return shrinkTo(img, size);
}

// ---- The Hertzsprung-Russell diagram ----------------------------------------

// A star of the diagram in unit coordinates: x from hot (0) to cool (1),
// y from luminous (0) to faint (1); t its colour temperature for starColour.
struct HrStar {
    double x, y, size, t;
};

std::vector<HrStar> hrStars(std::uint64_t seed)
{
    Rng rng(seed);
    std::vector<HrStar> s;
    // The main sequence, from the hot luminous stars to the red dwarfs.
    for (int i = 0; i < 150; ++i) {
        const double u = std::pow(rng.uniform(), 0.8);
        const double x = 0.05 + 0.88 * u;
        const double y = 0.12 + 0.78 * u + 0.05 * std::sin(u * kPi * 2) * 0.6 + 0.025 * rng.gaussian();
        s.push_back({x + 0.01 * rng.gaussian(), y, 1.6 - 0.9 * u + 0.2 * rng.uniform(), x});
    }
    // Giants, up and to the right of it.
    for (int i = 0; i < 40; ++i) {
        const double u = rng.uniform();
        s.push_back({0.58 + 0.32 * u + 0.02 * rng.gaussian(), 0.40 - 0.10 * u + 0.05 * rng.gaussian(),
                     1.3 + 0.4 * rng.uniform(), 0.55 + 0.4 * u});
    }
    // Supergiants along the top.
    for (int i = 0; i < 22; ++i) {
        const double x = rng.uniform(0.08, 0.92);
        s.push_back({x, 0.07 + 0.03 * rng.gaussian(), 1.8 + 0.5 * rng.uniform(), x});
    }
    // White dwarfs, low on the left.
    for (int i = 0; i < 24; ++i) {
        const double u = rng.uniform();
        s.push_back({0.12 + 0.22 * u + 0.02 * rng.gaussian(), 0.80 + 0.08 * u + 0.025 * rng.gaussian(), 0.8, 0.15 + 0.2 * u});
    }
    // Subdwarfs, just below the lower main sequence.
    for (int i = 0; i < 14; ++i) {
        const double u = rng.uniform(0.35, 0.8);
        s.push_back({0.05 + 0.88 * u - 0.05, 0.12 + 0.78 * u + 0.08 + 0.015 * rng.gaussian(), 0.9, u});
    }
    return s;
}

// Image4: the diagram on a dark ground, every star in its own colour, the
// spectral classes along the foot.
void paintHrDark(QPainter &p, QSizeF v)
{
    const double W = v.width(), H = v.height();
    {
        QLinearGradient bg(0, 0, 0, H);
        bg.setColorAt(0, QColor(0x04, 0x06, 0x16));
        bg.setColorAt(1, QColor(0x0C, 0x10, 0x2A));
        p.fillRect(QRectF(0, 0, W, H), bg);
    }
    // Room on the left and below for the axis titles, large enough to read.
    const QRectF plot(30, 6, W - 36, H - 52);
    // A faint grid.
    p.setPen(QPen(QColor(0x40, 0x4C, 0x80, 90), 0.5));
    for (int i = 1; i < 7; ++i) p.drawLine(QPointF(plot.left() + i * plot.width() / 7, plot.top()),
                                           QPointF(plot.left() + i * plot.width() / 7, plot.bottom()));
    for (int i = 1; i < 5; ++i) p.drawLine(QPointF(plot.left(), plot.top() + i * plot.height() / 5),
                                           QPointF(plot.right(), plot.top() + i * plot.height() / 5));

    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const HrStar &s : hrStars(1401)) {
        const QPointF at(plot.left() + s.x * plot.width(), plot.top() + s.y * plot.height());
        if (!plot.adjusted(2, 2, -2, -2).contains(at)) continue;
        const QColor c = toQColor(starColour(clamp01(s.t)));
        QRadialGradient g(at, 2.6 * s.size);
        g.setColorAt(0, withAlpha(c, 0.5));
        g.setColorAt(1, withAlpha(c, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(at, 2.6 * s.size, 2.6 * s.size);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const HrStar &s : hrStars(1401)) {
        const QPointF at(plot.left() + s.x * plot.width(), plot.top() + s.y * plot.height());
        if (!plot.adjusted(2, 2, -2, -2).contains(at)) continue;
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(starColour(clamp01(s.t))).lighter(115));
        p.drawEllipse(at, 0.8 * s.size, 0.8 * s.size);
    }

    p.setPen(QPen(QColor(0xB8, 0xC2, 0xE8), 0.9));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.save();
    p.translate(plot.left() - 15, plot.center().y());
    p.rotate(-90);
    text(p, QPointF(0, 0), QStringLiteral("світність"), sans(11.5), QColor(0xE0, 0xE6, 0xFF));
    p.restore();

    // The band of spectral classes, hot to cool.
    const char *classes[] = {"O", "B", "A", "F", "G", "K", "M"};
    const double bandTop = plot.bottom() + 5, bandH = 14, cell = plot.width() / 7;
    for (int i = 0; i < 7; ++i) {
        const QRectF r(plot.left() + i * cell, bandTop, cell, bandH);
        const QColor c = toQColor(starColour(double(i) / 6.0));
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, c);
        g.setColorAt(1, toQColor(starColour(double(i + 1) / 6.0 > 1 ? 1.0 : double(i + 1) / 6.0)));
        p.fillRect(r, g);
        text(p, r.center(), QString::fromLatin1(classes[i]), sans(10.5, true), QColor(0x10, 0x10, 0x20));
    }
    text(p, QPointF(plot.center().x(), bandTop + bandH + 12), QStringLiteral("спектральний клас"), sans(11.5),
         QColor(0xE0, 0xE6, 0xFF));
}

QImage renderHrDark(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, {}, [&](QPainter &p) { paintHrDark(p, view); });
}

// ---- Image5: inside two main-sequence stars ---------------------------------

// ---- Image6: a close pair: gas from a giant onto a compact companion -------

void paintClosePair(QPainter &p, QSizeF v)
{
    const double W = v.width(), H = v.height();
    p.fillRect(QRectF(0, 0, W, H), QColor(0x02, 0x02, 0x08));
    Rng rng(1601);
    StarFieldStyle stars;
    stars.count = 160;
    stars.minRadius = 0.2;
    stars.maxRadius = 0.55;
    stars.brightCount = 4;
    stars.brightRadius = 0.6;
    stars.glowRadius = 2.5;
    drawStarField(p, QRectF(0, 0, W, H), rng, stars);

    const QPointF giant(46, 72), compact(134, 50);
    const double R = 34;

    // The giant, drawn out towards its companion into a drop.
    {
        QPainterPath drop;
        const int n = 160;
        for (int i = 0; i <= n; ++i) {
            const double a = 2 * kPi * i / n;
            // Stretch the side that faces the companion.
            const double facing = std::max(0.0, std::cos(a - std::atan2(compact.y() - giant.y(), compact.x() - giant.x())));
            const double r = R * (1.0 + 0.32 * std::pow(facing, 6));
            const QPointF pt = giant + QPointF(std::cos(a), std::sin(a)) * r;
            i == 0 ? drop.moveTo(pt) : drop.lineTo(pt);
        }
        drawGlow(p, giant, R * 1.6, QColor(0xFF, 0x70, 0x20), 0.6);
        QRadialGradient g(giant - QPointF(8, 8), R * 1.35);
        g.setColorAt(0.0, QColor(0xFF, 0xF0, 0xB0));
        g.setColorAt(0.35, QColor(0xFF, 0xB0, 0x40));
        g.setColorAt(0.8, QColor(0xE0, 0x56, 0x14));
        g.setColorAt(1.0, QColor(0x90, 0x24, 0x08));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(drop);
        // Mottled surface.
        const Noise spots(1602);
        p.save();
        p.setClipPath(drop);
        Rng srng(1603);
        for (int i = 0; i < 60; ++i) {
            const QPointF at = giant + QPointF(srng.uniform(-R, R * 1.3), srng.uniform(-R, R));
            const double s = srng.uniform(2, 6);
            const double k = spots.value(at.x() / 9, at.y() / 9);
            p.setBrush(withAlpha(k > 0.5 ? QColor(0xFF, 0xE0, 0x90) : QColor(0x80, 0x20, 0x00), 0.06));
            p.drawEllipse(at, s, s);
        }
        p.restore();
    }

    // The stream of gas, curving onto the disc.
    {
        const QPointF toCompact = compact - giant;
        const QPointF dir = toCompact / std::hypot(toCompact.x(), toCompact.y());
        const QPointF from = giant + dir * (R * 1.26);
        QPainterPath stream(from);
        stream.cubicTo(from + QPointF(14, -2), QPointF(118, 74), QPointF(131, 57));
        for (int k = 0; k < 3; ++k) {
            const double w = 6.0 - 2.0 * k;
            const QColor c = k == 0 ? QColor(0xFF, 0x80, 0x30, 90) : k == 1 ? QColor(0xFF, 0xB0, 0x60, 150) : QColor(0xFF, 0xE8, 0xC0, 200);
            p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(stream);
        }
    }

    // The disc around the compact star, hot inside, seen nearly edge-on.
    p.save();
    p.translate(compact);
    p.rotate(-14);
    for (int k = 0; k < 5; ++k) {
        const double rx = 22 - 3.6 * k, ry = rx * 0.32;
        const QColor c = toQColor(mix(rgb(0xFF7A30), rgb(0xE8F0FF), k / 4.0), 0.55);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(0, 0), rx, ry);
    }
    p.restore();
    drawGlow(p, compact, 14, QColor(0x90, 0xB8, 0xFF), 0.9);
    glowStar(p, compact, 2.2, QColor(0xF4, 0xF8, 0xFF), 3.0);
}

QImage renderClosePair(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, {}, [&](QPainter &p) { paintClosePair(p, view); });
}

const Recipe parallax{"zori", "Image1.jpg", {.subsample2x2 = true}, SvgSource{kPaper}};
const Recipe starField{"zori", "Image2.jpg", {}, renderStarField};
const Recipe hrShaded{"zori", "Image3.jpg", {}, SvgSource{kPaper}};
const Recipe hrDark{"zori", "Image4.jpg", {}, renderHrDark};
const Recipe sections{"zori", "Image5.jpg", {}, SvgSource{kPaper}};
const Recipe closePair{"zori", "Image6.jpg", {}, renderClosePair};

}  // namespace
