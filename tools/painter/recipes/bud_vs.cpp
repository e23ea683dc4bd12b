// Topic 14 (the structure and evolution of the Universe): a night sky with the
// Milky Way and a great spiral galaxy, a deep field with a pink ring galaxy,
// a barred spiral, an irregular galaxy, a galaxy crossed by a dust lane, an
// artist's quasar, a grey alien face and the Earth's limb seen from orbit.
//
// The screen stretches each picture onto a rectangle of another shape, so
// every picture is drawn on a "view" of the shape it is shown in and squeezed
// into its stored size at the end: on screen, circles come out round.

#include "kit/kit.h"
#include "recipe.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace paintkit;

namespace {


// Rolls bright values off smoothly instead of clipping them (per channel).
void tone(Canvas &c, double exposure = 1.0)
{
    // Maps 0 to 0 and nears 1 without passing it, so painters can add light far above 1.0 and
    // still keep detail. At exposure 1.4 a sum of 1.0 becomes 0.75 and a sum of 3.0 becomes 0.985.
    // Negative input counts as 0.
    auto f = [&](float v) { return float(1.0 - std::exp(-std::max(0.0, double(v)) * exposure)); };
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgb &px = c.at(x, y);
            px = {f(px.r), f(px.g), f(px.b)};
        }
}

// Brings any angle into the range from -pi up to, but not including, pi. For 3.5 pi: adding pi
// gives 4.5 pi, the remainder is 0.5 pi, and taking pi off again leaves -0.5 pi.
double wrapAngle(double a)
{
    a = std::fmod(a + kPi, 2 * kPi);
    // std::fmod keeps the sign of its first argument, so angles below -pi come out negative here
    // and need one more turn.
    if (a < 0) a += 2 * kPi;
    return a - kPi;
}

// Faint background stars on a canvas (view units scaled by ss).
void sprinkleStars(Canvas &c, Rng &rng, int count, double ss, double bright = 1.0)
{
    // Each star takes its draws from the caller's rng, so a changed count also changes whatever
    // the caller draws from that rng afterwards.
    for (int i = 0; i < count; ++i) {
        const QPointF at(rng.uniform(0, c.width()), rng.uniform(0, c.height()));
        // The fourth power makes most stars faint and a few bright: a draw of 0.5 gives only 0.06,
        // a draw of 0.9 gives 0.66. The same value sets both size and brightness, so bright stars
        // are also the larger ones.
        const double m = std::pow(rng.uniform(), 4.0);
        c.addGlow(at, ss * (0.35 + 0.9 * m), starColour(0.3 + 0.25 * rng.gaussian()), bright * (0.25 + 1.4 * m));
    }
}

// ---- Galaxies -------------------------------------------------------------

struct GalaxyStyle {
    // At this radius the bulge light has dropped to exp(-2.2), about 11% of bulgeLight.
    double bulge = 0.12;        // bulge scale, in galaxy radii
    double bulgeLight = 1.6;
    // The disc light falls by a factor of e over each such length, measured in galaxy radii.
    double disc = 0.33;         // exponential disc scale
    double discLight = 0.35;
    // With 0, addGalaxy leaves out arms, dust lanes and knots and draws the disc smooth.
    int arms = 2;
    // The radius of a crest grows as exp(pitch * angle), so small values wind tightly. At 0.28 one
    // full turn multiplies the radius by about 5.8.
    double pitch = 0.28;        // tan of the arms' pitch angle
    // Knots are placed between this radius and 0.9, so it should stay below 0.9 when knots are
    // wanted.
    double armStart = 0.12;     // radius where the arms leave the centre (or the bar's ends)
    // Scaled by 0.5 + r in addGalaxy, so arms widen outwards and have exactly this width at half
    // the galaxy's radius.
    double armWidth = 0.07;
    double armLight = 0.9;
    double interarm = 0.25;     // disc light between the arms, against the crests' 1 + armLight
    double dust = 0.75;         // darkening of the lanes on the arms' inner edges
    // The bar lies along the disc's own long axis. It turns with the galaxy's angle but not with
    // twist, so a twist of 0 is what joins the first arm to the bar's end.
    double bar = 0.0;           // bar half-length (0: no bar)
    double barLight = 0.9;
    double twist = 0.0;         // the arms' starting angle
    Rgb bulgeColour = rgb(0xFFE2B0);
    Rgb discColour = rgb(0xC8D4FF);
    Rgb armColour = rgb(0x9DB8FF);
    int knots = 60;             // pink star-forming knots along the arms
};

// Adds a galaxy of radius `radius` (canvas pixels) at `centre`: its disc
// turned by `angle` in the picture and inclined so that its minor axis is
// `flatten` of the major.
void addGalaxy(Canvas &c, QPointF centre, double radius, double angle, double flatten, const GalaxyStyle &g,
               std::uint32_t seed, double strength = 1.0)
{
    // One seed feeds three noise fields, and seed + 7 feeds the knots, so clumps, lanes and the
    // ragged rim vary independently of each other.
    const Noise clumps(seed), lanes(seed + 1), ragged(seed + 2);
    const double ca = std::cos(angle), sa = std::sin(angle);
    // Matches the cut at r > 1.25 in the pixel loop. The box holds the whole ellipse as long as
    // flatten is at most 1.
    const double reach = radius * 1.25;
    // Clamping to the canvas lets a galaxy hang over the border. For one that lies wholly outside,
    // the start ends up past the end and the loops do nothing.
    const int x0 = std::max(0, int(centre.x() - reach)), x1 = std::min(c.width() - 1, int(centre.x() + reach));
    const int y0 = std::max(0, int(centre.y() - reach)), y1 = std::min(c.height() - 1, int(centre.y() + reach));

    // Signed angle from the crest of arm k at radius r, zero on the crest. The crest follows a log
    // spiral: with armStart 0.12 and pitch 0.28, at r = 0.24 it has turned ln(2) / 0.28, about 2.5
    // radians, from where it began.
    auto armPhase = [&](double r, double theta, int k) {
        const double start = std::max(g.armStart, 1e-3);
        // Inside the start radius the logarithm is held at 0, so the arm runs straight inwards
        // there. The floor of 1e-3 avoids dividing by zero when armStart is 0.
        const double along = std::log(std::max(r, start) / start) / g.pitch;
        return wrapAngle(theta - (g.twist + 2 * kPi * k / g.arms + along));
    };

    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - centre.x()) / radius, dy = (y + 0.5 - centre.y()) / radius;
            // Undoes the picture's rotation, then stretches the minor axis, so that everything
            // below can treat the disc as a circle. With flatten 0.34, a point 0.34 radii out
            // along the minor axis gets v = 1, the rim.
            const double u = dx * ca + dy * sa, v = (-dx * sa + dy * ca) / flatten;  // in the disc's plane
            const double r = std::hypot(u, v), theta = std::atan2(v, u);
            if (r > 1.25) continue;
            // Fades the disc out between 0.8 and 1.2 radii, with noise shifting the limit so the
            // rim is not a clean ellipse. It applies to disc and dust but not to bulge or bar.
            const double edge = 1.0 - smoothstep(0.8, 1.2, r + 0.15 * (ragged.fbm(u * 3, v * 3, 3) - 0.5));

            Rgb light = g.bulgeColour * (g.bulgeLight * std::exp(-std::pow(r / g.bulge, 0.8) * 2.2));
            const double discI = g.discLight * std::exp(-r / g.disc) * edge;
            // The arms brighten the disc along log spirals; dust darkens their inner edges.
            double armI = 0;
            double dustI = 0;
            // Begins exactly where rise below leaves 0, so the arms fade in without a step.
            if (g.arms > 0 && r > g.armStart * 0.7) {
                for (int k = 0; k < g.arms; ++k) {
                    // Multiplying by r turns the angle into a length. Without it, an arm of fixed
                    // angular width would spread out like a wedge.
                    const double d = armPhase(r, theta, k) * r;  // arc distance from the crest
                    const double w = g.armWidth * (0.5 + r);
                    // The strongest arm wins instead of the sum, so places where arms run close
                    // together do not become too bright.
                    armI = std::max(armI, std::exp(-d * d / (w * w)));
                    // Dust peaks at d = -0.9 w, on the smaller-angle side of the crest, and its
                    // profile is under half as wide as the arm's. On the crest itself only
                    // exp(-4.05), under 2%, is left, so the crest stays bright.
                    const double dd = d + 0.9 * w;
                    dustI = std::max(dustI, std::exp(-dd * dd / (0.2 * w * w)));
                }
                const double rise = smoothstep(g.armStart * 0.7, g.armStart * 1.3, r);
                armI *= rise * (0.6 + 0.8 * clumps.fbm(u * 8, v * 8, 4));
                dustI *= rise * edge * (0.3 + 0.9 * lanes.fbm(u * 12, v * 12, 4));
            }
            if (g.bar > 0) {
                // The fourth power keeps the bar evenly bright along its length and then ends it
                // quickly: 94% of full light at half length, 37% at the end. Across, it is a plain
                // Gaussian with 0.3 of the length as its width.
                const double bu = u / g.bar, bv = v / (0.3 * g.bar);
                light = light + g.bulgeColour * (g.barLight * std::exp(-(bu * bu * bu * bu + bv * bv)));
            }
            // Runs from interarm, away from the arms, to interarm + armLight where armI is 1: with
            // the default style from 0.25 to 1.15. Without arms the disc keeps its plain
            // exponential light.
            const double contrast = g.arms > 0 ? g.interarm + g.armLight * armI : 1.0;
            light = light + mix(g.discColour, g.armColour, armI) * (discI * contrast);
            // At least a tenth of the light gets through even in the densest lane, and inside 0.05
            // radii there is no dust at all, which keeps the nucleus bright.
            const double shade = 1.0 - std::min(0.9, g.dust * dustI * smoothstep(0.05, 0.25, r));
            // The shade covers bulge, bar and disc together but is applied before adding to the
            // canvas, so dust does not dim stars already drawn there.
            light = light * (shade * strength);
            c.add(x, y, light);
        }
    }
    // Star-forming knots along the arms' crests.
    Rng rng(seed + 7);
    // The test on arms also protects rng.below and the division by g.arms from a zero.
    for (int i = 0; i < g.knots && g.arms > 0; ++i) {
        // The square root moves knots outwards, where there is more area to fill. With armStart
        // 0.12, a draw of 0.25 already gives r = 0.51, halfway along the range.
        const double r = g.armStart + (0.9 - g.armStart) * std::sqrt(rng.uniform());
        const int k = rng.below(g.arms);
        const double along = std::log(r / std::max(g.armStart, 1e-3)) / g.pitch;
        // The same spiral as in armPhase, solved for the crest, plus a little scatter. The two
        // formulas must change together or the knots drift off the arms.
        const double theta = g.twist + 2 * kPi * k / g.arms + along + 0.04 * rng.gaussian();
        // The reverse of the pixel loop's mapping: v is squeezed by flatten here and the rotation
        // is then applied forwards.
        const double u = r * std::cos(theta), v = r * std::sin(theta) * flatten;
        const QPointF at(centre.x() + radius * (u * ca - v * sa), centre.y() + radius * (u * sa + v * ca));
        // About 60% of the knots are pink; the rest are pale blue.
        const Rgb colour = rng.chance(0.6) ? rgb(0xFF6FB0) : rgb(0xB8CCFF);
        c.addGlow(at, radius * rng.uniform(0.01, 0.022), colour, strength * rng.uniform(0.2, 0.6));
    }
}

// A small distant galaxy: an elliptical smudge or a tiny spiral.
void addSmallGalaxy(Canvas &c, Rng &rng, QPointF at, double size)
{
    // Half a turn is enough, since an ellipse or a two-armed spiral looks the same after turning
    // by pi.
    const double angle = rng.uniform(0, kPi);
    const double flatten = rng.uniform(0.25, 1.0);
    // Drawn from the shared rng, so each small galaxy gets noise and knots of its own.
    const std::uint32_t seed = rng.next();
    if (rng.chance(0.45)) {
        GalaxyStyle e;
        // No arms, no disc light and no knots leave only the bulge term, which gives a smooth
        // ellipse.
        e.arms = 0;
        e.bulge = 0.25;
        e.bulgeLight = 0.9;
        e.discLight = 0.0;
        e.knots = 0;
        e.bulgeColour = mix(rgb(0xFFD9A0), rgb(0xFFB070), rng.uniform());
        addGalaxy(c, at, size, angle, flatten, e, seed, rng.uniform(0.8, 1.6));
    } else {
        GalaxyStyle s;
        s.bulge = 0.1;
        s.bulgeLight = 1.0;
        s.armWidth = 0.1;
        // Arms and disc are much stronger than the defaults, so the spiral still shows at a radius
        // of a few view units.
        s.armLight = 1.5;
        s.discLight = 1.0;
        s.knots = 4;
        s.twist = rng.uniform(0, 2 * kPi);
        addGalaxy(c, at, size, angle, flatten, s, seed, rng.uniform(0.8, 1.6));
    }
}

// ---- Image1: the Milky Way and a great spiral galaxy over mountains -------

QImage paintNightSky(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    // With inUnits false the painter works in supersampled pixels, so every view length must be
    // multiplied by ss by hand. The canvas takes the size of img and matches it pixel for pixel.
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size());
        const Gradient sky{{0.0, rgb(0x02040C)}, {0.55, rgb(0x081130)}, {0.85, rgb(0x17254A)}, {1.0, rgb(0x2A3A60)}};
        fillVertical(canvas, 0, canvas.height(), sky);

        // The Milky Way: a band from the lower left up to the right.
        const Noise lumps(1101), rift(1102);
        const QPointF a(0.0, 0.95 * H), b(W, 0.05 * H);
        const QPointF axis = b - a;
        const double len = std::hypot(axis.x(), axis.y());
        const QPointF dir(axis.x() / len, axis.y() / len), nrm(-dir.y(), dir.x());
        // Returns the band's brightness, 1 on its centre line, and writes the position along it to
        // t, 0 at a and 1 at b. Pixels and stars both use it, which keeps the crowded stars on the
        // glow.
        auto band = [&](double vx, double vy, double *t) {
            const QPointF d(vx - a.x(), vy - a.y());
            *t = (d.x() * dir.x() + d.y() * dir.y()) / len;
            const double off = d.x() * nrm.x() + d.y() * nrm.y();
            // The half-width in view units wanders with t: a noise value of 0.5 gives 15.75.
            const double w = 15.0 * (0.8 + 0.5 * lumps.fbm(*t * 4, 3.0, 3));
            return std::exp(-off * off / (w * w));
        };
        for (int y = 0; y < canvas.height(); ++y) {
            const double vy = (y + 0.5) / ss;
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss;
                double t = 0;
                const double bnd = band(vx, vy, &t);
                const QPointF d(vx - a.x(), vy - a.y());
                // Distance from the dark rift, whose centre runs about 2 units to one side of the
                // band's and wavers with noise. The rift is only some 3 units wide against about
                // 15 for the band, so it splits the glow without hiding it.
                const double off = d.x() * nrm.x() + d.y() * nrm.y() + 2.0 - 5.0 * (rift.fbm(t * 6, 1.0, 2) - 0.5);
                const double lane = std::exp(-off * off / 10.0) * (0.4 + 0.6 * rift.fbm(vx / 6, vy / 6, 4));
                const double v = bnd * (0.4 + 0.9 * lumps.fbm(vx / 7, vy / 7, 5)) * (1.0 - 0.7 * lane);
                // The edge of the band is bluish and its middle warm, with the change starting at
                // 40% of the central brightness.
                canvas.add(x, y, mix(rgb(0x8C9EDA), rgb(0xF2E2C4), smoothstep(0.4, 1.0, bnd)) * (0.32 * v));
            }
        }
        Rng rng(1103);
        for (int i = 0; i < 2600; ++i) {
            const double vx = rng.uniform(0, W), vy = rng.uniform(0, H);
            double t = 0;
            // Thins out the candidates: one in four survives far from the band, nearly all on its
            // centre line. The 2600 is therefore the number of tries, not of stars.
            if (!rng.chance(0.25 + 0.75 * band(vx, vy, &t))) continue;
            const double m = std::pow(rng.uniform(), 4.0);
            // Radii here are canvas pixels, from 0.9 to 3.1, and are not scaled by ss as they are
            // in sprinkleStars.
            canvas.addGlow(QPointF(vx * ss, vy * ss), 0.9 + 2.2 * m, starColour(0.3 + 0.25 * rng.gaussian()),
                           0.25 + 1.5 * m);
        }
        for (int i = 0; i < 10; ++i) {
            const QPointF at(rng.uniform(0, W) * ss, rng.uniform(0, 0.7 * H) * ss);
            canvas.addGlow(at, 4.5, starColour(rng.uniform(0.1, 0.8)), 1.3);
            canvas.addGlow(at, 12, starColour(0.3), 0.1);
        }

        // The great spiral, seen steeply inclined, up on the left.
        GalaxyStyle m31;
        m31.bulge = 0.12;
        m31.bulgeLight = 2.6;
        m31.disc = 0.40;
        m31.discLight = 1.6;
        m31.pitch = 0.25;
        m31.armStart = 0.2;
        m31.armWidth = 0.15;
        m31.armLight = 1.0;
        // With armLight 1.0 the arms are only about 2.8 times as bright as the gaps, against 4.6
        // with the default style, so the disc looks fuller.
        m31.interarm = 0.55;
        m31.dust = 0.9;
        m31.knots = 20;
        // The negative angle raises the right end, since y grows downwards. At flatten 0.34 the
        // disc is about a third as high as it is wide.
        addGalaxy(canvas, QPointF(0.30 * W * ss, 0.31 * H * ss), 0.27 * W * ss, -0.40, 0.34, m31, 1104, 1.0);
        // Its two small companions.
        GalaxyStyle dwarf;
        // Only the bulge term stays active, so the companions are plain soft ellipses.
        dwarf.arms = 0;
        dwarf.bulge = 0.3;
        dwarf.bulgeLight = 0.7;
        dwarf.discLight = 0;
        dwarf.knots = 0;
        addGalaxy(canvas, QPointF(0.36 * W * ss, 0.42 * H * ss), 0.022 * W * ss, 0, 0.8, dwarf, 1105);
        addGalaxy(canvas, QPointF(0.20 * W * ss, 0.13 * H * ss), 0.03 * W * ss, 0.5, 0.6, dwarf, 1106, 0.6);

        // Mountains: a far bluish ridge and a near black one.
        const RidgeShape farRidge{.baseline = 0.80 * H * ss, .amplitude = 0.08 * H * ss, .wavelength = 0.45 * W * ss,
                                  .octaves = 6, .roughness = 0.5, .sharpness = 0.5, .phase = 3.0};
        // The ridges must come after all sky light. Stars and galaxies are added to whatever is
        // there, so drawn later they would shine through the rock. The far ridge also goes before
        // the near one, which overlaps it.
        Silhouette::ridge(canvas.width(), farRidge, Noise(1107), 2).fill(canvas, [](int, int, double depth, double &) {
            return mix(rgb(0x1A2238), rgb(0x0B0F1C), smoothstep(0, 40, depth));
        });
        const RidgeShape nearRidge{.baseline = 0.89 * H * ss, .amplitude = 0.08 * H * ss, .wavelength = 0.7 * W * ss,
                                   .octaves = 6, .roughness = 0.55, .sharpness = 0.6, .phase = 41.0};
        Silhouette::ridge(canvas.width(), nearRidge, Noise(1108), 2).fill(canvas, [](int, int, double, double &) {
            return rgb(0x030408);
        });
        // Comes last because it works on the finished sum of light. It also alters the flat
        // mountain colours, so those values are not the ones seen in the picture.
        tone(canvas, 1.4);
        p.drawImage(0, 0, canvas.toImage(1100));
    });
}

// ---- Image2: a deep field with a pink ring galaxy and a bright star -------

QImage paintRingField(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size(), rgb(0x010103));
        Rng rng(1201);
        sprinkleStars(canvas, rng, 60, ss, 0.6);
        // Many faint, far galaxies of every shape and colour.
        for (int i = 0; i < 110; ++i) {
            const QPointF at(rng.uniform(0, W) * ss, rng.uniform(0, H) * ss);
            // Cubing keeps most galaxies small. The radius runs from 1.8 to 7.8 view units, yet a
            // middle draw of 0.5 gives only 2.55.
            const double s = (1.8 + 6.0 * std::pow(rng.uniform(), 3.0)) * ss;
            // Takes a varying number of draws from the shared rng, so a change in addSmallGalaxy
            // also moves the knots placed on the ring below.
            addSmallGalaxy(canvas, rng, at, s);
        }
        // The ring galaxy: a yellow core inside a clumpy pink ring.
        const QPointF c(0.47 * W * ss, 0.52 * H * ss);
        const double R = 0.20 * W * ss, flat = 0.72, tilt = 0.35;
        const Noise knots(1202);
        const double ct = std::cos(tilt), st = std::sin(tilt);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const double dx = (x + 0.5 - c.x()) / R, dy = (y + 0.5 - c.y()) / R;
                // Pixel to ring plane, as in addGalaxy: after this the ring is close to the circle
                // r = 1.
                const double u = dx * ct + dy * st, v = (-dx * st + dy * ct) / flat;
                const double r = std::hypot(u, v), th = std::atan2(v, u);
                // By 1.6 radii only about 1% of light is left in the haze term, so the cut does
                // not show as an edge.
                if (r > 1.6) continue;
                // Varies the ring's radius between 0.95 and 1.05, twice around, so it is not a
                // perfect ellipse.
                const double ringR = 1.0 + 0.05 * std::sin(th * 2 + 0.6);
                const double ring = std::exp(-std::pow((r - ringR) / 0.11, 2));
                // The noise is read along a circle instead of along the angle itself, so it joins
                // up where the angle jumps from pi to -pi.
                const double clump = 0.35 + 1.1 * knots.fbm(std::cos(th) * 4 + 10, std::sin(th) * 4, 4);
                // Seven faint spokes between core and ring, bent by the 3 * r term. The factor of
                // th must stay a whole number, or a seam appears where the angle wraps.
                const double spokes = std::exp(-std::pow((r - 0.55) / 0.35, 2)) *
                                      (0.5 + 0.5 * std::cos(7 * th + 3 * r)) * 0.05;
                Rgb light = rgb(0xFF7FC8) * (1.25 * ring * clump) + rgb(0xB98CFF) * (0.35 * ring);
                light = light + rgb(0xFFD9A0) * (1.6 * std::exp(-std::pow(r / 0.13, 2)) + spokes);
                light = light + rgb(0xE0A0D0) * (0.15 * std::exp(-r / 0.6));
                canvas.add(x, y, light);
            }
        for (int i = 0; i < 30; ++i) {
            const double th = rng.uniform(0, 2 * kPi), r = 1.0 + 0.06 * rng.gaussian();
            // Maps the knots from the ring plane back to the picture with the same flat and tilt
            // as the pixel loop, so they sit on the ring.
            const double u = r * std::cos(th), v = r * std::sin(th) * flat;
            const QPointF at(c.x() + R * (u * ct - v * st), c.y() + R * (u * st + v * ct));
            canvas.addGlow(at, R * rng.uniform(0.04, 0.08), rng.chance(0.7) ? rgb(0xFF8FD0) : rgb(0xC8D8FF),
                           rng.uniform(0.5, 1.2));
        }
        // A bright foreground star with diffraction spikes.
        const QPointF star(0.82 * W * ss, 0.22 * H * ss);
        canvas.addGlow(star, 7 * ss, rgb(0xFFF6E8), 2.5);
        canvas.addGlow(star, 18 * ss, rgb(0xFFE8D0), 0.25);
        // Four spikes along the diagonals, each a row of overlapping glows whose light adds up.
        // The brightness depends on the step: halving 0.5 would double it.
        for (int k = 0; k < 4; ++k) {
            const double a = kPi / 4 + k * kPi / 2;
            for (double t = 0; t < 30 * ss; t += 0.5) {
                const QPointF at(star.x() + t * std::cos(a), star.y() + t * std::sin(a));
                canvas.addGlow(at, 0.8 * ss, rgb(0xFFF0E0), 0.09 * std::exp(-t / (10.0 * ss)));
            }
        }
        tone(canvas, 1.3);
        p.drawImage(0, 0, canvas.toImage(1200));
    });
}

// ---- Image3: a barred spiral galaxy ---------------------------------------

QImage paintBarredSpiral(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size(), rgb(0x010104));
        Rng rng(1301);
        sprinkleStars(canvas, rng, 120, ss, 0.7);
        GalaxyStyle sb;
        sb.bulge = 0.06;
        sb.bulgeLight = 2.4;
        sb.disc = 0.35;
        sb.discLight = 1.6;
        sb.bar = 0.38;
        sb.barLight = 1.0;
        // Just inside the bar's half-length of 0.38. With two arms and a twist of 0, the arms
        // start at angles 0 and pi, right at the two ends of the bar.
        sb.armStart = 0.36;
        sb.pitch = 0.30;
        sb.armWidth = 0.13;
        sb.interarm = 0.3;
        // Crests reach 0.3 + 2.2 = 2.5 against 0.3 between the arms, a far stronger contrast than
        // the default style gives.
        sb.armLight = 2.2;
        sb.dust = 0.85;
        sb.knots = 90;
        sb.twist = 0.0;
        addGalaxy(canvas, QPointF(0.5 * W * ss, 0.5 * H * ss), 0.46 * H * ss, 0.45, 0.78, sb, 1302);
        // A few brighter stars are added after the galaxy and can fall in front of it.
        for (int i = 0; i < 4; ++i) {
            const QPointF at(rng.uniform(0, W) * ss, rng.uniform(0, H) * ss);
            canvas.addGlow(at, 1.8 * ss, starColour(rng.uniform(0.1, 0.7)), 1.2);
        }
        tone(canvas, 1.5);
        p.drawImage(0, 0, canvas.toImage(1300));
    });
}

// ---- Image4: an irregular galaxy ------------------------------------------

QImage paintIrregular(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size(), rgb(0x010103));
        Rng rng(1401);
        sprinkleStars(canvas, rng, 90, ss, 0.7);
        const Noise cloud(1402), dust(1403), warp(1404);
        const QPointF c(0.5 * W, 0.5 * H);
        // A lopsided, ragged cloud: the density is noise inside a loose envelope.
        auto density = [&](double vx, double vy) {
            // Bends the coordinates with slow noise so that the envelope loses its elliptical
            // outline. The second sample is taken 9 units away in the noise, which makes the
            // vertical shift differ from the horizontal one.
            const double wx = vx + 14 * (warp.fbm(vx / 40, vy / 40, 3) - 0.5);
            const double wy = vy + 14 * (warp.fbm(vx / 40 + 9, vy / 40, 3) - 0.5);
            // The offsets put the envelope's centre 8 units to the left of and 3 below the middle
            // of the view.
            const double ex = (wx - c.x() + 8) / (0.40 * W), ey = (wy - c.y() - 3) / (0.30 * H);
            const double env = std::exp(-(ex * ex + ey * ey) * 1.6);
            const double lumpy = cloud.fbm(vx / 18, vy / 18, 5);
            // The envelope counts twice, as a factor and as a lift to the noise. In the centre the
            // noise passes the lower limit from -0.1 on, at the rim only from 0.25, so the core is
            // filled and the outskirts break into patches. The result stays between 0 and 1.
            return env * smoothstep(0.25, 0.8, lumpy + 0.35 * env);
        };
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss, vy = (y + 0.5) / ss;
                const double d = density(vx, vy);
                // Weighted by d, so dark patches show inside the cloud and vanish towards its
                // edge.
                const double shade = 1.0 - 0.6 * smoothstep(0.55, 0.8, dust.fbm(vx / 10, vy / 10, 4)) * d;
                canvas.add(x, y, mix(rgb(0x7F95D8), rgb(0xE6E0F0), d) * (0.6 * d * shade));
            }
        // Resolved stars, crowded where the cloud is dense.
        for (int i = 0; i < 5000; ++i) {
            const double vx = rng.uniform(0, W), vy = rng.uniform(0, H);
            // The density serves directly as the chance of keeping a star, so the stars follow the
            // same lumps as the glow. The 5000 is the number of tries.
            if (!rng.chance(density(vx, vy))) continue;
            const double m = std::pow(rng.uniform(), 3.5);
            canvas.addGlow(QPointF(vx * ss, vy * ss), 0.8 + 2.0 * m, starColour(0.15 + 0.2 * rng.gaussian()),
                           0.3 + 1.4 * m);
        }
        // Pink knots of glowing gas where new stars are born.
        int placed = 0;
        // The limit on tries ends the loop even if too little of the view is dense enough for 26
        // knots.
        for (int tries = 0; tries < 4000 && placed < 26; ++tries) {
            const double vx = rng.uniform(0, W), vy = rng.uniform(0, H);
            // The density test comes first, so a random number for the second test is drawn only
            // at places that pass it.
            if (density(vx, vy) < 0.45 || !rng.chance(0.3)) continue;
            const double r = rng.uniform(1.2, 3.6) * ss;
            canvas.addGlow(QPointF(vx * ss, vy * ss), r, rgb(0xFF5FA8), rng.uniform(0.6, 1.3));
            // A small pale core on the same spot makes the knot look hot in the middle.
            canvas.addGlow(QPointF(vx * ss, vy * ss), 0.4 * r, rgb(0xFFE0F0), 0.6);
            ++placed;
        }
        tone(canvas, 1.5);
        p.drawImage(0, 0, canvas.toImage(1400));
    });
}

// ---- Image5: a galaxy crossed by a dark dust lane -------------------------

QImage paintDustLane(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size(), rgb(0x020204));
        Rng rng(1501);
        sprinkleStars(canvas, rng, 160, ss, 0.8);
        const QPointF c(0.5 * W * ss, 0.52 * H * ss);
        const double R = 0.42 * H * ss;
        const Noise lane(1502), edge(1503), glow(1504);
        const double tilt = -0.28;
        const double ct = std::cos(tilt), st = std::sin(tilt);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const double dx = (x + 0.5 - c.x()) / R, dy = (y + 0.5 - c.y()) / R;
                const double r = std::hypot(dx, dy * 1.08);
                // The round glow of an elliptical galaxy.
                const double body = 3.0 * std::exp(-std::pow(r / 0.3, 0.7) * 1.7) + 0.1 * std::exp(-r / 0.8);
                Rgb light = mix(rgb(0xFFF1D8), rgb(0xFFD49C), smoothstep(0.0, 0.8, r)) * body;
                // The warped band of dust across it.
                const double u = dx * ct + dy * st, v = -dx * st + dy * ct;
                // Centre line of the lane in units of R: the sine gives it an S shape and the
                // square term bends both ends the same way. At u = 0.5 it lies at about 0.043.
                const double centreLine = 0.06 * std::sin(u * 2.4) - 0.05 * u * u;
                // Half-width of the lane, tapering to 65% of its middle value at |u| = 1 and
                // roughened by noise.
                const double width = 0.17 * (1.0 - 0.35 * std::abs(u)) * (0.85 + 0.3 * edge.fbm(u * 4, 2.0, 3));
                // Position across the lane, with -1 and 1 at its edges. The taper reaches zero
                // near |u| = 2.86, which a wide view could contain, so the floor of 0.02 keeps the
                // division sound.
                const double off = (v - centreLine) / std::max(width, 0.02);
                // The fourth power gives an evenly dark middle with firm edges: 94% at off = 0.5,
                // 37% at 1 and under 1% at 1.5. The smoothstep takes its limits in falling order
                // to end the lane between |u| = 0.85 and 1.25.
                const double inLane = std::exp(-std::pow(off, 4.0)) * smoothstep(1.25, 0.85, std::abs(u));
                const double patchy = 0.55 + 0.6 * lane.fbm(u * 10, v * 14, 5);
                // At least 3% of the galaxy's light is kept, so the lane never turns fully black.
                const double dark = std::min(0.97, inLane * patchy);
                light = light * (1.0 - dark);
                // Warm light and pink knots along the lane's edges.
                const double rim = std::exp(-std::pow((std::abs(off) - 1.0) / 0.35, 2)) * smoothstep(1.2, 0.5, std::abs(u));
                light = light + rgb(0xFF9A60) * (0.12 * rim * glow.fbm(u * 8, v * 8, 3));
                canvas.add(x, y, light);
            }
        for (int i = 0; i < 22; ++i) {
            const double u = rng.uniform(-0.9, 0.9);
            const double side = rng.chance(0.5) ? 1.0 : -1.0;
            // Repeats the centre line and width from the pixel loop, without the noise, to put
            // knots on either edge. A change to the lane's shape has to be made in both places.
            const double v = 0.06 * std::sin(u * 2.4) - 0.05 * u * u + side * 0.17 * (1.0 - 0.35 * std::abs(u));
            const QPointF at(c.x() + R * (u * ct - v * st), c.y() + R * (u * st + v * ct));
            canvas.addGlow(at, R * rng.uniform(0.015, 0.035), rng.chance(0.6) ? rgb(0xFF6FA8) : rgb(0xB0C8FF),
                           rng.uniform(0.2, 0.5));
        }
        tone(canvas, 1.4);
        p.drawImage(0, 0, canvas.toImage(1500));
    });
}

// ---- Image6: an artist's view of a quasar ---------------------------------

QImage paintQuasar(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size(), rgb(0x020208));
        Rng rng(1601);
        sprinkleStars(canvas, rng, 220, ss, 0.8);
        const QPointF c(0.56 * W * ss, 0.55 * H * ss);
        const double R = 0.40 * W * ss;        // outer radius of the disc
        const double flat = 0.28, tilt = -0.22;  // seen from a little above its plane
        const double ct = std::cos(tilt), st = std::sin(tilt);
        const Noise swirl(1602), jetNoise(1603);

        // The two jets along the axis, drawn first: the disc passes in front.
        const QPointF axis(-st, ct);  // picture direction of the disc's axis (down)
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const double dx = x + 0.5 - c.x(), dy = y + 0.5 - c.y();
                const double along = (dx * axis.x() + dy * axis.y()) / R;
                const double across = (dx * axis.y() - dy * axis.x()) / R;
                const double a = std::abs(along);
                if (a > 1.6) continue;
                // The jets open outwards, from 0.012 R at the centre to 0.092 R at the cut of 1.6
                // R.
                const double w = 0.012 + 0.05 * a;
                const double beam = std::exp(-across * across / (w * w)) * std::exp(-a / 0.9);
                // The offset of 30 reads another stretch of the noise for the opposite jet, so the
                // two are not mirror images.
                const double knots = 0.6 + 0.7 * jetNoise.fbm(a * 9 + (along > 0 ? 0 : 30), 0.5, 3);
                canvas.add(x, y, mix(rgb(0xFFFFFF), rgb(0x7FA6FF), smoothstep(0, 0.8, a)) * (1.4 * beam * knots));
                // A dim blue sheath three times as wide as the beam.
                canvas.add(x, y, rgb(0x3050C0) * (0.15 * std::exp(-across * across / (9 * w * w)) * std::exp(-a / 0.7)));
            }

        // The disc: hot and white inside, orange and red outside, in streaks.
        auto disc = [&](bool frontHalf) {
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) {
                    const double dx = (x + 0.5 - c.x()) / R, dy = (y + 0.5 - c.y()) / R;
                    const double u = dx * ct + dy * st, v = (-dx * st + dy * ct) / flat;
                    if ((v > 0) != frontHalf) continue;
                    const double r = std::hypot(u, v);
                    if (r < 0.07 || r > 1.1) continue;
                    const double th = std::atan2(v, u);
                    const double t = smoothstep(0.07, 1.0, r);
                    // The noise changes quickly with radius and slowly with angle, which pulls it
                    // into streaks around the centre; the 3 * r term winds them into a spiral.
                    const double streak = 0.45 + 0.9 * swirl.fbm(r * 14, (th + 3 * r) * 2.0, 4);
                    const double inner = smoothstep(0.07, 0.10, r);
                    const double fade = 1.0 - smoothstep(0.6, 1.1, r);
                    // Strongest near the inner edge and falling fast: before streaks and fades the
                    // last factor is 2.55 at r = 0.08 and about 1.16 at r = 0.2.
                    const double I = inner * fade * streak * (0.35 + 2.2 * std::exp(-(r - 0.08) / 0.12));
                    // Looked up with t, the smoothed radius, so the colour changes slowly near
                    // both edges of the disc and faster in between.
                    const Rgb col = sample({{0.0, rgb(0xFFFFFF)}, {0.15, rgb(0xFFE6B0)}, {0.45, rgb(0xFF9A3C)},
                                            {1.0, rgb(0xB8301C)}},
                                           t);
                    canvas.add(x, y, col * I);
                }
        };
        disc(false);
        // The dark centre and its glow, then the near half of the disc.
        const double hole = 0.075 * R;
        for (int y = int(c.y() - 2 * hole); y <= int(c.y() + 2 * hole); ++y)
            for (int x = int(c.x() - 2 * hole); x <= int(c.x() + 2 * hole); ++x) {
                // The box around the hole is not clamped, so pixels off the canvas have to be
                // skipped before at() is used.
                if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height()) continue;
                const double d = std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y()) / hole;
                // Multiplies what is there, jets and stars included: black up to 0.8 of the
                // radius, then softening to no change at the rim.
                if (d < 1.0) canvas.at(x, y) = canvas.at(x, y) * smoothstep(0.8, 1.0, d);
            }
        disc(true);
        // The glows are added last and so lay a little light over the hole as well.
        canvas.addGlow(c, 0.35 * R, rgb(0xFFD8A0), 0.35);
        canvas.addGlow(c, 0.9 * R, rgb(0x8050A0), 0.08);
        tone(canvas, 1.2);
        QImage art = canvas.toImage(1600);
        p.drawImage(0, 0, art);

        // The inset: the quasar as a telescope shows it, a star-like point.
        const QRectF inset(0.03 * W * ss, 0.05 * H * ss, 0.26 * W * ss, 0.26 * W * ss);
        // The inset has a canvas and a tone pass of its own, so its exposure does not depend on
        // the main picture. Coordinates on it start at its own corner.
        Canvas small(QSize(int(inset.width()), int(inset.height())), rgb(0x040406));
        Rng srng(1604);
        sprinkleStars(small, srng, 12, ss, 0.7);
        const QPointF sc(inset.width() * 0.5, inset.height() * 0.5);
        small.addGlow(sc, 0.22 * inset.width(), rgb(0xB0A090), 0.35);
        small.addGlow(sc, 0.07 * inset.width(), rgb(0xFFFFFF), 2.5);
        // One faint jet up and to the right. Here t is the vertical distance, so the jet rises 40%
        // of the inset's width while moving 20% sideways.
        for (double t = 0; t < 0.4 * inset.width(); t += 0.5)
            small.addGlow(QPointF(sc.x() + 0.5 * t, sc.y() - t), 0.02 * inset.width(), rgb(0xC8D8FF),
                          0.15 * std::exp(-t / (0.2 * inset.width())));
        tone(small, 1.3);
        p.drawImage(inset.topLeft(), small.toImage(1605));
        // The frame is drawn after the inset's image so that it covers the image's edges.
        p.setPen(QPen(QColor(235, 235, 235), 1.0 * ss));
        p.setBrush(Qt::NoBrush);
        p.drawRect(inset);
    });
}

// ---- Image7: a grey humanoid alien face -----------------------------------

QImage paintAlien(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        const double W = view.width(), H = view.height();
        // This picture is made with the painter alone, without a canvas or tone. After this
        // scaling all coordinates and pen widths are in view units.
        p.scale(ss, ss);
        // A dark, slightly green backdrop.
        QRadialGradient back(QPointF(0.5 * W, 0.45 * H), 0.7 * W);
        back.setColorAt(0.0, QColor(40, 58, 60));
        back.setColorAt(1.0, QColor(6, 10, 12));
        p.fillRect(QRectF(0, 0, W, H), back);

        // The chin lies 2% of the height below the picture, so its tip is cut off.
        const double cx = 0.5 * W, top = 0.05 * H, chin = 1.02 * H;
        const double hw = 0.22 * W;  // half width of the cranium
        // The head: a wide dome narrowing to a small pointed chin.
        QPainterPath head;
        head.moveTo(cx, top);
        // Runs from the crown down the right side to the chin and back up the left. The left
        // curves use the same control points mirrored and in reverse order, so both sides must be
        // edited together.
        head.cubicTo(cx + 1.05 * hw, top, cx + 1.2 * hw, 0.38 * H, cx + 0.95 * hw, 0.58 * H);
        head.cubicTo(cx + 0.7 * hw, 0.80 * H, cx + 0.22 * hw, chin - 0.06 * H, cx, chin);
        head.cubicTo(cx - 0.22 * hw, chin - 0.06 * H, cx - 0.7 * hw, 0.80 * H, cx - 0.95 * hw, 0.58 * H);
        head.cubicTo(cx - 1.2 * hw, 0.38 * H, cx - 1.05 * hw, top, cx, top);
        // The highlight sits up and left of the middle, so the face seems lit from that side.
        QRadialGradient skin(QPointF(cx - 0.35 * hw, 0.25 * H), 1.5 * hw);
        skin.setColorAt(0.0, QColor(206, 210, 208));
        skin.setColorAt(0.45, QColor(150, 156, 156));
        skin.setColorAt(1.0, QColor(62, 68, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(skin);
        p.drawPath(head);
        // Soft shading of the temples and cheeks.
        for (int side : {-1, 1}) {
            QRadialGradient hollow(QPointF(cx + side * 0.75 * hw, 0.62 * H), 0.35 * hw);
            hollow.setColorAt(0.0, QColor(40, 44, 46, 110));
            hollow.setColorAt(1.0, QColor(40, 44, 46, 0));
            p.setBrush(hollow);
            p.save();
            // The shadow reaches 1.1 hw from the middle line, past the edge of the head, and would
            // darken the backdrop without this clip. The restore below removes the clip again.
            p.setClipPath(head);
            p.drawEllipse(QPointF(cx + side * 0.75 * hw, 0.62 * H), 0.35 * hw, 0.35 * hw);
            p.restore();
        }
        // The big black eyes, slanting up to the sides, with a glossy glint.
        for (int side : {-1, 1}) {
            p.save();
            p.translate(cx + side * 0.47 * hw, 0.50 * H);
            // Positive angles turn clockwise on screen, so the sign of side lifts the outer corner
            // of each eye.
            p.rotate(-side * 28);
            QPainterPath eye;
            const double ew = 0.42 * hw, eh = 0.2 * hw;
            eye.moveTo(-ew, 0);
            eye.cubicTo(-ew * 0.6, -eh * 1.4, ew * 0.6, -eh * 1.3, ew, 0.1 * eh);
            eye.cubicTo(ew * 0.6, eh * 1.25, -ew * 0.6, eh * 1.2, -ew, 0);
            QLinearGradient lid(0, -eh, 0, eh);
            lid.setColorAt(0.0, QColor(2, 2, 4));
            lid.setColorAt(1.0, QColor(22, 26, 30));
            p.setBrush(lid);
            p.setPen(QPen(QColor(70, 74, 76), 0.6));
            p.drawPath(eye);
            p.setPen(Qt::NoPen);
            // Multiplying by side puts the glint on the half nearer the nose in both eyes.
            QRadialGradient glint(QPointF(-0.35 * ew * side, -0.35 * eh), 0.35 * ew);
            glint.setColorAt(0.0, QColor(255, 255, 255, 200));
            glint.setColorAt(1.0, QColor(255, 255, 255, 0));
            p.setBrush(glint);
            // The ellipse is much flatter than the gradient's circle, so the glint fades out
            // lengthwise but ends sharply above and below.
            p.drawEllipse(QPointF(-0.35 * ew * side, -0.35 * eh), 0.35 * ew, 0.22 * eh);
            p.restore();
        }
        // Two small nostrils and a thin mouth.
        p.setBrush(QColor(45, 48, 50));
        p.drawEllipse(QPointF(cx - 0.05 * hw, 0.71 * H), 0.022 * hw, 0.014 * H);
        p.drawEllipse(QPointF(cx + 0.05 * hw, 0.71 * H), 0.022 * hw, 0.014 * H);
        p.setPen(QPen(QColor(50, 52, 54), 0.9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath mouth;
        mouth.moveTo(cx - 0.16 * hw, 0.82 * H);
        mouth.quadTo(cx, 0.835 * H, cx + 0.16 * hw, 0.82 * H);
        p.drawPath(mouth);
        // A faint rim of light on the dome.
        p.setPen(QPen(QColor(220, 230, 225, 90), 0.8));
        p.drawPath(head);
    });
}

// ---- Image8: the Earth's limb from orbit, in black and white --------------

QImage paintOrbit(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size());
        // The Earth: a huge disc whose edge arcs across the upper part.
        const QPointF ec(0.62 * W, 3.4 * H);
        const double ER = 3.05 * H;
        const Noise clouds(1801), cells(1802), sea(1803);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss, vy = (y + 0.5) / ss;
                const double d = std::hypot(vx - ec.x(), vy - ec.y());
                const double h = d - ER;  // above the surface, view units
                double g = 0.0;
                if (h > 0) {
                    // A thin bright layer plus a thicker faint one: 0.93 at the surface and about
                    // 0.08 at 3.5 units up.
                    g = 0.75 * std::exp(-h / 0.9) + 0.18 * std::exp(-h / 3.5);  // the thin glowing air
                } else {
                    // The ground seen in perspective: far strips crowd toward the horizon.
                    const double depth = -h;
                    // Distance along the ground, growing towards the horizon: about 20 at a depth
                    // of 20 units and 525 at the edge. The added 0.8 prevents a division by zero
                    // there.
                    const double Z = 420.0 / (depth + 0.8);
                    // Sideways distance grows with Z too, so cloud patterns shrink evenly towards
                    // the horizon.
                    const double X = (vx - ec.x()) * Z / 70.0;
                    const double cl = clouds.fbm(X * 0.5, Z * 1.1, 7);
                    const double puffs = cells.fbm(X * 3.0, Z * 3.0, 4);
                    const double cover = smoothstep(0.42, 0.72, cl + 0.25 * (puffs - 0.5));
                    const double water = 0.10 + 0.06 * sea.fbm(X * 0.3, Z * 0.3, 3);
                    // Blends from dark water to cloud by cover, with the puffs also varying the
                    // cloud's own brightness.
                    g = water + (0.55 + 0.35 * puffs - water) * cover;
                    // Near the edge the noise is squeezed into very thin strips, and the haze
                    // hides this by pulling the grey towards 0.62.
                    g = g + (0.62 - g) * std::exp(-depth / 7.0);  // haze over the far ground
                    // Lifts the ground right at the edge to 0.87, close to the 0.93 of the air
                    // just above it, so no dark line parts them.
                    g += 0.25 * std::exp(-depth / 1.0);
                }
                // Sets the pixel instead of adding to it, so the stars have to come afterwards.
                canvas.at(x, y) = Rgb{1, 1, 1} * g;
            }
        Rng rng(1804);
        for (int i = 0; i < 30; ++i) {
            const QPointF at(rng.uniform(0, W) * ss, rng.uniform(0, 0.25 * H) * ss);
            // Leaves out stars over the Earth or within 4 units of its edge, where they would show
            // through ground or air. The 30 is thus an upper limit.
            if (std::hypot(at.x() / ss - ec.x(), at.y() / ss - ec.y()) < ER + 4) continue;
            canvas.addGlow(at, 0.7 * ss, Rgb{1, 1, 1}, rng.uniform(0.2, 0.7));
        }
        tone(canvas, 1.6);
        p.drawImage(0, 0, canvas.toImage(1800));

        // In front: the end of a spacecraft's module with a ribbed skin, a
        // docking ring and a panel boom, in shades of grey.
        p.scale(ss, ss);
        p.save();
        // Moves the origin to the lower left corner and tilts the axis so that +x runs along the
        // hull, up to the right. Everything up to the restore uses these hull coordinates.
        p.translate(0.02 * W, 0.98 * H);
        p.rotate(-24);
        const double L = 0.62 * W, R = 0.19 * H;
        QLinearGradient body(0, -R, 0, R);
        body.setColorAt(0.0, QColor(235, 235, 235));
        body.setColorAt(0.35, QColor(200, 200, 200));
        body.setColorAt(0.8, QColor(95, 95, 95));
        body.setColorAt(1.0, QColor(40, 40, 40));
        p.setPen(QPen(QColor(30, 30, 30), 0.5));
        p.setBrush(body);
        p.drawRect(QRectF(-10, -R, L + 10, 2 * R));
        // Ribs and blanket seams along the hull.
        p.setPen(QPen(QColor(70, 70, 70), 0.5));
        for (double x = 6; x < L; x += 9) p.drawLine(QPointF(x, -R), QPointF(x, R));
        p.setPen(QPen(QColor(120, 120, 120), 0.35));
        for (double yy : {-0.45 * R, 0.1 * R, 0.6 * R}) p.drawLine(QPointF(-10, yy), QPointF(L, yy));
        // The end cone and docking ring.
        QPainterPath cone;
        cone.moveTo(L, -R);
        // The cone is 0.66 R long, and the ring and the plate in front of it start from that same
        // figure, so a new length must be carried into both rectangles.
        cone.lineTo(L + 0.22 * R * 3, -0.6 * R);
        cone.lineTo(L + 0.22 * R * 3, 0.6 * R);
        cone.lineTo(L, R);
        cone.closeSubpath();
        p.setPen(QPen(QColor(30, 30, 30), 0.5));
        // The gradient is set in hull coordinates from -R to R, so the shading runs on from the
        // hull into the cone without a break.
        p.setBrush(body);
        p.drawPath(cone);
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(L + 0.66 * R, -0.62 * R, 0.12 * R * 3, 1.24 * R));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(L + 0.66 * R + 0.36 * R, -0.45 * R, 0.12 * R, 0.9 * R));
        // Handrails.
        p.setPen(QPen(QColor(250, 250, 250), 0.7));
        p.drawLine(QPointF(8, -0.75 * R), QPointF(0.5 * L, -0.75 * R));
        p.setPen(QPen(QColor(40, 40, 40), 0.9));
        // Short posts from the rail down to the hull, 12 units apart over the rail's length.
        for (double x = 10; x < 0.5 * L; x += 12) p.drawLine(QPointF(x, -0.75 * R), QPointF(x, -0.62 * R));
        p.restore();
        // A boom with a dark solar panel reaching in from the right edge.
        p.setPen(QPen(QColor(150, 150, 150), 1.2));
        // Starts 2 units beyond the right edge so that the end of the line is not seen.
        p.drawLine(QPointF(W + 2, 0.70 * H), QPointF(0.80 * W, 0.86 * H));
        QPolygonF panel;
        // The corners go around from the upper left: 0 to 1 is the top edge and 3 to 2 the bottom.
        // The grid lines below depend on this order.
        panel << QPointF(0.86 * W, 0.58 * H) << QPointF(W + 2, 0.44 * H) << QPointF(W + 2, 0.66 * H)
              << QPointF(0.90 * W, 0.78 * H);
        p.setPen(QPen(QColor(190, 190, 190), 0.6));
        p.setBrush(QColor(28, 28, 28));
        p.drawPolygon(panel);
        p.setPen(QPen(QColor(90, 90, 90), 0.35));
        for (int i = 1; i < 6; ++i) {
            const double t = i / 6.0;
            // Joins points at equal fractions of the top and bottom edges, so the lines follow the
            // panel's slant. Five lines make six columns.
            p.drawLine(panel[0] + (panel[1] - panel[0]) * t, panel[3] + (panel[2] - panel[3]) * t);
        }
        for (int i = 1; i < 4; ++i) {
            const double t = i / 4.0;
            // The same between the left and right edges: three lines make four rows.
            p.drawLine(panel[0] + (panel[3] - panel[0]) * t, panel[1] + (panel[2] - panel[1]) * t);
        }
    });
}

// Each entry ties one picture file to the function that paints it, in the order of the painters
// above. A new picture needs both a painter and an entry.
const Recipe nightSky{"bud_vs", "Image1.jpg", {}, paintNightSky};
const Recipe ringField{"bud_vs", "Image2.jpg", {}, paintRingField};
const Recipe barredSpiral{"bud_vs", "Image3.jpg", {}, paintBarredSpiral};
const Recipe irregular{"bud_vs", "Image4.jpg", {}, paintIrregular};
const Recipe dustLane{"bud_vs", "Image5.jpg", {}, paintDustLane};
const Recipe quasar{"bud_vs", "Image6.jpg", {}, paintQuasar};
const Recipe alien{"bud_vs", "Image7.jpg", {}, paintAlien};
const Recipe orbit{"bud_vs", "Image8.jpg", {}, paintOrbit};

}  // namespace
