// Topic 12 (variable stars, the evolution of stars): a dark planet under a
// shower of comets beside a bright star, a nebula round a young cluster, a
// star cloud, stars in tangled gas and dust, a cut-away neutron star, a black
// hole with its swirling accretion disc and a blue field of stars and clouds.
//
// The screen stretches each picture onto a rectangle of another shape, so
// every picture is painted on a "view" of the shape it is shown in and scaled
// to its stored size at the end: on screen, round things come out round.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace paintkit;

namespace {


// The shape a picture is shown in (screen pixels) and the resolution it is
// painted at (pixels a unit).
struct View {
    double w, h;
    int ss;
    QSize pixels() const { return viewPixels({w, h}, ss); }
};

// Paints on the view with a painter that works in view units.
void paintOver(QImage &big, const View &v, const std::function<void(QPainter &)> &draw)
{
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(v.ss, v.ss);
    draw(p);
}

// Calls `shade` for every canvas pixel with its centre in view units.
void shadeCanvas(Canvas &c, const View &v, const std::function<Rgb(double u, double w, const Rgb &under)> &shade)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.at(x, y) = shade((x + 0.5) / v.ss, (y + 0.5) / v.ss, c.at(x, y));
}

// Faint stars over a whole view (units).
void faintStars(QPainter &p, const View &v, std::uint64_t seed, int count, double maxRadius = 0.45)
{
    Rng rng(seed);
    StarFieldStyle s;
    s.count = count;
    s.minRadius = 0.12;
    s.maxRadius = maxRadius;
    s.brightCount = 0;
    drawStarField(p, QRectF(0, 0, v.w, v.h), rng, s);
}

// A star with a halo and, if asked, four diffraction spikes, in view units.
void brightStar(QPainter &p, QPointF at, double size, const QColor &colour, bool spikes)
{
    drawGlow(p, at, size * 4.0, colour, 0.45);
    drawStar(p, at, size * 0.55, QColor(255, 255, 255), size * 1.6, spikes);
}

// ---- Image1: a dark planet under a shower of comets, a bright star left ----

QImage paintCometShower(const Shot &shot)
{
    const auto &[size, view] = shot;
    const View v{view.width(), view.height(), 4};
    QImage big(v.pixels(), QImage::Format_ARGB32_Premultiplied);
    big.fill(QColor(2, 3, 8));
    paintOver(big, v, [&](QPainter &p) {
        faintStars(p, v, 1211, 260);

        // The star, low on the left, with a wide warm halo.
        const QPointF star(0.12 * v.w, 0.30 * v.h);
        drawGlow(p, star, 0.55 * v.h, QColor(255, 214, 160), 0.55);
        drawGlow(p, star, 0.22 * v.h, QColor(255, 236, 205), 0.8);
        drawStar(p, star, 3.2, QColor(255, 255, 250), 11.0, true);

        // The planet, lit from the star's side, mostly in shadow.
        const QPointF centre(0.70 * v.w, 0.98 * v.h);
        const double radius = 0.66 * v.h;
        const Noise ground(1212), spots(1213);
        SphereStyle style;
        style.light = QVector3D(-0.9f, 0.40f, 0.12f);
        style.ambient = 0.035;
        style.terminatorSoftness = 0.10;
        style.atmosphere = rgb(0x6F9CFF);
        style.atmosphereStrength = 0.55;
        drawSphere(p, centre, radius, style, [&](const SurfacePoint &sp) {
            const double n = ground.fbm(sp.body.x() * 3.0 + 4, sp.body.y() * 3.0, 5);
            const double m = spots.ridged(sp.body.x() * 2.0, sp.body.z() * 2.0 + sp.body.y(), 4);
            return mix(rgb(0x2A2521), rgb(0x5A4E42), n) * (0.75 + 0.35 * m);
        });

        Rng rng(1214);
        // Where comets have struck: glowing spots on the night side.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        for (int i = 0; i < 16; ++i) {
            const double a = rng.uniform(-0.95, -0.05) * kPi;   // the upper half of the disc
            const double r = radius * std::sqrt(rng.uniform(0.05, 0.93));
            const QPointF at(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
            if (at.y() > v.h || at.x() < centre.x() - radius * 0.55) continue;
            const double s = rng.uniform(1.0, 3.2);
            drawGlow(p, at, s * 3.2, QColor(255, 120, 40), 0.75);
            drawGlow(p, at, s * 1.2, QColor(255, 215, 140), 0.95);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);

        // The shower: comet heads with tails streaming back toward the upper left.
        const QPointF dir = QPointF(0.80, 0.60);
        for (int i = 0; i < 46; ++i) {
            const double jitter = rng.uniform(-0.08, 0.08);
            const QPointF d(dir.x() - jitter, dir.y() + jitter);
            const QPointF head(rng.uniform(0.22, 1.02) * v.w, rng.uniform(-0.05, 0.80) * v.h);
            if (std::hypot(head.x() - centre.x(), head.y() - centre.y()) < radius * 0.97) continue;  // behind the planet
            const double len = rng.uniform(8.0, 30.0);
            const double width = rng.uniform(0.35, 1.1);
            const QPointF tail = head - d * len;
            const bool warm = rng.chance(0.3);
            const QColor core = warm ? QColor(255, 205, 150) : QColor(200, 225, 255);
            QLinearGradient g(head, tail);
            QColor c0 = core, c1 = core;
            c0.setAlphaF(0.95f);
            c1.setAlphaF(0.0f);
            g.setColorAt(0, c0);
            g.setColorAt(1, c1);
            QPainterPath streak;
            const QPointF n(-d.y(), d.x());
            streak.moveTo(head + n * width);
            streak.lineTo(tail + n * width * 0.2);
            streak.lineTo(tail - n * width * 0.2);
            streak.lineTo(head - n * width);
            streak.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(streak);
            drawStar(p, head, width * 0.9, QColor(255, 255, 255), width * 4.0, false);
        }
    });
    return shrinkTo(big, size);
}

// ---- Image2: a glowing nebula round a cluster of young stars -------------

QImage paintClusterNebula(const Shot &shot)
{
    const auto &[size, view] = shot;
    const View v{view.width(), view.height(), 3};
    Canvas c(v.pixels(), rgb(0x04050B));
    const Noise n1(1221), n2(1222), n3(1223), n4(1224);
    const QPointF C(0.47 * v.w, 0.50 * v.h);
    shadeCanvas(c, v, [&](double u, double w, const Rgb &) {
        const double wx = n2.fbm(u * 0.022, w * 0.022, 4) - 0.5, wy = n3.fbm(u * 0.022 + 7, w * 0.022, 4) - 0.5;
        const double d = n1.fbm(u * 0.02 + 2.2 * wx, w * 0.02 + 2.2 * wy, 6);
        const double dx = (u - C.x()) / (0.62 * v.h), dy = (w - C.y()) / (0.48 * v.h);
        const double r2 = dx * dx + dy * dy;
        const double cloud = std::exp(-1.3 * r2) * smoothstep(0.30, 0.78, d);
        // The young stars have blown a bright-rimmed hollow in the middle.
        const double hollow = 0.55 + 0.45 * smoothstep(0.05, 0.35, r2);
        Rgb gas = mix(rgb(0xB02848), rgb(0xFF7A8C), smoothstep(0.45, 0.85, d));
        Rgb col = rgb(0x04050B) + gas * (1.35 * cloud * hollow);
        col = col + rgb(0x5CC0D8) * (0.55 * std::exp(-5.0 * r2) * (0.5 + d));   // hot, blue-green heart
        col = col + rgb(0x2A1030) * (0.6 * std::exp(-0.5 * r2));
        const double dust = smoothstep(0.55, 0.85, n4.ridged(u * 0.028 + 3 * wx, w * 0.028, 5));
        const double lane = smoothstep(0.55, 0.75, n3.fbm(u * 0.03 + 11, w * 0.03, 4));
        return col * (1.0 - 0.8 * dust * lane);
    });
    QImage big = c.toImage(1225);
    paintOver(big, v, [&](QPainter &p) {
        faintStars(p, v, 1226, 420);
        Rng rng(1227);
        for (int i = 0; i < 34; ++i) {
            const QPointF at(C.x() + rng.gaussian() * 0.085 * v.h, C.y() + rng.gaussian() * 0.07 * v.h);
            const double m = std::pow(rng.uniform(), 2.0);
            const QColor col = toQColor(starColour(rng.uniform(0.0, 0.25)));
            drawStar(p, at, 0.45 + 0.9 * m, col, 2.0 + 5.0 * m, m > 0.55);
        }
        brightStar(p, QPointF(C.x() + 4, C.y() - 3), 1.7, QColor(190, 215, 255), true);
        brightStar(p, QPointF(C.x() - 9, C.y() + 6), 1.3, QColor(205, 225, 255), true);
    });
    return shrinkTo(big, size);
}

// ---- Image3: a bright, irregular cloud of stars on a dense star field -----

QImage paintStarCloud(const Shot &shot)
{
    const auto &[size, view] = shot;
    const View v{view.width(), view.height(), 3};
    const Noise n1(1231), n2(1232), n3(1233);
    // How densely the cloud's stars stand at a point of the view.
    auto density = [&](double u, double w) {
        const double wx = n2.fbm(u * 0.02, w * 0.02, 4) - 0.5, wy = n3.fbm(u * 0.02 + 9, w * 0.02, 4) - 0.5;
        const double d = n1.fbm(u * 0.017 + 1.8 * wx, w * 0.017 + 1.8 * wy, 6);
        // An elongated, tilted body with a bright bar, broken up by the noise.
        const double a = -0.45, cu = u - 0.52 * v.w, cw = w - 0.50 * v.h;
        const double x = cu * std::cos(a) - cw * std::sin(a), y = cu * std::sin(a) + cw * std::cos(a);
        const double r2 = (x / (0.40 * v.w)) * (x / (0.40 * v.w)) + (y / (0.24 * v.h)) * (y / (0.24 * v.h));
        const double bar = std::exp(-(x * x) / (0.05 * v.w * v.w) - (y * y) / (0.004 * v.h * v.h));
        return clamp01(std::exp(-1.4 * r2) * smoothstep(0.28, 0.70, d) * 1.25 + 0.55 * bar * d);
    };
    Canvas c(v.pixels(), rgb(0x07080E));
    shadeCanvas(c, v, [&](double u, double w, const Rgb &) {
        const double m = density(u, w);
        const double milk = 0.10 * n3.fbm(u * 0.01 + 3, w * 0.01, 4);
        return rgb(0x07080E) + rgb(0x9AA2C0) * milk + rgb(0xFFE2B8) * (0.85 * std::pow(m, 1.2));
    });
    // The cloud itself is made of stars: thousands of tiny points where it is dense.
    Rng rng(1234);
    const QSize px = v.pixels();
    for (int i = 0; i < 40000; ++i) {
        const double u = rng.uniform(0, v.w), w = rng.uniform(0, v.h);
        if (!rng.chance(0.06 + 0.94 * density(u, w))) continue;
        const double b = 0.15 + 0.75 * std::pow(rng.uniform(), 4.0);
        const Rgb col = starColour(rng.uniform(0.15, 0.75)) * b;
        const int x = int(u * v.ss), y = int(w * v.ss);
        if (x >= 0 && y >= 0 && x < px.width() && y < px.height()) {
            c.add(x, y, col);
            c.add(x + 1, y, col * 0.35);
            c.add(x, y + 1, col * 0.35);
        }
    }
    // Pink knots of glowing hydrogen where stars are being born.
    for (int i = 0; i < 14; ++i) {
        const double u = rng.uniform(0.15, 0.9) * v.w, w = rng.uniform(0.15, 0.85) * v.h;
        if (density(u, w) < 0.35) continue;
        c.addGlow(QPointF(u * v.ss, w * v.ss), rng.uniform(2.0, 5.0) * v.ss, rgb(0xFF5F86), 0.35);
    }
    QImage big = c.toImage(1235);
    paintOver(big, v, [&](QPainter &p) {
        faintStars(p, v, 1236, 900, 0.5);
        Rng r2(1237);
        for (int i = 0; i < 9; ++i)
            drawStar(p, QPointF(r2.uniform(0, v.w), r2.uniform(0, v.h)), r2.uniform(0.6, 1.1),
                     toQColor(starColour(r2.uniform(0.1, 0.8))), r2.uniform(2.5, 5.0), false);
    });
    return shrinkTo(big, size);
}

// ---- Image4: bright stars inside tangled clouds of glowing gas and dust ---

QImage paintTangledClouds(const Shot &shot)
{
    const auto &[size, view] = shot;
    const View v{view.width(), view.height(), 3};
    Canvas c(v.pixels(), rgb(0x060810));
    const Noise n1(1241), n2(1242), n3(1243), n4(1244), n5(1245);
    const QPointF group(0.58 * v.w, 0.42 * v.h);
    shadeCanvas(c, v, [&](double u, double w, const Rgb &) {
        const double wx = n2.fbm(u * 0.018, w * 0.018, 4) - 0.5, wy = n3.fbm(u * 0.018 + 5, w * 0.018, 4) - 0.5;
        const double su = u * 0.03 + 1.3 * wx, sw = w * 0.03 + 1.3 * wy;
        const double gas = n1.fbm(su, sw, 6);
        const double large = n3.fbm(u * 0.007 + 2, w * 0.007, 3);
        const double emis = smoothstep(0.42, 0.80, gas) * (0.25 + 0.9 * large);
        const double fil = n4.ridged(su * 1.3 + 3, sw * 1.3, 5);       // tangled bright filaments
        const double dust = smoothstep(0.52, 0.72, n5.fbm(su * 0.8 + 8, sw * 0.8, 5));
        const double threads = smoothstep(0.80, 0.97, n5.ridged(su * 1.7 + 1, sw * 1.7 + 4, 4));
        const double g2 = ((u - group.x()) * (u - group.x()) + (w - group.y()) * (w - group.y())) / (0.35 * v.h * 0.35 * v.h);
        Rgb col = rgb(0x05070F);
        col = col + mix(rgb(0x9A2A34), rgb(0xF0A050), smoothstep(0.6, 0.95, gas)) * (0.95 * emis);
        col = col + rgb(0x3C9CB4) * (0.55 * std::exp(-g2) * (0.3 + emis));   // hot gas round the stars
        col = col + rgb(0xFFD890) * (0.8 * std::pow(fil, 5.0) * emis);
        // Dark dust, its edges lit by the stars.
        const double rim = smoothstep(0.0, 0.3, dust) * (1.0 - smoothstep(0.3, 0.7, dust));
        col = col * (1.0 - 0.9 * dust) * (1.0 - 0.65 * threads) + rgb(0xFF9C50) * (0.35 * rim * emis);
        return col;
    });
    QImage big = c.toImage(1246);
    paintOver(big, v, [&](QPainter &p) {
        faintStars(p, v, 1247, 360);
        Rng rng(1248);
        for (int i = 0; i < 16; ++i) {
            const QPointF at(group.x() + rng.gaussian() * 0.12 * v.h, group.y() + rng.gaussian() * 0.10 * v.h);
            drawStar(p, at, rng.uniform(0.5, 1.0), toQColor(starColour(rng.uniform(0.0, 0.3))), rng.uniform(2.0, 4.0),
                     false);
        }
        brightStar(p, QPointF(group.x() + 2, group.y()), 1.9, QColor(210, 225, 255), true);
        brightStar(p, QPointF(0.24 * v.w, 0.64 * v.h), 1.5, QColor(255, 235, 210), true);
        brightStar(p, QPointF(0.82 * v.w, 0.74 * v.h), 1.3, QColor(200, 220, 255), true);
        brightStar(p, QPointF(0.40 * v.w, 0.22 * v.h), 1.1, QColor(225, 235, 255), true);
    });
    return shrinkTo(big, size);
}

// ---- Image5: a neutron star cut open, its thin crust and its interior -----

QImage paintNeutronStar(const Shot &shot)
{
    const auto &[size, view] = shot;
    const View v{view.width(), view.height(), 4};
    QImage big(v.pixels(), QImage::Format_ARGB32_Premultiplied);
    big.fill(QColor(6, 10, 28));
    paintOver(big, v, [&](QPainter &p) {
        fillVertical(p, QRectF(0, 0, v.w, v.h), {{0.0, rgb(0x0A1330)}, {1.0, rgb(0x03050F)}});
        faintStars(p, v, 1251, 140);
        const QPointF C(0.36 * v.w, 0.53 * v.h);
        const double R = 0.37 * v.h;

        // The rotation axis behind the star.
        QPen axis(QColor(170, 190, 230), 0.7, Qt::DashLine);
        p.setPen(axis);
        p.drawLine(QPointF(C.x(), C.y() - R - 14), QPointF(C.x(), C.y() + R + 12));

        SphereStyle style;
        style.light = QVector3D(-0.55f, 0.55f, 0.63f);
        style.ambient = 0.10;
        style.atmosphere = rgb(0x7FA8FF);
        style.atmosphereStrength = 0.5;
        const Noise crust(1252);
        drawSphere(p, C, R, style, [&](const SurfacePoint &sp) {
            const double n = crust.fbm(sp.body.x() * 5 + 2, sp.body.y() * 5 + sp.body.z() * 3, 4);
            return mix(rgb(0x6F7F9A), rgb(0xAEB9CC), n);
        });

        // The cut: a quarter of the star taken away, its layers seen in section.
        const double a0 = -95.0, span = 105.0;   // degrees, counter-clockwise from +x (Qt's y grows down)
        auto sector = [&](double r) {
            QPainterPath s;
            s.moveTo(C);
            s.arcTo(QRectF(C.x() - r, C.y() - r, 2 * r, 2 * r), -a0 - span, span);
            s.closeSubpath();
            return s;
        };
        p.setPen(Qt::NoPen);
        // Thin solid crust.
        QRadialGradient gCrust(C, R);
        gCrust.setColorAt(0.90, QColor(120, 110, 100));
        gCrust.setColorAt(1.0, QColor(175, 165, 150));
        p.setBrush(gCrust);
        p.drawPath(sector(R));
        // Neutron matter under the crust.
        QRadialGradient gMantle(C, 0.91 * R);
        gMantle.setColorAt(0.0, QColor(255, 200, 90));
        gMantle.setColorAt(0.55, QColor(240, 130, 50));
        gMantle.setColorAt(1.0, QColor(170, 55, 30));
        p.setBrush(gMantle);
        p.drawPath(sector(0.91 * R));
        // The core.
        QRadialGradient gCore(C, 0.42 * R);
        gCore.setColorAt(0.0, QColor(255, 255, 240));
        gCore.setColorAt(1.0, QColor(255, 225, 140));
        p.setBrush(gCore);
        p.drawPath(sector(0.42 * R));
        // Edges of the cut.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 250, 235, 200), 0.5));
        p.drawPath(sector(R));
        p.setPen(QPen(QColor(80, 30, 20, 160), 0.4));
        p.drawPath(sector(0.91 * R));
        p.drawPath(sector(0.42 * R));

        // Labels with leader lines, on the right.
        const QColor ink(235, 240, 255);
        p.setFont(unhinted(sans(9.0, true)));
        auto label = [&](const QString &text, QPointF at, QPointF to) {
            p.setPen(QPen(ink, 0.6));
            p.drawLine(at, to);
            p.setBrush(ink);
            p.drawEllipse(to, 0.9, 0.9);
            p.setPen(ink);
            p.drawText(QPointF(at.x() + 2, at.y() + 3.2), text);
        };
        auto onRadius = [&](double r, double deg) {
            const double a = deg * kPi / 180.0;
            return QPointF(C.x() + r * std::cos(a), C.y() - r * std::sin(a));
        };
        label(QStringLiteral("тверда кора"), QPointF(0.66 * v.w, 0.14 * v.h), onRadius(0.955 * R, 50));
        label(QStringLiteral("нейтрони"), QPointF(0.71 * v.w, 0.42 * v.h), onRadius(0.68 * R, 22));
        label(QStringLiteral("ядро"), QPointF(0.71 * v.w, 0.62 * v.h), onRadius(0.25 * R, -2));
        // Scale: about 20 km across.
        p.setFont(unhinted(sans(8.0)));
        p.setPen(ink);
        const double y = C.y() + R + 7;
        p.drawLine(QPointF(C.x() - R, y), QPointF(C.x() + R, y));
        p.drawLine(QPointF(C.x() - R, y - 2), QPointF(C.x() - R, y + 2));
        p.drawLine(QPointF(C.x() + R, y - 2), QPointF(C.x() + R, y + 2));
        p.drawText(QPointF(C.x() + R + 4, y + 3), QStringLiteral("≈ 20 км"));
    });
    return shrinkTo(big, size);
}

// ---- Image6: a black hole in its swirling accretion disc ------------------

QImage paintBlackHole(const Shot &shot)
{
    const auto &[size, view] = shot;
    const View v{view.width(), view.height(), 4};
    const QPointF C(0.5 * v.w, 0.52 * v.h);
    const double rs = 0.085 * v.w;          // the shadow
    const double rin = 1.45 * rs, rout = 0.47 * v.w;
    const double tilt = 0.30;               // the disc seen nearly edge-on
    const Noise swirl(1261), fine(1262);
    // Brightness and colour of the disc at a point of its plane.
    auto disc = [&](double dx, double dz) -> Rgb {
        const double r = std::hypot(dx, dz);
        if (r < rin || r > rout) return {};
        const double th = std::atan2(dz, dx);
        const double phi = th + 2.6 * std::log(r / rin);   // the swirl
        const double R0 = 2.2;
        const double s = swirl.fbm(std::cos(phi) * R0 + 5, std::sin(phi) * R0 + r * 0.045, 5);
        const double streaks = fine.fbm(std::cos(phi) * 6 + r * 0.01, std::sin(phi) * 6, 3);
        const double t = (r - rin) / (rout - rin);
        const double fall = std::pow(rin / r, 1.6) * smoothstep(0.0, 0.06, t) * (1.0 - smoothstep(0.6, 1.0, t));
        const double beaming = 1.0 + 0.45 * std::cos(th + kPi * 0.95);   // the side coming toward us is brighter
        const double b = fall * (0.35 + 1.1 * std::pow(s, 1.6)) * (0.7 + 0.6 * streaks) * beaming;
        const Rgb col = sample({{0.0, rgb(0xFFF6DE)}, {0.25, rgb(0xFFC45A)}, {0.6, rgb(0xE0601E)}, {1.0, rgb(0x6A1830)}}, t);
        return col * (1.6 * b);
    };
    Canvas c(v.pixels(), rgb(0x020207));
    shadeCanvas(c, v, [&](double u, double w, const Rgb &bg) {
        const double dx = u - C.x(), dy = w - C.y();
        const double rho = std::hypot(dx, dy);
        const double dz = dy / tilt;
        Rgb col = bg;
        const bool inShadow = rho < rs;
        // The far half of the disc lies behind the hole, the near half in front.
        if (dz < 0 && !inShadow) col = col + disc(dx, dz);
        // The far disc bent round the hole by its gravity: an arc above it, a fainter one below.
        if (!inShadow) {
            const double up = -dy / std::max(rho, 1e-6);
            const double band = std::exp(-std::pow((rho - 1.45 * rs) / (0.32 * rs), 2.0));
            const double ang = std::atan2(dy, dx);
            const double grain = swirl.fbm(std::cos(ang) * 2.0 + 1, std::sin(ang) * 2.0 + rho * 0.05, 4);
            col = col + rgb(0xFFC877) * (band * (0.25 + 1.1 * clamp01(up + 0.2)) * (0.6 + 0.7 * grain));
            const double ring = std::exp(-std::pow((rho - 1.04 * rs) / (0.06 * rs), 2.0));
            col = col + rgb(0xFFF0D0) * (1.1 * ring);
        } else {
            col = rgb(0x000000);
        }
        if (dz >= 0) col = col + disc(dx, dz);
        return col;
    });
    QImage big = c.toImage(1263);
    {
        // Background stars only where the sky is dark.
        QImage stars(v.pixels(), QImage::Format_ARGB32_Premultiplied);
        stars.fill(Qt::transparent);
        paintOver(stars, v, [&](QPainter &p) { faintStars(p, v, 1264, 300, 0.5); });
        QPainter p(&big);
        p.setCompositionMode(QPainter::CompositionMode_Lighten);
        QImage mask = stars;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const double dx = (x + 0.5) / v.ss - C.x(), dy = (y + 0.5) / v.ss - C.y();
                if (std::hypot(dx, dy) < rs * 1.1) mask.setPixel(x, y, 0);
            }
        p.drawImage(0, 0, mask);
    }
    return shrinkTo(big, size);
}

// ---- Image7: a blue field of stars and glowing clouds ---------------------

QImage paintBlueField(const Shot &shot)
{
    const auto &[size, view] = shot;
    const View v{view.width(), view.height(), 3};
    Canvas c(v.pixels(), rgb(0x03071A));
    const Noise n1(1271), n2(1272), n3(1273);
    Rng rng(1274);
    // The bright stars that light the clouds.
    std::vector<QPointF> lamps;
    for (int i = 0; i < 7; ++i) lamps.push_back({rng.uniform(0.12, 0.88) * v.w, rng.uniform(0.15, 0.85) * v.h});
    shadeCanvas(c, v, [&](double u, double w, const Rgb &) {
        // Wisps drawn out along one direction, as reflection nebulae are.
        const double a = 0.35;
        const double x = u * std::cos(a) + w * std::sin(a), y = -u * std::sin(a) + w * std::cos(a);
        const double warp = n2.fbm(u * 0.02, w * 0.02, 3) - 0.5;
        const double wisp = n1.fbm(x * 0.012 + warp, y * 0.05 + 2.0 * warp, 6);
        const double broad = n3.fbm(u * 0.008 + 4, w * 0.008, 4);
        double light = 0.0;
        for (const QPointF &l : lamps) {
            const double d2 = ((u - l.x()) * (u - l.x()) + (w - l.y()) * (w - l.y())) / (0.30 * v.h * 0.30 * v.h);
            light += std::exp(-d2);
        }
        const double cloud = smoothstep(0.35, 0.85, wisp) * (0.35 + 0.9 * light) + 0.25 * broad;
        return rgb(0x03071A) + mix(rgb(0x1C3C9C), rgb(0x8CC4FF), clamp01(0.6 * light + wisp - 0.4)) * (0.62 * cloud);
    });
    QImage big = c.toImage(1275);
    paintOver(big, v, [&](QPainter &p) {
        faintStars(p, v, 1276, 700, 0.55);
        for (const QPointF &l : lamps)
            brightStar(p, l, rng.uniform(1.0, 1.8), QColor(200, 222, 255), true);
        for (int i = 0; i < 18; ++i)
            drawStar(p, QPointF(rng.uniform(0, v.w), rng.uniform(0, v.h)), rng.uniform(0.5, 0.9),
                     toQColor(starColour(rng.uniform(0.0, 0.35))), rng.uniform(2.0, 3.5), false);
    });
    return shrinkTo(big, size);
}

const Recipe cometShower{"ev_zir", "Image1.jpg", {}, paintCometShower};
const Recipe clusterNebula{"ev_zir", "Image2.jpg", {}, paintClusterNebula};
const Recipe starCloud{"ev_zir", "Image3.jpg", {}, paintStarCloud};
const Recipe tangledClouds{"ev_zir", "Image4.jpg", {}, paintTangledClouds};
const Recipe neutronStar{"ev_zir", "Image5.jpg", {}, paintNeutronStar};
const Recipe blackHole{"ev_zir", "Image6.jpg", {}, paintBlackHole};
const Recipe blueField{"ev_zir", "Image7.jpg", {}, paintBlueField};

}  // namespace
