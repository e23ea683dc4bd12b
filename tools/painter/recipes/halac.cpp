// Topic 13 (our Galaxy): the Milky Way over a night landscape, the Galaxy
// seen edge-on with the Sun's place, a globular and an open star cluster,
// two spiral galaxies seen at an angle and the Horsehead Nebula.
//
// The screen stretches each picture onto a rectangle of another shape, so
// every picture is painted on a "view" of the shape it is shown in and
// squeezed into its stored size at the end: on screen, round things stay round.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace paintkit;

namespace {


// Soft exposure: keeps bright cores from clipping into flat white.
Rgb expose(const Rgb &c, double gain)
{
    auto f = [gain](float v) { return float(1.0 - std::exp(-std::max(0.0f, v) * gain)); };
    return {f(c.r), f(c.g), f(c.b)};
}

// Faint field stars scattered over a canvas (positions in canvas pixels).
void sprinkleStars(Canvas &canvas, Rng &rng, int count, double scale, double strength)
{
    for (int i = 0; i < count; ++i) {
        const QPointF at(rng.uniform(0, canvas.width()), rng.uniform(0, canvas.height()));
        const double m = std::pow(rng.uniform(), 4.0);
        canvas.addGlow(at, scale * (0.55 + 1.4 * m), starColour(rng.uniform(0.05, 0.8)), strength * (0.25 + 1.6 * m));
    }
}

// ---- Image1: the Milky Way arching over a night landscape ----------------

QImage paintMilkyWayArch(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size());
        const Noise cloud(1301), rift(1302), grain(1303), lanes(1304);
        // The band follows a circle whose centre lies below the horizon.
        const QPointF centre(0.52 * W, 1.32 * H);
        const double arc = 1.12 * H;
        const Gradient sky{{0.0, rgb(0x02040C)}, {0.55, rgb(0x061028)}, {0.85, rgb(0x0D1E3E)}, {1.0, rgb(0x1C2E4E)}};
        for (int y = 0; y < canvas.height(); ++y) {
            const double vy = (y + 0.5) / ss;
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss;
                Rgb c = sample(sky, vy / H);
                const double dx = vx - centre.x(), dy = vy - centre.y();
                const double along = std::atan2(dx, -dy);  // 0 at the top of the arc
                const double across = std::hypot(dx, dy) - arc;
                // Wider and brighter toward the lower left, where the galactic centre rises.
                const double core = std::exp(-std::pow((along + 0.95) / 0.45, 2.0));
                const double width = 17.0 + 10.0 * core;
                const double wobble = 5.0 * (cloud.fbm(along * 2.5, 4.2, 3) - 0.5);
                const double n = cloud.fbm(vx / 16.0, vy / 16.0, 5);
                const double band = std::exp(-std::pow((across + wobble) / width, 2.0)) * (0.35 + 0.95 * n);
                const double knots = grain.fbm(vx / 4.0, vy / 4.0, 4);
                double light = band * (0.5 + 0.8 * knots * knots) * (0.55 + 1.2 * core);
                // The dark rift along the band, wandering and patchy.
                const double riftLine = across + wobble + 14.0 * (rift.fbm(along * 2.0, 1.7, 3) - 0.5) - 2.0;
                const double dust = std::exp(-std::pow(riftLine / (2.5 + 2.5 * core), 2.0)) *
                                    (0.4 + 0.6 * smoothstep(0.3, 0.6, lanes.fbm(vx / 8.0, vy / 8.0, 4)));
                light *= 1.0 - 0.8 * dust;
                const Rgb warm = rgb(0xF0D2A8), cool = rgb(0xB8C6EA);
                c = c + mix(cool, warm, 0.2 + 0.8 * core) * (0.8 * light);
                canvas.at(x, y) = c;
            }
        }
        // Stars: many more inside the band.
        Rng rng(1305);
        for (int i = 0; i < 9000; ++i) {
            const double vx = rng.uniform(0, W), vy = rng.uniform(0, H * 0.86);
            const double across = std::hypot(vx - centre.x(), vy - centre.y()) - arc;
            const double inBand = std::exp(-std::pow(across / 22.0, 2.0));
            if (!rng.chance(0.08 + 0.92 * inBand))
                continue;
            const double m = std::pow(rng.uniform(), 7.0);
            canvas.addGlow(QPointF(vx * ss, vy * ss), ss * (0.25 + 0.8 * m), starColour(rng.uniform(0.05, 0.85)),
                           0.12 + 1.4 * m);
        }
        for (int i = 0; i < 9; ++i) {
            const QPointF at(rng.uniform(0.05, 0.95) * W * ss, rng.uniform(0.05, 0.6) * H * ss);
            canvas.addGlow(at, ss * rng.uniform(1.0, 1.6), starColour(rng.uniform(0.0, 0.7)), 1.3);
        }
        // A glow of distant towns low over the hills.
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const double vy = (y + 0.5) / ss, vx = (x + 0.5) / ss;
                const double g = std::exp(-(0.84 * H - vy) / 9.0) * (0.4 + 0.6 * std::exp(-std::pow((vx - 0.8 * W) / 50.0, 2.0)));
                if (vy < 0.84 * H)
                    canvas.add(x, y, rgb(0x20283A) * g);
            }

        // Hills with a fringe of forest, then a nearer darker ridge.
        const RidgeShape farShape{.baseline = 0.81 * H * ss, .amplitude = 0.06 * H * ss, .wavelength = 0.6 * W * ss,
                                  .octaves = 4, .roughness = 0.45, .sharpness = 0.15, .phase = 1.3};
        Silhouette far = Silhouette::ridge(canvas.width(), farShape, Noise(1306), 2);
        ConiferStyle trees;
        trees.height = 0.035 * H * ss;
        trees.spacing = 0.7;
        trees.gapChance = 0.08;
        Rng treeRng(1307);
        far.addConifers(treeRng, trees);
        far.fill(canvas, [](int, int, double, double &alpha) {
            alpha = 1.0;
            return rgb(0x0B1222);
        });
        const RidgeShape nearShape{.baseline = 0.91 * H * ss, .amplitude = 0.07 * H * ss, .wavelength = 0.9 * W * ss,
                                   .octaves = 4, .roughness = 0.5, .sharpness = 0.2, .phase = 7.0};
        Silhouette near = Silhouette::ridge(canvas.width(), nearShape, Noise(1308), 2);
        ConiferStyle big = trees;
        big.height = 0.13 * H * ss;
        big.slenderness = 0.24;
        big.heightJitter = 0.5;
        big.gapChance = 0.25;
        near.addConifers(treeRng, big);
        near.fill(canvas, [](int, int, double, double &alpha) {
            alpha = 1.0;
            return rgb(0x020306);
        });
        p.drawImage(0, 0, canvas.toImage(1309));
    });
}

// ---- Image2: the Galaxy seen edge-on, with the Sun's place ---------------

QImage paintGalaxySideView(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        const QPointF c(W / 2, H / 2 + 4);
        Canvas canvas(img.size(), rgb(0x050A1E));
        const Noise clumps(1321);
        const double disc = 0.32 * W;  // disc radius
        const double halo = 0.75 * H;  // the halo, round and far larger, runs out of the picture
        for (int y = 0; y < canvas.height(); ++y) {
            const double vy = (y + 0.5) / ss - c.y();
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss - c.x();
                Rgb col = canvas.at(x, y);
                // The halo: a faint round glow.
                const double rh = std::hypot(vx, vy) / halo;
                col = col + rgb(0x1C2A5A) * (0.55 * std::exp(-rh * rh * 1.3));
                // The thin disc, thinning toward its edge.
                const double u = std::abs(vx) / disc;
                if (u < 1.15) {
                    const double half = 2.6 * (1.0 - 0.55 * u) + 0.4;
                    const double d = std::exp(-std::pow(vy / half, 2.0)) * smoothstep(1.12, 0.75, u);
                    const double n = 0.7 + 0.6 * clumps.fbm(vx / 6.0, vy / 3.0, 4);
                    col = col + mix(rgb(0xFFF1D6), rgb(0xA9C4FF), smoothstep(0.1, 0.6, u)) * (1.1 * d * n);
                    // The dark dust lane along the middle.
                    const double lane = std::exp(-std::pow(vy / 0.7, 2.0)) * smoothstep(1.0, 0.3, u) * smoothstep(0.04, 0.16, u);
                    col = col * (1.0 - 0.55 * lane);
                }
                // The bulge at the centre.
                const double rb = std::hypot(vx / 19.0, vy / 12.0);
                col = col + rgb(0xFFD58A) * (1.5 * std::exp(-rb * rb * 2.2));
                canvas.at(x, y) = expose(col, 1.4);
            }
        }
        Rng rng(1322);
        sprinkleStars(canvas, rng, 50, ss * 0.4, 0.35);
        p.drawImage(0, 0, canvas.toImage(1323));

        p.scale(ss, ss);
        // The halo's outline and its globular clusters, crowding toward the centre.
        p.setPen(QPen(QColor(140, 165, 255, 120), 0.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, halo, halo);
        p.setPen(Qt::NoPen);
        auto cluster = [&](QPointF at) {
            drawGlow(p, at, 2.6, QColor(255, 220, 150), 0.6);
            p.setBrush(QColor(255, 232, 170));
            p.drawEllipse(at, 0.9, 0.9);
        };
        for (int i = 0; i < 34; ++i) {
            const double r = 0.93 * std::pow(rng.uniform(0.1, 1.0), 0.8);
            const double a = rng.uniform(0, 2 * kPi);
            const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * (r * halo);
            if (std::abs(at.y() - c.y()) < 5.0 || !QRectF(3, 3, W - 6, H - 6).contains(at))
                continue;
            cluster(at);
        }
        const QPointF named = c + QPointF(std::cos(40 * kDeg), std::sin(40 * kDeg)) * (0.5 * halo);
        cluster(named);
        // The Sun, two thirds of the way out on the right.
        const QPointF sun(c.x() + 0.62 * disc, c.y());
        p.setPen(Qt::NoPen);
        drawGlow(p, sun, 4.5, QColor(255, 230, 90), 0.9);
        p.setBrush(QColor(255, 236, 80));
        p.drawEllipse(sun, 1.7, 1.7);
        p.setPen(QPen(QColor(255, 236, 120), 0.7));
        p.drawLine(sun + QPointF(0, -3), sun + QPointF(6, -16));
        p.setFont(unhinted(sans(9.0, true)));
        p.setPen(QColor(255, 236, 120));
        p.drawText(sun + QPointF(2, -18), QStringLiteral("Сонце"));
        p.setFont(unhinted(sans(8.5)));
        p.setPen(QColor(175, 195, 255));
        p.drawText(QPointF(5, 12), QStringLiteral("гало"));
        const QPointF rim = c + QPointF(std::cos(-140 * kDeg), std::sin(-140 * kDeg)) * halo;
        p.setPen(QPen(QColor(175, 195, 255, 170), 0.6));
        p.drawLine(QPointF(25, 9), rim);
        p.setPen(QColor(205, 220, 255));
        p.drawText(QPointF(6, c.y() + 17), QStringLiteral("диск"));
        p.setPen(QPen(QColor(205, 220, 255, 170), 0.6));
        p.drawLine(QPointF(16, c.y() + 10), QPointF(c.x() - 0.85 * disc, c.y() + 1.5));
        p.setPen(QColor(255, 215, 140));
        p.drawText(QPointF(c.x() - 11, c.y() + 28), QStringLiteral("ядро"));
        p.setPen(QPen(QColor(255, 215, 140, 170), 0.6));
        p.drawLine(QPointF(c.x(), c.y() + 19), QPointF(c.x(), c.y() + 7));
        p.setPen(QColor(255, 230, 170));
        p.drawText(QPointF(W - 78, H - 4), QStringLiteral("кулясті скупчення"));
        p.setPen(QPen(QColor(255, 230, 170, 170), 0.6));
        p.drawLine(QPointF(W - 60, H - 13), named + QPointF(1.2, 2.0));
    });
}

// ---- Image3: a globular cluster ------------------------------------------

QImage paintGlobularCluster(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size(), rgb(0x020308));
        const QPointF c(W * 0.5 * ss, H * 0.5 * ss);
        Rng rng(1331);
        sprinkleStars(canvas, rng, 160, ss * 0.5, 0.6);
        // The unresolved glow of the core.
        canvas.addGlow(c, 34.0 * ss, rgb(0xFFE2B0), 0.3);
        canvas.addGlow(c, 16.0 * ss, rgb(0xFFF0D0), 0.55);
        canvas.addGlow(c, 7.0 * ss, rgb(0xFFF6E6), 0.7);
        // Stars with a Plummer-like fall-off: a dense core and a sparse fringe.
        const double a = 13.0 * ss;
        for (int i = 0; i < 9000; ++i) {
            const double u = rng.uniform(0.01, 0.995);
            const double r = a / std::sqrt(std::pow(u, -2.0 / 3.0) - 1.0);
            if (r > 62.0 * ss)
                continue;
            const double t = rng.uniform(0, 2 * kPi);
            const double cosTheta = rng.uniform(-1, 1);
            const double rr = r * std::sqrt(1 - cosTheta * cosTheta);
            const QPointF at(c.x() + rr * std::cos(t), c.y() + rr * std::sin(t));
            const double m = std::pow(rng.uniform(), 6.0);
            // Red giants and a few blue stragglers among yellowish stars.
            const double temp = rng.chance(0.12) ? rng.uniform(0.75, 1.0) : rng.chance(0.05) ? 0.05 : rng.uniform(0.35, 0.6);
            canvas.addGlow(at, ss * (0.35 + 1.1 * m), starColour(temp), 0.35 + 1.6 * m);
        }
        QImage out = canvas.toImage(1332);
        for (int y = 0; y < out.height(); ++y) {  // a soft exposure over the whole frame
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                const Rgb v = expose(rgb(QColor(line[x])) * 1.0, 1.6);
                line[x] = toQColor(v).rgb();
            }
        }
        p.drawImage(0, 0, out);
    });
}

// ---- Image4: an open cluster, a loose group with a few bright stars ------

QImage paintOpenCluster(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size(), rgb(0x03050D));
        const Noise veil(1341), wisps(1342);
        Rng rng(1343);
        sprinkleStars(canvas, rng, 520, ss * 0.45, 0.55);
        // The bright members, roughly as loose as a real young cluster.
        const QPointF bright[] = {{0.30, 0.34}, {0.47, 0.28}, {0.58, 0.45}, {0.40, 0.55}, {0.70, 0.30},
                                  {0.52, 0.66}, {0.25, 0.62}, {0.78, 0.58}};
        const double mags[] = {1.0, 0.85, 0.95, 0.7, 0.6, 0.55, 0.5, 0.45};
        // A faint blue veil of dust lit by them.
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss / W, vy = (y + 0.5) / ss / H;
                double lit = 0;
                for (int k = 0; k < 4; ++k) {
                    const double d = std::hypot((vx - bright[k].x()) * W, (vy - bright[k].y()) * H);
                    lit += mags[k] * std::exp(-d / 16.0);
                }
                const double n = veil.fbm(vx * 6.0, vy * 4.0, 5) * wisps.ridged(vx * 5.0 + 3.0, vy * 9.0, 3);
                canvas.add(x, y, rgb(0x3A5FC8) * (0.22 * lit * n));
            }
        // Medium members scattered around the bright ones.
        for (int i = 0; i < 45; ++i) {
            const double r = std::abs(rng.gaussian()) * 0.22;
            const double t = rng.uniform(0, 2 * kPi);
            const QPointF at((0.5 + r * std::cos(t) * 1.2) * W * ss, (0.47 + r * std::sin(t)) * H * ss);
            canvas.addGlow(at, ss * rng.uniform(0.6, 1.1), starColour(rng.uniform(0.0, 0.45)), rng.uniform(0.6, 1.2));
        }
        p.drawImage(0, 0, canvas.toImage(1344));
        p.scale(ss, ss);
        for (int k = 0; k < 8; ++k) {
            const QPointF at(bright[k].x() * W, bright[k].y() * H);
            const double m = mags[k];
            drawStar(p, at, 1.1 + 1.0 * m, toQColor(starColour(0.02 + 0.1 * (1 - m))), 5.0 + 6.0 * m, true);
        }
    });
}

// ---- Spiral galaxies seen at an angle (Image5, Image6) -------------------

struct Spiral {
    double radius;       // of the disc, view units
    double tilt;         // cosine of the inclination (1 face-on)
    double angle;        // position angle of the major axis, radians
    double pitch;        // of the arms, radians
    double bulge;        // size of the bulge, part of the radius
    Rgb core, disc, arms, knots;
    double dust;
    std::uint32_t seed;
};

// Adds the galaxy to the canvas, centred at `c` (view units).
void drawSpiral(Canvas &canvas, int ss, QPointF c, const Spiral &g)
{
    const Noise warp(g.seed), clumps(g.seed + 1), dustNoise(g.seed + 2);
    const double ca = std::cos(g.angle), sa = std::sin(g.angle);
    const double k = 1.0 / std::tan(g.pitch);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double dx = (x + 0.5) / ss - c.x(), dy = (y + 0.5) / ss - c.y();
            const double u = dx * ca + dy * sa, v = (-dx * sa + dy * ca) / g.tilt;
            const double r = std::hypot(u, v) / g.radius;
            if (r > 1.6)
                continue;
            const double theta = std::atan2(v, u);
            const double bend = 0.9 * (warp.fbm(u / g.radius * 3.0, v / g.radius * 3.0, 3) - 0.5);
            const double psi = theta - k * std::log(r + 0.02) + bend;
            const double arm = std::pow(0.5 + 0.5 * std::cos(2.0 * psi), 4.0);
            const double lane = std::pow(0.5 + 0.5 * std::cos(2.0 * (psi + 0.45)), 10.0);
            const double fall = std::exp(-r / 0.3) * smoothstep(1.25, 0.7, r);
            const double n = clumps.fbm(u / g.radius * 9.0, v / g.radius * 9.0, 4);
            const double inner = smoothstep(0.08, 0.3, r);
            Rgb col = g.disc * (0.55 * fall);
            col = col + g.arms * (1.6 * fall * arm * inner * (0.5 + 0.9 * n));
            col = col + g.knots * (2.2 * fall * inner * std::pow(arm, 2.0) * smoothstep(0.62, 0.85, n));
            // The bulge: round on the sky, a little flattened.
            const double rb = std::hypot(dx, dy * (1.0 + 0.3 * (1 - g.tilt))) / (g.bulge * g.radius);
            col = col + g.core * (1.4 * std::exp(-rb * rb) + 0.6 * std::exp(-rb * 0.9));
            // Dust along the inner edge of the arms, stronger on the near side.
            const double near = 0.6 + 0.4 * smoothstep(-0.2, 0.6, v / g.radius);
            const double d = g.dust * lane * inner * smoothstep(1.1, 0.4, r) * near *
                             smoothstep(0.3, 0.7, dustNoise.fbm(u / g.radius * 6.0, v / g.radius * 6.0, 4));
            col = col * (1.0 - d);
            canvas.add(x, y, col);
        }
    }
}

QImage paintTiltedSpiral(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size(), rgb(0x020309));
        Rng rng(1351);
        sprinkleStars(canvas, rng, 220, ss * 0.5, 0.6);
        const Spiral g{.radius = 0.45 * W, .tilt = 0.5, .angle = -0.42, .pitch = 0.30, .bulge = 0.13,
                       .core = rgb(0xFFD27A), .disc = rgb(0xC8B89A), .arms = rgb(0x9CB8FF), .knots = rgb(0xFF8FC8),
                       .dust = 0.75, .seed = 1352};
        drawSpiral(canvas, ss, QPointF(W / 2, H / 2), g);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = expose(canvas.at(x, y), 1.5);
        for (int i = 0; i < 5; ++i)
            canvas.addGlow(QPointF(rng.uniform(0.05, 0.95) * W * ss, rng.uniform(0.05, 0.95) * H * ss), ss * 1.2,
                           starColour(rng.uniform(0.1, 0.6)), 1.0);
        p.drawImage(0, 0, canvas.toImage(1353));
    });
}

QImage paintGoldenSpiral(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size(), rgb(0x040308));
        Rng rng(1361);
        sprinkleStars(canvas, rng, 180, ss * 0.5, 0.6);
        const Spiral g{.radius = 0.46 * W, .tilt = 0.66, .angle = 0.5, .pitch = 0.36, .bulge = 0.16,
                       .core = rgb(0xFFC45C), .disc = rgb(0xD9A55A), .arms = rgb(0xF2C27A), .knots = rgb(0xFFE3A8),
                       .dust = 0.8, .seed = 1362};
        drawSpiral(canvas, ss, QPointF(W / 2, H / 2), g);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = expose(canvas.at(x, y), 1.45);
        p.drawImage(0, 0, canvas.toImage(1363));
    });
}

// ---- Image7: the Horsehead Nebula ----------------------------------------

// The dark cloud with the horse's head and neck rising from it (view units
// of a 201 x 105 view; the head looks to the left).
QPainterPath horseheadPath(double W, double H, const Noise &edge)
{
    QPainterPath path;
    // The top edge of the cloud, from the left border to the neck.
    const double cloudTop = 0.80 * H;
    path.moveTo(0, H + 2);
    for (double x = 0; x <= 0.44 * W; x += 1.5)
        path.lineTo(x, cloudTop + 6.0 * (edge.fbm(x / 18.0, 0.3, 4) - 0.5) - 2.0 * std::sin(x / 20.0));
    // The neck and the head, drawn like a chess knight.
    auto at = [&](double fx, double fy) { return QPointF(fx * W, fy * H); };
    path.cubicTo(at(0.45, 0.76), at(0.46, 0.70), at(0.46, 0.64));    // front of the neck
    path.cubicTo(at(0.455, 0.62), at(0.43, 0.635), at(0.40, 0.63));   // throat and round cheek
    path.cubicTo(at(0.37, 0.625), at(0.35, 0.62), at(0.335, 0.615));  // under the jaw
    path.cubicTo(at(0.31, 0.61), at(0.295, 0.585), at(0.30, 0.555));  // blunt muzzle
    path.cubicTo(at(0.305, 0.52), at(0.32, 0.49), at(0.335, 0.45));   // nose
    path.cubicTo(at(0.36, 0.38), at(0.385, 0.30), at(0.415, 0.23));   // long face up to the brow
    path.lineTo(at(0.43, 0.12));                                       // ear
    path.lineTo(at(0.452, 0.21));
    path.cubicTo(at(0.49, 0.22), at(0.515, 0.28), at(0.525, 0.37));   // poll and mane
    path.cubicTo(at(0.535, 0.50), at(0.565, 0.66), at(0.62, 0.78));   // back of the neck
    for (double x = 0.62 * W; x <= W + 2; x += 1.5)
        path.lineTo(x, 0.80 * H + 7.0 * (edge.fbm(x / 16.0, 2.1, 4) - 0.5) + 3.0 * std::sin(x / 14.0));
    path.lineTo(W + 2, H + 2);
    path.closeSubpath();
    return path;
}

QImage paintHorsehead(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        const Noise glow(1371), streaks(1372), edge(1373), fuzz(1374);
        // The dark cloud as a soft mask.
        QImage mask(img.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        {
            QPainter m(&mask);
            m.setRenderHint(QPainter::Antialiasing);
            m.scale(ss, ss);
            m.setPen(Qt::NoPen);
            m.setBrush(Qt::white);
            m.drawPath(horseheadPath(W, H, edge));
        }
        mask = mask.scaled(mask.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .scaled(mask.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        Canvas canvas(img.size());
        for (int y = 0; y < canvas.height(); ++y) {
            const auto *m = mask.constScanLine(y);
            const double vy = (y + 0.5) / ss;
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss;
                // The glowing hydrogen behind: brightest toward the upper right, in vertical streaks.
                const double n = glow.fbm(vx / 30.0, vy / 30.0, 5);
                const double s = streaks.fbm(vx / 8.0, vy / 30.0, 4);
                const double bright = (0.35 + 0.75 * smoothstep(0.05 * W, 0.95 * W, vx + 0.4 * (H - vy))) * (0.45 + 0.8 * n) *
                                      (0.82 + 0.36 * s);
                const double front = vy < 0.8 * H ? std::exp(-(0.8 * H - vy) / 12.0) : 1.0;
                Rgb col = mix(rgb(0x5A0E22), rgb(0xFF5A78), clamp01(bright * 0.9)) * (0.35 + 0.8 * bright) * (1.0 + 0.5 * front);
                // The cloud: dark, with a thin lit rim and a little texture.
                double cover = m[x] / 255.0;
                const double rim = 4.0 * cover * (1.0 - cover);
                col = col * (1.0 - 0.95 * cover) + rgb(0xFF9A9A) * (0.45 * rim * bright);
                col = col + rgb(0x22101A) * (cover * (0.3 + 0.5 * fuzz.fbm(vx / 14.0, vy / 14.0, 3)));
                canvas.at(x, y) = col;
            }
        }
        // A small blue reflection nebula in the dark cloud, lit by its star.
        const QPointF refl(0.22 * W * ss, 0.90 * H * ss);
        canvas.addGlow(refl, 9.0 * ss, rgb(0x6C9CFF), 0.45);
        canvas.addGlow(refl, 1.2 * ss, rgb(0xE8F0FF), 1.4);
        Rng rng(1375);
        for (int i = 0; i < 170; ++i) {
            const QPointF at(rng.uniform(0, W) * ss, rng.uniform(0, H) * ss);
            const int mx = std::clamp(int(at.x()), 0, mask.width() - 1), my = std::clamp(int(at.y()), 0, mask.height() - 1);
            const double hidden = mask.constScanLine(my)[mx] / 255.0;
            const double m = std::pow(rng.uniform(), 5.0);
            canvas.addGlow(at, ss * (0.4 + 1.0 * m), starColour(rng.uniform(0.05, 0.7)), (0.3 + 1.4 * m) * (1.0 - 0.9 * hidden));
        }
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = expose(canvas.at(x, y), 1.3);
        p.drawImage(0, 0, canvas.toImage(1376));
        // The bright star that lights the nebula, above the head.
        p.scale(ss, ss);
        drawStar(p, QPointF(0.80 * W, 0.12 * H), 1.8, QColor(225, 235, 255), 7.0, true);
    });
}

const Recipe milkyWayArch{"halac", "Image1.jpg", {}, paintMilkyWayArch};
const Recipe galaxySideView{"halac", "Image2.jpg", {}, paintGalaxySideView};
const Recipe globularCluster{"halac", "Image3.jpg", {}, paintGlobularCluster};
const Recipe openCluster{"halac", "Image4.jpg", {}, paintOpenCluster};
const Recipe tiltedSpiral{"halac", "Image5.jpg", {}, paintTiltedSpiral};
const Recipe goldenSpiral{"halac", "Image6.jpg", {}, paintGoldenSpiral};
const Recipe horsehead{"halac", "Image7.jpg", {}, paintHorsehead};

}  // namespace
