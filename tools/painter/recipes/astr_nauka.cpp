// Topic 1 (astronomy as a science): the Solar System, the Milky Way over a
// forest, an old hand-coloured chart of the heliocentric system and a plain
// diagram of the geocentric one.
//
// The screen stretches each picture onto a rectangle of another shape, so
// every picture is drawn on a "view" of the shape it is shown in and squeezed
// into its stored size at the end: on screen, circles come out round.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace paintkit;

namespace {


// ---- Image16: the Solar System --------------------------------------------

struct Planet {
    // The orbit is centred on the Sun at x = -52, off the left edge, so an orbit of 98 crosses the
    // Sun's level at x = 46. Half the height of the ellipse is this value times kOrbitFlattening.
    double orbit;   // semi-major axis of the drawn orbit, view units
    // An ellipse parameter rather than the bearing seen from the Sun. View y grows downward, so a
    // positive angle puts the planet below the Sun's level and a negative one above it.
    double angle;   // place on it, radians
    double radius;  // view units
};

// Mercury to Neptune.
constexpr Planet kPlanets[] = {
    {98, 0.42, 2.3}, {113, -0.30, 3.7}, {130, 0.22, 4.0}, {148, -0.22, 3.0},
    {172, 0.20, 10.5}, {197, -0.27, 8.2}, {226, 0.26, 5.6}, {256, -0.10, 5.3},
};
// Used both for the drawn orbit and for the planet's position on it; if the two differed, the
// planets would leave their lines.
constexpr double kOrbitFlattening = 0.48;

Rgb bands(const SurfacePoint &sp, const Noise &n, const std::vector<Rgb> &colours, double frequency, double wobble)
{
    const double lat = sp.latitude + wobble * (n.fbm(sp.longitude * 2.0, sp.latitude * 8.0, 3) - 0.5);
    const double t = 0.5 + 0.5 * std::sin(lat * frequency);
    const double u = 0.5 + 0.5 * std::sin(lat * frequency * 2.3 + 1.0);
    return mix(mix(colours[0], colours[1], t), colours[2], u * 0.5);
}

// The index picks the surface by order in kPlanets and also seeds the noise, so reordering that
// table means reordering the cases here. The caller passes c and r in supersampled pixels, with
// the painter's transform reset.
void paintPlanet(QPainter &p, int index, QPointF c, double r, QVector3D light)
{
    SphereStyle style;
    style.light = light;
    style.ambient = 0.04;
    style.terminatorSoftness = 0.12;
    const Noise n(std::uint32_t(700 + index));
    SurfaceFn surface;
    switch (index) {
    case 0:  // Mercury: grey, cratered
        surface = [n](const SurfacePoint &sp) {
            // The noise scales the grey around its base: v = 0.5 leaves it unchanged, 0 gives 75%
            // and 1 gives 125% of it.
            const double v = n.fbm(sp.body.x() * 4 + 9, sp.body.y() * 4 + sp.body.z() * 3, 4);
            return rgb(0x8E8A86) * (0.75 + 0.5 * v);
        };
        break;
    case 1:  // Venus: pale yellow clouds
        surface = [n](const SurfacePoint &sp) {
            // The noise runs faster in y than in x, 5 against 2, which stretches the clouds into
            // horizontal streaks.
            const double v = n.fbm(sp.body.x() * 2 + 3, sp.body.y() * 5, 4);
            return mix(rgb(0xE8D6A8), rgb(0xC9B07A), v * 0.7);
        };
        break;
    case 2:  // Earth: oceans, land, clouds
        style.atmosphere = rgb(0x6FA8FF);
        style.atmosphereStrength = 0.8;
        surface = earthSurface(10, -40);
        break;
    case 3:  // Mars: rusty, with dark markings and a polar cap
        surface = marsSurface();
        break;
    case 4:  // Jupiter: belts and zones, the Great Red Spot
        surface = jupiterSurface(0.5, -0.38);
        break;
    case 5:  // Saturn, with its rings
        // The rings need their own drawing, so this case returns before the common drawSphere
        // call; the style prepared above plays no part in it.
        drawSaturn(p, c, r, -20, 0.32, light);
        return;
    case 6:
        surface = uranusSurface();
        break;
    default:
        // Neptune is index 7, but as the default this case also catches any other index, so
        // surface is set whenever drawSphere is reached.
        surface = neptuneSurface(false);
        break;
    }

    drawSphere(p, c, r, style, surface);
}

// Painted from back to front: nebula, stars, orbits, Sun, planets. The painter switches between
// two coordinate systems on the way: view units under scale(ss, ss) for stars, orbits and glows,
// and plain supersampled pixels for the canvas image and the spheres. Check which one is active
// before inserting a drawing step.
QImage paintSolarSystem(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        // The centre lies outside the picture, so the Sun shows only if its radius exceeds 52.
        // With H = 150 the radius is 69 and the disc reaches x = 17.
        const QPointF sun(-52, 0.40 * H);

        // Space and the nebula below the planets, per pixel.
        Canvas canvas(img.size());
        // Different seeds keep the cloud shapes, their colours and the dust from following one
        // another.
        const Noise cloud(1601), tint(1602), dust(1603);
        for (int y = 0; y < canvas.height(); ++y) {
            // Pixel centres are converted to view units before the noise is sampled, so the nebula
            // keeps its size and place if ss changes.
            const double vy = (y + 0.5) / ss;
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss;
                Rgb c = mix(rgb(0x03040C), rgb(0x080A1C), vy / H);
                // Vertical extent of the nebula: nothing above 52% of the height, full strength at
                // 80%, then easing to 70% at the bottom edge.
                const double band = smoothstep(0.52 * H, 0.80 * H, vy) * (1.0 - 0.3 * smoothstep(0.9 * H, H, vy));
                // A bell curve centred at 62% of the width. At the left edge the exponent is
                // -(0.62 / 0.55)^2, about -1.27, which leaves some 28% of the strength beside the
                // Sun.
                const double across = std::exp(-std::pow((vx - 0.62 * W) / (0.55 * W), 2));
                double v = cloud.fbm(vx / 38.0, vy / 22.0, 6);
                // Noise below 0.35 becomes zero, which opens clear gaps between the clouds instead
                // of an even veil.
                v = smoothstep(0.35, 0.85, v) * band * across;
                const double d = dust.ridged(vx / 30.0, vy / 18.0, 4);
                // Only the crests of the ridged noise, above 0.75, count as dust; they dim the
                // glow by at most 55%.
                v *= 1.0 - 0.55 * smoothstep(0.75, 0.95, d);
                const Rgb glow = mix(rgb(0xD8387A), rgb(0x4F78E8), tint.fbm(vx / 50.0, vy / 30.0, 3));
                // The cubed term whitens just the densest parts: v = 0.5 adds 0.06 of the pale
                // colour, v = 1 adds 0.5. The coloured glow grows in proportion to v.
                c = c + glow * (1.25 * v) + rgb(0xFFE2F0) * (0.5 * v * v * v);
                canvas.at(x, y) = c;
            }
        }
        canvas.addGlow(QPointF(0.63 * W * ss, 0.84 * H * ss), 0.22 * W * ss, rgb(0xF070A8), 0.35);
        canvas.addGlow(QPointF(0.63 * W * ss, 0.84 * H * ss), 0.07 * W * ss, rgb(0xFFE0F0), 0.45);
        // The canvas already has the supersampled size, so it must be drawn before the scale
        // below; afterwards it would be enlarged ss times.
        p.drawImage(0, 0, canvas.toImage(1600));

        p.scale(ss, ss);
        Rng rng(1604);
        StarFieldStyle stars;
        stars.count = 260;
        stars.minRadius = 0.12;
        stars.maxRadius = 0.45;
        stars.brightCount = 5;
        stars.brightRadius = 0.45;
        stars.glowRadius = 2.0;
        drawStarField(p, QRectF(0, 0, W, H), rng, stars);

        // Orbits, centred on the Sun.
        p.setBrush(Qt::NoBrush);
        // The lines go down before the Sun and the planets, whose discs then cover them.
        for (const Planet &pl : kPlanets) {
            p.setPen(QPen(QColor(150, 175, 235, 110), 0.45));
            p.drawEllipse(sun, pl.orbit, pl.orbit * kOrbitFlattening);
        }

        // The Sun: a glowing ball cut by the left edge.
        const double sunR = 0.46 * H;
        drawGlow(p, sun, sunR * 1.8, QColor(255, 150, 40), 0.8);
        // The sphere below is given in pixels (sun * ss), so the scale has to be off. Otherwise it
        // would apply twice: x = -52 becomes -208 pixels, and would become -832.
        p.resetTransform();
        {
            SphereStyle st;
            // The Sun shines by itself, so no light direction is set for this sphere, unlike the
            // planets.
            st.emissive = true;
            st.limbDarkening = 0.25;
            const Noise gran(1605);
            drawSphere(p, sun * ss, sunR * ss, st, [gran](const SurfacePoint &sp) {
                const double g = gran.fbm(sp.body.x() * 16 + 3, sp.body.y() * 16 + sp.body.z() * 12, 4);
                // The exponent keeps the yellow over most of the disc and leaves the orange to
                // small values of sp.z: 0.25 still gives a mix of about 0.44. A fractional power
                // needs sp.z to be non-negative.
                const Rgb hot = mix(rgb(0xE8580E), rgb(0xFFD860), std::pow(sp.z, 0.6));
                return hot * (0.8 + 0.4 * g);
            });
        }
        // Its light spilling over the edge.
        p.scale(ss, ss);
        // This second glow lies over the finished ball and softens its rim. It comes before the
        // planets so that it does not tint them.
        drawGlow(p, sun, sunR * 1.3, QColor(255, 170, 60), 0.3);
        p.resetTransform();

        // The planets, lit from the Sun.
        for (int i = 0; i < int(std::size(kPlanets)); ++i) {
            const Planet &pl = kPlanets[i];
            // The same centre, axes and flattening as the orbit ellipse. The first planet, with
            // orbit 98 and angle 0.42, lands at about x = 37.5 and 19.2 units below the Sun's
            // level.
            const QPointF c(sun.x() + pl.orbit * std::cos(pl.angle),
                            sun.y() + pl.orbit * kOrbitFlattening * std::sin(pl.angle));
            const QPointF toSun = sun - c;
            const double len = std::hypot(toSun.x(), toSun.y());
            // The direction is divided by its length, which cannot be zero because the orbits are
            // positive. The y component changes sign because painter y points down while the
            // light's y points up. The 0.45 in z tilts the light about 24 degrees toward the
            // viewer, so that more than half of the disc is lit.
            const QVector3D light(float(toSun.x() / len), float(-toSun.y() / len), 0.45f);
            paintPlanet(p, i, c * ss, pl.radius * ss, light);
        }
    });
}

// ---- Image15: the Milky Way over a forest ---------------------------------

QImage paintMilkyWay(const Shot &shot)
{
    // Sky, band, stars and trees all go onto one canvas in that order, so the trees hide the stars
    // behind them; the painter is used once, to copy the result. Drawing positions and sizes on
    // the canvas are in pixels, hence the factors of ss.
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        Canvas canvas(img.size());
        const Noise lumps(1501), rift(1502), wave(1503);
        // Both ends lie outside the picture, so the band crosses it from lower left to upper right
        // without a visible end.
        const QPointF a(-0.05 * W, 0.92 * H), b(1.05 * W, -0.02 * H);  // the band's axis
        const QPointF axis = b - a;
        const double axisLen = std::hypot(axis.x(), axis.y());
        // The axis climbs to the right, so this normal points to the lower right: positive
        // distances from the axis are below the band, negative ones above.
        const QPointF dir(axis.x() / axisLen, axis.y() / axisLen), normal(-dir.y(), dir.x());
        const Gradient sky{{0.0, rgb(0x04060F)}, {0.6, rgb(0x0A1228)}, {0.85, rgb(0x16223F)}, {1.0, rgb(0x26324E)}};

        // Brightness of the band at a view position, 1 on its centre line and falling off as a
        // bell curve. It also writes the position along the axis, 0 at a and 1 at b, through the
        // pointer, which must be valid. Glow and stars share this function, so the stars crowd
        // where the glow is.
        auto bandAt = [&](double vx, double vy, double *along) {
            const QPointF d(vx - a.x(), vy - a.y());
            const double t = (d.x() * dir.x() + d.y() * dir.y()) / axisLen;
            // The noise bends the centre line: 0.5 leaves it on the axis, 0 or 1 moves it by 3
            // units to either side.
            const double off = d.x() * normal.x() + d.y() * normal.y() + 6.0 * (wave.fbm(t * 3.0, 3) - 0.5);
            // The width varies along the band. Noise of 0.5 gives 24 * 1.1 = 26.4 units, the
            // distance at which the brightness has dropped to about 37%.
            const double width = 24.0 * (0.85 + 0.5 * lumps.fbm(t * 4.0, 7.0, 3));
            *along = t;
            return std::exp(-off * off / (width * width));
        };

        for (int y = 0; y < canvas.height(); ++y) {
            const double vy = (y + 0.5) / ss;
            const Rgb base = sample(sky, vy / H);
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss;
                double t = 0;
                const double band = bandAt(vx, vy, &t);
                // A brighter bulge around 28% of the way along the band: the factor is 1.45 there,
                // about 0.88 at t = 0.5, and tends to 0.55 far away.
                const double core = 0.55 + 0.9 * std::exp(-std::pow((t - 0.28) / 0.22, 2));
                const double grain = lumps.fbm(vx / 9.0, vy / 9.0, 5);
                double v = band * core * (0.45 + 0.9 * grain);
                // The dark rift of dust along the band.
                const QPointF d(vx - a.x(), vy - a.y());
                // Measured from the straight axis with its own wobble, so the rift wanders
                // independently of the band. At noise 0.5 its centre lies 4 units to the lower
                // right of the axis.
                const double off = d.x() * normal.x() + d.y() * normal.y() - 4.0 + 7.0 * (rift.fbm(t * 5.0, 2) - 0.5);
                // The lane is narrow, falling to 37% within about 3.7 units, and the second factor
                // breaks it into patches.
                const double lane = std::exp(-off * off / 14.0) * (0.35 + 0.65 * rift.fbm(vx / 10.0, vy / 10.0, 4));
                // Only the band's glow is dimmed, by up to 75%; the base sky is added afterwards
                // and keeps its brightness.
                v *= 1.0 - 0.75 * lane;
                const Rgb colour = mix(rgb(0x8FA6E0), rgb(0xF4E6C8), smoothstep(0.3, 1.0, band * core));
                canvas.at(x, y) = base + colour * (0.42 * v);
            }
        }
        // Stars, crowded along the band.
        Rng rng(1504);
        for (int i = 0; i < 5200; ++i) {
            const double vx = rng.uniform(0, W), vy = rng.uniform(0, H);
            double t = 0;
            const double band = bandAt(vx, vy, &t);
            // Candidates are thinned by brightness: all pass on the centre line, about 22% far
            // from it. A rejected one skips the random draws below, so changing this chance
            // rearranges the stars that follow.
            if (!rng.chance(0.22 + 0.78 * band)) continue;
            // The fourth power makes bright stars rare. A draw of 0.5 gives m = 0.0625, hence a
            // radius of about 0.94 pixels and a strength of 0.35.
            const double m = std::pow(rng.uniform(), 4.0);
            const Rgb c = starColour(0.3 + 0.25 * rng.gaussian());
            canvas.addGlow(QPointF(vx * ss, vy * ss), 0.8 + 2.2 * m, c, 0.25 + 1.6 * m);
        }
        for (int i = 0; i < 14; ++i) {
            const QPointF at(rng.uniform(0, W) * ss, rng.uniform(0, 0.75 * H) * ss);
            // A small strong core, then a wide faint halo around the same point, makes these few
            // stand out from the crowd.
            canvas.addGlow(at, 5.5, starColour(rng.uniform(0.1, 0.8)), 1.3);
            canvas.addGlow(at, 14, starColour(0.3), 0.12);
        }

        // A dark line of trees along the bottom.
        const RidgeShape hill{.baseline = 0.90 * H * ss, .amplitude = 0.03 * H * ss, .wavelength = 0.6 * W * ss,
                              .octaves = 4, .roughness = 0.5, .sharpness = 0.1, .phase = 12.0};
        Silhouette edge = Silhouette::ridge(canvas.width(), hill, Noise(1505), 2);
        ConiferStyle trees;
        trees.height = 0.11 * H * ss;
        trees.heightJitter = 0.45;
        trees.slenderness = 0.22;
        trees.spacing = 0.7;
        trees.gapChance = 0.05;
        trees.raggedness = 0.4;
        // A generator of its own keeps the forest unchanged when the number of stars is altered.
        Rng treeRng(1506);
        edge.addConifers(treeRng, trees);
        edge.fill(canvas, [](int, int, double, double &) { return rgb(0x020306); });
        p.drawImage(0, 0, canvas.toImage(1500));
    });
}

// ---- Image13: an old chart of the heliocentric system ---------------------

const QColor kInk(70, 42, 22);

// A robed astronomer, about `h` tall, standing with his feet at `foot`.
void drawAstronomer(QPainter &p, QPointF foot, double h, const QColor &robe, int holds, bool facingRight)
{
    // The figure is built once, facing right, with the origin at the feet and negative y upward.
    // The matching restore at the end undoes the shift, the mirroring and the pens and brushes set
    // on the way.
    p.save();
    p.translate(foot);
    // Mirroring after the translation flips the figure about its own feet, so it stays in place.
    if (!facingRight) p.scale(-1, 1);
    // Body measures are in tenths of the height: for h = 26, u is 2.6 and the centre of the head
    // is 20.8 above the feet. The thin ink outlines have fixed widths and do not grow with the
    // figure.
    const double u = h / 10.0;
    p.setPen(QPen(kInk, 0.35));
    // A cloud to stand on.
    p.setBrush(QColor(236, 232, 222));
    for (int k = -2; k <= 2; ++k) p.drawEllipse(QPointF(k * 1.3 * u, 0.2 * u), 1.4 * u, 0.9 * u);
    // Robe.
    QPainterPath robePath;
    robePath.moveTo(-2.4 * u, -0.3 * u);
    robePath.cubicTo(-2.0 * u, -3.0 * u, -1.3 * u, -5.5 * u, -0.9 * u, -6.8 * u);
    robePath.lineTo(0.9 * u, -6.8 * u);
    robePath.cubicTo(1.3 * u, -5.5 * u, 2.0 * u, -3.0 * u, 2.4 * u, -0.3 * u);
    robePath.closeSubpath();
    p.setBrush(robe);
    p.drawPath(robePath);
    // Folds of the robe, engraved.
    p.setPen(QPen(withAlpha(kInk, 0.6), 0.25));
    for (int k = -1; k <= 1; ++k) p.drawLine(QPointF(k * 0.6 * u, -6.0 * u), QPointF(k * 1.3 * u, -0.6 * u));
    p.setPen(QPen(kInk, 0.35));
    // Head, hair and beard.
    p.setBrush(QColor(236, 196, 160));
    p.drawEllipse(QPointF(0, -8.0 * u), 1.05 * u, 1.2 * u);
    p.setBrush(QColor(225, 225, 220));
    QPainterPath beard;
    beard.moveTo(-0.8 * u, -7.6 * u);
    beard.quadTo(0, -5.6 * u, 0.8 * u, -7.6 * u);
    beard.closeSubpath();
    p.drawPath(beard);
    // Arm reaching forward.
    p.setPen(QPen(kInk, 0.9 * u, Qt::SolidLine, Qt::RoundCap));
    // The arm is drawn twice along nearly the same line. The ink stroke is 0.9 u wide and the
    // robe-coloured one over it 0.7 u, leaving an outline of 0.1 u on either side.
    p.drawLine(QPointF(0.6 * u, -6.0 * u), QPointF(2.4 * u, -6.9 * u));
    p.setPen(QPen(robe.darker(130), 0.7 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.6 * u, -6.0 * u), QPointF(2.3 * u, -6.85 * u));
    p.setPen(QPen(kInk, 0.35));
    switch (holds) {
    case 0:  // a telescope, raised to the sky
        p.setPen(QPen(QColor(150, 110, 50), 0.9 * u, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(1.2 * u, -7.6 * u), QPointF(4.6 * u, -10.0 * u));
        break;
    case 1:  // an armillary sphere
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(170, 120, 40), 0.4));
        // A full circle and two flattened ellipses about one centre read as rings turned at
        // different angles.
        p.drawEllipse(QPointF(3.5 * u, -8.2 * u), 1.5 * u, 1.5 * u);
        p.drawEllipse(QPointF(3.5 * u, -8.2 * u), 1.5 * u, 0.5 * u);
        p.drawEllipse(QPointF(3.5 * u, -8.2 * u), 0.5 * u, 1.5 * u);
        break;
    case 2:  // dividers
        p.setPen(QPen(QColor(60, 60, 60), 0.45));
        // Both legs start where the arm ends, so the dividers hang from the hand.
        p.drawLine(QPointF(2.4 * u, -6.9 * u), QPointF(3.0 * u, -3.5 * u));
        p.drawLine(QPointF(2.4 * u, -6.9 * u), QPointF(4.2 * u, -3.9 * u));
        break;
    default:  // an open book
        p.setBrush(QColor(245, 240, 225));
        p.drawRect(QRectF(2.0 * u, -7.8 * u, 2.4 * u, 1.6 * u));
        p.drawLine(QPointF(3.2 * u, -7.8 * u), QPointF(3.2 * u, -6.2 * u));
        break;
    }
    p.restore();
}

// Later layers cover earlier ones: paper, frame, zodiac ring, blue heavens, orbits, planets, Sun
// and the corner figures. After the paper is copied the painter is scaled, and the remaining
// numbers are in view units.
QImage paintHeliocentricChart(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        // Aged paper.
        Canvas paper(img.size());
        const Noise stain(1301), fibre(1302);
        for (int y = 0; y < paper.height(); ++y) {
            for (int x = 0; x < paper.width(); ++x) {
                const double vx = (x + 0.5) / ss, vy = (y + 0.5) / ss;
                const double s = stain.fbm(vx / 30.0, vy / 30.0, 5);
                // The fibre noise changes four times more slowly down the page than across it,
                // which gives a vertical grain.
                const double f = fibre.fbm(vx / 1.5, vy / 6.0, 2);
                const double ex = std::min(vx, W - vx) / W, ey = std::min(vy, H - vy) / H;
                // Darkening toward the nearest side, over the outer 12% of the picture. At 6% the
                // smoothstep is 0.5, so the paper is mixed 27.5% toward brown below.
                const double edge = 1.0 - smoothstep(0.0, 0.12, std::min(ex, ey));
                Rgb c = mix(rgb(0xEFE1BC), rgb(0xD4BC88), 0.6 * s + 0.1 * f);
                paper.at(x, y) = mix(c, rgb(0xA88A58), 0.55 * edge);
            }
        }
        p.drawImage(0, 0, paper.toImage(1300));
        p.scale(ss, ss);

        // Frame of the plate.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 0.9));
        p.drawRect(QRectF(3, 3, W - 6, H - 6));
        p.setPen(QPen(kInk, 0.35));
        p.drawRect(QRectF(5, 5, W - 10, H - 10));

        const QPointF c(W / 2, H / 2 + 0.5);
        const double R = 0.445 * H;
        const double inner = 0.82 * R;

        // Zodiac ring: twelve hand-coloured signs.
        const QColor wash[] = {QColor(214, 120, 100), QColor(120, 160, 205), QColor(150, 190, 115), QColor(230, 196, 100)};
        for (int k = 0; k < 12; ++k) {
            QPainterPath sector;
            const double a0 = k * 30.0, a1 = a0 + 30.0;
            // Qt measures these angles counter-clockwise from the right. The outer arc runs
            // forward by 30 degrees and the inner one back; arcTo joins them with one straight
            // side, and closing the path adds the other.
            sector.arcMoveTo(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), a0);
            sector.arcTo(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), a0, 30.0);
            sector.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), a1, -30.0);
            sector.closeSubpath();
            p.setPen(QPen(kInk, 0.4));
            p.setBrush(withAlpha(wash[k % 4], 0.75));
            p.drawPath(sector);
            // A little sign in each field.
            const double mid = (a0 + 15.0) * kPi / 180.0, rm = (R + inner) / 2;
            // The y term is subtracted to match the counter-clockwise arcs, since y grows
            // downward; with a plus sign the signs would land in the mirrored fields.
            const QPointF s(c.x() + rm * std::cos(mid), c.y() - rm * std::sin(mid));
            p.setPen(QPen(kInk, 0.45));
            p.setBrush(Qt::NoBrush);
            const double g = 1.6;
            switch (k % 4) {
            case 0: p.drawEllipse(s, g * 0.6, g * 0.6); p.drawLine(s + QPointF(-g, g), s + QPointF(g, g)); break;
            // drawArc counts in sixteenths of a degree. The left half of one ellipse and the right
            // half of its neighbour form two curves bowing outward.
            case 1: p.drawArc(QRectF(s.x() - g, s.y() - g, g, 2 * g), 90 * 16, 180 * 16);
                    p.drawArc(QRectF(s.x(), s.y() - g, g, 2 * g), 270 * 16, 180 * 16); break;
            case 2: p.drawLine(s + QPointF(-g, -g), s + QPointF(g, g)); p.drawLine(s + QPointF(-g, g), s + QPointF(g, -g)); break;
            // The arc runs from 30 to 330 degrees, a ring with a gap of 60 degrees on the right.
            default: p.drawArc(QRectF(s.x() - g, s.y() - g, 2 * g, 2 * g), 30 * 16, 300 * 16); break;
            }
        }
        // Degree ticks on the outer rim.
        p.setPen(QPen(kInk, 0.25));
        for (int k = 0; k < 72; ++k) {
            const double a = k * 5.0 * kPi / 180.0;
            const QPointF d(std::cos(a), -std::sin(a));
            // Ticks are 5 degrees apart; every sixth is longer and falls on a border between two
            // signs.
            p.drawLine(c + d * R, c + d * (R - (k % 6 == 0 ? 2.2 : 1.1)));
        }
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, R, R);
        p.drawEllipse(c, inner, inner);

        // The heavens inside, washed blue and engraved with fine circles.
        p.setPen(Qt::NoPen);
        QRadialGradient heaven(c, inner);
        heaven.setColorAt(0.0, QColor(246, 226, 160, 230));
        heaven.setColorAt(0.25, QColor(200, 214, 226, 200));
        heaven.setColorAt(1.0, QColor(150, 180, 215, 210));
        p.setBrush(heaven);
        // The radius is smaller by 0.4, half the width of the ink circle at inner, so the wash
        // stops at the line's inner edge.
        p.drawEllipse(c, inner - 0.4, inner - 0.4);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(kInk, 0.18), 0.2));
        for (double r = 3; r < inner; r += 1.2) p.drawEllipse(c, r, r);

        // Orbits of the six planets known to Copernicus, with the planets.
        struct Body { double r, angle, size; QColor colour; };
        // Radii are fractions of inner, angles are degrees counter-clockwise from the right, and
        // sizes are in view units. The loop below recognises the Earth and Saturn by their places,
        // 2 and 5, so the order matters.
        const Body bodies[] = {
            {0.22, 40, 1.3, QColor(150, 140, 130)}, {0.33, 150, 1.8, QColor(240, 225, 170)},
            {0.46, 250, 2.0, QColor(70, 120, 190)}, {0.58, 330, 1.7, QColor(200, 80, 50)},
            {0.71, 100, 2.8, QColor(215, 160, 100)}, {0.86, 205, 2.4, QColor(200, 170, 100)},
        };
        for (const Body &b : bodies) {
            p.setPen(QPen(kInk, 0.45));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, b.r * inner, b.r * inner);
        }
        for (int i = 0; i < 6; ++i) {
            const Body &b = bodies[i];
            const double a = b.angle * kPi / 180.0;
            const QPointF at(c.x() + b.r * inner * std::cos(a), c.y() - b.r * inner * std::sin(a));
            p.setPen(QPen(kInk, 0.35));
            p.setBrush(b.colour);
            if (i == 5) {  // Saturn's ring
                // The ring is drawn first and the disc then hides its middle, leaving the two ends
                // visible. The restore brings back the planet's colour for that disc.
                p.save();
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(at, b.size * 1.8, b.size * 0.6);
                p.restore();
            }
            p.drawEllipse(at, b.size, b.size);
            if (i == 2) {  // the Earth with the Moon's little orbit
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(at, 4.0, 4.0);
                p.setBrush(QColor(235, 235, 225));
                // The offset has a length of about 3.96, so the Moon sits on its circle of radius
                // 4.
                p.drawEllipse(at + QPointF(2.8, -2.8), 0.9, 0.9);
            }
        }

        // The Sun in the centre, with flaming rays.
        QPainterPath rays;
        const int n = 16;
        // Tips at 7.2 alternate with notches at 4.2, so 32 points make 16 rays. The disc of radius
        // 4 drawn afterwards just fits inside the notches.
        for (int k = 0; k < 2 * n; ++k) {
            const double a = k * kPi / n;
            const double r = (k % 2 == 0) ? 7.2 : 4.2;
            const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (k == 0) rays.moveTo(q); else rays.lineTo(q);
        }
        rays.closeSubpath();
        p.setPen(QPen(kInk, 0.35));
        p.setBrush(QColor(240, 170, 40));
        p.drawPath(rays);
        QRadialGradient disc(c, 4.2);
        disc.setColorAt(0, QColor(255, 245, 170));
        disc.setColorAt(1, QColor(245, 190, 50));
        p.setBrush(disc);
        p.drawEllipse(c, 4.0, 4.0);

        // Astronomers in the corners.
        const double fh = 26;
        // The figures stand symmetrically and face inward. With feet at y = 35 and a height of 26,
        // the raised telescope reaches up to about y = 9, inside the frame line at 5.
        drawAstronomer(p, QPointF(17, 35), fh, QColor(180, 60, 50), 0, true);
        drawAstronomer(p, QPointF(W - 17, 35), fh, QColor(60, 95, 160), 1, false);
        drawAstronomer(p, QPointF(17, H - 9), fh, QColor(80, 130, 70), 2, true);
        drawAstronomer(p, QPointF(W - 17, H - 9), fh, QColor(130, 70, 130), 3, false);
    });
}

// ---- Image14: the geocentric system, black on white -----------------------

void drawFivePointStar(QPainter &p, QPointF c, double r)
{
    QPainterPath s;
    for (int k = 0; k < 10; ++k) {
        // Starts at the top and advances 36 degrees a step, alternating outer points and notches
        // at 42% of the radius. The star takes the pen and brush the caller has set.
        const double a = -kPi / 2 + k * kPi / 5;
        const double rr = k % 2 == 0 ? r : r * 0.42;
        const QPointF q(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        if (k == 0) s.moveTo(q); else s.lineTo(q);
    }
    s.closeSubpath();
    p.drawPath(s);
}

QImage paintGeocentricDiagram(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        // Whatever the view's size, H becomes 109 units. The outermost sphere has radius 50.5 and
        // its stars reach 2.3 further, so 52.8 fits within the half height of 54.5.
        const double u = view.height() / 109.0;  // the spheres are drawn for a height of 109
        const double W = view.width() / u, H = view.height() / u;
        p.scale(ss * u, ss * u);
        p.fillRect(QRectF(0, 0, W, H), QColor(246, 246, 244));
        const QPointF c(W / 2, H / 2);
        const QColor ink(20, 20, 20);

        // Moon, Mercury, Venus, Sun, Mars, Jupiter, Saturn, then the stars.
        const double radii[] = {13.0, 18.5, 24.0, 30.0, 35.5, 41.0, 46.0, 50.5};
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 8; ++i) {
            p.setPen(QPen(ink, i == 7 ? 0.9 : 0.55));
            p.drawEllipse(c, radii[i], radii[i]);
        }
        // Finds a point on a sphere by its index in radii, with the angle in degrees
        // counter-clockwise from the right.
        auto on = [&](int orbit, double deg) {
            const double a = deg * kPi / 180.0;
            return QPointF(c.x() + radii[orbit] * std::cos(a), c.y() - radii[orbit] * std::sin(a));
        };

        // Fixed stars along the outermost sphere.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int k = 0; k < 24; ++k) {
            // A pen in the paper's colour cuts a thin gap around each star, so that it stands
            // clear of the black circle beneath it.
            p.setPen(QPen(QColor(246, 246, 244), 0.8));
            drawFivePointStar(p, on(7, k * 360.0 / 24 + 7), 2.3);
        }
        p.setPen(Qt::NoPen);

        // The Earth in the centre: a globe with its parallels and meridians.
        p.setPen(QPen(ink, 0.6));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(c, 7.0, 7.0);
        p.setPen(QPen(ink, 0.25));
        for (double lat : {-0.55, 0.0, 0.55}) {
            // Half the length of a parallel follows from its latitude: at 0.55 radians the line
            // lies 3.66 units from the centre and reaches 5.97 to either side, ending on the
            // globe's outline.
            const double y = c.y() - 7.0 * std::sin(lat), half = 7.0 * std::cos(lat);
            p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
        }
        for (double w : {0.0, 4.2}) p.drawEllipse(c, w, 7.0);
        // Land, hatched.
        p.save();
        QPainterPath globe;
        globe.addEllipse(c, 6.8, 6.8);
        p.setClipPath(globe);
        QPainterPath land;
        land.moveTo(c + QPointF(-5.5, -2.5));
        land.cubicTo(c + QPointF(-3, -6), c + QPointF(1, -4), c + QPointF(0.5, -1));
        land.cubicTo(c + QPointF(0, 2), c + QPointF(-3, 4.5), c + QPointF(-4.5, 2));
        land.closeSubpath();
        land.moveTo(c + QPointF(2.5, 0.5));
        land.cubicTo(c + QPointF(5, -1), c + QPointF(6.5, 2.5), c + QPointF(4, 5));
        land.cubicTo(c + QPointF(2.5, 4), c + QPointF(1.5, 2), c + QPointF(2.5, 0.5));
        land.closeSubpath();
        p.setPen(QPen(ink, 0.4));
        p.setBrush(QColor(255, 255, 255));
        p.drawPath(land);
        // Intersecting keeps the globe's clip in force as well, so the hatching stays on the land
        // and inside the outline.
        p.setClipPath(land, Qt::IntersectClip);
        p.setPen(QPen(ink, 0.3));
        // The lines rise to the right at 45 degrees. Running d from -14 to 14 covers the whole
        // square around the globe, since its opposite corners lie on the lines for these two
        // values.
        for (double d = -14; d < 14; d += 1.1) p.drawLine(c + QPointF(d - 7, 7), c + QPointF(d + 7, -7));
        p.restore();

        // The Moon: a crescent.
        {
            const QPointF m = on(0, 35);
            QPainterPath full, bite;
            full.addEllipse(m, 2.6, 2.6);
            // The bite is shifted right and slightly up, past the Moon's edge, so the subtraction
            // leaves a black crescent on the left, about 1.6 units thick, and a white right side.
            bite.addEllipse(m + QPointF(1.2, -0.4), 2.3, 2.3);
            p.setPen(QPen(ink, 0.45));
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(m, 2.6, 2.6);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(full.subtracted(bite));
        }
        // Mercury and Venus: small discs, open and filled.
        p.setPen(QPen(ink, 0.5));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(on(1, 150), 1.6, 1.6);
        p.setBrush(ink);
        p.drawEllipse(on(2, 255), 2.1, 2.1);
        // The Sun with rays.
        {
            const QPointF s = on(3, -20);
            p.setPen(QPen(ink, 0.5));
            for (int k = 0; k < 12; ++k) {
                const double a = k * kPi / 6;
                // The rays begin at 3.9, outside the disc of radius 3.3, which leaves a white gap
                // between them.
                p.drawLine(s + QPointF(3.9 * std::cos(a), 3.9 * std::sin(a)), s + QPointF(6.0 * std::cos(a), 6.0 * std::sin(a)));
            }
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(s, 3.3, 3.3);
            p.setBrush(ink);
            p.drawEllipse(s, 1.0, 1.0);
        }
        // Mars: a hatched disc.
        p.setPen(QPen(ink, 0.5));
        p.setBrush(QColor(150, 150, 150));
        p.drawEllipse(on(4, 115), 2.0, 2.0);
        // Jupiter: banded.
        {
            const QPointF j = on(5, 200);
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(j, 3.2, 3.2);
            p.save();
            QPainterPath clip;
            clip.addEllipse(j, 3.2, 3.2);
            // The belts are drawn wider than the disc, from -4 to 4 against a radius of 3.2, and
            // the clip trims them to its curve.
            p.setClipPath(clip);
            p.setPen(QPen(ink, 0.7));
            p.drawLine(j + QPointF(-4, -1.0), j + QPointF(4, -1.0));
            p.drawLine(j + QPointF(-4, 1.0), j + QPointF(4, 1.0));
            p.restore();
        }
        // Saturn with its ring.
        {
            const QPointF s = on(6, 60);
            p.setPen(QPen(ink, 0.5));
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(s, 2.4, 2.4);
            p.setBrush(Qt::NoBrush);
            // With no brush the ring is only an outline, drawn over the disc, so it passes visibly
            // across the planet.
            p.drawEllipse(s, 4.6, 1.3);
        }
    });
}

// Each entry ties a folder and picture name to its painter. The empty braces leave the output
// options at their defaults.
const Recipe solarSystem{"astr_nauka", "Image16.jpg", {}, paintSolarSystem};
const Recipe milkyWay{"astr_nauka", "Image15.jpg", {}, paintMilkyWay};
const Recipe heliocentric{"astr_nauka", "Image13.jpg", {}, paintHeliocentricChart};
const Recipe geocentric{"astr_nauka", "Image14.jpg", {}, paintGeocentricDiagram};

}  // namespace
