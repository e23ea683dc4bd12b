// Topic 8 (the giant planets, Pluto and Charon): the planets and their moons
// against space, close views of the great storms, cut-away interiors,
// composition charts and orbit diagrams. The two composition pies come from
// their SVG sources (svg/gigan-ImageN.svg), where their words are edited.
//
// The pages stretch each picture onto a rectangle of another shape, so every
// recipe paints at the size it is shown at ("view" pixels, twice over for
// smooth edges) and the result is scaled to the JPEG's own size: circles then
// look round on the page.

#include "kit/kit.h"
#include "recipe.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace paintkit;

namespace {

constexpr int kSuper = 2;  // view pixels are painted this many times over


const ViewOptions kOnSpace{.supersample = kSuper, .roundUp = true, .format = QImage::Format_RGB32};
const ViewOptions kOnPaper{.supersample = kSuper, .roundUp = true, .format = QImage::Format_RGB32, .background = kPaper};

// A per-pixel picture: `shade` gives the colour at a point of the view.
QImage pixelView(QSize size, QSizeF view, const std::function<Rgb(double x, double y)> &shade, std::uint64_t seed)
{
    const QSize big(int(std::ceil(view.width() * kSuper)), int(std::ceil(view.height() * kSuper)));
    Canvas c(big);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            c.at(x, y) = shade((x + 0.5) / kSuper, (y + 0.5) / kSuper);
    return shrinkTo(c.toImage(seed), size);
}

void stars(QPainter &p, QSizeF view, std::uint64_t seed, int count = 140, int bright = 4)
{
    Rng rng(seed);
    StarFieldStyle st;
    st.count = count;
    st.brightCount = bright;
    st.maxRadius = 0.7;
    st.brightRadius = 1.0;
    st.glowRadius = 4.0;
    st.colourSpread = 0.5;
    drawStarField(p, QRectF(QPointF(0, 0), view), rng, st);
}

// ---- Spacecraft -------------------------------------------------------------------

// A Voyager-like probe: a big white dish, its bus and the booms, `s` pixels
// for the dish's radius, turned by `angle` degrees.
void spacecraft(QPainter &p, QPointF at, double s, double angle)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    const QPen edge(QColor(60, 60, 70), s * 0.05);
    // Booms behind the dish.
    p.setPen(QPen(QColor(200, 200, 205), s * 0.06));
    p.drawLine(QPointF(0, s * 0.2), QPointF(-s * 2.6, s * 1.1));
    p.drawLine(QPointF(0, s * 0.3), QPointF(s * 1.6, s * 0.9));
    p.setPen(QPen(QColor(170, 170, 175), s * 0.03));
    p.drawLine(QPointF(0, s * 0.2), QPointF(s * 3.2, -s * 0.6));
    // RTG and instrument platform.
    p.setPen(edge);
    p.setBrush(QColor(90, 90, 95));
    p.drawRect(QRectF(-s * 2.75, s * 0.95, s * 0.45, s * 0.3));
    p.setBrush(QColor(150, 140, 110));
    p.drawRect(QRectF(s * 1.45, s * 0.75, s * 0.4, s * 0.35));
    // The bus.
    p.setBrush(QColor(120, 110, 85));
    p.drawRect(QRectF(-s * 0.45, s * 0.1, s * 0.9, s * 0.55));
    // The dish, seen a little from its front.
    QRadialGradient g(QPointF(-s * 0.3, -s * 0.3), s * 1.4);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(175, 180, 190));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), s, s * 0.42);
    p.setPen(QPen(QColor(120, 120, 130), s * 0.04));
    p.drawLine(QPointF(0, 0), QPointF(0, -s * 0.45));
    p.restore();
}

// ---- Cut-away interiors -------------------------------------------------------

struct Layer {
    double radius;  // outer radius, share of the body's
    Rgb colour;
};

// A body with a wedge cut away from `from` to `to` degrees (counter-clockwise
// from the right, as seen), showing its layers.
void cutaway(QPainter &p, QPointF c, double r, const SphereStyle &style, const SurfaceFn &surface,
             const std::vector<Layer> &layers, double from, double to)
{
    drawSphere(p, c, r, style, surface);
    QPainterPath wedge;
    wedge.moveTo(c);
    wedge.arcTo(QRectF(c.x() - r - 1, c.y() - r - 1, 2 * r + 2, 2 * r + 2), from, to - from);
    wedge.closeSubpath();
    p.save();
    p.setClipPath(wedge);
    p.fillRect(QRectF(c.x() - r - 2, c.y() - r - 2, 2 * r + 4, 2 * r + 4), Qt::black);
    for (const Layer &l : layers) {
        const double lr = r * l.radius;
        QRadialGradient g(c, lr);
        g.setColorAt(0, toQColor(l.colour * 1.08));
        g.setColorAt(0.85, toQColor(l.colour));
        g.setColorAt(1, toQColor(l.colour * 0.78));
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.5));
        p.setBrush(g);
        p.drawEllipse(c, lr, lr);
    }
    p.restore();
    // Shade the two cut faces' edges.
    p.setPen(QPen(QColor(20, 15, 10, 150), 0.8));
    for (double a : {from, to})
        p.drawLine(c, c + QPointF(std::cos(a * kDeg), -std::sin(a * kDeg)) * r);
}

// ---- Charts and diagrams ----------------------------------------------------------

// A moon's orbit as an ellipse with the moon on it and its name beside.
struct Orbit {
    double a;       // semi-major axis, view pixels
    double e;       // eccentricity (the planet at a focus)
    double phase;   // the moon's place, degrees
    QString name;
    QPointF nameOffset;
    bool backwards = false;
};

void orbitDiagram(QPainter &p, QSizeF view, QPointF planet, double planetR, double open, const SphereStyle &style,
                  const SurfaceFn &surface, const std::vector<Orbit> &orbits, const QString &title)
{
    p.fillRect(QRectF(QPointF(0, 0), view), QColor(8, 10, 28));
    stars(p, view, 8190, 90, 2);
    const QColor line(150, 200, 255);
    for (const Orbit &o : orbits) {
        const double b = o.a * std::sqrt(1 - o.e * o.e);
        const QPointF centre(planet.x() - o.a * o.e, planet.y());
        p.setPen(QPen(line, 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, o.a, b * open);
        const double t = o.phase * kDeg;
        const QPointF m(centre.x() + o.a * std::cos(t), centre.y() - b * open * std::sin(t));
        // Direction of motion: counter-clockwise as seen, or the reverse.
        const double dir = o.backwards ? -1 : 1;
        const QPointF tangent(-o.a * std::sin(t) * dir, -b * open * std::cos(t) * dir);
        const double tl = std::hypot(tangent.x(), tangent.y());
        const double arcT = t + dir * 0.35 * 40.0 / std::max(o.a, 30.0);
        const QPointF tip(centre.x() + o.a * std::cos(arcT), centre.y() - b * open * std::sin(arcT));
        arrowHead(p, tip, tangent / tl, 5.0, o.backwards ? QColor(255, 140, 120) : line);
        p.setPen(QPen(Qt::white, 0.5));
        p.setBrush(QColor(225, 225, 215));
        p.drawEllipse(m, 2.4, 2.4);
        text(p, m + o.nameOffset, o.name, sans(10), QColor(235, 240, 255));
    }
    drawSphere(p, planet, planetR, style, surface);
    if (!title.isEmpty()) text(p, QPointF(6, 9), title, sans(10, true), QColor(255, 235, 170), Qt::AlignLeft);
}

// ---- Close views of storms ----------------------------------------------------------

// A swirl: the point turned about `c` by an angle that falls off with distance
// (elliptic distance with radii rx, ry).
QPointF swirl(QPointF pt, QPointF c, double rx, double ry, double turns)
{
    const double dx = (pt.x() - c.x()) / rx, dy = (pt.y() - c.y()) / ry;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double ang = turns * 2 * kPi * std::exp(-d * d * 1.2);
    const double cs = std::cos(ang), sn = std::sin(ang);
    return {c.x() + (dx * cs - dy * sn) * rx, c.y() + (dx * sn + dy * cs) * ry};
}

// ---- The pictures --------------------------------------------------------------

// Image1: Jupiter, its belts and zones and the Great Red Spot, against black space.
QImage paintJupiter(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8001, 120, 3);
        SphereStyle s;
        s.light = QVector3D(-0.55f, 0.35f, 0.76f);
        s.ambient = 0.03;
        s.terminatorSoftness = 0.1;
        s.limbDarkening = 0.3;
        s.tilt = 0.05;
        drawSphere(p, QPointF(v.width() / 2, v.height() / 2), 0.4 * v.height(), s, jupiterSurface(-0.2, -0.38));
    });
}

// Image3: Jupiter with a wedge cut away: the envelope of molecular hydrogen,
// the metallic hydrogen and the core.
QImage paintJupiterInside(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8003, 90, 2);
        SphereStyle s;
        s.light = QVector3D(-0.6f, 0.3f, 0.75f);
        s.ambient = 0.05;
        const std::vector<Layer> layers{{0.97, rgb(0xE9C9A0)}, {0.8, rgb(0xB8C4D8)}, {0.45, rgb(0x7A8CB0)},
                                        {0.18, rgb(0x8A5A3A)}};
        cutaway(p, QPointF(v.width() / 2, v.height() / 2), 62, s, jupiterSurface(-0.6, -0.38), layers, -20, 70);
    });
}

// Image4: the Great Red Spot among the clouds, close by.
QImage paintRedSpot(const Shot &shot)
{
    const auto &[size, view] = shot;
    const Noise n(8004), m(8005);
    const QPointF c(88, 78);
    const double rx = 58, ry = 34;
    return pixelView(size, view, [=](double x, double y) {
        QPointF q = swirl(QPointF(x, y), c, rx * 1.25, ry * 1.35, -0.55);
        // Zonal flow: shear in longitude with latitude.
        const double shear = 0.25 * std::sin(y * 0.09) * 20;
        const double u = (q.x() + shear) / 60.0, w = q.y() / 60.0;
        const double warp = m.fbm(u * 2.0, w * 2.0, 4);
        const double lat = w * 9.0 + warp * 2.2;
        const double band = 0.5 + 0.5 * std::sin(lat);
        Rgb col = sample(kJupiterPalette, clamp01(band * 0.8 + n.fbm(u * 6 + warp, w * 18, 4) * 0.4 - 0.15));
        const double dx = (x - c.x()) / rx, dy = (y - c.y()) / ry;
        const double d = std::sqrt(dx * dx + dy * dy);
        const double inner = n.fbm(q.x() / 14.0, q.y() / 9.0, 5);
        const Rgb red = mix(rgb(0xB5452C), rgb(0xE0845A), inner);
        const double spot = 1.0 - smoothstep(0.78, 1.0, d);
        col = mix(col, red, spot);
        // A pale collar of turbulent cloud around the oval.
        const double collar = std::exp(-std::pow((d - 1.08) / 0.12, 2)) * (0.5 + 0.5 * inner);
        col = mix(col, rgb(0xF6F0E4), collar * 0.7);
        return col;
    }, 84);
}

// Image7: part of Jupiter's disc with the Red Spot and the four Galilean moons.
QImage paintJupiterMoons(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8007, 70, 2);
        SphereStyle s;
        s.light = QVector3D(-0.2f, 0.2f, 0.96f);
        s.ambient = 0.05;
        s.tilt = 0.05;
        drawSphere(p, QPointF(-28, v.height() * 0.58), 96, s, jupiterSurface(0.35, -0.35, 0.8));
        struct Moon { QPointF at; double r; Rgb a, b; std::uint32_t seed; };
        const Moon moons[] = {{{96, 30}, 6.5, rgb(0xE8D060), rgb(0xB07030), 1},
                              {{122, 62}, 5.8, rgb(0xF2EEE4), rgb(0xB49A7A), 2},
                              {{146, 28}, 8.8, rgb(0xB9B0A4), rgb(0x6E6458), 3},
                              {{160, 92}, 8.0, rgb(0x8C8070), rgb(0x4E463E), 4}};
        for (const Moon &m : moons) {
            SphereStyle ms;
            ms.light = QVector3D(-0.6f, 0.3f, 0.74f);
            ms.ambient = 0.04;
            const Noise nn(8070 + m.seed);
            const Rgb a = m.a, b = m.b;
            drawSphere(p, m.at, m.r, ms, [nn, a, b](const SurfacePoint &sp) {
                return mix(a, b, nn.fbm(sp.body.x() * 3 + 2, sp.body.y() * 3 + sp.body.z() * 2, 4));
            });
        }
    });
}

// Image6: Saturn and its rings with a spacecraft before them.
QImage paintSaturnProbe(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8006, 110, 3);
        drawSaturn(p, QPointF(v.width() * 0.58, v.height() * 0.42), 34, -22, 0.42, QVector3D(-0.65f, 0.3f, 0.7f));
        spacecraft(p, QPointF(v.width() * 0.3, v.height() * 0.8), 11, -18);
    });
}

// Image5: planets near a bright sun, one of them ringed.
QImage paintPlanetsAndSun(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8008, 110, 3);
        const QPointF sun(-6, v.height() * 0.55);
        drawGlow(p, sun, 70, QColor(255, 200, 110), 0.9);
        drawGlow(p, sun, 30, QColor(255, 245, 210), 1.0);
        SphereStyle sunStyle;
        sunStyle.emissive = true;
        sunStyle.limbDarkening = 0.5;
        drawSphere(p, sun, 22, sunStyle, {}, rgb(0xFFF2C0));
        const QVector3D light(-1.0f, 0.05f, 0.25f);
        struct P { QPointF at; double r; SurfaceFn surface; };
        const P planets[] = {{{52, 50}, 5, marsSurface()}, {{78, 70}, 8, earthSurface(10, -40)},
                             {{166, 44}, 12, uranusSurface()}};
        for (const P &pl : planets) {
            SphereStyle s;
            s.light = light;
            s.ambient = 0.03;
            drawSphere(p, pl.at, pl.r, s, pl.surface);
        }
        drawSaturn(p, QPointF(118, 66), 15, -12, 0.34, light);
    });
}

// Image8: Titan against the Sun: the dark disc and the thin bright arc of its haze.
QImage paintTitanBacklit(const Shot &shot)
{
    const auto &[size, view] = shot;
    const QPointF c(108, 70);
    const double R = 52;
    const Noise n(8009);
    return pixelView(size, view, [=](double x, double y) {
        const double dx = x - c.x(), dy = y - c.y();
        const double d = std::hypot(dx, dy);
        const double ang = std::atan2(-dy, dx);
        // Light comes from behind, a little to the upper left.
        const double side = 0.35 + 0.65 * std::pow(0.5 + 0.5 * std::cos(ang - 2.3), 1.5);
        const double ring = std::exp(-std::pow((d - R * 1.035) / (R * 0.022), 2)) * side;
        const double halo = std::exp(-std::pow((d - R * 1.05) / (R * 0.07), 2)) * side * 0.25;
        Rgb col{};
        if (d < R) col = rgb(0x100C08) * (0.6 + 0.4 * n.fbm(x / 20, y / 20, 3));
        col = col + rgb(0xFFE2B0) * ring + rgb(0xE8A060) * halo;
        const double star = n.value(x * 1.7, y * 1.7);
        if (d > R * 1.15 && star > 0.985) col = col + rgb(0xFFFFFF) * ((star - 0.985) * 40);
        return col;
    }, 89);
}

// Image9: Uranus, a blue-green disc girded by thin rings.
QImage paintUranus(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8010, 120, 3);
        const QPointF c(v.width() / 2, v.height() / 2);
        const double r = 30, tilt = 78, open = 0.55;
        auto ring = [](double t) {
            const double rings[] = {0.05, 0.16, 0.26, 0.35, 0.45, 0.55, 0.66, 0.96};
            double best = 1;
            for (double x : rings) best = std::min(best, std::abs(t - x));
            const int a = best < 0.009 ? (t > 0.9 ? 220 : 120) : 0;
            return QColor(205, 215, 225, a);
        };
        drawRings(p, c, r * 1.6, r * 2.0, tilt, open, false, ring, 160);
        SphereStyle s;
        s.light = QVector3D(-0.35f, 0.2f, 0.92f);
        s.ambient = 0.04;
        s.tilt = (90 - tilt) * kDeg;
        s.atmosphere = rgb(0x9FE8F0);
        s.atmosphereStrength = 0.25;
        drawSphere(p, c, r, s, uranusSurface());
        drawRings(p, c, r * 1.6, r * 2.0, tilt, open, true, ring, 160);
    });
}

// Image10: Uranus with a wedge cut away: atmosphere, icy mantle and rocky core.
QImage paintUranusInside(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8011, 100, 2);
        SphereStyle s;
        s.light = QVector3D(-0.6f, 0.3f, 0.75f);
        s.ambient = 0.05;
        const std::vector<Layer> layers{{0.97, rgb(0x9ED8E2)}, {0.78, rgb(0x3E8CC8)}, {0.3, rgb(0x8A6A4A)}};
        cutaway(p, QPointF(v.width() / 2, v.height() / 2), 60, s, uranusSurface(), layers, -20, 70);
    });
}

// Image12: the orbits of Uranus's five large moons, nearly in the planet's equator plane.
QImage paintUranusOrbits(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        SphereStyle s;
        s.light = QVector3D(-0.3f, 0.3f, 0.9f);
        s.ambient = 0.1;
        const std::vector<Orbit> orbits{{20, 0, 60, QStringLiteral("Міранда"), {0, -9}},
                                        {30, 0, 200, QStringLiteral("Аріель"), {-4, 9}},
                                        {42, 0, 320, QStringLiteral("Умбріель"), {14, 8}},
                                        {68, 0, 130, QStringLiteral("Титанія"), {-6, -9}},
                                        {84, 0, 28, QStringLiteral("Оберон"), {-14, -9}}};
        orbitDiagram(p, v, QPointF(v.width() / 2, v.height() * 0.55), 9, 0.6, s, uranusSurface(), orbits,
                     QStringLiteral("Супутники Урана"));
    });
}

// Image13: Neptune, a deep-blue banded disc with white streaks and a dark storm.
QImage paintNeptune(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8013, 100, 2);
        SphereStyle s;
        s.light = QVector3D(-0.45f, 0.3f, 0.84f);
        s.ambient = 0.03;
        s.tilt = -0.3;
        s.atmosphere = rgb(0x7090FF);
        s.atmosphereStrength = 0.35;
        drawSphere(p, QPointF(v.width() / 2, v.height() / 2), 66, s, neptuneSurface(true));
    });
}

// Image14: Neptune's interior: atmosphere, the mantle of water, ammonia and methane, the core.
QImage paintNeptuneInside(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8014, 70, 2);
        SphereStyle s;
        s.light = QVector3D(-0.6f, 0.3f, 0.75f);
        s.ambient = 0.05;
        const std::vector<Layer> layers{{0.96, rgb(0x5A84E8)}, {0.8, rgb(0x48B4DC)}, {0.32, rgb(0x8A6A4A)}};
        cutaway(p, QPointF(v.width() / 2, v.height() / 2), 50, s, neptuneSurface(false), layers, -30, 60);
    });
}

// Image15: a spacecraft passing Neptune, with a small rocky moon before them.
QImage paintNeptuneFlyby(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8015, 90, 2);
        SphereStyle s;
        s.light = QVector3D(-0.7f, 0.4f, 0.6f);
        s.ambient = 0.02;
        s.tilt = -0.3;
        s.atmosphere = rgb(0x7090FF);
        s.atmosphereStrength = 0.3;
        drawSphere(p, QPointF(150, 60), 52, s, neptuneSurface(false));
        // The moon: an irregular cratered lump.
        const Noise n(8151);
        QPainterPath lump;
        const QPointF mc(70, 64);
        for (int i = 0; i <= 72; ++i) {
            const double a = i * 5 * kDeg;
            const double rr = 17 * (0.85 + 0.3 * n.fbm(std::cos(a) + 2, std::sin(a) + 2, 3));
            const QPointF pt = mc + QPointF(std::cos(a) * rr, std::sin(a) * rr * 0.85);
            i == 0 ? lump.moveTo(pt) : lump.lineTo(pt);
        }
        QRadialGradient g(mc + QPointF(-7, -6), 26);
        g.setColorAt(0, QColor(150, 140, 130));
        g.setColorAt(1, QColor(30, 28, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(lump);
        Rng rng(8152);
        for (int i = 0; i < 9; ++i) {
            const QPointF cc = mc + QPointF(rng.uniform(-11, 9), rng.uniform(-9, 9));
            const double cr = rng.uniform(1.2, 3.2);
            p.setBrush(QColor(20, 18, 16, 120));
            p.drawEllipse(cc, cr, cr * 0.8);
        }
        spacecraft(p, QPointF(34, 24), 9, 14);
    });
}

// Image16: Neptune's Great Dark Spot, close by.
QImage paintDarkSpot(const Shot &shot)
{
    const auto &[size, view] = shot;
    const Noise n(8016), m(8017);
    const QPointF c(96, 70);
    const double rx = 46, ry = 26;
    return pixelView(size, view, [=](double x, double y) {
        const QPointF q = swirl(QPointF(x, y), c, rx * 1.3, ry * 1.4, 0.45);
        const double u = q.x() / 55.0, w = q.y() / 55.0;
        const double warp = m.fbm(u * 1.6, w * 2.4, 4);
        const Gradient pal{{0.0, rgb(0x5C88F0)}, {0.5, rgb(0x3A62D4)}, {1.0, rgb(0x2444A8)}};
        Rgb col = sample(pal, clamp01(0.5 + 0.45 * std::sin(w * 7 + warp * 2.5)));
        const double dx = (x - c.x()) / rx, dy = (y - c.y()) / ry;
        const double d = std::sqrt(dx * dx + dy * dy);
        const double inner = n.fbm(q.x() / 12.0, q.y() / 8.0, 4);
        col = mix(col, mix(rgb(0x0C1650), rgb(0x1C2C78), inner), 1.0 - smoothstep(0.8, 1.02, d));
        // Bright companion clouds on the spot's southern edge and streaks.
        const double cl = std::exp(-std::pow((x - c.x() - 8) / 30.0, 2) - std::pow((y - c.y() - ry * 1.15) / 6.0, 2));
        const double streak = smoothstep(0.66, 0.8, n.fbm(x / 40.0, y / 4.0 + warp, 4));
        col = mix(col, rgb(0xF4F8FF), std::min(1.0, cl * (0.6 + 0.6 * inner) + streak * 0.75));
        return col;
    }, 86);
}

// Image17: the orbits of Neptune's moons: Proteus, Triton going backwards, Nereid far out.
QImage paintNeptuneOrbits(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        SphereStyle s;
        s.light = QVector3D(-0.3f, 0.3f, 0.9f);
        s.ambient = 0.1;
        const std::vector<Orbit> orbits{{18, 0, 60, QStringLiteral("Протей"), {0, -9}},
                                        {38, 0, 250, QStringLiteral("Тритон"), {0, 10}, true},
                                        {70, 0.65, 150, QStringLiteral("Нереїда"), {0, -9}}};
        orbitDiagram(p, v, QPointF(v.width() * 0.66, v.height() * 0.56), 9, 0.62, s, neptuneSurface(false), orbits,
                     QStringLiteral("Супутники Нептуна"));
    });
}

// Image18: Triton's surface, a large part of its disc seen from close by.
QImage paintTriton(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8018, 80, 2);
        SphereStyle s;
        s.light = QVector3D(-0.55f, 0.3f, 0.78f);
        s.ambient = 0.03;
        s.tilt = -0.45;
        s.rotation = 0.6;
        const Noise n(8181), m(8182);
        drawSphere(p, QPointF(140, 96), 108, s, [n, m](const SurfacePoint &sp) {
            // Dimpled "cantaloupe" terrain in the north; the pinkish polar cap
            // with its dark wind streaks in the south.
            const QVector3D b = sp.body;
            const double dimple = 0.5 * (n.value(b.x() * 20 + b.z() * 7 + 5, b.y() * 20) +
                                         n.value(b.z() * 20 - b.x() * 5 + 9, b.y() * 20 + 3));
            const double fine = n.fbm(b.x() * 60, b.y() * 60 + b.z() * 40, 3);
            Rgb terrain = mix(rgb(0xC6C4AE), rgb(0x9A9A86), smoothstep(0.45, 0.8, dimple) * 0.8 + fine * 0.25);
            const double edge = 0.12 * (m.fbm(sp.longitude * 4 + 3, 1.0, 3) - 0.5);
            const double cap = smoothstep(0.42, 0.22, sp.latitude + edge);
            Rgb capCol = mix(rgb(0xF0D8CC), rgb(0xDCBAAA), m.fbm(b.x() * 5, b.z() * 5 + b.y() * 3, 4));
            const double su = sp.longitude * 2.0 + sp.latitude * 1.2, sv = sp.longitude * 0.6 - sp.latitude * 3.0;
            const double streak = smoothstep(0.62, 0.78, m.fbm(su * 3 + 11, sv * 18, 3)) *
                                  smoothstep(0.3, -0.1, sp.latitude);
            capCol = mix(capCol, rgb(0x6A5248), streak * 0.85);
            return mix(terrain, capCol, cap);
        });
    });
}

// Pluto's face: the bright heart, the dark red equatorial belt.
SurfaceFn plutoSurface()
{
    const Noise n(8191);
    return [n](const SurfacePoint &sp) {
        const double v = n.fbm(sp.body.x() * 3 + 1, sp.body.y() * 3 + sp.body.z() * 2, 4);
        Rgb c = mix(rgb(0xD8B890), rgb(0xB08060), v);
        const double belt = std::exp(-std::pow((sp.latitude + 0.15) / 0.22, 2)) * smoothstep(0.2, -0.6, sp.longitude);
        c = mix(c, rgb(0x5A2E1E), belt * 0.85);
        // The heart: two lobes meeting at the bottom.
        const double hx = sp.longitude - 0.25, hy = sp.latitude - 0.25;
        const double heart = std::pow(hx * hx + hy * hy - 0.09, 3) - hx * hx * hy * hy * hy * 8;
        c = mix(c, rgb(0xF4ECE0), smoothstep(0.002, -0.002, heart) * 0.9);
        return c;
    };
}

SurfaceFn charonSurface()
{
    const Noise n(8192);
    return [n](const SurfacePoint &sp) {
        Rgb c = mix(rgb(0xA8A6A2), rgb(0x807E7A), n.fbm(sp.body.x() * 4, sp.body.y() * 4 + sp.body.z() * 2, 4));
        return mix(c, rgb(0x7A4838), smoothstep(0.9, 1.2, sp.latitude) * 0.8);
    };
}

// Image19: Pluto with Charon behind it.
QImage paintPlutoCharon(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8019, 120, 3);
        SphereStyle s;
        s.light = QVector3D(-0.5f, 0.3f, 0.81f);
        s.ambient = 0.03;
        drawSphere(p, QPointF(140, 36), 24, s, charonSurface());
        drawSphere(p, QPointF(78, 74), 50, s, plutoSurface());
    });
}

// Image20: Pluto and Charon, each with a wedge cut away.
QImage paintPlutoCharonInside(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, kOnSpace, [v = view](QPainter &p) {
        stars(p, v, 8020, 150, 3);
        SphereStyle s;
        s.light = QVector3D(-0.6f, 0.35f, 0.72f);
        s.ambient = 0.05;
        cutaway(p, QPointF(84, 82), 64, s, plutoSurface(),
                {{0.97, rgb(0xE6E2DA)}, {0.82, rgb(0x5C8CC8)}, {0.68, rgb(0x8A6448)}}, -30, 50);
        cutaway(p, QPointF(150, 170), 32, s, charonSurface(), {{0.96, rgb(0xD8DCE0)}, {0.62, rgb(0x7A6A5A)}}, -30, 50);
        text(p, QPointF(84, 158), QStringLiteral("Плутон"), sans(11, true), QColor(240, 230, 210));
        text(p, QPointF(150, 210), QStringLiteral("Харон"), sans(11, true), QColor(240, 230, 210));
    });
}

// ---- Registration -----------------------------------------------------------------

const Recipe jupiter{"gigan", "Image1.jpg", {}, paintJupiter};
const Recipe jupiterPie{"gigan", "Image2.jpg", {}, SvgSource{kPaper}};
const Recipe jupiterInside{"gigan", "Image3.jpg", {}, paintJupiterInside};
const Recipe redSpot{"gigan", "Image4.jpg", {}, paintRedSpot};
const Recipe planetsAndSun{"gigan", "Image5.jpg", {}, paintPlanetsAndSun};
const Recipe saturnProbe{"gigan", "Image6.jpg", {}, paintSaturnProbe};
const Recipe jupiterMoons{"gigan", "Image7.jpg", {}, paintJupiterMoons};
const Recipe titanBacklit{"gigan", "Image8.jpg", {}, paintTitanBacklit};
const Recipe uranus{"gigan", "Image9.jpg", {}, paintUranus};
const Recipe uranusInside{"gigan", "Image10.jpg", {}, paintUranusInside};
const Recipe uranusPie{"gigan", "Image11.jpg", {}, SvgSource{kPaper}};
const Recipe uranusOrbits{"gigan", "Image12.jpg", {}, paintUranusOrbits};
const Recipe neptune{"gigan", "Image13.jpg", {}, paintNeptune};
const Recipe neptuneInside{"gigan", "Image14.jpg", {}, paintNeptuneInside};
const Recipe neptuneFlyby{"gigan", "Image15.jpg", {}, paintNeptuneFlyby};
const Recipe darkSpot{"gigan", "Image16.jpg", {}, paintDarkSpot};
const Recipe neptuneOrbits{"gigan", "Image17.jpg", {}, paintNeptuneOrbits};
const Recipe triton{"gigan", "Image18.jpg", {}, paintTriton};
const Recipe plutoCharon{"gigan", "Image19.jpg", {}, paintPlutoCharon};
const Recipe plutoCharonInside{"gigan", "Image20.jpg", {}, paintPlutoCharonInside};

}  // namespace
