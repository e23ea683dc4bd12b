// Topic 10 (the Sun): a prominence over the glowing limb, a cut-away of the
// Sun's zones, a close view of a sunspot, a loop prominence, a section of the
// solar atmosphere and the limb with its jets.
//
// The page stretches most pictures onto rectangles of another shape, so each
// recipe paints on a "view" of the shape it is shown in, at a few pixels a
// unit, and squeezes the result into its stored size: on screen, discs and
// loops come out round. Image2 is shown at its own size, so its view is its size.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace paintkit;

namespace {


// ---- Shared helpers ---------------------------------------------------------

// Light emitted by hot gas, gathered unbounded and laid over the base with a
// soft shoulder, so that overlapping strands brighten without clipping flat.
void screenEmission(Canvas &base, const Canvas &emission)
{
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
            const Rgb &e = emission.at(x, y);
            Rgb &b = base.at(x, y);
            auto screen = [](float under, float light) {
                const double l = 1.0 - std::exp(-double(light));
                return float(1.0 - (1.0 - std::clamp(double(under), 0.0, 1.0)) * (1.0 - l));
            };
            b = {screen(b.r, e.r), screen(b.g, e.g), screen(b.b, e.b)};
        }
}

// The Sun's limb as a circle of the view: centre, radius, and how a point of
// the view lies against it.
struct Limb {
    QPointF centre;
    double radius;

    double height(double vx, double vy) const { return std::hypot(vx - centre.x(), vy - centre.y()) - radius; }
    double angle(double vx, double vy) const { return std::atan2(vy - centre.y(), vx - centre.x()); }
    QPointF at(double angle, double height) const
    {
        return centre + QPointF(std::cos(angle), std::sin(angle)) * (radius + height);
    }
};

// A prominence of twisted strands arching from the limb between two angles:
// each strand is a chain of small glows with bright knots along it.
struct Arch {
    double from, to;     // foot angles, radians
    double height;       // top of the arch above the limb, view units
    int strands = 14;
    double spread = 0.5 * kDeg;  // jitter of the feet
    double thickness = 1.4;      // strand glow radius, view units
    double lean = 0.0;           // pushes the top toward `to` (positive) or `from`
    double strength = 0.16;
    std::uint64_t seed = 1;
};

void addArch(Canvas &emission, int ss, const Limb &limb, const Arch &arch, const Rgb &colour)
{
    Rng rng(arch.seed);
    const Noise knots(std::uint32_t(arch.seed * 7 + 3)), wiggle(std::uint32_t(arch.seed * 7 + 4));
    for (int k = 0; k < arch.strands; ++k) {
        const double a0 = arch.from + rng.uniform(-arch.spread, arch.spread);
        const double a1 = arch.to + rng.uniform(-arch.spread, arch.spread);
        const double h = arch.height * rng.uniform(0.72, 1.05);
        const double width = arch.thickness * rng.uniform(0.6, 1.3);
        const double bright = rng.uniform(0.55, 1.0);
        const double phase = rng.uniform(0, 100);
        const double arc = std::abs(a1 - a0) * limb.radius + 2 * h;
        const int steps = std::max(60, int(arc * ss * 1.2));
        for (int i = 0; i <= steps; ++i) {
            const double u = double(i) / steps;
            // Skewed parameter: the top of the arch moves toward one foot.
            const double us = std::clamp(u + arch.lean * std::sin(kPi * u), 0.0, 1.0);
            const double rise = std::pow(std::sin(kPi * us), 0.8);
            const double side = 4.0 * (wiggle.fbm(u * 3.0 + phase, 0.5, 3) - 0.5) * std::sin(kPi * u);
            const double ang = a0 + (a1 - a0) * u + side / limb.radius;
            const double hh = h * rise + 2.5 * (wiggle.fbm(u * 5.0 + phase, 4.2, 3) - 0.5) * rise;
            const QPointF p = limb.at(ang, hh);
            const double knot = 0.35 + 1.1 * std::pow(knots.fbm(u * 9.0 + phase, 1.7, 4), 2.0);
            emission.addGlow(QPointF(p.x() * ss, p.y() * ss), width * ss, colour,
                             arch.strength * bright * knot * (0.55 + 0.45 * rise));
        }
    }
}

// Off-limb fringe of spicules: short radial threads whose reach varies fast
// along the limb.
double spiculeFringe(const Noise &noise, double along, double height, double reach)
{
    const double threads = noise.fbm(along * 0.9, 0.3 + height * 0.02, 3);
    const double r = reach * (0.5 + 1.1 * threads);
    return std::exp(-height / std::max(0.5, r)) * (0.45 + 0.9 * threads);
}

// ---- Image1: the glowing limb with a great prominence -------------------------

// The Sun in the light of ionised helium, as the space observatories see it:
// the mottled orange disc low on the left, its brightened edge fringed with
// spicules, and a great arch of plasma standing off the limb.
QImage paintLimbProminence(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    Canvas canvas(viewPixels(view, ss));
    Canvas emission(canvas.size());
    const Limb limb{{-122, 658}, 600};
    const Noise network(10101), fine(10102), active(10103), fringe(10104), haze(10105);
    const Gradient disc{{0.0, rgb(0x2A0700)}, {0.3, rgb(0x8A2A02)}, {0.55, rgb(0xD85E0E)},
                        {0.8, rgb(0xFF9E30)}, {1.0, rgb(0xFFE3A0)}};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double vx = (x + 0.5) / ss, vy = (y + 0.5) / ss;
            const double h = limb.height(vx, vy);
            const double along = limb.angle(vx, vy) * limb.radius;
            if (h < 0) {
                const double depth = -h;
                const double n = network.fbm(vx / 7.0, vy / 7.0, 5);
                const double m = fine.fbm(vx / 2.2, vy / 2.2, 3);
                const double a = smoothstep(0.58, 0.78, active.fbm(vx / 38.0, vy / 38.0, 3));
                double t = 0.22 + 0.42 * n + 0.14 * m + 0.38 * a + 0.32 * std::exp(-depth / 5.0);
                const double edge = clamp01(depth * ss * 0.7);
                canvas.at(x, y) = sample(disc, clamp01(t)) * (0.6 + 0.4 * edge) + rgb(0xFF7A20) * (0.4 * (1 - edge));
            } else {
                const double f = spiculeFringe(fringe, along, h, 4.0);
                const double glow = 0.16 * std::exp(-h / 22.0) * (0.7 + 0.6 * haze.fbm(vx / 18.0, vy / 18.0, 3));
                canvas.at(x, y) = rgb(0xFF8A26) * (0.85 * f + glow) + rgb(0x040100);
            }
        }
    }
    // The great arch, with a lower companion loop and a faint envelope.
    Arch big{-68.8 * kDeg, -61.2 * kDeg, 88};
    big.strands = 22;
    big.thickness = 1.7;
    big.lean = 0.08;
    big.strength = 0.12;
    big.seed = 10110;
    addArch(emission, ss, limb, big, rgb(0xFF9A3A));
    Arch envelope = big;
    envelope.strands = 8;
    envelope.thickness = 6.0;
    envelope.strength = 0.03;
    envelope.seed = 10111;
    addArch(emission, ss, limb, envelope, rgb(0xFF7A20));
    Arch small{-73.5 * kDeg, -70.0 * kDeg, 22};
    small.strands = 8;
    small.thickness = 1.0;
    small.strength = 0.14;
    small.seed = 10112;
    addArch(emission, ss, limb, small, rgb(0xFFA848));
    // Blobs of plasma draining down the legs.
    Rng rng(10113);
    for (int i = 0; i < 26; ++i) {
        const double u = rng.uniform(0.05, 0.95);
        const double ang = big.from + (big.to - big.from) * u;
        const double hh = big.height * std::pow(std::sin(kPi * u), 0.8) * rng.uniform(0.5, 1.0);
        const QPointF p = limb.at(ang, hh);
        emission.addGlow(QPointF(p.x() * ss, p.y() * ss), rng.uniform(1.0, 2.2) * ss, rgb(0xFFB050), rng.uniform(0.2, 0.6));
    }
    screenEmission(canvas, emission);
    return shrinkTo(canvas.toImage(10114), size);
}

// ---- Image4: a loop prominence over the occulted disc --------------------------

// In the red hydrogen light with the bright disc blocked out: the thin
// glowing rim of the chromosphere and a tall loop prominence above it.
QImage paintLoopProminence(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    Canvas canvas(viewPixels(view, ss));
    Canvas emission(canvas.size());
    const Limb limb{{84, 459}, 380};
    const Noise fringe(10401), haze(10402), mask(10403);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double vx = (x + 0.5) / ss, vy = (y + 0.5) / ss;
            const double h = limb.height(vx, vy);
            const double along = limb.angle(vx, vy) * limb.radius;
            Rgb col;
            if (h < 0) {
                // The occulting disc: almost black, a little warm.
                col = mix(rgb(0x0C0304), rgb(0x1A0608), mask.fbm(vx / 30.0, vy / 30.0, 3));
                col = col + rgb(0xFF3040) * (0.6 * std::exp(h * ss / 1.5));
            } else {
                const double rim = std::exp(-h / 1.6);
                const double f = spiculeFringe(fringe, along, h, 3.2);
                const double glow = 0.08 * std::exp(-h / 30.0) * (0.7 + 0.6 * haze.fbm(vx / 20.0, vy / 20.0, 3));
                col = rgb(0xFF3848) * (0.9 * rim + 0.55 * f + glow) + rgb(0x030102);
            }
            canvas.at(x, y) = col;
        }
    }
    Arch loop{-97.0 * kDeg, -83.0 * kDeg, 64};
    loop.strands = 24;
    loop.thickness = 2.0;
    loop.spread = 0.9 * kDeg;
    loop.lean = -0.06;
    loop.strength = 0.1;
    loop.seed = 10410;
    addArch(emission, ss, limb, loop, rgb(0xFF4A5A));
    Arch inner{-94.0 * kDeg, -86.5 * kDeg, 34};
    inner.strands = 10;
    inner.thickness = 1.2;
    inner.strength = 0.1;
    inner.seed = 10411;
    addArch(emission, ss, limb, inner, rgb(0xFF6A74));
    Arch veil = loop;
    veil.strands = 8;
    veil.thickness = 7.0;
    veil.strength = 0.035;
    veil.seed = 10412;
    addArch(emission, ss, limb, veil, rgb(0xFF3040));
    // A small hedgerow prominence further along the limb.
    Arch hedge{-76.0 * kDeg, -73.0 * kDeg, 9};
    hedge.strands = 8;
    hedge.thickness = 1.1;
    hedge.strength = 0.14;
    hedge.seed = 10413;
    addArch(emission, ss, limb, hedge, rgb(0xFF5060));
    screenEmission(canvas, emission);
    return shrinkTo(canvas.toImage(10414), size);
}

// ---- Image6: the limb with its jets ------------------------------------------

// The disc's bright edge in hydrogen light, bristling with fine jets
// (spicules), with a few small prominences above it.
QImage paintLimbJets(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    Canvas canvas(viewPixels(view, ss));
    Canvas emission(canvas.size());
    const Limb limb{{-240, 120}, 380};
    const Noise mottle(10601), fibrils(10602), haze(10603);
    const Gradient disc{{0.0, rgb(0x4A0C02)}, {0.35, rgb(0xA8280A)}, {0.65, rgb(0xE8561A)},
                        {0.88, rgb(0xFF8E46)}, {1.0, rgb(0xFFC79A)}};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double vx = (x + 0.5) / ss, vy = (y + 0.5) / ss;
            const double h = limb.height(vx, vy);
            if (h < 0) {
                const double depth = -h;
                const double ang = limb.angle(vx, vy);
                // Dark fibrils running roughly toward the limb, over a cell network.
                const double fib = fibrils.fbm(ang * limb.radius / 3.0, depth / 6.0, 4);
                const double net = mottle.fbm(vx / 11.0, vy / 11.0, 5);
                double t = 0.32 + 0.4 * net + 0.06 * (fib - 0.5) + 0.5 * std::exp(-depth / 6.0);
                const double edge = clamp01(depth * ss * 0.7);
                canvas.at(x, y) = sample(disc, clamp01(t)) * (0.65 + 0.35 * edge) + rgb(0xFF9A60) * (0.35 * (1 - edge));
            } else {
                const double glow = 0.1 * std::exp(-h / 25.0) * (0.7 + 0.6 * haze.fbm(vx / 20.0, vy / 20.0, 3));
                canvas.at(x, y) = rgb(0xFF6A3A) * (1.1 * std::exp(-h / 1.8) + glow) + rgb(0x030101);
            }
        }
    }
    // The spicules: thin jets leaning a little this way and that.
    Rng rng(10610);
    const double a0 = limb.angle(110, -6), a1 = limb.angle(112, 240);
    for (int i = 0; i < 700; ++i) {
        const double ang = rng.uniform(a0, a1);
        const double len = 4.0 + 15.0 * std::pow(rng.uniform(), 1.5);
        const double tilt = rng.gaussian() * 0.28;
        const QPointF foot = limb.at(ang, -1.0);
        const QPointF out(std::cos(ang + tilt), std::sin(ang + tilt));
        const int steps = int(len * ss * 1.3);
        const double b = rng.uniform(0.4, 1.0);
        for (int s = 0; s <= steps; ++s) {
            const double u = double(s) / steps;
            const QPointF p = foot + out * (len * u);
            emission.addGlow(QPointF(p.x() * ss, p.y() * ss), 0.7 * ss, rgb(0xFF6A3A), 0.3 * b * (1.0 - 0.75 * u));
        }
    }
    // Small prominences: a low loop, a hedgerow and a slanting surge.
    Arch loop{limb.angle(120, 30), limb.angle(124, 58), 20};
    loop.strands = 16;
    loop.thickness = 2.0;
    loop.strength = 0.22;
    loop.seed = 10611;
    addArch(emission, ss, limb, loop, rgb(0xFF6A50));
    Arch hedge{limb.angle(138, 112), limb.angle(138, 142), 15};
    hedge.strands = 16;
    hedge.thickness = 2.2;
    hedge.strength = 0.2;
    hedge.seed = 10612;
    addArch(emission, ss, limb, hedge, rgb(0xFF7058));
    for (int i = 0; i < 16; ++i) {  // the hedgerow's upright threads
        const double ang = rng.uniform(hedge.from, hedge.to);
        const double len = rng.uniform(9, 19);
        const QPointF foot = limb.at(ang, 0.0);
        const QPointF out(std::cos(ang), std::sin(ang));
        for (int s = 0; s <= int(len * ss); ++s) {
            const QPointF p = foot + out * (double(s) / ss);
            emission.addGlow(QPointF(p.x() * ss, p.y() * ss), 1.2 * ss, rgb(0xFF6A50), 0.12);
        }
    }
    {
        const double ang = limb.angle(130, 192);
        const QPointF foot = limb.at(ang, 0.0);
        const QPointF out(std::cos(ang - 0.45), std::sin(ang - 0.45));
        const Noise knot(10613);
        for (int s = 0; s <= 40 * ss; ++s) {
            const double u = double(s) / (40 * ss);
            const QPointF p = foot + out * (40 * u) + QPointF(0, 3.0 * std::sin(u * 5.0));
            const double w = 1.2 + 2.4 * u;
            emission.addGlow(QPointF(p.x() * ss, p.y() * ss), w * ss, rgb(0xFF7050),
                             0.3 * (1.0 - 0.8 * u) * (0.5 + knot.fbm(u * 8, 0.2, 3)));
        }
    }
    screenEmission(canvas, emission);
    return shrinkTo(canvas.toImage(10614), size);
}

// ---- Image3: a sunspot among the granules ---------------------------------------

// Granulation: jittered cells, bright in the middle, dark in the lanes.
class Granules {
public:
    Granules(QSizeF area, double cell, std::uint64_t seed) : cell_(cell)
    {
        cols_ = int(area.width() / cell) + 3;
        rows_ = int(area.height() / cell) + 3;
        Rng rng(seed);
        for (int i = 0; i < cols_ * rows_; ++i)
            points_.push_back({rng.uniform(0.1, 0.9), rng.uniform(0.1, 0.9), rng.uniform(0.8, 1.15)});
    }
    // Brightness in [0, 1] at a point of the area.
    double at(double x, double y) const
    {
        const double gx = x / cell_ + 1, gy = y / cell_ + 1;
        const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
        double f1 = 1e9, f2 = 1e9, size1 = 1;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = std::clamp(ix + dx, 0, cols_ - 1), cy = std::clamp(iy + dy, 0, rows_ - 1);
                const Point &p = points_[std::size_t(cy * cols_ + cx)];
                const double d = std::hypot(cx + p.x - gx, cy + p.y - gy) / p.size;
                if (d < f1) {
                    f2 = f1;
                    f1 = d;
                    size1 = p.size;
                } else if (d < f2) {
                    f2 = d;
                }
            }
        const double lane = smoothstep(0.0, 0.45, f2 - f1);
        const double dome = 1.0 - 0.3 * std::min(1.0, f1 / 0.9);
        return clamp01(0.12 + 0.88 * lane * dome * (0.8 + 0.8 * (size1 - 0.97)));
    }

private:
    struct Point {
        double x, y, size;
    };
    double cell_;
    int cols_, rows_;
    std::vector<Point> points_;
};

struct Spot {
    QPointF centre;
    double umbra, penumbra;  // mean radii, view units
    std::uint32_t seed;
};

QImage paintSunspot(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    Canvas canvas(viewPixels(view, ss));
    const Granules granules(view, 4.6, 10301);
    const Noise grain(10302), filament(10303), rim(10304);
    const Spot spots[] = {{{100, 57}, 13.5, 31, 10310}, {{38, 82}, 5.0, 11.5, 10311}, {{164, 28}, 2.2, 2.2, 10312}};
    const Gradient photosphere{{0.0, rgb(0x7A3208)}, {0.45, rgb(0xC8661A)}, {0.8, rgb(0xF6A540)}, {1.0, rgb(0xFFDD8A)}};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double vx = (x + 0.5) / ss, vy = (y + 0.5) / ss;
            double g = granules.at(vx, vy) * (0.82 + 0.3 * grain.fbm(vx / 2.5, vy / 2.5, 2));
            Rgb col = sample(photosphere, clamp01(g));
            for (const Spot &s : spots) {
                const double dx = vx - s.centre.x(), dy = vy - s.centre.y();
                const double r = std::hypot(dx, dy), ang = std::atan2(dy, dx);
                const Noise edge(s.seed);
                const double ru = s.umbra * (1.0 + 0.34 * (edge.fbm(ang * 1.3 + 5, 0.4, 3) - 0.5));
                const double rp = s.penumbra * (1.0 + 0.3 * (edge.fbm(ang * 1.1 + 17, 2.4, 3) - 0.5));
                if (r > rp + 1.5)
                    continue;
                // Penumbra: bright and dark filaments running outward.
                const double fil = filament.fbm(ang * s.penumbra * 0.55, r * 0.07 + s.seed % 7, 3);
                const double grainy = grain.fbm(vx / 1.4, vy / 1.4, 2);
                const Rgb pen = mix(rgb(0x4E2208), rgb(0xC27030), clamp01(0.15 + 1.1 * (fil - 0.35) + 0.15 * grainy));
                // Umbra: deep brown-black with faint dots.
                const double dots = smoothstep(0.72, 0.82, grain.value(vx * 0.9, vy * 0.9));
                const Rgb umb = mix(rgb(0x150804), rgb(0x2C140A), clamp01(0.5 * r / ru)) + rgb(0x6A3010) * (0.35 * dots);
                const double toPen = smoothstep(ru - 1.0, ru + 1.0, r);
                Rgb inner = mix(umb, pen, toPen);
                if (s.penumbra <= s.umbra + 0.1)  // a pore: no penumbra
                    inner = umb;
                const double out = smoothstep(rp - 1.2, rp + 1.2, r + 1.2 * (rim.value(ang * 6, 0.3) - 0.5));
                col = mix(inner, col, out);
            }
            canvas.at(x, y) = col;
        }
    }
    return shrinkTo(canvas.toImage(10313), size);
}

// ---- Image2: a cut-away of the Sun ------------------------------------------------

QPointF polar(QPointF c, double r, double degrees)
{
    return c + QPointF(std::cos(degrees * kDeg), -std::sin(degrees * kDeg)) * r;
}

// The zones inside the Sun and the layers of its atmosphere: a quarter of the
// ball cut away shows the core, the radiative and the convective zone; the
// photosphere, chromosphere and corona wrap it. Shown at its own size.
QImage paintCutaway(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, {.supersample = 4, .smoothPixmaps = false}, [&](QPainter &p) {
        p.fillRect(QRectF(QPointF(0, 0), view), QColor(6, 9, 26));
        Rng rng(10201);
        StarFieldStyle stars;
        stars.count = 40;
        stars.minRadius = 0.15;
        stars.maxRadius = 0.4;
        stars.brightCount = 0;
        drawStarField(p, QRectF(QPointF(0, 0), view), rng, stars);

        const QPointF c(70, 78);
        const double R = 55;
        // Corona: a pearly glow with a few streamers.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 360.0 / 5 + 30;
            QPainterPath ray;
            ray.moveTo(polar(c, R * 0.9, a - 14));
            ray.quadTo(polar(c, R * 1.45, a - 3), polar(c, R * 1.75, a));
            ray.quadTo(polar(c, R * 1.45, a + 3), polar(c, R * 0.9, a + 14));
            ray.closeSubpath();
            QRadialGradient g(c, R * 1.75);
            g.setColorAt(0.5, QColor(230, 225, 255, 55));
            g.setColorAt(1.0, QColor(230, 225, 255, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(ray);
        }
        QRadialGradient corona(c, R * 1.4);
        corona.setColorAt(0.68, QColor(255, 245, 225, 160));
        corona.setColorAt(0.8, QColor(220, 215, 255, 70));
        corona.setColorAt(1.0, QColor(200, 200, 255, 0));
        p.setBrush(corona);
        p.drawEllipse(c, R * 1.4, R * 1.4);
        // Chromosphere: a thin rosy ring.
        p.setBrush(QColor(255, 90, 120));
        p.drawEllipse(c, R + 1.6, R + 1.6);
        // Photosphere: the bright disc, darker toward its edge, with two spots.
        QRadialGradient disc(c, R);
        disc.setColorAt(0.0, QColor(255, 240, 170));
        disc.setColorAt(0.6, QColor(255, 200, 80));
        disc.setColorAt(0.9, QColor(240, 150, 36));
        disc.setColorAt(1.0, QColor(214, 104, 18));
        p.setBrush(disc);
        p.drawEllipse(c, R, R);
        for (const QPointF &s : {c + QPointF(-24, -8), c + QPointF(-18, 24)}) {
            p.setBrush(QColor(150, 70, 10));
            p.drawEllipse(s, 2.6, 2.0);
            p.setBrush(QColor(60, 25, 5));
            p.drawEllipse(s, 1.3, 1.0);
        }

        // The cut: the lower right quarter taken away.
        QPainterPath cut;
        cut.moveTo(c);
        cut.arcTo(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), 0, -90);
        cut.closeSubpath();
        p.save();
        p.setClipPath(cut);
        QRadialGradient conv(c, R);
        conv.setColorAt(0.7, QColor(206, 58, 22));
        conv.setColorAt(1.0, QColor(168, 30, 12));
        p.setBrush(conv);
        p.drawEllipse(c, R, R);
        QRadialGradient rad(c, R * 0.7);
        rad.setColorAt(0.35, QColor(255, 150, 40));
        rad.setColorAt(1.0, QColor(236, 104, 26));
        p.setBrush(rad);
        p.drawEllipse(c, R * 0.7, R * 0.7);
        QRadialGradient core(c, R * 0.27);
        core.setColorAt(0.0, QColor(255, 255, 255));
        core.setColorAt(0.6, QColor(255, 250, 200));
        core.setColorAt(1.0, QColor(255, 226, 120));
        p.setBrush(core);
        p.drawEllipse(c, R * 0.27, R * 0.27);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(120, 30, 6, 200), 0.6));
        p.drawEllipse(c, R * 0.27, R * 0.27);
        p.drawEllipse(c, R * 0.7, R * 0.7);
        // A soft shadow along the cut's edges, for depth.
        QLinearGradient shadeV(c, c + QPointF(5, 0));
        shadeV.setColorAt(0, QColor(0, 0, 0, 80));
        shadeV.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(c.x(), c.y(), 5, R), shadeV);
        QLinearGradient shadeH(c, c + QPointF(0, 5));
        shadeH.setColorAt(0, QColor(0, 0, 0, 60));
        shadeH.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(c.x(), c.y(), R, 5), shadeH);
        // Convection: rolls turning in the outer zone.
        const QColor flow(255, 236, 180);
        for (double a : {-12.0, -45.0, -78.0}) {
            const QPointF m = polar(c, R * 0.85, a);
            p.setPen(QPen(flow, 0.9));
            p.setBrush(Qt::NoBrush);
            const QRectF roll(m.x() - 6, m.y() - 6, 12, 12);
            p.drawArc(roll, int((a + 40) * 16), int(280 * 16));
            const QPointF tip = m + QPointF(std::cos((a + 40) * kDeg), -std::sin((a + 40) * kDeg)) * 6;
            arrowHead(p, tip, QPointF(std::sin((a + 40) * kDeg), std::cos((a + 40) * kDeg)), 3.0, flow, 0.5);
        }
        // Radiation: a zigzag ray working its way out.
        QPainterPath zig;
        const double za = -40;
        for (int i = 0; i <= 8; ++i) {
            const double r = R * (0.3 + 0.36 * i / 8.0);
            const QPointF pt = polar(c, r, za + (i % 2 ? 9 : -9) * (1 - 0.3 * i / 8.0));
            i == 0 ? zig.moveTo(pt) : zig.lineTo(pt);
        }
        p.setPen(QPen(QColor(140, 40, 0), 0.9));
        p.drawPath(zig);
        arrowHead(p, zig.currentPosition(), zig.currentPosition() - zig.elementAt(zig.elementCount() - 2), 3.0,
                  QColor(140, 40, 0), 0.5);
        p.restore();
        // Bright photosphere rim along the cut.
        p.setPen(QPen(QColor(255, 236, 150), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), 0, -90 * 16);
        p.setPen(QPen(QColor(110, 40, 0), 0.6));
        p.drawLine(c, c + QPointF(R, 0));
        p.drawLine(c, c + QPointF(0, R));

        // Labels with leader lines, on the right.
        const QFont f = unhinted(sans(9));
        const QColor ink(245, 245, 255);
        auto label = [&](QStringList rows, QPointF target, QPointF text) {
            p.setPen(QPen(QColor(0, 0, 0, 160), 1.6));
            p.drawLine(target, text + QPointF(-2, -3));
            p.setPen(QPen(ink, 0.6));
            p.drawLine(target, text + QPointF(-2, -3));
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(target, 0.9, 0.9);
            for (int i = 0; i < rows.size(); ++i)
                haloText(p, text + QPointF(0, 9.5 * i), rows[i], f, ink, QColor(0, 0, 0, 200), 1.6);
        };
        label({QStringLiteral("корона")}, polar(c, R * 1.28, 50), QPointF(140, 15));
        label({QStringLiteral("хромосфера")}, polar(c, R + 1.0, 34), QPointF(140, 33));
        label({QStringLiteral("фотосфера")}, polar(c, R - 2.0, 16), QPointF(140, 51));
        label({QStringLiteral("конвективна"), QStringLiteral("зона")}, polar(c, R * 0.86, -12), QPointF(140, 78));
        label({QStringLiteral("променисте"), QStringLiteral("перенесення")}, polar(c, R * 0.5, -62),
              QPointF(140, 106));
        label({QStringLiteral("ядро")}, polar(c, R * 0.12, -30), QPointF(140, 136));
    });
}

// ---- Image5: a section of the solar atmosphere ----------------------------------

// From the convective zone up into the corona: rolling convection cells, the
// thin bright photosphere with a sunspot and a facula, the rosy chromosphere
// with its spicules, and the thin hot corona above.
QImage paintAtmosphereSection(const Shot &shot)
{
    const auto &[size, view] = shot;
    const double W = view.width();
    const double photo = 128;    // top of the photosphere
    const double chromo = 104;   // top of the chromosphere
    const double spot = 62, facula = 138;
    return paintInView(size, view, {.supersample = 3, .smoothPixmaps = false}, [&](QPainter &p) {
        // Corona: dark violet, hot and thin, with faint rays.
        QLinearGradient sky(0, 0, 0, chromo);
        sky.setColorAt(0.0, QColor(8, 8, 30));
        sky.setColorAt(1.0, QColor(52, 34, 92));
        p.fillRect(QRectF(0, 0, W, chromo + 2), sky);
        Rng rng(10501);
        for (int i = 0; i < 10; ++i) {
            const double x = rng.uniform(0, W);
            QLinearGradient g(0, chromo, 0, 0);
            g.setColorAt(0, QColor(200, 190, 255, 40));
            g.setColorAt(1, QColor(200, 190, 255, 0));
            QPainterPath ray;
            ray.moveTo(x - 4, chromo);
            ray.lineTo(x + rng.uniform(-10, 10), 0);
            ray.lineTo(x + 4, chromo);
            p.fillPath(ray, g);
        }
        // Magnetic loops standing on the sunspot.
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 4; ++i) {
            const double w = 10 + 9 * i;
            QPainterPath loop;
            loop.moveTo(spot - 2 - i * 1.2, photo);
            loop.cubicTo(spot - 2 - i * 1.2, photo - 40 - 14 * i, spot + w + 14, photo - 40 - 14 * i, spot + w + 14,
                         photo);
            p.setPen(QPen(QColor(120, 200, 255, 150), 0.7, Qt::DashLine));
            p.drawPath(loop);
        }
        // Chromosphere.
        QLinearGradient ch(0, chromo, 0, photo);
        ch.setColorAt(0.0, QColor(150, 30, 70));
        ch.setColorAt(1.0, QColor(235, 80, 90));
        p.fillRect(QRectF(0, chromo, W, photo - chromo + 1), ch);
        // Spicules: thin jets from the chromosphere into the corona.
        for (int i = 0; i < 70; ++i) {
            const double x = rng.uniform(0, W);
            if (std::abs(x - spot - 4) < 9)
                continue;
            const double h = rng.uniform(10, 34);
            const double lean = rng.uniform(-4, 4);
            QLinearGradient g(0, chromo + 4, 0, chromo - h);
            g.setColorAt(0, QColor(255, 120, 140, 230));
            g.setColorAt(1, QColor(255, 120, 140, 0));
            p.setPen(QPen(QBrush(g), rng.uniform(0.6, 1.2), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, chromo + 4), QPointF(x + lean, chromo - h));
        }
        // Convective zone with its rolls.
        QLinearGradient cz(0, photo, 0, view.height());
        cz.setColorAt(0.0, QColor(240, 120, 30));
        cz.setColorAt(1.0, QColor(160, 30, 10));
        p.fillRect(QRectF(0, photo, W, view.height() - photo), cz);
        const QColor hot(255, 230, 140), cool(150, 40, 20);
        const double cellW = 29;
        for (int i = 0; i < 7; ++i) {
            const double cx = cellW * (i + 0.5) - 8;
            const QRectF cell(cx - cellW / 2 + 2, photo + 9, cellW - 4, 38);
            p.setPen(QPen(QColor(255, 210, 120, 170), 0.8));
            p.setBrush(Qt::NoBrush);
            const bool cw = i % 2 == 0;
            p.drawArc(cell, cw ? 100 * 16 : 80 * 16, cw ? 300 * 16 : -300 * 16);
            // Rising hot gas in the middle of each pair, sinking at the seams.
            const QPointF up(cx + (cw ? cellW / 2 - 2 : -cellW / 2 + 2), photo + 28);
            arrowHead(p, up + QPointF(0, -6), QPointF(0, -1), 3.2, hot, 0.5);
            p.setPen(QPen(hot, 0.9));
            p.drawLine(up + QPointF(0, 6), up + QPointF(0, -4));
            const QPointF down(cx + (cw ? -cellW / 2 + 2 : cellW / 2 - 2), photo + 28);
            p.setPen(QPen(cool, 0.9));
            p.drawLine(down + QPointF(0, -6), down + QPointF(0, 4));
            arrowHead(p, down + QPointF(0, 6), QPointF(0, 1), 3.2, cool, 0.5);
        }
        // Photosphere: a thin bright band with granule tops.
        QPainterPath band;
        band.moveTo(0, photo + 6);
        for (double x = 0; x <= W; x += 1.0) {
            const double bump = 1.3 * std::pow(std::abs(std::sin(x * kPi / 9.0)), 0.6);
            band.lineTo(x, photo - bump);
        }
        band.lineTo(W, photo + 6);
        band.closeSubpath();
        QLinearGradient ph(0, photo - 2, 0, photo + 6);
        ph.setColorAt(0.0, QColor(255, 250, 210));
        ph.setColorAt(1.0, QColor(255, 190, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(ph);
        p.drawPath(band);
        // The sunspot: a dark dip in the photosphere.
        QPainterPath dip;
        dip.moveTo(spot - 14, photo - 1);
        dip.cubicTo(spot - 8, photo - 1, spot - 6, photo + 6, spot + 4, photo + 6);
        dip.cubicTo(spot + 14, photo + 6, spot + 16, photo - 1, spot + 22, photo - 1);
        dip.lineTo(spot + 22, photo + 7);
        dip.lineTo(spot - 14, photo + 7);
        dip.closeSubpath();
        QLinearGradient sg(spot - 14, 0, spot + 22, 0);
        sg.setColorAt(0.0, QColor(200, 110, 40));
        sg.setColorAt(0.3, QColor(60, 24, 8));
        sg.setColorAt(0.7, QColor(60, 24, 8));
        sg.setColorAt(1.0, QColor(200, 110, 40));
        p.setBrush(sg);
        p.drawPath(dip);
        // The facula: a bright patch at the top of the photosphere.
        QRadialGradient fg(QPointF(facula, photo - 1), 9);
        fg.setColorAt(0.0, QColor(255, 255, 245, 255));
        fg.setColorAt(1.0, QColor(255, 255, 230, 0));
        p.setBrush(fg);
        p.drawEllipse(QPointF(facula, photo - 1), 12, 5);

        // Labels.
        const QFont f = unhinted(sans(9.5));
        const QColor ink(250, 250, 255);
        haloText(p, QPointF(5, 14), QStringLiteral("корона"), f, ink, QColor(0, 0, 0, 200), 1.6);
        haloText(p, QPointF(5, 84), QStringLiteral("спікули"), f, ink, QColor(0, 0, 0, 200), 1.6);
        haloText(p, QPointF(5, 120), QStringLiteral("хромосфера"), f, ink, QColor(0, 0, 0, 200), 1.6);
        haloText(p, QPointF(5, 183), QStringLiteral("конвективна зона"), f, ink, QColor(0, 0, 0, 200), 1.6);
        auto pointer = [&](QPointF from, QPointF to) {
            p.setPen(QPen(QColor(0, 0, 0, 160), 1.5));
            p.drawLine(from, to);
            p.setPen(QPen(ink, 0.6));
            p.drawLine(from, to);
        };
        haloText(p, QPointF(118, 14), QStringLiteral("фотосфера"), f, ink, QColor(0, 0, 0, 200), 1.6);
        pointer(QPointF(150, 17), QPointF(160, photo - 1));
        haloText(p, QPointF(72, 38), QStringLiteral("пляма"), f, ink, QColor(0, 0, 0, 200), 1.6);
        pointer(QPointF(82, 41), QPointF(spot + 4, photo + 3));
        haloText(p, QPointF(120, 62), QStringLiteral("факел"), f, ink, QColor(0, 0, 0, 200), 1.6);
        pointer(QPointF(134, 65), QPointF(facula, photo - 2));
        pointer(QPointF(38, 86), QPointF(46, chromo - 8));
    });
}

const Recipe limbProminence{"sonze", "Image1.jpg", {}, paintLimbProminence};
const Recipe cutaway{"sonze", "Image2.jpg", {}, paintCutaway};
const Recipe sunspot{"sonze", "Image3.jpg", {}, paintSunspot};
const Recipe loopProminence{"sonze", "Image4.jpg", {}, paintLoopProminence};
const Recipe atmosphereSection{"sonze", "Image5.jpg", {}, paintAtmosphereSection};
const Recipe limbJets{"sonze", "Image6.jpg", {}, paintLimbJets};

}  // namespace
