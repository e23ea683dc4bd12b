// Topic 11 (distances to the stars, ordinary stars, double stars): the
// annual parallax, a crowded star field, two Hertzsprung-Russell diagrams,
// sections through two main-sequence stars and a close pair of stars with a
// stream of gas.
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

void paintParallax(QPainter &p, QSizeF v)
{
    const double W = v.width(), H = v.height();
    p.fillRect(QRectF(0, 0, W, H), kPaper);

    // The far stars of a constellation, on a strip of night sky.
    const double skyH = 44;
    {
        QLinearGradient sky(0, 0, 0, skyH);
        sky.setColorAt(0, QColor(0x0A, 0x10, 0x2C));
        sky.setColorAt(1, QColor(0x1C, 0x2A, 0x58));
        p.fillRect(QRectF(0, 0, W, skyH), sky);
        Rng rng(1101);
        for (int i = 0; i < 70; ++i) {
            const QPointF at(rng.uniform(2, W - 2), rng.uniform(2, skyH - 2));
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(QColor(0xDD, 0xE4, 0xFF), rng.uniform(0.35, 0.85)));
            p.drawEllipse(at, 0.5, 0.5);
        }
        // The constellation's figure.
        const QPointF fig[] = {{18, 12}, {42, 30}, {84, 14}, {112, 36}, {150, 12}, {176, 28}};
        p.setPen(QPen(QColor(0x8C, 0xA0, 0xD8, 140), 0.6));
        for (int i = 0; i + 1 < int(std::size(fig)); ++i) p.drawLine(fig[i], fig[i + 1]);
        for (const QPointF &at : fig) glowStar(p, at, 1.5, QColor(0xF2, 0xF4, 0xFF), 2.4);
    }

    const QPointF sun(W / 2, 138), star(W / 2, 66);
    const double orbitRx = 64, orbitRy = 18;
    const QPointF e1(sun.x() - orbitRx, sun.y()), e2(sun.x() + orbitRx, sun.y());

    // The near star's two apparent places among the far ones.
    const double yShift = 26;
    auto onSky = [&](QPointF from) {
        const QPointF d = star - from;
        const double t = (yShift - from.y()) / d.y();
        return from + d * t;
    };
    const QPointF seenFrom1 = onSky(e1), seenFrom2 = onSky(e2);

    // The Earth's orbit and the Sun.
    p.setBrush(QColor(0xE6, 0xEE, 0xFA));
    p.setPen(QPen(QColor(0x1F, 0x4F, 0xB8), 1.1));
    p.drawEllipse(sun, orbitRx, orbitRy);
    arrowHead(p, QPointF(sun.x() + 6, sun.y() + orbitRy), QPointF(1, 0), 6, QColor(0x1F, 0x4F, 0xB8));
    arrowHead(p, QPointF(sun.x() - 6, sun.y() - orbitRy), QPointF(-1, 0), 6, QColor(0x1F, 0x4F, 0xB8));

    // Lines of sight from both places of the Earth through the star.
    QPen sight(QColor(0xC0, 0x1E, 0x1E), 0.9);
    p.setPen(sight);
    p.drawLine(e1, seenFrom1);
    p.drawLine(e2, seenFrom2);
    // The radius of the orbit and the line to the Sun.
    p.setPen(QPen(kInk, 0.8, Qt::DashLine));
    p.drawLine(star, sun);
    p.setPen(QPen(kInk, 1.0));
    p.drawLine(sun, e2);

    // The parallax angle at the star, between the Sun and the Earth.
    {
        const QPointF toSun = sun - star, toEarth = e2 - star;
        const double a0 = std::atan2(-toSun.y(), toSun.x()) * 180 / kPi;
        const double a1 = std::atan2(-toEarth.y(), toEarth.x()) * 180 / kPi;
        const double r = 20;
        QPainterPath arc;
        arc.arcMoveTo(QRectF(star.x() - r, star.y() - r, 2 * r, 2 * r), a0);
        arc.arcTo(QRectF(star.x() - r, star.y() - r, 2 * r, 2 * r), a0, a1 - a0);
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        text(p, star + QPointF(7, 25), QStringLiteral("p"), serifItalic(13), kInk);
    }

    // The shift of the star among the far ones.
    p.setPen(QPen(QColor(0xFF, 0xD8, 0x60), 0.8, Qt::DashLine));
    p.drawLine(seenFrom2 + QPointF(4, 0), seenFrom1 - QPointF(4, 0));
    arrowHead(p, seenFrom1 - QPointF(3, 0), QPointF(1, 0), 4.5, QColor(0xFF, 0xD8, 0x60));
    for (const QPointF &at : {seenFrom1, seenFrom2}) {
        p.setPen(QPen(QColor(0xFF, 0xD8, 0x60), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 3.2, 3.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xE6, 0x90));
        p.drawEllipse(at, 1.5, 1.5);
    }

    // The near star.
    glowStar(p, star, 3.4, QColor(0xFF, 0xB0, 0x30), 2.6);
    text(p, star + QPointF(-8, -2), QStringLiteral("зоря"), sans(9.5, true), kInk, Qt::AlignRight);

    // The Sun and the Earth in its two places half a year apart.
    {
        QRadialGradient g(sun, 7);
        g.setColorAt(0, QColor(0xFF, 0xF4, 0xB0));
        g.setColorAt(0.6, QColor(0xFF, 0xC8, 0x30));
        g.setColorAt(1, QColor(0xF0, 0x8C, 0x10));
        p.setPen(QPen(QColor(0xC0, 0x70, 0x10), 0.6));
        p.setBrush(g);
        p.drawEllipse(sun, 6, 6);
    }
    text(p, sun + QPointF(0, 11.5), QStringLiteral("Сонце"), sans(9), kInk);
    for (const QPointF &e : {e1, e2}) {
        QRadialGradient g(e + QPointF(-1, -1), 4.5);
        g.setColorAt(0, QColor(0x9C, 0xD0, 0xFF));
        g.setColorAt(1, QColor(0x1F, 0x5C, 0xC8));
        p.setPen(QPen(QColor(0x10, 0x30, 0x70), 0.6));
        p.setBrush(g);
        p.drawEllipse(e, 4, 4);
    }
    text(p, e1 + QPointF(0, 12), QStringLiteral("Земля"), sans(9), kInk);
    text(p, e2 + QPointF(0, 12), QStringLiteral("Земля"), sans(9), kInk);
    text(p, QPointF((sun.x() + e2.x()) / 2 + 2, sun.y() - 5.5), QStringLiteral("1 а. о."), sans(8), kInk);
}

QImage renderParallax(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, {}, [&](QPainter &p) { paintParallax(p, view); });
}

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
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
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

// Image3: stars by temperature and luminosity over a ground shaded from green
// through yellow to red, with the sequences named.
void paintHrShaded(QPainter &p, QSizeF v)
{
    const double W = v.width(), H = v.height();
    p.fillRect(QRectF(0, 0, W, H), kPaper);
    const QRectF plot(24, 6, W - 30, H - 26);
    QLinearGradient ground(plot.topLeft(), plot.topRight());
    ground.setColorAt(0.0, QColor(0x6C, 0xC4, 0x6A));
    ground.setColorAt(0.5, QColor(0xF2, 0xE2, 0x62));
    ground.setColorAt(1.0, QColor(0xE8, 0x6A, 0x4C));
    p.fillRect(plot, ground);

    for (const HrStar &s : hrStars(1301)) {
        const QPointF at(plot.left() + s.x * plot.width(), plot.top() + s.y * plot.height());
        if (!plot.adjusted(2, 2, -2, -2).contains(at)) continue;
        p.setPen(QPen(QColor(0x20, 0x20, 0x30), 0.35));
        p.setBrush(QColor(0x18, 0x1C, 0x3C));
        p.drawEllipse(at, 0.75 * s.size, 0.75 * s.size);
    }

    // Axes with their arrows.
    p.setPen(QPen(kInk, 1.0));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    arrowHead(p, plot.topLeft() - QPointF(0, 1), QPointF(0, -1), 5, kInk);
    arrowHead(p, plot.bottomLeft() + QPointF(-1, 0), QPointF(-1, 0), 5, kInk);
    p.save();
    p.translate(plot.left() - 9, plot.center().y());
    p.rotate(-90);
    text(p, QPointF(0, 0), QStringLiteral("світність"), sans(9), kInk);
    p.restore();
    text(p, QPointF(plot.center().x(), plot.bottom() + 10), QStringLiteral("температура"), sans(9), kInk);

    const QFont f = sans(8.5, true, true);
    const QColor c(0x10, 0x18, 0x40);
    text(p, QPointF(plot.center().x(), plot.top() + 17), QStringLiteral("надгіганти"), f, c);
    text(p, QPointF(plot.left() + 0.80 * plot.width(), plot.top() + 0.57 * plot.height()), QStringLiteral("гіганти"), f, c);
    text(p, QPointF(plot.left() + 0.30 * plot.width(), plot.top() + 0.60 * plot.height()), QStringLiteral("головна"), f, c);
    text(p, QPointF(plot.left() + 0.30 * plot.width(), plot.top() + 0.60 * plot.height() + 10),
         QStringLiteral("послідовність"), f, c);
    text(p, QPointF(plot.left() + 0.30 * plot.width(), plot.top() + 0.93 * plot.height()), QStringLiteral("білі карлики"), f, c);
}

QImage renderHrShaded(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, {}, [&](QPainter &p) { paintHrShaded(p, view); });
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

// A zigzag arrow outwards: energy carried by radiation.
void radiationArrow(QPainter &p, QPointF from, QPointF to, const QColor &c)
{
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    QPainterPath path(from);
    const int steps = 7;
    for (int i = 1; i <= steps; ++i) {
        const double t = len * i / steps;
        const double off = (i == steps) ? 0 : ((i % 2) ? 1.6 : -1.6);
        path.lineTo(from + u * t + n * off);
    }
    p.setPen(QPen(c, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    arrowHead(p, to + u * 1.5, u, 3.2, c);
}

// A loop of rising and sinking gas: convection, centred at `at`.
void convectionLoop(QPainter &p, QPointF at, double rx, double ry, double angle, const QColor &c)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    QPainterPath loop;
    loop.arcMoveTo(QRectF(-rx, -ry, 2 * rx, 2 * ry), 20);
    loop.arcTo(QRectF(-rx, -ry, 2 * rx, 2 * ry), 20, 300);
    p.setPen(QPen(c, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(loop);
    const QPointF end = loop.currentPosition();
    const double a = (20 + 300) * kPi / 180;
    arrowHead(p, end, QPointF(-std::sin(a) * rx, -std::cos(a) * ry), 3.0, c);
    p.restore();
}

void paintStarSections(QPainter &p, QSizeF v)
{
    const double W = v.width(), H = v.height();
    p.fillRect(QRectF(0, 0, W, H), kPaper);
    const double R = 60;
    const QPointF light(W * 0.25, 66), heavy(W * 0.75, 66);
    const QColor convective(0xD8, 0x52, 0x24), radiative(0xF6, 0xB0, 0x3C), core(0xFF, 0xF2, 0xB8);

    auto disc = [&](QPointF c, double r, const QColor &inner, const QColor &outer) {
        QRadialGradient g(c, r);
        g.setColorAt(0, inner);
        g.setColorAt(1, outer);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    };
    auto ring = [&](QPointF c, double r) {
        p.setPen(QPen(QColor(0x60, 0x28, 0x10, 160), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r, r);
    };

    // A star like the Sun: radiative core, zone of radiative equilibrium,
    // convective envelope.
    disc(light, R, QColor(0xF0, 0x78, 0x30), convective);
    disc(light, 0.70 * R, QColor(0xFF, 0xD0, 0x60), radiative);
    disc(light, 0.25 * R, QColor(0xFF, 0xFF, 0xF0), core);
    ring(light, 0.70 * R);
    ring(light, 0.25 * R);
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 10;
        const QPointF u(std::cos(a), std::sin(a));
        convectionLoop(p, light + u * (0.85 * R), 0.11 * R, 0.065 * R, a * 180 / kPi + 90, QColor(0xFF, 0xE8, 0xC8));
    }
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8 + 0.2;
        const QPointF u(std::cos(a), std::sin(a));
        radiationArrow(p, light + u * (0.30 * R), light + u * (0.62 * R), QColor(0x9A, 0x40, 0x08));
    }

    // A heavier star: convective core, zone of radiative equilibrium around it.
    disc(heavy, R, QColor(0xFF, 0xE8, 0xA0), radiative);
    disc(heavy, 0.32 * R, QColor(0xFF, 0xFF, 0xF4), QColor(0xFF, 0xE4, 0x90));
    ring(heavy, 0.32 * R);
    for (int i = 0; i < 4; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 4;
        const QPointF u(std::cos(a), std::sin(a));
        convectionLoop(p, heavy + u * (0.16 * R), 0.10 * R, 0.06 * R, a * 180 / kPi + 90, QColor(0xC0, 0x48, 0x10));
    }
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * kPi * i / 10 + 0.15;
        const QPointF u(std::cos(a), std::sin(a));
        radiationArrow(p, heavy + u * (0.40 * R), heavy + u * (0.90 * R), QColor(0x9A, 0x40, 0x08));
    }
    p.setPen(QPen(QColor(0x80, 0x30, 0x08), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(light, R, R);
    p.drawEllipse(heavy, R, R);

    const QFont f = sans(10, true);
    text(p, QPointF(light.x(), H - 14), QStringLiteral("маса до 1,2 маси Сонця"), f, kInk);
    text(p, QPointF(heavy.x(), H - 14), QStringLiteral("маса понад 1,2 маси Сонця"), f, kInk);
}

QImage renderStarSections(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, {}, [&](QPainter &p) { paintStarSections(p, view); });
}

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

const Recipe parallax{"zori", "Image1.jpg", {.subsample2x2 = true}, renderParallax};
const Recipe starField{"zori", "Image2.jpg", {}, renderStarField};
const Recipe hrShaded{"zori", "Image3.jpg", {}, renderHrShaded};
const Recipe hrDark{"zori", "Image4.jpg", {}, renderHrDark};
const Recipe sections{"zori", "Image5.jpg", {}, renderStarSections};
const Recipe closePair{"zori", "Image6.jpg", {}, renderClosePair};

}  // namespace
