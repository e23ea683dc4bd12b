// Topic 3 (celestial coordinates, eclipses, planetary configurations, Kepler's
// laws): two celestial-sphere diagrams, two eclipse photographs and three
// orbit diagrams. The page stretches each picture onto a rectangle of another
// shape, so every recipe draws in the shape it is shown in ("view" units) and
// maps that onto the JPEG's pixels; circles then look round on the page.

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


// ---- Shared diagram helpers -------------------------------------------------

const QColor kRed(0xC0, 0x1E, 0x1E);
const QColor kBlue(0x1F, 0x4F, 0xB8);
const QColor kGreen(0x1F, 0x7A, 0x2E);

void dot(QPainter &p, QPointF at, double r, const QColor &fill, const QColor &rim = kInk)
{
    p.save();
    p.setPen(QPen(rim, 0.8));
    p.setBrush(fill);
    p.drawEllipse(at, r, r);
    p.restore();
}

// ---- The celestial sphere ---------------------------------------------------

// Orthographic view of a unit sphere: x to the right, y toward the viewer,
// z up, seen from `elevation` above the plane of x and y.
struct SphereView {
    QPointF centre;
    double radius;
    double elevation;

    QPointF at(const QVector3D &v) const
    {
        const double up = -v.y() * std::sin(elevation) + v.z() * std::cos(elevation);
        return {centre.x() + radius * v.x(), centre.y() - radius * up};
    }
    bool front(const QVector3D &v) const { return v.y() * std::cos(elevation) + v.z() * std::sin(elevation) >= -1e-6; }
};

// A great or small circle through `points` samples of `curve(t)`, t from t0 to
// t1: solid where it faces the viewer, dashed behind the sphere.
template <typename Curve>
void drawCurve(QPainter &p, const SphereView &view, Curve curve, double t0, double t1, const QPen &pen,
               bool backDashed = true, int points = 160)
{
    QPen back = pen;
    back.setStyle(Qt::DashLine);
    back.setWidthF(pen.widthF() * 0.8);
    QPainterPath seg;
    bool segFront = true, started = false;
    auto flush = [&] {
        if (!started)
            return;
        if (segFront || backDashed) {
            p.setPen(segFront ? pen : back);
            p.setBrush(Qt::NoBrush);
            p.drawPath(seg);
        }
        seg = QPainterPath();
        started = false;
    };
    for (int i = 0; i <= points; ++i) {
        const double t = t0 + (t1 - t0) * i / points;
        const QVector3D v = curve(t);
        const bool f = view.front(v);
        const QPointF pt = view.at(v);
        if (started && f != segFront) {
            seg.lineTo(pt);
            flush();
        }
        if (!started) {
            seg.moveTo(pt);
            segFront = f;
            started = true;
        } else {
            seg.lineTo(pt);
        }
    }
    flush();
}

QVector3D onCircle(const QVector3D &e1, const QVector3D &e2, double t)
{
    return e1 * float(std::cos(t)) + e2 * float(std::sin(t));
}

void sphereOutline(QPainter &p, const SphereView &view)
{
    QRadialGradient shade(view.centre + QPointF(-0.35, -0.4) * view.radius, view.radius * 1.5);
    shade.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    shade.setColorAt(1, QColor(0xD8, 0xE4, 0xF6));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(shade);
    p.drawEllipse(view.centre, view.radius, view.radius);
}

// Horizontal coordinates: horizon, zenith and nadir, the cardinal points, a
// star with its vertical circle, altitude h and azimuth A.
void paintHorizontal(QPainter &p, const Shot &shot)
{
    const QSize size = shot.size;
    const QSizeF viewSize = shot.view;
    p.fillRect(QRect(QPoint(0, 0), size), kPaper);
    enterView(p, size, viewSize);
    const SphereView view{{104, 78}, 62, 18 * kDeg};
    sphereOutline(p, view);

    const QVector3D S(1, 0, 0), N(-1, 0, 0), W(0, 1, 0), E(0, -1, 0), Z(0, 0, 1);
    // The horizon plane, lightly tinted.
    QPainterPath disc;
    for (int i = 0; i <= 120; ++i) {
        const QPointF pt = view.at(onCircle(S, W, 2 * kPi * i / 120));
        i == 0 ? disc.moveTo(pt) : disc.lineTo(pt);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9C, 0xC8, 0x8A, 110));
    p.drawPath(disc);
    drawCurve(p, view, [&](double t) { return onCircle(S, W, t); }, 0, 2 * kPi, QPen(kGreen, 1.3));

    // Vertical line ZZ' and the noon line NS.
    p.setPen(QPen(kInk, 0.9));
    p.drawLine(view.at(Z), view.at(-Z));
    p.setPen(QPen(kInk, 0.7, Qt::DashLine));
    p.drawLine(view.at(N), view.at(S));
    p.drawLine(view.at(E), view.at(W));

    // The star: azimuth 50° from S toward W, altitude 38°.
    const double A = 50 * kDeg, h = 38 * kDeg;
    const QVector3D foot = onCircle(S, W, A);
    const QVector3D star = foot * float(std::cos(h)) + Z * float(std::sin(h));
    // Vertical circle through the star.
    drawCurve(p, view, [&](double t) { return onCircle(foot, Z, t); }, 0, kPi, QPen(kInk, 0.8), true);
    // Altitude arc, azimuth arc.
    drawCurve(p, view, [&](double t) { return onCircle(foot, Z, t); }, 0, h, QPen(kRed, 2.2), false, 30);
    drawCurve(p, view, [&](double t) { return onCircle(S, W, t); }, 0, A, QPen(kBlue, 2.2), false, 30);
    p.setPen(QPen(kInk, 0.7));
    const QPointF o = view.at(QVector3D(0, 0, 0));
    p.drawLine(o, view.at(star));
    p.drawLine(o, view.at(foot));

    dot(p, o, 1.6, kInk);
    drawStar(p, view.at(star), 2.6, QColor(0xFF, 0xC4, 0x20), 7.0);
    dot(p, view.at(star), 2.4, QColor(0xFF, 0xC8, 0x30), QColor(0x80, 0x50, 0x00));

    const QFont f = sans(11, true);
    text(p, view.at(Z) + QPointF(-8, -4), QStringLiteral("Z"), f, kInk);
    text(p, view.at(-Z) + QPointF(-9, 4), QStringLiteral("Z′"), f, kInk);
    text(p, view.at(N) + QPointF(-8, 0), QStringLiteral("N"), f, kInk);
    text(p, view.at(S) + QPointF(8, 0), QStringLiteral("S"), f, kInk);
    text(p, view.at(W) + QPointF(7, 7), QStringLiteral("W"), f, kInk);
    text(p, view.at(E) + QPointF(7, -6), QStringLiteral("E"), f, kInk);
    text(p, o + QPointF(-6, 5), QStringLiteral("O"), sans(9, true), kInk);
    const QPointF hAt = view.at(onCircle(foot, Z, h / 2));
    text(p, hAt + QPointF(9, 0), QStringLiteral("h"), serifItalic(14), kRed);
    const QPointF aAt = view.at(onCircle(S, W, A * 0.55));
    text(p, aAt + QPointF(-3, 9), QStringLiteral("A"), serifItalic(14), kBlue);
    text(p, QPointF(30, 143), QStringLiteral("горизонт"), sans(9, false, true), kGreen);
}

// Equatorial coordinates: axis PP', the celestial equator, the vernal
// equinox point, a star with its circle of declination, δ and α.
void paintEquatorial(QPainter &p, const Shot &shot)
{
    const QSize size = shot.size;
    const QSizeF viewSize = shot.view;
    p.fillRect(QRect(QPoint(0, 0), size), kPaper);
    enterView(p, size, viewSize);
    const SphereView view{{104, 73}, 60, 16 * kDeg};
    sphereOutline(p, view);

    const double lat = 58 * kDeg;
    const QVector3D P(float(-std::cos(lat)), 0, float(std::sin(lat)));
    const QVector3D e1(float(std::sin(lat)), 0, float(std::cos(lat)));
    const QVector3D e2(0, 1, 0);  // toward the viewer; e1 × e2 = P (eastward)

    QPainterPath disc;
    for (int i = 0; i <= 120; ++i) {
        const QPointF pt = view.at(onCircle(e1, e2, 2 * kPi * i / 120));
        i == 0 ? disc.moveTo(pt) : disc.lineTo(pt);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xB8, 0x5A, 90));
    p.drawPath(disc);
    drawCurve(p, view, [&](double t) { return onCircle(e1, e2, t); }, 0, 2 * kPi, QPen(QColor(0xB0, 0x60, 0x00), 1.3));

    // The axis of the world, a little beyond the sphere.
    p.setPen(QPen(kInk, 1.0));
    p.drawLine(view.at(P * 1.12f), view.at(-P * 1.12f));

    const double gammaT = 28 * kDeg, alpha = 78 * kDeg, delta = 36 * kDeg;
    const QVector3D gamma = onCircle(e1, e2, gammaT);
    const QVector3D foot = onCircle(e1, e2, gammaT + alpha);
    const QVector3D star = foot * float(std::cos(delta)) + P * float(std::sin(delta));
    // Circle of declination from P through the star to P'.
    drawCurve(p, view, [&](double t) { return onCircle(foot, P, t); }, -kPi / 2, kPi / 2, QPen(kInk, 0.8));
    drawCurve(p, view, [&](double t) { return onCircle(foot, P, t); }, 0, delta, QPen(kRed, 2.2), false, 30);
    drawCurve(p, view, [&](double t) { return onCircle(e1, e2, t); }, gammaT, gammaT + alpha, QPen(kBlue, 2.2), false, 40);
    const QPointF o = view.at(QVector3D(0, 0, 0));
    p.setPen(QPen(kInk, 0.7));
    p.drawLine(o, view.at(star));
    p.drawLine(o, view.at(foot));
    p.drawLine(o, view.at(gamma));
    // Eastward arrow on the α arc.
    const QPointF a1 = view.at(onCircle(e1, e2, gammaT + alpha * 0.62));
    const QPointF a0 = view.at(onCircle(e1, e2, gammaT + alpha * 0.55));
    arrowHead(p, a1, a1 - a0, 5.5, kBlue);

    dot(p, o, 1.6, kInk);
    dot(p, view.at(gamma), 2.0, kInk);
    drawStar(p, view.at(star), 2.6, QColor(0xFF, 0xC4, 0x20), 7.0);
    dot(p, view.at(star), 2.4, QColor(0xFF, 0xC8, 0x30), QColor(0x80, 0x50, 0x00));

    const QFont f = sans(11, true);
    text(p, view.at(P * 1.12f) + QPointF(-7, -4), QStringLiteral("P"), f, kInk);
    text(p, view.at(-P * 1.12f) + QPointF(8, 4), QStringLiteral("P′"), f, kInk);
    text(p, o + QPointF(-7, 4), QStringLiteral("O"), sans(9, true), kInk);
    text(p, view.at(gamma) + QPointF(7, 6), QStringLiteral("γ"), serifItalic(14), kInk);
    const QPointF dAt = view.at(onCircle(foot, P, delta / 2));
    text(p, dAt + QPointF(-9, -1), QStringLiteral("δ"), serifItalic(14), kRed);
    const QPointF aAt = view.at(onCircle(e1, e2, gammaT + alpha * 0.35));
    text(p, aAt + QPointF(0, 8), QStringLiteral("α"), serifItalic(14), kBlue);
    text(p, QPointF(36, 136), QStringLiteral("екватор"), sans(9, false, true), QColor(0xB0, 0x60, 0x00));
}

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
    const Noise maria(3401), craters(3402), glow(3403);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const double vx = (x + 0.5) * sx, vy = (y + 0.5) * sy;
            const double dx = (vx - c.x()) / R, dy = (vy - c.y()) / R;
            const double r2 = dx * dx + dy * dy;
            Rgb col = mix(rgb(0x020308), rgb(0x0A0C18), clamp01(vy / view.height()));
            if (r2 < 1.0) {
                const double z = std::sqrt(1.0 - r2);
                // Surface: dark maria and bright highlands, from noise on the sphere.
                const double u = std::atan2(dx, z), v = std::asin(std::clamp(dy, -1.0, 1.0));
                double m = maria.fbm(u * 1.6 + 3, v * 1.6 + 5, 5);
                m = smoothstep(0.42, 0.62, m);
                const double cr = craters.ridged(u * 6, v * 6, 3);
                double albedo = 0.95 - 0.42 * m + 0.10 * (cr - 0.5);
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

// ---- Orbit diagrams ---------------------------------------------------------

void drawSun(QPainter &p, QPointF at, double r)
{
    QRadialGradient g(at, r * 2.4);
    g.setColorAt(0, QColor(255, 200, 40, 160));
    g.setColorAt(1, QColor(255, 200, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, r * 2.4, r * 2.4);
    QRadialGradient body(at - QPointF(r, r) * 0.3, r * 1.2);
    body.setColorAt(0, QColor(0xFF, 0xF6, 0xA0));
    body.setColorAt(1, QColor(0xF5, 0x9A, 0x10));
    p.setPen(QPen(QColor(0xB0, 0x60, 0x00), 0.7));
    p.setBrush(body);
    p.drawEllipse(at, r, r);
}

void drawPlanet(QPainter &p, QPointF at, double r, const QColor &colour)
{
    QRadialGradient body(at - QPointF(r, r) * 0.35, r * 1.3);
    body.setColorAt(0, colour.lighter(160));
    body.setColorAt(1, colour.darker(130));
    p.setPen(QPen(colour.darker(200), 0.6));
    p.setBrush(body);
    p.drawEllipse(at, r, r);
}

// Text centred on a point over a soft patch of paper, so that it reads
// across the lines beneath it.
void haloLabel(QPainter &p, QPointF at, const QString &text, const QFont &font, const QColor &colour)
{
    p.save();
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QStringList rows = text.split(QLatin1Char('\n'));
    const double lh = fm.height() * 0.92;
    double y = at.y() - lh * rows.size() / 2;
    for (const QString &row : rows) {
        const double w = fm.horizontalAdvance(row);
        const QRectF box(at.x() - w / 2 - 1.5, y, w + 3, lh);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kPaper.red(), kPaper.green(), kPaper.blue(), 215));
        p.drawRoundedRect(box, 2, 2);
        p.setPen(colour);
        p.drawText(box, Qt::AlignCenter, row);
        y += lh;
    }
    p.restore();
}

// Configurations of an inner and an outer planet, seen from the Earth at the
// bottom; orbits run counter-clockwise, so east is to the left.
void paintConfigurations(QPainter &p, const Shot &shot)
{
    const QSize size = shot.size;
    const QSizeF viewSize = shot.view;
    p.fillRect(QRect(QPoint(0, 0), size), kPaper);
    enterView(p, size, viewSize);
    const QPointF sun(96.5, 97);
    const double rin = 25, rearth = 47, rout = 76;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x90, 0x78, 0x50), 1.0));
    p.drawEllipse(sun, rin, rin);
    p.setPen(QPen(kBlue, 1.1));
    p.drawEllipse(sun, rearth, rearth);
    const QColor outerInk(0xA0, 0x38, 0x18);
    p.setPen(QPen(outerInk, 1.0));
    p.drawEllipse(sun, rout, rout);

    const QPointF earth = sun + QPointF(0, rearth);
    // Elongations: where the line of sight from the Earth touches the inner orbit.
    const double el = std::asin(rin / rearth);
    const double dist = std::sqrt(rearth * rearth - rin * rin);
    const QPointF east = earth + QPointF(-std::sin(el), -std::cos(el)) * dist;
    const QPointF west = earth + QPointF(std::sin(el), -std::cos(el)) * dist;
    // Quadratures: outer-orbit points square to the Sun's direction from the Earth.
    const double qx = std::sqrt(rout * rout - rearth * rearth);
    const QPointF eastQ = earth + QPointF(-qx, 0), westQ = earth + QPointF(qx, 0);
    const QPointF conj = sun - QPointF(0, rout), opp = sun + QPointF(0, rout);

    p.setPen(QPen(QColor(0x50, 0x50, 0x60), 0.7, Qt::DashLine));
    p.drawLine(conj, opp);
    p.drawLine(earth, east);
    p.drawLine(earth, west);
    p.drawLine(eastQ, westQ);

    drawSun(p, sun, 7.5);
    const QColor inner(0xC8, 0x9A, 0x50), outer(0xD0, 0x50, 0x30);
    for (const QPointF &at : {sun + QPointF(0, rin), sun - QPointF(0, rin), east, west})
        drawPlanet(p, at, 3.0, inner);
    for (const QPointF &at : {conj, opp, eastQ, westQ})
        drawPlanet(p, at, 3.6, outer);
    drawPlanet(p, earth, 4.4, QColor(0x30, 0x70, 0xE0));
    // Direction of motion on the Earth's orbit.
    const double a0 = 0.68 * kPi, a1 = 0.73 * kPi;
    const QPointF m0 = sun + QPointF(-std::sin(a0), -std::cos(a0)) * rearth;
    const QPointF m1 = sun + QPointF(-std::sin(a1), -std::cos(a1)) * rearth;
    arrowHead(p, m1, m1 - m0, 6, kBlue);

    const QFont f = sans(10, true);
    const QColor innerInk(0x6A, 0x4A, 0x10);
    haloLabel(p, earth + QPointF(20, 11), QStringLiteral("Земля"), f, kBlue);
    haloLabel(p, sun - QPointF(0, rin + 10), QStringLiteral("верхнє спол."), f, innerInk);
    haloLabel(p, sun + QPointF(0, rin + 10), QStringLiteral("нижнє спол."), f, innerInk);
    haloLabel(p, east + QPointF(-16, -10), QStringLiteral("сх. ел."), f, innerInk);
    haloLabel(p, west + QPointF(16, -10), QStringLiteral("зах. ел."), f, innerInk);
    haloLabel(p, conj + QPointF(0, -11), QStringLiteral("сполучення"), f, outerInk);
    haloLabel(p, opp + QPointF(0, 11), QStringLiteral("протистояння"), f, outerInk);
    haloLabel(p, QPointF(29, 198), QStringLiteral("східна\nквадратура"), sans(9.5, true), outerInk);
    haloLabel(p, QPointF(164, 198), QStringLiteral("західна\nквадратура"), sans(9.5, true), outerInk);
}

struct Ellipse {
    QPointF centre;
    double a, b;
    double c() const { return std::sqrt(a * a - b * b); }
    double e() const { return c() / a; }
    QPointF at(double t) const { return centre + QPointF(a * std::cos(t), -b * std::sin(t)); }
    // Position at mean anomaly m, measured from perihelion at +x (the right
    // focus holds the Sun).
    QPointF atMean(double m) const
    {
        double E = m;
        for (int i = 0; i < 30; ++i)
            E -= (E - e() * std::sin(E) - m) / (1 - e() * std::cos(E));
        return at(E);
    }
};

// Kepler's first law: an ellipse with its semi-axes, the foci, the Sun in one
// of them, aphelion A and perihelion P, and a planet.
void paintFirstLaw(QPainter &p, const Shot &shot)
{
    const QSize size = shot.size;
    const QSizeF viewSize = shot.view;
    p.fillRect(QRect(QPoint(0, 0), size), kPaper);
    enterView(p, size, viewSize);
    const Ellipse orbit{{118, 57}, 98, 47};
    const QPointF sun = orbit.centre + QPointF(orbit.c(), 0);
    const QPointF focus2 = orbit.centre - QPointF(orbit.c(), 0);

    p.setPen(QPen(kBlue, 1.4));
    p.setBrush(QColor(0xE6, 0xEE, 0xFA));
    p.drawEllipse(orbit.centre, orbit.a, orbit.b);
    // Major and minor semi-axes.
    p.setPen(QPen(kInk, 0.7, Qt::DashLine));
    p.drawLine(orbit.at(kPi), orbit.at(0));
    p.drawLine(orbit.centre, orbit.at(kPi / 2));
    p.setPen(QPen(kRed, 1.6));
    p.drawLine(orbit.centre, orbit.at(kPi));
    p.setPen(QPen(kGreen, 1.6));
    p.drawLine(orbit.centre, orbit.at(kPi / 2));

    // A planet and its radius vector.
    const QPointF planet = orbit.atMean(1.25);
    p.setPen(QPen(kInk, 0.9));
    p.drawLine(sun, planet);
    drawSun(p, sun, 5.5);
    dot(p, focus2, 1.6, kInk);
    dot(p, orbit.centre, 1.4, kInk);
    drawPlanet(p, planet, 3.6, QColor(0x30, 0x70, 0xE0));
    dot(p, orbit.at(0), 1.8, kInk);
    dot(p, orbit.at(kPi), 1.8, kInk);

    text(p, orbit.at(0) + QPointF(9, 0), QStringLiteral("P"), sans(11, true), kInk);
    text(p, orbit.at(kPi) + QPointF(-9, 0), QStringLiteral("A"), sans(11, true), kInk);
    text(p, orbit.centre + QPointF(-orbit.a / 2, -8), QStringLiteral("a"), serifItalic(15), kRed);
    text(p, orbit.centre + QPointF(6, -orbit.b / 2), QStringLiteral("b"), serifItalic(15), kGreen);
    text(p, orbit.centre + QPointF(-2, 8), QStringLiteral("O"), sans(8.5, true), kInk);
    text(p, focus2 + QPointF(0, 8), QStringLiteral("F₂"), sans(8.5, true), kInk);
    text(p, sun + QPointF(0, 11), QStringLiteral("Сонце"), sans(8.5, true), QColor(0xA0, 0x50, 0x00));
}

// Kepler's second law: two sectors of equal area swept in equal times, one
// near perihelion and one near aphelion.
void paintSecondLaw(QPainter &p, const Shot &shot)
{
    const QSize size = shot.size;
    const QSizeF viewSize = shot.view;
    p.fillRect(QRect(QPoint(0, 0), size), kPaper);
    enterView(p, size, viewSize);
    const Ellipse orbit{{112, 66}, 92, 60};
    const QPointF f1 = orbit.centre + QPointF(orbit.c(), 0);
    const QPointF f2 = orbit.centre - QPointF(orbit.c(), 0);

    p.setPen(QPen(kBlue, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(orbit.centre, orbit.a, orbit.b);

    auto sector = [&](double m0, double m1, const QColor &fill) {
        QPainterPath path;
        path.moveTo(f1);
        for (int i = 0; i <= 40; ++i)
            path.lineTo(orbit.atMean(m0 + (m1 - m0) * i / 40));
        path.closeSubpath();
        p.setPen(QPen(fill.darker(160), 0.8));
        QColor c = fill;
        c.setAlpha(170);
        p.setBrush(c);
        p.drawPath(path);
        drawPlanet(p, orbit.atMean(m0), 2.8, QColor(0x30, 0x70, 0xE0));
        drawPlanet(p, orbit.atMean(m1), 2.8, QColor(0x30, 0x70, 0xE0));
    };
    const double dm = 0.55;
    sector(-dm / 2, dm / 2, QColor(0xF0, 0x90, 0x30));             // near perihelion
    sector(kPi - dm / 2, kPi + dm / 2, QColor(0x60, 0xB0, 0x60));  // near aphelion
    drawSun(p, f1, 5.0);
    dot(p, f2, 1.8, kInk);
    // Direction of motion.
    const QPointF a0 = orbit.atMean(1.45), a1 = orbit.atMean(1.55);
    arrowHead(p, a1, a1 - a0, 6, kBlue);

    const QFont f = sans(10.5, true);
    haloLabel(p, f1 + QPointF(-2, 14), QStringLiteral("F₁"), f, kInk);
    haloLabel(p, f2 + QPointF(0, -9), QStringLiteral("F₂"), f, kInk);
    haloLabel(p, orbit.at(0) + QPointF(11, 0), QStringLiteral("S₁"), f, QColor(0x90, 0x40, 0x00));
    haloLabel(p, orbit.centre + QPointF(-orbit.a * 0.55, 0), QStringLiteral("S₂"), f, QColor(0x20, 0x60, 0x20));
    haloLabel(p, orbit.centre + QPointF(0, 36), QStringLiteral("S₁ = S₂"), sans(11, true), kInk);
}

const Recipe horizontal{"kepler", "Image2.jpg", {}, paintHorizontal};
const Recipe equatorial{"kepler", "Image3.jpg", {}, paintEquatorial};
const Recipe solarEclipse{"kepler", "Image4.jpg", {}, paintSolarEclipse};
const Recipe lunarEclipse{"kepler", "Image5.jpg", {}, paintLunarEclipse};
const Recipe configurations{"kepler", "Image6.jpg", {}, paintConfigurations};
const Recipe firstLaw{"kepler", "Image7.jpg", {}, paintFirstLaw};
const Recipe secondLaw{"kepler", "Image8.jpg", {}, paintSecondLaw};

}  // namespace
