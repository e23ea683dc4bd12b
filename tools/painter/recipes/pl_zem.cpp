// Topic 7 (the terrestrial planets): Mercury, Venus and Mars as discs, their
// surfaces close up and in perspective, the spacecraft that explored them, and
// three small diagrams (the gases of Mercury's envelope, a planet's layers,
// Mars with the orbits of its moons).
//
// Each picture is drawn on a "view" of the shape the screen shows it in and
// squeezed into its stored size at the end, so that circles come out round.
// Surfaces are height functions: shaded per pixel when seen from above, and
// ray-marched column by column when seen in perspective.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace paintkit;

namespace {


// Paints the pictures from seeded noise and random numbers, with the Recipe objects at the end
// tying stored names to paint functions. Inside paintInView, globe pictures fill a Globe for
// drawGlobe, perspective ones fill a Scene for renderTerrain, and the two maps from above pass
// through sampleGrid and hillshade. The last two routes write into a Canvas that is then drawn
// onto the painter. Later painting covers earlier painting, so the order of backdrop, planet, glow
// and spacecraft matters. The functions stored in Globe and Scene capture locals by reference and
// must be used before the paint lambda returns.
double sq(double x) { return x * x; }

// ---- Craters ----------------------------------------------------------------

// Height of a crater at distance d (in crater radii) from its centre: a bowl
// with a raised rim and, in the big ones, a central peak.
double craterProfile(double d, double depth, double rim, double peak)
{
    // The rim is a bell curve centred on d = 1, narrow inside and twice as wide outside, so the
    // wall is steep and the outer slope gentle. At d = 2 it has dropped to exp(-9.8), about
    // 0.00006 of the rim, which is why callers can stop at 2 or 2.2 radii without a visible step.
    double h = rim * std::exp(-sq((d - 1.0) / (d < 1.0 ? 0.16 : 0.32)));
    // The bowl is a parabola that starts at -depth in the centre and is cut off at ground level.
    // At d = 0.5 it gives depth * (0.2875 - 1), about -0.71 depth; it reaches zero at d = 0.93, a
    // little inside the rim crest.
    if (d < 1.0) h += depth * (std::min(1.0, sq(d) * 1.15) - 1.0);
    if (peak > 0) h += peak * std::exp(-sq(d / 0.16));
    return h;
}

// Radius, depth, rim and peak share the unit of centre: sphere radii on a globe, grid cells on a
// plane. A zero in peak or rays switches that feature off, and phase gives a rayed crater its own
// pattern of streaks.
struct Crater {
    QVector3D centre;  // on the unit sphere (globes) or (x, y, 0) on a plane
    double radius;
    double depth;
    double rim;
    double peak;
    double rays;       // strength of bright ejecta rays (young craters)
    double phase;
};

// Craters with radii from rMin to rMax, many small and few big.
std::vector<Crater> scatter(std::uint64_t seed, int count, double rMin, double rMax, bool onSphere,
                            QRectF plane = {}, double raysChance = 0.0)
{
    // The list follows from this seed and the order of draws below, so adding or moving a draw
    // changes the later craters too. rMin must be above zero and below rMax, since the code
    // divides by rMin and by rMax - rMin.
    Rng rng(seed);
    std::vector<Crater> out;
    for (int i = 0; i < count; ++i) {
        // The power 2.6 pushes the exponent toward zero and so the radius toward rMin. For 0.012
        // to 0.22 a draw of 0.5 becomes 0.165, and 0.012 * 18.3^0.165 is about 0.019, so about
        // half of the craters are smaller than that.
        const double r = rMin * std::pow(rMax / rMin, std::pow(rng.uniform(), 2.6));
        QVector3D c;
        if (onSphere) {
            // A uniform height along the axis spreads points evenly over the sphere's area, where
            // a uniform latitude would crowd them at the poles. The height goes into y because the
            // body turns about the y axis.
            const double z = rng.uniform(-1, 1), a = rng.uniform(0, 2 * kPi), s = std::sqrt(1 - z * z);
            c = QVector3D(float(s * std::cos(a)), float(z), float(s * std::sin(a)));
        } else {
            c = QVector3D(float(rng.uniform(plane.left(), plane.right())),
                          float(rng.uniform(plane.top(), plane.bottom())), 0);
        }
        // A worn crater keeps as little as 0.35 of its depth. The depth starts from 0.38 of the
        // radius at rMin and sinks to 0.12 at rMax; a smallest crater with fresh = 0.5 is thus
        // 0.19 radii deep.
        const double fresh = rng.uniform(0.35, 1.0);
        // Small craters are deep bowls; big ones are shallow for their size.
        const double depth = r * (0.38 - 0.26 * std::sqrt((r - rMin) / (rMax - rMin))) * fresh;
        // The rim follows the depth, so shallow craters have low rims, and a central peak needs
        // more than 0.55 of rMax. Items in braces are evaluated from left to right, which keeps
        // the ray draws ahead of the phase draw.
        out.push_back({c, r, depth, depth * 0.4, r > 0.55 * rMax ? r * 0.12 : 0.0,
                       rng.chance(raysChance) ? rng.uniform(0.5, 1.0) : 0.0, rng.uniform(0, 100)});
    }
    // Big ones first, so that small ones are laid over them.
    std::sort(out.begin(), out.end(), [](const Crater &a, const Crater &b) { return a.radius > b.radius; });
    return out;
}

// ---- Globes -----------------------------------------------------------------

struct Globe {
    // Both functions take unit vectors in the body's frame. Without height the globe is smooth and
    // albedo is given 0; without albedo it is plain grey. height runs three times per painted
    // pixel, to get the slope by differences, so its cost counts threefold.
    std::function<double(const QVector3D &)> height;       // relief on the unit sphere
    std::function<Rgb(const QVector3D &, double)> albedo;  // colour at a body point, given its height
    // Exaggerates the slopes in the shading alone; the outline of the disc stays a circle whatever
    // the relief.
    double bump = 1.0;
    // Given in the viewer's frame, so turning the body with yaw and pitch leaves the lit side
    // where it is on the picture. The length does not matter, as renderGlobe normalizes it.
    QVector3D light{-0.55f, 0.35f, 0.76f};  // toward the light (x right, y up, z to the viewer)
    double ambient = 0.015;
    double yaw = 0.0, pitch = 0.0;  // turn of the body (radians)
    Rgb haze{};                     // limb glow of an atmosphere
    double hazeStrength = 0.0;
    double flatness = 0.0;  // 0 Lambert .. 1 Lommel-Seeliger (airless bodies look flatter)
};

// Turns a vector from the viewer's frame into the body's, first by pitch about x, then by yaw
// about y. The middle of the disc, (0, 0, 1), lands at y = -sin(pitch), so a pitch of -0.5 tips
// the north forward and centres the point at y = 0.48. Surface point, light and viewer must go
// through the same turn, or their dot products lose their meaning.
QVector3D toBody(const QVector3D &v, double yaw, double pitch)
{
    const double cp = std::cos(pitch), sp = std::sin(pitch), cy = std::cos(yaw), sy = std::sin(yaw);
    const double y1 = v.y() * cp - v.z() * sp, z1 = v.y() * sp + v.z() * cp;
    return QVector3D(float(v.x() * cy + z1 * sy), float(y1), float(-v.x() * sy + z1 * cy));
}

// The globe on a transparent square of side ceil(2 r) + 2, centre in the middle;
// only the pixels within `only` (in the square's coordinates, if given) are painted.
QImage renderGlobe(double radius, const Globe &g, const QRectF &only = {})
{
    // The spare pixels leave room for the soft edge, which reaches half a pixel past the radius.
    // drawGlobe repeats this sum to place the square, so both must change together.
    const int side = int(std::ceil(2.0 * radius)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double c = side / 2.0;
    const QVector3D lightView = g.light.normalized();
    const QVector3D light = toBody(lightView, g.yaw, g.pitch);
    // Distance between the height samples that give the slope: 0.6 of a pixel in sphere radii, but
    // at least 0.0015. The floor takes over above a radius of 400 pixels and keeps the step well
    // above float rounding.
    const double eps = std::max(0.0015, 0.6 / radius);
    for (int py = 0; py < side; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        // A null rectangle means the whole globe. Skipped rows and columns keep the transparent
        // fill, so a huge globe costs pixel work just for the part on show, though the full square
        // is still allocated.
        if (!only.isNull() && (py + 1 < only.top() || py > only.bottom())) continue;
        for (int px = 0; px < side; ++px) {
            if (!only.isNull() && (px + 1 < only.left() || px > only.right())) continue;
            double dx = (px + 0.5 - c) / radius, dy = (c - py - 0.5) / radius;
            const double dist = std::sqrt(dx * dx + dy * dy);
            // Share of the pixel covered by the disc, as a ramp one pixel wide: 0.5 exactly at the
            // radius, 1 half a pixel inside it and 0 half a pixel outside.
            const double cover = clamp01(radius - dist * radius + 0.5);
            if (cover <= 0) continue;
            // Edge pixels can lie outside the sphere, where there is no surface point. Pulling
            // them back to 0.998 of the radius gives them one to shade, with dz about 0.06; cover
            // was worked out before this and keeps the edge soft.
            if (dist > 0.998) {
                dx *= 0.998 / dist;
                dy *= 0.998 / dist;
            }
            const double dz = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));
            const QVector3D b = toBody(QVector3D(float(dx), float(dy), float(dz)), g.yaw, g.pitch);
            const QVector3D viewer = toBody(QVector3D(0, 0, 1), g.yaw, g.pitch);
            double h = 0;
            QVector3D n = b;
            if (g.height) {
                // t1 and t2 span the tangent plane at b. At a pole the y axis is parallel to b and
                // the cross product vanishes, so a fixed x axis stands in for a direction that
                // could not be normalized.
                QVector3D t1 = QVector3D::crossProduct(QVector3D(0, 1, 0), b);
                if (t1.lengthSquared() < 1e-6) t1 = QVector3D(1, 0, 0);
                t1.normalize();
                const QVector3D t2 = QVector3D::crossProduct(b, t1);
                h = g.height(b);
                const double h1 = g.height((b + t1 * float(eps)).normalized());
                const double h2 = g.height((b + t2 * float(eps)).normalized());
                n = (b - (t1 * float((h1 - h) / eps) + t2 * float((h2 - h) / eps)) * float(g.bump)).normalized();
            }
            // The floor of 0.05 keeps the quotient in lommel from dividing by almost nothing at
            // the limb, where a slope may even face away from the viewer.
            const double ndl = QVector3D::dotProduct(n, light), ndv = std::max(0.05f, QVector3D::dotProduct(n, viewer));
            const double lambert = std::max(0.0, ndl);
            // This reduces to ndl / (ndl + ndv). With the light behind the viewer both are equal
            // and it gives 0.5 over the whole disc, with no darkening toward the edge, whereas
            // Lambert falls from 1 in the middle to 0.
            const double lommel = ndl > 0 ? 2.0 * ndl / (ndl + ndv) * 0.5 : 0.0;
            // Uses the smooth sphere instead of the relief, so a steep slope deep in the night
            // side stays dark. Light fades in over dot products from -0.08 to 0.08, with one half
            // exactly on the terminator.
            const double terminator = clamp01((QVector3D::dotProduct(b, light) + 0.08) / 0.16);
            const double lit = ((1 - g.flatness) * lambert + g.flatness * lommel) * terminator;
            const Rgb albedo = g.albedo ? g.albedo(b, h) : Rgb{0.6f, 0.6f, 0.6f};
            Rgb col = albedo * (g.ambient + (1 - g.ambient) * lit);
            if (g.hazeStrength > 0) {
                // dz is 1 in the middle of the disc and near 0 at the limb, so the power confines
                // the glow to a ring. sunSide fades it out where the surface faces well away from
                // the light, below a dot product of -0.3.
                const double rim = std::pow(1.0 - dz, 2.5);
                const double sunSide = clamp01(dx * lightView.x() + dy * lightView.y() + dz * lightView.z() + 0.3);
                col = col + g.haze * (g.hazeStrength * rim * sunSide);
            }
            const int a = int(std::lround(cover * 255));
            // The image format is premultiplied, so colours are scaled by cover and must not
            // exceed alpha; the clamp stops rounding from pushing a channel above it.
            auto ch = [&](float v) { return std::clamp(int(std::lround(clamp01(v) * cover * 255)), 0, a); };
            line[px] = qRgba(ch(col.r), ch(col.g), ch(col.b), a);
        }
    }
    return image;
}

// Draws the globe; a globe larger than the picture is painted only where the device shows it.
void drawGlobe(QPainter &p, QPointF centre, double radius, const Globe &g)
{
    const double half = (std::ceil(2.0 * radius) + 2) / 2.0;
    const QPointF corner(centre.x() - half, centre.y() - half);
    // Mapping the device's bounds back through the painter's transform gives the visible area in
    // the caller's coordinates, whatever the scale. Moving it by -corner expresses it in the
    // square's own pixels, as renderGlobe expects. The disc has one pixel per unit of radius, so
    // under an enlarging painter it would come out coarse.
    const QRectF device = p.transform().inverted().mapRect(QRectF(0, 0, p.device()->width(), p.device()->height()));
    const QImage disc = renderGlobe(radius, g, device.translated(-corner));
    p.drawImage(corner, disc);
}

// Relief of a cratered globe: the craters plus a little rolling noise.
double globeCraters(const std::vector<Crater> &craters, const QVector3D &b, double *rayLight = nullptr)
{
    // Heights of overlapping craters add up, so a small one dents the floor or rim of a big one.
    // Ray brightness adds up too and can pass 1; mercuryAlbedo clamps it.
    double h = 0, rays = 0;
    for (const Crater &k : craters) {
        // Relief ends at 2 radii, but rays run on to 5, where exp(-4 / 1.6) has brought them down
        // to 8 percent. Distances are straight chords, and comparing squares spares a root for
        // craters out of reach.
        const double reach = k.rays > 0 ? 5.0 * k.radius : 2.0 * k.radius;
        const QVector3D d = b - k.centre;
        const double dd = d.lengthSquared();
        if (dd > reach * reach) continue;
        const double dist = std::sqrt(dd) / k.radius;
        h += craterProfile(dist, k.depth, k.rim, k.peak);
        if (k.rays > 0 && rayLight && dist > 0.8) {
            // Bright streaks thrown out along a few directions.
            QVector3D e1 = QVector3D::crossProduct(k.centre, QVector3D(0, 1, 0));
            if (e1.lengthSquared() < 1e-6) e1 = QVector3D(1, 0, 0);
            e1.normalize();
            // e1 and e2 span the plane tangent to the sphere at the crater, so ang is the bearing
            // from its centre. Noise that depends on the bearing alone makes streaks that run
            // straight outward.
            const QVector3D e2 = QVector3D::crossProduct(k.centre, e1);
            const double ang = std::atan2(QVector3D::dotProduct(d, e2), QVector3D::dotProduct(d, e1));
            const Noise n(std::uint32_t(k.phase * 1000));
            const double streak = smoothstep(0.55, 0.85, n.fbm(ang * 3.2 + 10, k.phase, 3));
            // The first term is the streaks, fading slowly outward; the second is an even bright
            // collar about the rim, almost gone one radius further out. With k.rays = 1 the rim
            // gets 0.6 from the collar and up to 1 more from a streak.
            rays += k.rays * streak * std::exp(-(dist - 1.0) / 1.6) + k.rays * 0.6 * std::exp(-sq((dist - 1.0) / 0.5));
        }
    }
    if (rayLight) *rayLight = rays;
    return h;
}

// Albedo functions need the ray brightness alone, so they run globeCraters over this short list.
// Of 900 craters with a chance of 0.03 about 27 remain, which saves most of the loop at each
// pixel.
std::vector<Crater> withRays(const std::vector<Crater> &all)
{
    std::vector<Crater> out;
    for (const Crater &k : all)
        if (k.rays > 0) out.push_back(k);
    return out;
}

// ---- Height grids seen from above ---------------------------------------------

struct HeightGrid {
    int w = 0, h = 0;
    std::vector<float> z;
    // Rows are stored one after another from the top. Coordinates outside the grid are pulled to
    // the nearest border cell, which hillshade relies on for slopes at the border and for shadow
    // rays that run past it.
    float at(int x, int y) const
    {
        return z[std::size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
    }
};

// Calls fn at cell centres, hence the added halves. The heights are kept in an array because
// hillshade reads long rows of neighbours for each cell, and calling fn again for those would be
// costly.
HeightGrid sampleGrid(int w, int h, const std::function<double(double, double)> &fn)
{
    HeightGrid g{w, h, std::vector<float>(std::size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) g.z[std::size_t(y) * w + x] = float(fn(x + 0.5, y + 0.5));
    return g;
}

// Light of each cell for a sun at `azimuth` (radians, 0 from the right, counter-clockwise
// with y up) and `elevation`, with cast shadows; heights are in cell units.
std::vector<float> hillshade(const HeightGrid &g, double azimuth, double elevation, double softShadow = 0.25)
{
    // Rows count downward while azimuth is measured with y up, so the y part changes sign. A sun
    // at 0.93 pi shines from the left and a little from the top.
    const double lx = std::cos(azimuth) * std::cos(elevation), ly = -std::sin(azimuth) * std::cos(elevation);
    const double lz = std::sin(elevation);
    // Height that a ray toward the sun gains per cell of ground: about 0.55 for an elevation of
    // 0.5. The elevation must lie between 0 and pi / 2.
    const double rise = std::tan(elevation);
    std::vector<float> out(g.z.size());
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const double gx = (g.at(x + 1, y) - g.at(x - 1, y)) * 0.5, gy = (g.at(x, y + 1) - g.at(x, y - 1)) * 0.5;
            const double len = std::sqrt(gx * gx + gy * gy + 1.0);
            double lit = std::max(0.0, (-gx * lx - gy * ly + lz) / len);
            const double z0 = g.at(x, y);
            double shadow = 1.0;
            const double dirx = std::cos(azimuth), diry = -std::sin(azimuth);
            // Walks cell by cell toward the sun and compares the ground with the ray. The walk
            // ends after 259 cells, so at an elevation of 0.5 relief up to about 140 cells high
            // can cast its full shadow.
            for (int s = 1; s < 260; ++s) {
                const double sx = x + dirx * s, sy = y + diry * s;
                if (sx < -20 || sy < -20 || sx > g.w + 20 || sy > g.h + 20) break;
                const double over = g.at(int(std::lround(sx)), int(std::lround(sy))) - (z0 + rise * s);
                if (over > 0) {
                    // Ground that blocks the ray by less than softShadow gives a partial shadow,
                    // which softens the edge. With softShadow 0.25 and ground 0.1 above the ray,
                    // 0.6 of the light is left. The minimum lets the worst obstacle decide.
                    shadow = std::min(shadow, clamp01(1.0 - over / softShadow));
                    if (shadow <= 0) break;
                }
            }
            out[std::size_t(y) * g.w + x] = float(lit * shadow);
        }
    return out;
}

// ---- Terrain in perspective ---------------------------------------------------

// A surface z = height(x, y) seen from a camera at (camX, camY, camZ) that
// looks along +y with a level line of sight.
struct Scene {
    // Runs at each step of each column and twice more where the ground is visible, so it is the
    // costly part of a picture.
    std::function<double(double, double)> height;
    // The light passed in already contains ambient; the function has to apply it to its colour
    // itself, and can scale it to brighten the scene.
    std::function<Rgb(double, double, double, double)> colour;  // x, y, height, light
    std::function<Rgb(double, double)> sky;                     // screen x, y in [0, 1]
    QVector3D sun{0.3f, 0.6f, 0.5f};                            // toward the sun (x right, y ahead, z up)
    double camX = 0, camY = 0, camZ = 2;
    // The sky functions in this file repeat this value as a plain number, to end their gradients
    // at the skyline, so change both together.
    double horizon = 0.4;   // level line of sight, as a fraction of the height from the top
    double focal = 1.0;     // focal length as a fraction of the width
    // near must be above zero: renderTerrain divides by the distance and grows it by a factor, so
    // from zero it would never move on.
    double near = 0.5, far = 400;
    Rgb fog{};
    // At this distance the fog has taken 63 percent of the colour, since its share is 1 - exp(-t /
    // fogDistance).
    double fogDistance = 200;
    double ambient = 0.18;
};

void renderTerrain(Canvas &canvas, const Scene &s)
{
    const int W = canvas.width(), H = canvas.height();
    const double f = s.focal * W, hy = s.horizon * H;
    const QVector3D sun = s.sun.normalized();
    for (int px = 0; px < W; ++px) {
        const double dx = (px + 0.5 - W / 2.0) / f;
        double ybuf = H;
        // Goes from near to far, with ybuf as the top edge of what is already painted in this
        // column. The step is 0.35 percent of the distance, fine up close and coarse far away;
        // from 0.6 to 300 that makes about 1780 steps. A column that is full to the top ends
        // early.
        for (double t = s.near; t < s.far && ybuf > 0; t *= 1.0035) {
            const double wx = s.camX + dx * t, wy = s.camY + t;
            const double hgt = s.height(wx, wy);
            // Ground at camera height lands on the horizon row, and lower ground below it. With
            // the eye 1.6 above a flat plain, a point 10 ahead falls 0.16 f below the horizon and
            // one 100 ahead just 0.016 f.
            const double ys = hy - (hgt - s.camZ) * f / t;
            // Hidden behind nearer ground. Testing this first spares the slope and colour calls
            // for samples that do not show.
            if (ys >= ybuf) continue;
            // The width over which the slope is taken grows with distance, 0.25 at t = 100, so
            // that bumps smaller than a far pixel do not turn into speckle. Below t = 1.6 it is
            // held at 0.004.
            const double e = std::max(0.004, t * 0.0025);
            const double gx = (s.height(wx + e, wy) - hgt) / e, gy = (s.height(wx, wy + e) - hgt) / e;
            const QVector3D n = QVector3D(float(-gx), float(-gy), 1).normalized();
            const double light = s.ambient + (1 - s.ambient) * std::max(0.0f, QVector3D::dotProduct(n, sun));
            Rgb col = s.colour(wx, wy, hgt, light);
            col = mix(col, s.fog, 1.0 - std::exp(-t / s.fogDistance));
            // A row belongs to the ground if its centre lies at or below the edge: ys = 10.3
            // starts at row 10, whose centre is 10.5. The next span ends at the same rounded edge,
            // so no row is left out or painted twice. The first visible sample fills everything
            // down to the bottom of the picture.
            const int from = std::max(0, int(std::ceil(ys - 0.5))), to = int(std::ceil(ybuf - 0.5));
            for (int y = from; y < to; ++y) canvas.at(px, y) = col;
            ybuf = ys;
        }
        // Sky fills the rows above the last ground edge. Where the ground has reached the top,
        // ybuf is zero or less and the loop does not run.
        for (int y = 0; y < int(std::ceil(ybuf - 0.5)); ++y) canvas.at(px, y) = s.sky((px + 0.5) / W, (y + 0.5) / H);
    }
}

// Rocks strewn over a plane: one at most in each cell of side `cell`.
double rockField(double x, double y, double cell, double chance, double size, std::uint32_t seed,
                 double *shade = nullptr)
{
    // A rock may stick out of its cell, so the eight neighbours are searched too. That is enough
    // while size / 0.6 is at most 1: the smallest stretch lengthens a rock to that share of a
    // cell, 0.75 for a size of 0.45.
    const int cx = int(std::floor(x / cell)), cy = int(std::floor(y / cell));
    double h = 0;
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            // The key depends on the cell and the seed alone, so a rock keeps its place and shape
            // from whichever point it is asked for. The casts to unsigned keep negative cell
            // numbers from spreading their sign bits over the rest of the key.
            const std::uint64_t key =
                (std::uint64_t(std::uint32_t(i)) << 32) ^ std::uint32_t(j) ^ (std::uint64_t(seed) << 17);
            Rng r(key, 77);
            if (!r.chance(chance)) continue;
            const double rx = (i + r.uniform()) * cell, ry = (j + r.uniform()) * cell;
            // Squaring the draw favours small rocks: a draw of 0.5 gives 0.25 + 0.75 * 0.25, about
            // 0.44 of the largest radius.
            const double rad = size * cell * (0.25 + 0.75 * std::pow(r.uniform(), 2.0));
            const double stretch = r.uniform(0.6, 1.4), turn = r.uniform(0, kPi);
            const double ux = (x - rx) * std::cos(turn) + (y - ry) * std::sin(turn);
            const double uy = (-(x - rx) * std::sin(turn) + (y - ry) * std::cos(turn)) * stretch;
            const double d2 = (ux * ux + uy * uy) / (rad * rad);
            if (d2 >= 1) continue;
            const double bump = rad * r.uniform(0.5, 0.9) * std::pow(1 - d2, 0.6);
            // Where rocks overlap the higher one wins, and its shade with it; the heights are not
            // added. Where there is no rock shade is left untouched, so a caller must set it
            // beforehand or look at the height first.
            if (bump > h) {
                h = bump;
                if (shade) *shade = r.uniform();
            }
        }
    return h;
}

// ---- Spacecraft -----------------------------------------------------------------

void solarPanel(QPainter &p, const QRectF &r, int cols, int rows)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(40, 62, 130));
    g.setColorAt(0.5, QColor(70, 100, 180));
    g.setColorAt(1, QColor(24, 36, 90));
    p.setPen(QPen(QColor(150, 150, 160), r.height() * 0.04));
    p.setBrush(g);
    p.drawRect(r);
    p.setPen(QPen(QColor(15, 22, 55), r.height() * 0.025));
    // The outer frame is already drawn, so the dividers start at 1 and stop short of the last
    // edge: five columns need four lines.
    for (int i = 1; i < cols; ++i) {
        const double x = r.left() + r.width() * i / cols;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    for (int j = 1; j < rows; ++j) {
        const double y = r.top() + r.height() * j / rows;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

void goldBox(QPainter &p, const QPolygonF &shape, double shine)
{
    const QRectF b = shape.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0, QColor(250, 220, 130));
    // For shine from 0 to 1 the middle tone slides from 0.45 to 0.55 of the way across. The stop
    // has to stay between 0 and 1 for Qt to accept it.
    g.setColorAt(0.45 + 0.1 * shine, QColor(205, 160, 60));
    g.setColorAt(1, QColor(120, 84, 30));
    p.setPen(QPen(QColor(90, 60, 20), b.width() * 0.03));
    p.setBrush(g);
    p.drawPolygon(shape);
}

void dish(QPainter &p, QPointF c, double r, double tilt)
{
    p.save();
    // From here the dish is drawn about its own centre, pointing along +x, and is turned by tilt
    // degrees, clockwise on the screen. save and restore keep this out of the caller's transform.
    p.translate(c);
    p.rotate(tilt);
    QRadialGradient g(QPointF(-0.3 * r, -0.1 * r), 1.3 * r);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.7, QColor(205, 208, 212));
    g.setColorAt(1, QColor(130, 134, 140));
    p.setPen(QPen(QColor(110, 110, 115), r * 0.05));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), r * 0.38, r);
    p.setPen(QPen(QColor(170, 170, 175), r * 0.05));
    p.drawLine(QPointF(0, 0), QPointF(r * 0.9, 0));
    p.setBrush(QColor(120, 120, 125));
    p.drawEllipse(QPointF(r * 0.9, 0), r * 0.08, r * 0.08);
    p.restore();
}

// Mariner 10: an octagonal bus, two long solar panels, the dish on a boom, the sunshade.
void drawMariner(QPainter &p, QPointF c, double s, double angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    // Sizes are multiples of s: the panels reach 3.1 s to either side, so the 0.085 W passed by
    // paintMercuryProbe makes a craft a little over half the view wide. Panels and booms come
    // first, and the bus then covers their inner ends.
    solarPanel(p, QRectF(-3.1 * s, -0.32 * s, 2.3 * s, 0.64 * s), 5, 2);
    solarPanel(p, QRectF(0.8 * s, -0.32 * s, 2.3 * s, 0.64 * s), 5, 2);
    p.setPen(QPen(QColor(170, 170, 170), 0.08 * s));
    p.drawLine(QPointF(-0.8 * s, 0), QPointF(0.8 * s, 0));
    p.drawLine(QPointF(0, -0.6 * s), QPointF(0.6 * s, -2.3 * s));  // magnetometer boom
    QPolygonF oct;
    for (int i = 0; i < 8; ++i) {
        // Starting half a step round puts flat sides, not corners, at the top, bottom, left and
        // right.
        const double a = kPi / 8 + i * kPi / 4;
        oct << QPointF(0.78 * s * std::cos(a), 0.62 * s * std::sin(a));
    }
    goldBox(p, oct, 0.3);
    p.setPen(QPen(QColor(60, 60, 60), 0.06 * s));
    p.setBrush(QColor(225, 225, 230));
    p.drawRect(QRectF(-0.5 * s, -0.95 * s, 1.0 * s, 0.28 * s));  // sunshade
    p.setPen(QPen(QColor(160, 160, 165), 0.08 * s));
    p.drawLine(QPointF(-0.3 * s, 0.5 * s), QPointF(-0.9 * s, 1.5 * s));
    dish(p, QPointF(-0.95 * s, 1.65 * s), 0.75 * s, 35);
    p.restore();
}

// An orbiter with a big dish and two square panels (as those that mapped Venus and Mars).
void drawOrbiter(QPainter &p, QPointF c, double s, double angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(QPen(QColor(170, 170, 175), 0.1 * s));
    // The beam lies at the middle height of the panels, which run from -0.55 s to 0.95 s, and the
    // box drawn later hides its centre.
    p.drawLine(QPointF(-2.0 * s, 0.2 * s), QPointF(2.0 * s, 0.2 * s));
    solarPanel(p, QRectF(-3.3 * s, -0.55 * s, 1.6 * s, 1.5 * s), 3, 3);
    solarPanel(p, QRectF(1.7 * s, -0.55 * s, 1.6 * s, 1.5 * s), 3, 3);
    goldBox(p, QPolygonF({QPointF(-0.6 * s, -0.5 * s), QPointF(0.6 * s, -0.5 * s), QPointF(0.6 * s, 0.9 * s),
                          QPointF(-0.6 * s, 0.9 * s)}),
            0.5);
    p.setPen(QPen(QColor(90, 90, 95), 0.05 * s));
    p.setBrush(QColor(60, 60, 64));
    p.drawRect(QRectF(-0.35 * s, 0.9 * s, 0.7 * s, 0.35 * s));  // engine module
    // The dish, seen from its side, on top.
    QRadialGradient g(QPointF(-0.4 * s, -1.3 * s), 1.8 * s);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(150, 152, 158));
    p.setPen(QPen(QColor(110, 110, 115), 0.05 * s));
    p.setBrush(g);
    QPainterPath bowl;
    bowl.moveTo(-1.25 * s, -1.45 * s);
    // The middle of such a curve lies halfway between its ends and its control point, so the lower
    // edge of the bowl dips to -0.9 s and the upper one to -1.6 s. The strut drawn afterwards ends
    // close under the bowl, at -0.85 s.
    bowl.quadTo(0, -0.35 * s, 1.25 * s, -1.45 * s);
    bowl.quadTo(0, -1.75 * s, -1.25 * s, -1.45 * s);
    p.drawPath(bowl);
    p.setPen(QPen(QColor(150, 150, 155), 0.07 * s));
    p.drawLine(QPointF(0, -0.5 * s), QPointF(0, -0.85 * s));
    p.restore();
}

// A six-wheeled rover, side view, wheels resting on y = 0 at x = c.x().
void drawRover(QPainter &p, QPointF c, double s)
{
    p.save();
    p.translate(c);
    const QColor dark(45, 40, 38), metal(190, 188, 182), light(228, 226, 220);
    p.setPen(QPen(dark, 0.12 * s));
    // Rocker-bogie legs.
    p.drawLine(QPointF(-2.2 * s, -0.6 * s), QPointF(-0.6 * s, -1.7 * s));
    p.drawLine(QPointF(-0.6 * s, -1.7 * s), QPointF(0.4 * s, -0.6 * s));
    p.drawLine(QPointF(0.4 * s, -0.6 * s), QPointF(2.2 * s, -0.6 * s));
    p.drawLine(QPointF(1.3 * s, -0.6 * s), QPointF(0.9 * s, -1.7 * s));
    // Drawn after the legs, so that the wheels cover their lower ends. The body comes later still
    // and reaches down to -1.6 s, over the joints at -1.7 s.
    for (double x : {-2.2, 0.0, 2.2}) {
        p.setPen(QPen(dark, 0.08 * s));
        p.setBrush(QColor(80, 76, 72));
        p.drawEllipse(QPointF(x * s, -0.6 * s), 0.6 * s, 0.6 * s);
        p.setBrush(metal);
        p.drawEllipse(QPointF(x * s, -0.6 * s), 0.25 * s, 0.25 * s);
    }
    // Body and deck.
    QLinearGradient g(QPointF(0, -2.6 * s), QPointF(0, -1.6 * s));
    g.setColorAt(0, light);
    g.setColorAt(1, metal.darker(130));
    p.setPen(QPen(dark, 0.06 * s));
    p.setBrush(g);
    p.drawRect(QRectF(-1.9 * s, -2.55 * s, 3.6 * s, 0.95 * s));
    p.setBrush(QColor(200, 160, 80));
    p.drawRect(QRectF(-1.6 * s, -2.25 * s, 1.2 * s, 0.5 * s));
    // Mast with its camera head.
    p.setPen(QPen(metal, 0.16 * s));
    p.drawLine(QPointF(1.2 * s, -2.55 * s), QPointF(1.2 * s, -4.4 * s));
    p.setPen(QPen(dark, 0.05 * s));
    p.setBrush(light);
    p.drawRect(QRectF(0.7 * s, -4.9 * s, 1.0 * s, 0.5 * s));
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(QPointF(1.55 * s, -4.65 * s), 0.12 * s, 0.12 * s);
    // Arm folded in front.
    p.setPen(QPen(metal.darker(120), 0.12 * s));
    p.drawLine(QPointF(1.7 * s, -1.9 * s), QPointF(2.7 * s, -1.5 * s));
    p.drawLine(QPointF(2.7 * s, -1.5 * s), QPointF(2.9 * s, -0.9 * s));
    p.restore();
}

// ---- Image1: the disc of Mercury ---------------------------------------------------

Rgb mercuryAlbedo(const Noise &n, const QVector3D &b, double rays)
{
    // Broad noise picks the tone, fine noise varies its brightness, and rays then pull it toward
    // near-white. A ray sum of 1 mixes in 0.6 of the bright colour; the clamp matters where the
    // rays of several craters overlap.
    const double large = n.fbm(b.x() * 1.6 + 3, b.y() * 1.6 + b.z() * 1.1, 4);
    const double fine = n.fbm(b.x() * 9 + b.z() * 4, b.y() * 9 - 5, 3);
    Rgb c = mix(rgb(0x7E7265), rgb(0xB0A594), smoothstep(0.3, 0.7, large));
    c = c * (0.9 + 0.2 * fine);
    return mix(c, rgb(0xD8D4CC), clamp01(rays * 0.6));
}

QImage paintMercuryDisc(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    // With inUnits off the drawing works in supersampled pixels, so lengths of the view are
    // multiplied by ss. The other recipes do the same, scale the painter by ss or measure img
    // directly.
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        const auto craters = scatter(7101, 900, 0.012, 0.22, true, {}, 0.03);
        const auto rayed = withRays(craters);
        const Noise n(7102);
        Globe g;
        g.height = [&](const QVector3D &b) {
            return globeCraters(craters, b) + 0.01 * n.fbm(b.x() * 6, b.y() * 6 + b.z() * 5, 4);
        };
        g.albedo = [&](const QVector3D &b, double) {
            double rays = 0;
            // The returned height is dropped; the call is made for the rays alone, over the short
            // list.
            globeCraters(rayed, b, &rays);
            return mercuryAlbedo(n, b, rays);
        };
        g.bump = 0.9;
        g.light = QVector3D(-0.42f, 0.22f, 0.88f);
        g.flatness = 0.5;
        g.yaw = 0.7;
        g.pitch = 0.15;
        drawGlobe(p, QPointF(view.width() / 2 * ss, view.height() / 2 * ss), 0.47 * view.width() * ss, g);
    });
}

// ---- Image2: the gases of Mercury's envelope --------------------------------------

// ---- Image3: Mercury's cratered surface, close up -----------------------------------

QImage paintMercurySurface(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = img.width(), H = img.height();
        const double unit = ss;  // cells per view unit
        // The field reaches 60 view units past the picture on all sides, more than the largest
        // radius of 55, so craters centred outside still cut into the edges and the ground does
        // not thin out there.
        const QRectF field(-60 * unit, -60 * unit, W + 120 * unit, H + 120 * unit);
        const auto craters = scatter(7301, 700, 2.0 * unit, 55.0 * unit, false, field);
        const Noise n(7302), m(7303);
        // Spatial buckets so each cell looks at nearby craters only.
        const double bucket = 40 * unit;
        // Bucket numbers are shifted by 2, so that craters lying a little left of or above the
        // picture still get valid ones. The 6 extra rows and columns hold that shift and a margin
        // on the far side.
        const int bw = int(W / bucket) + 6, bh = int(H / bucket) + 6;
        // The buckets point into craters, so that list must not grow or be reordered from here on.
        std::vector<std::vector<const Crater *>> buckets(std::size_t(bw * bh));
        for (const Crater &k : craters) {
            // Must not be smaller than the 2.2 radii tested in the grid lambda, or craters would
            // be cut off along bucket borders. In view units, a crater of radius 10 at x = 100
            // reaches from 78 to 122 and goes into columns 3 to 5.
            const double reach = 2.2 * k.radius;
            const int i0 = int((k.centre.x() - reach) / bucket) + 2, i1 = int((k.centre.x() + reach) / bucket) + 2;
            const int j0 = int((k.centre.y() - reach) / bucket) + 2, j1 = int((k.centre.y() + reach) / bucket) + 2;
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i)
                    if (i >= 0 && j >= 0 && i < bw && j < bh) buckets[std::size_t(j * bw + i)].push_back(&k);
        }
        const HeightGrid grid = sampleGrid(int(W), int(H), [&](double x, double y) {
            double h = 2.5 * unit * (n.fbm(x / (70 * unit), y / (70 * unit), 5) - 0.5);
            // The same shift as when the buckets were filled: 100 view units fall in column 2 + 2
            // = 4, one of those three.
            const int i = int(x / bucket) + 2, j = int(y / bucket) + 2;
            for (const Crater *k : buckets[std::size_t(std::clamp(j, 0, bh - 1) * bw + std::clamp(i, 0, bw - 1))]) {
                const double d = std::hypot(x - k->centre.x(), y - k->centre.y()) / k->radius;
                if (d < 2.2) h += craterProfile(d, k->depth, k->rim, k->peak);
            }
            return h;
        });
        // A low sun from the left, at about 29 degrees, brings out the relief with long shadows.
        // The soft edge is measured in heights of the grid, so it is multiplied by unit as they
        // are.
        const std::vector<float> light = hillshade(grid, kPi * 0.93, 0.5, 0.6 * unit);
        Canvas canvas(img.size());
        for (int y = 0; y < grid.h; ++y)
            for (int x = 0; x < grid.w; ++x) {
                const double tone = 0.85 + 0.3 * m.fbm(x / (50 * unit), y / (50 * unit), 4);
                const double l = light[std::size_t(y) * grid.w + x];
                const double v = (0.05 + 0.95 * l) * tone;
                canvas.at(x, y) = Rgb{float(0.80 * v), float(0.79 * v), float(0.77 * v)};
            }
        p.drawImage(0, 0, canvas.toImage(7304));
    });
}

// ---- Image4: a spacecraft beside Mercury --------------------------------------------

QImage paintMercuryProbe(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        const double W = view.width(), H = view.height();
        // The stars are drawn in view units, and restore brings the painter back to pixels for
        // drawGlobe, whose disc would be enlarged and blurred under the scale.
        p.save();
        p.scale(ss, ss);
        Rng rng(7401);
        StarFieldStyle stars;
        stars.count = 160;
        stars.minRadius = 0.15;
        stars.maxRadius = 0.45;
        stars.brightCount = 3;
        stars.brightRadius = 0.5;
        stars.glowRadius = 2.0;
        drawStarField(p, QRectF(0, 0, W, H), rng, stars);
        p.restore();
        // Mercury, large, in the lower right, lit from the left (the Sun beyond the picture).
        const auto craters = scatter(7402, 700, 0.012, 0.2, true, {}, 0.03);
        const auto rayed = withRays(craters);
        const Noise n(7403);
        Globe g;
        g.height = [&](const QVector3D &b) { return globeCraters(craters, b); };
        g.albedo = [&](const QVector3D &b, double) {
            double rays = 0;
            globeCraters(rayed, b, &rays);
            return mercuryAlbedo(n, b, rays);
        };
        g.bump = 1.6;
        g.light = QVector3D(-0.8f, 0.35f, 0.5f);
        g.flatness = 0.5;
        drawGlobe(p, QPointF(0.78 * W * ss, 0.95 * H * ss), 0.62 * W * ss, g);
        // The Sun's glare from the upper left.
        drawGlow(p, QPointF(-0.05 * W * ss, -0.05 * H * ss), 0.5 * W * ss, QColor(255, 240, 200), 0.7);
        // Back to view units for the probe, which comes last so that neither the planet nor the
        // glare lies over it.
        p.scale(ss, ss);
        drawMariner(p, QPointF(0.33 * W, 0.34 * H), 0.085 * W, -18);
    });
}

// ---- Image5: a scorched, cracked surface under an orange sky --------------------------

// Distance to the nearest edge of a Voronoi cell pattern (cracks), in cell units.
double crackDistance(double x, double y, std::uint32_t seed, double *cellTone = nullptr)
{
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    double best = 1e9, second = 1e9;
    double tone = 0;
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            Rng r((std::uint64_t(std::uint32_t(i)) << 32) ^ std::uint32_t(j) ^ (std::uint64_t(seed) << 40), 5);
            const double px = i + r.uniform(0.1, 0.9), py = j + r.uniform(0.1, 0.9);
            const double d = std::hypot(x - px, y - py);
            // The old best becomes second when a nearer seed turns up, so both stay right whatever
            // the order of the cells. tone belongs to the nearest seed and is therefore constant
            // over one piece of the pattern.
            if (d < best) {
                second = best;
                best = d;
                tone = r.uniform();
            } else if (d < second) {
                second = d;
            }
        }
    if (cellTone) *cellTone = tone;
    // Zero where the two nearest seeds are equally far, that is on an edge; on the line between
    // the two seeds it is exactly the distance to that edge. Distances of 0.3 and 0.7 give 0.2.
    return (second - best) * 0.5;
}

QImage paintScorchedSurface(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        Canvas canvas(img.size());
        const Noise n(7501), hills(7502), haze(7503);
        Scene s;
        s.camZ = 1.6;
        s.horizon = 0.46;
        s.focal = 0.75;
        s.near = 0.6;
        s.far = 300;
        // The sun stands ahead and to the left, the side where sky paints its disc at x = 0.22, so
        // the ground is lit from behind.
        s.sun = QVector3D(-0.5f, 0.9f, 0.28f);
        s.fog = rgb(0xC8642A);
        s.fogDistance = 90;
        s.height = [&](double x, double y) {
            double tone = 0;
            // Height and colour must call crackDistance with the same scale and seed, or the dark
            // lines would drift off the grooves. One cell is 2.2 world units, so the 0.06 below
            // makes a groove about 0.13 wide on either side of the edge.
            const double crack = crackDistance(x / 2.2, y / 2.2, 7504, &tone);
            double h = 0.25 * n.fbm(x / 6, y / 6, 4);
            h -= 0.12 * (1.0 - smoothstep(0.0, 0.06, crack));  // the cracks, sunk into the crust
            h += 0.06 * tone;
            // Hills begin at 60 and reach full size at 160, which leaves the foreground low. Their
            // noise varies with x alone, so they are ridges running away from the viewer that show
            // as a jagged skyline.
            const double far = smoothstep(60, 160, y);
            h += far * 14.0 * std::pow(hills.fbm(x / 60, 3.3, 4), 2.0);
            return h;
        };
        s.colour = [&](double x, double y, double h, double light) {
            double tone = 0;
            const double crack = crackDistance(x / 2.2, y / 2.2, 7504, &tone);
            Rgb c = mix(rgb(0x3A2418), rgb(0x7A4A2C), 0.4 + 0.6 * tone);
            c = mix(c, rgb(0x9A6A44), 0.35 * n.fbm(x / 3, y / 3, 3));
            c = mix(rgb(0x140A06), c, smoothstep(0.0, 0.05, crack));
            (void)h;
            return c * (light * 1.3);
        };
        s.sky = [&](double x, double y) {
            const Gradient sky{{0.0, rgb(0x7A2A10)}, {0.6, rgb(0xD0642A)}, {1.0, rgb(0xF0A050)}};
            Rgb c = sample(sky, clamp01(y / 0.46));
            c = c * (0.9 + 0.2 * haze.fbm(x * 4, y * 10, 4));
            // Stretching x by 1.57 keeps the glow round on a picture wider than it is tall. The
            // two bells that follow are a tight core and a halo about 3.5 times as wide.
            const double d2 = sq((x - 0.22) * 1.57) + sq(y - 0.22);  // from the Sun, in the picture's proportions
            return c + rgb(0xFFE8B0) * (0.9 * std::exp(-d2 / 0.004)) + rgb(0xFFB060) * (0.35 * std::exp(-d2 / 0.05));
        };
        renderTerrain(canvas, s);
        p.drawImage(0, 0, canvas.toImage(7505));
    });
}

// ---- Image6: the surface of Venus under its clouds -------------------------------------

QImage paintVenusSurface(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        Canvas canvas(img.size());
        const Noise n(7601), cloud(7602), ridge(7603);
        Scene s;
        s.camZ = 1.3;
        s.horizon = 0.46;
        s.focal = 0.7;
        s.near = 0.5;
        s.far = 220;
        s.sun = QVector3D(0.2f, 0.3f, 0.9f);  // diffuse light through the clouds
        s.ambient = 0.45;
        s.fog = rgb(0xB8742C);
        s.fogDistance = 45;
        s.height = [&](double x, double y) {
            double tone = 0;
            const double crack = crackDistance(x / 1.6, y / 1.6, 7604, &tone);
            // tone is constant within a slab, so it lifts the slab as a whole by up to 0.1, and
            // the step between two slabs falls into the sunken joint.
            double h = 0.1 * tone - 0.08 * (1.0 - smoothstep(0.0, 0.08, crack));  // flat slabs of rock
            h += 0.25 * n.fbm(x / 5, y / 5, 3);
            h += rockField(x, y, 1.1, 0.25, 0.35, 7605);
            h += smoothstep(40, 120, y) * 5.0 * ridge.fbm(x / 40, 1.7, 3);
            return h;
        };
        s.colour = [&](double x, double y, double h, double light) {
            double tone = 0;
            const double crack = crackDistance(x / 1.6, y / 1.6, 7604, &tone);
            Rgb c = mix(rgb(0x6A3C18), rgb(0xA86A30), 0.3 + 0.7 * tone);
            c = mix(rgb(0x2A1608), c, smoothstep(0.0, 0.07, crack));
            c = mix(c, rgb(0xC08A48), 0.3 * n.fbm(x * 2, y * 2, 2));
            (void)h;
            return c * light;
        };
        s.sky = [&](double x, double y) {
            // The underside of the cloud deck, its billows flattened toward the horizon.
            const double depth = 1.0 / (0.06 + y / 0.46);
            const double v = cloud.fbm(x * 3 * depth + 4, depth * 3, 5);
            Rgb c = mix(rgb(0x8A4A18), rgb(0xE8A850), clamp01(0.25 + 0.75 * y / 0.46));
            return c * (0.7 + 0.55 * smoothstep(0.3, 0.75, v));
        };
        renderTerrain(canvas, s);
        p.drawImage(0, 0, canvas.toImage(7606));
    });
}

// ---- Image7: Venus as a radar map -----------------------------------------------------

QImage paintVenusRadar(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        const Noise n(7701), tess(7702), flows(7703);
        const auto craters = scatter(7704, 60, 0.01, 0.04, true);
        Globe g;
        auto relief = [&](const QVector3D &b) {
            const double base = n.fbm(b.x() * 2.0 + 5, b.y() * 2.0 + b.z() * 1.7, 5);
            // Two highland "continents": one across the south-east, one in the north.
            const double band = std::exp(-sq((b.y() + 0.1 + 0.25 * b.x()) / 0.22)) * smoothstep(-0.3, 0.6, b.z());
            const double north = std::exp(-sq((b.y() - 0.72) / 0.14)) * smoothstep(-0.2, 0.5, b.x() + 0.3);
            // Both belts are bell curves across their width, cut off along their length by a
            // smoothstep; the first follows the tilted line y = -0.1 - 0.25 x. Taking the larger
            // one avoids a double height where they meet.
            const double high = std::max(band, north);
            const double rough = tess.ridged(b.x() * 14, b.y() * 14 + b.z() * 11, 4);
            return 0.03 * base + 0.04 * high + 0.012 * high * rough + globeCraters(craters, b) * 0.5;
        };
        g.height = relief;
        g.albedo = [&](const QVector3D &b, double h) {
            const double lava = flows.fbm(b.x() * 7 + 2, b.y() * 7 - b.z() * 6, 5);
            // High ground shows bright: a height of 0.04 adds 0.36 to the base of 0.35. The lava
            // noise then moves the tone up or down by its distance from 0.5.
            const double t = clamp01(0.35 + h * 9.0 + 0.45 * (lava - 0.5));
            const Gradient radar{
                {0.0, rgb(0x3A1404)}, {0.35, rgb(0x9A4A10)}, {0.65, rgb(0xE08A28)}, {1.0, rgb(0xFFD890)}};
            return sample(radar, t);
        };
        g.bump = 3.0;
        g.light = QVector3D(-0.3f, 0.25f, 0.92f);
        g.ambient = 0.25;
        g.flatness = 0.8;
        drawGlobe(p, QPointF(view.width() / 2 * ss, view.height() / 2 * ss), 0.47 * view.height() * ss, g);
    });
}

// ---- Image8: a planet cut open: crust, mantle and core -----------------------------------

void paintLayers(QPainter &p, QSizeF v)
{
    QLinearGradient bg(QPointF(0, 0), QPointF(0, v.height()));
    bg.setColorAt(0, QColor(12, 16, 40));
    bg.setColorAt(1, QColor(4, 6, 18));
    p.fillRect(QRectF(QPointF(0, 0), v), bg);
    const QPointF c(0.36 * v.width(), 0.52 * v.height());
    const double R = 0.44 * v.height();

    // The whole ball, shaded.
    QRadialGradient ball(c - QPointF(0.35 * R, 0.35 * R), 1.5 * R);
    ball.setColorAt(0, QColor(200, 170, 130));
    ball.setColorAt(0.6, QColor(140, 110, 80));
    ball.setColorAt(1, QColor(40, 30, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(ball);
    p.drawEllipse(c, R, R);

    // A quarter cut away (upper right), showing the layers.
    auto wedge = [&](double r, const QColor &inner, const QColor &outer) {
        QPainterPath path;
        path.moveTo(c);
        // Qt measures these angles counter-clockwise from three o'clock, so 0 to 90 is the upper
        // right quarter.
        path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 90);
        path.closeSubpath();
        QRadialGradient g(c, r);
        g.setColorAt(0, inner);
        g.setColorAt(1, outer);
        p.setBrush(g);
        p.drawPath(path);
    };
    // From largest to smallest, as a quarter disc covers the middle of the one before. The
    // gradients run from the centre to r, so the crust shows just the last 7 percent of its own
    // and the mantle the part from 0.54 outward.
    wedge(R, QColor(120, 90, 60), QColor(95, 70, 50));           // crust
    wedge(R * 0.93, QColor(250, 140, 60), QColor(190, 60, 30));  // mantle
    wedge(R * 0.5, QColor(255, 250, 210), QColor(240, 190, 70)); // core
    p.setPen(QPen(QColor(30, 20, 15, 160), 0.5));
    p.drawLine(c, c + QPointF(R, 0));
    p.drawLine(c, c - QPointF(0, R));

    // Labels with leaders.
    const QFont f = sans(9.5, true);
    auto label = [&](QPointF at, QPointF text, const QString &s) {
        p.setPen(QPen(QColor(240, 240, 250), 0.6));
        p.drawLine(at, text + QPointF(-1.5, -3));
        p.setBrush(QColor(240, 240, 250));
        p.drawEllipse(at, 0.9, 0.9);
        haloText(p, text, s, f, QColor(250, 250, 255));
    };
    // With y down, -pi / 4 points into the middle of the cut. The three points stay inside it, at
    // about -25, -45 and -62 degrees, and their radii of 0.965, 0.72 and 0.25 fall midway through
    // crust, mantle and core.
    const double a = -kPi / 4;
    label(c + QPointF(0.965 * R * std::cos(a + 0.35), 0.965 * R * std::sin(a + 0.35)),
          QPointF(0.74 * v.width(), 0.17 * v.height()), QStringLiteral("кора"));
    label(c + QPointF(0.72 * R * std::cos(a), 0.72 * R * std::sin(a)), QPointF(0.74 * v.width(), 0.47 * v.height()),
          QStringLiteral("мантія"));
    label(c + QPointF(0.25 * R * std::cos(a - 0.3), 0.25 * R * std::sin(a - 0.3)),
          QPointF(0.74 * v.width(), 0.80 * v.height()), QStringLiteral("ядро"));
}

QImage renderLayers(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        // Scaling here lets paintLayers work in plain view units, pen widths and font size
        // included.
        p.scale(ss, ss);
        paintLayers(p, view);
    });
}

// ---- Image9 and Image10: radar perspectives of Venus -----------------------------------

QImage paintVenusVolcano(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        Canvas canvas(img.size());
        const Noise n(7901), flow(7902);
        const QPointF peak(8, 125);
        Scene s;
        s.camZ = 4;
        s.horizon = 0.36;
        s.focal = 0.9;
        s.near = 1;
        s.far = 400;
        // With y below zero the sun stands behind the camera, so the slope that faces the viewer
        // is lit.
        s.sun = QVector3D(-0.4f, -0.5f, 0.75f);
        s.ambient = 0.3;
        s.fog = rgb(0x6A3810);
        s.fogDistance = 260;
        auto radial = [&](double x, double y) { return std::hypot(x - peak.x(), (y - peak.y()) * 1.0); };
        s.height = [&](double x, double y) {
            const double r = radial(x, y);
            const double ang = std::atan2(y - peak.y(), x - peak.x());
            // The cone alone would rise 24 above the plain and is down to 24 / e, about 8.8, at r
            // = 32. The pit then takes 3 off the middle and has all but vanished at r = 5.
            double h = 24.0 * std::exp(-std::pow(r / 32.0, 1.2));               // the cone, exaggerated
            h -= 3.0 * std::exp(-sq(r / 2.5));                                  // summit pit
            // Noise over angle and distance gives tongues that widen downhill. Close to the summit
            // the angle turns so fast that they would shrink to needles, so they are brought in
            // between 2 and 10.
            h += 1.3 * (flow.fbm(ang * 5.0, r / 12.0, 4) - 0.5) * smoothstep(2, 10, r);  // lava tongues
            h += 1.2 * (n.fbm(x / 14, y / 14, 4) - 0.5);
            return h;
        };
        s.colour = [&](double x, double y, double h, double light) {
            const double r = radial(x, y);
            const double ang = std::atan2(y - peak.y(), x - peak.x());
            const double lava = smoothstep(0.45, 0.7, flow.fbm(ang * 9.0 + 3, r / 6.0, 4)) * std::exp(-r / 70.0);
            Rgb c = mix(rgb(0xD8A030), rgb(0xF0D070), 0.5 * n.fbm(x / 5, y / 5, 3));
            c = mix(c, rgb(0x7A3A0A), 0.7 * lava);
            (void)h;
            return c * (light * 1.1);
        };
        s.sky = [](double, double y) { return mix(rgb(0x120602), rgb(0x5A2A08), clamp01(y / 0.36)); };
        renderTerrain(canvas, s);
        p.drawImage(0, 0, canvas.toImage(7903));
    });
}

QImage paintVenusDome(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        Canvas canvas(img.size());
        const Noise n(8001), ridges(8002), speck(8003);
        const QPointF dome(-4, 66);
        Scene s;
        s.camZ = 16;
        s.horizon = 0.22;
        s.focal = 0.8;
        s.near = 1;
        s.far = 400;
        s.sun = QVector3D(0.6f, 0.2f, 0.7f);
        s.ambient = 0.2;
        s.fog = rgb(0x202020);
        s.fogDistance = 300;
        s.height = [&](double x, double y) {
            // A plain crossed by parallel wrinkle ridges.
            const double u = x * 0.8 + y * 0.35;
            // Across the ridges the noise is scaled by 12 and along them by 70, which draws it out
            // into long bands. The cube flattens the low parts and leaves the crests standing.
            double h = 2.0 * std::pow(ridges.ridged(u / 12.0, (y - x * 0.3) / 70.0, 3), 3.0);
            h += 0.6 * n.fbm(x / 10, y / 10, 4);
            h += smoothstep(150, 330, y) * 22.0 * n.fbm(x / 90, 7.0, 3);
            // A flat-topped dome with a pit in its middle.
            const double r = std::hypot(x - dome.x(), (y - dome.y()) * 1.0) / 17.0;
            // This has to come before the dome is added: it wipes out the relief of the plain
            // inside 0.9 dome radii and would flatten the dome as well.
            h *= smoothstep(0.9, 1.6, r);  // the dome buries the ridges
            // The fourth power keeps the top level and drops it at the edge: r = 0.5 still has
            // 4.36 of the 4.5, r = 0.9 just 2.64. The max keeps the root from a negative number
            // outside the dome.
            h += 4.5 * std::sqrt(std::max(0.0, 1.0 - std::pow(r, 4.0)));
            // The pit has its full depth up to 0.14 and ends at 0.24; the next step raises a low
            // lip around it, centred on 0.26.
            h -= 2.2 * (1.0 - smoothstep(0.14, 0.24, r));
            h += 0.4 * std::exp(-sq((r - 0.26) / 0.05));
            return h;
        };
        s.colour = [&](double x, double y, double, double light) {
            const double v = 0.35 + 0.45 * speck.fbm(x / 2.5, y / 2.5, 3);
            const double g = clamp01(v * light * 1.2);
            return Rgb{float(g), float(g), float(g * 0.98)};
        };
        s.sky = [](double, double y) { return mix(rgb(0x000000), rgb(0x1A1A1A), clamp01(y / 0.22)); };
        renderTerrain(canvas, s);
        p.drawImage(0, 0, canvas.toImage(8004));
    });
}

// ---- Image11: a spacecraft above the clouds of Venus --------------------------------------

QImage paintVenusOrbiter(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        const double W = view.width(), H = view.height();
        p.save();
        p.scale(ss, ss);
        Rng rng(8101);
        StarFieldStyle stars;
        stars.count = 120;
        stars.minRadius = 0.15;
        stars.maxRadius = 0.4;
        stars.brightCount = 2;
        drawStarField(p, QRectF(0, 0, W, 0.6 * H), rng, stars);
        p.restore();
        // The cloud tops: a huge yellowish globe whose limb crosses the picture.
        const Noise bands(8102), swirl(8103);
        Globe g;
        g.albedo = [&](const QVector3D &b, double) {
            // Float rounding can push y just past 1, where asin gives NaN, hence the clamp.
            const double lat = std::asin(std::clamp(double(b.y()), -1.0, 1.0));
            // wob shifts the phase of the sine over latitude in the next step, which bends
            // straight bands into waves.
            const double wob = swirl.fbm(b.x() * 3 + 2, b.z() * 3 + lat * 4, 4);
            const double v = 0.5 + 0.5 * std::sin(lat * 9 + 5 * wob) * 0.6 + 0.3 * bands.fbm(b.x() * 6, lat * 12, 3);
            return mix(rgb(0xC8A468), rgb(0xF4E6C0), clamp01(v));
        };
        g.light = QVector3D(0.6f, 0.5f, 0.62f);
        g.ambient = 0.02;
        g.haze = rgb(0xFFF0C8);
        g.hazeStrength = 0.5;
        g.pitch = -0.5;
        // The centre lies 1.95 H down and the radius is 1.45 H, so the limb peaks at half the
        // picture's height and covers the lowest stars. With no height function set, the cloud
        // tops are shaded as a smooth sphere.
        drawGlobe(p, QPointF(0.62 * W * ss, 1.95 * H * ss), 1.45 * H * ss, g);
        p.scale(ss, ss);
        drawOrbiter(p, QPointF(0.40 * W, 0.30 * H), 0.07 * W, 12);
    });
}

// ---- Image12: the disc of Mars ---------------------------------------------------------

QImage paintMarsDisc(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        const Noise n(8201);
        const auto craters = scatter(8202, 120, 0.01, 0.08, true);
        Globe g;
        g.height = [&](const QVector3D &b) { return 0.5 * globeCraters(craters, b); };
        g.albedo = [&](const QVector3D &b, double) { return marsAlbedo(n, b); };
        g.bump = 1.2;
        g.light = QVector3D(-0.35f, 0.25f, 0.9f);
        g.haze = rgb(0x9FB8E8);
        g.hazeStrength = 0.35;
        // The negative pitch shows the north: the centre of the disc lies at y = sin 0.45, about
        // 0.43.
        g.pitch = -0.45;
        g.yaw = 1.2;
        g.flatness = 0.3;
        drawGlobe(p, QPointF(view.width() / 2 * ss, view.height() / 2 * ss), 0.46 * view.height() * ss, g);
    });
}

// ---- Image13: the edge of Mars from orbit ------------------------------------------------

QImage paintMarsLimb(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = img.width(), H = img.height();
        const Noise n(8301);
        const auto craters = scatter(8302, 1500, 0.005, 0.07, true);
        Globe g;
        g.height = [&](const QVector3D &b) { return 0.8 * globeCraters(craters, b); };
        g.albedo = [&](const QVector3D &b, double) { return marsAlbedo(n, b, false) * 0.95; };
        g.bump = 2.0;
        g.light = QVector3D(0.75f, 0.45f, 0.45f);
        g.ambient = 0.03;
        g.pitch = -0.9;
        drawGlobe(p, QPointF(-0.35 * W, 1.55 * H), 1.45 * W, g);
        // The thin haze along the limb.
        Canvas canvas(img.size());
        // Takes over the globe as painted so far, so this has to follow drawGlobe. The finished
        // canvas is then drawn over the whole picture.
        canvas.drawImage(img);
        // The centre and the radius must repeat those given to drawGlobe, or the haze would part
        // from the limb.
        const QPointF c(-0.35 * W, 1.55 * H);
        const double R = 1.45 * W;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const double r = std::hypot(x - c.x(), y - c.y());
                // Height above the limb in steps of 1.2 percent of the radius. Below -3 and above
                // 6 the haze comes to almost nothing, so those pixels are skipped.
                const double alt = (r - R) / (0.012 * R);
                if (alt < -3 || alt > 6) continue;
                const double layer =
                    std::exp(-sq((alt - 0.6) / 0.9)) * 0.9 + (alt > 0 ? 0.5 * std::exp(-alt / 1.6) : 0.0);
                // The haze brightens to the right, the side the light comes from: 0.55 up to x =
                // 0.2 W, rising to 1 at the right edge.
                const double bright = 0.55 + 0.45 * clamp01((x - 0.2 * W) / (0.8 * W));
                canvas.add(x, y, rgb(0xC8B0A8) * (0.55 * layer * bright));
                canvas.add(x, y, rgb(0x6A90D0) * (0.25 * std::exp(-sq((alt - 2.2) / 1.2)) * bright));
            }
        p.drawImage(0, 0, canvas.toImage(8303));
    });
}

// ---- Image14: a rocky Martian landscape ---------------------------------------------------

QImage paintMarsRocks(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        Canvas canvas(img.size());
        const Noise n(8401), hill(8402), dust(8403);
        Scene s;
        s.camZ = 1.5;
        s.horizon = 0.42;
        s.focal = 0.8;
        s.near = 0.6;
        s.far = 250;
        s.sun = QVector3D(-0.6f, 0.3f, 0.55f);
        s.ambient = 0.3;
        s.fog = rgb(0xC89068);
        s.fogDistance = 140;
        s.height = [&](double x, double y) {
            double h = 0.25 * n.fbm(x / 5, y / 5, 4);
            // Small stones in cells of 0.9, then sparser boulders in cells of 2.6. colour repeats
            // both calls to find the stones, so cell, chance, size and seed must be the same in
            // both places or the tint would miss the bumps.
            h += rockField(x, y, 0.9, 0.45, 0.45, 8404);
            h += rockField(x, y, 2.6, 0.2, 0.35, 8405);
            // Two rounded hills on the horizon.
            h += 9.0 * std::exp(-sq((x - 14) / 16.0) - sq((y - 90) / 14.0));
            // The hills stand at y = 90 and 96, where the fog has already taken about half of
            // their colour: 1 - exp(-90 / 140) is 0.47.
            h += 7.0 * std::exp(-sq((x - 38) / 11.0) - sq((y - 96) / 12.0));
            h += smoothstep(70, 160, y) * 4.0 * hill.fbm(x / 30, 2.0, 3);
            return h;
        };
        s.colour = [&](double x, double y, double h, double light) {
            double tone = 0;
            const double rock =
                rockField(x, y, 0.9, 0.45, 0.45, 8404, &tone) + rockField(x, y, 2.6, 0.2, 0.35, 8405, &tone);
            Rgb c = mix(rgb(0xA0583A), rgb(0xC47A50), dust.fbm(x / 2, y / 2, 3));
            // The outermost edge of a stone, up to 0.02 high, keeps the colour of the ground, and
            // tone is used just where a stone has set it.
            if (rock > 0.02) c = mix(rgb(0x4A342C), rgb(0x7A5444), tone);
            (void)h;
            return c * (light * 1.25);
        };
        s.sky = [](double, double y) {
            return mix(rgb(0xB88A68), rgb(0xE8C4A0), clamp01(y / 0.42));
        };
        renderTerrain(canvas, s);
        p.drawImage(0, 0, canvas.toImage(8406));
    });
}

// ---- Image15: a dust storm about the low Sun ------------------------------------------------

QImage paintDustStorm(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = img.width(), H = img.height();
        Canvas canvas(img.size());
        const Noise n(8501), swirl(8502);
        const QPointF sun(0.62 * W, 0.50 * H);
        const double horizon = 0.70 * H;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const double dx = (x - sun.x()) / W, dy = (y - sun.y()) / W;
                const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
                // Dust curling about the Sun: the noise turns with distance.
                const double tw = a + 3.0 * r + 0.8 * (swirl.fbm(x / (0.2 * W), y / (0.2 * W), 3) - 0.5);
                // The direction is turned by 3 radians per picture width of distance, plus a
                // little noise, which winds the veils into a spiral. Going back through cos and
                // sin avoids a seam where atan2 jumps from pi to -pi.
                const double curl = n.fbm(std::cos(tw) * r * 9 + 10, std::sin(tw) * r * 9 + 10, 5);
                const double veil = smoothstep(0.3, 0.8, curl);
                Rgb c = mix(rgb(0x5A2C16), rgb(0xB8703C), clamp01(y / horizon));
                c = mix(c, rgb(0xD89050), 0.6 * veil);
                c = c * (0.75 + 0.5 * n.fbm(x / (0.05 * W), y / (0.05 * W), 3));
                const double glow = std::exp(-r / 0.12);
                c = c + rgb(0xFFC888) * (0.9 * glow * (1.0 - 0.5 * veil));
                // The Sun has a radius of 0.035 W and a soft edge two pixels wide: zero at the
                // radius, full two pixels inside it.
                const double disc = clamp01((0.035 - r) * W / 2.0);
                c = mix(c, rgb(0xFFF2D8), disc * 0.95);
                canvas.at(x, y) = c;
            }
        // Dark ground with low dunes, dust blowing over it.
        const RidgeShape dunes{.baseline = horizon, .amplitude = 0.05 * H, .wavelength = 0.5 * W, .octaves = 5,
                               .roughness = 0.5, .sharpness = 0.2, .phase = 3.0};
        Silhouette ground = Silhouette::ridge(canvas.width(), dunes, Noise(8503), 2);
        // The callback returns the colour of a ground pixel and sets its alpha. At depth 0 it is
        // the pale dust tone, which gives way to the dark ground by 0.06 H, as though dust hung
        // over the crests.
        ground.fill(canvas, [&](int x, int y, double depth, double &alpha) {
            const double drift = n.fbm(x / (0.08 * W), y / (0.03 * W), 4);
            alpha = 1.0;
            Rgb c = mix(rgb(0x2A160C), rgb(0x4A2814), drift);
            return mix(rgb(0x8A4E28), c, smoothstep(0.0, 0.06 * H, depth));
        });
        p.drawImage(0, 0, canvas.toImage(8504));
    });
}

// ---- Image16 and Image17: the volcano Olympus -----------------------------------------------

// A shield volcano of radius 1: broad slopes of a few degrees rising to a
// flat top with a nested summit caldera, on a cliff that drops to the plain.
double shieldVolcano(double x, double y, const Noise &n)
{
    // Plan and height are both in volcano radii, so a caller multiplies the result by its own
    // radius to keep the slopes in proportion. edge wavers with direction, which makes the outline
    // uneven.
    const double r = std::hypot(x, y);
    const double ang = std::atan2(y, x);
    const double edge = 1.0 + 0.05 * (n.fbm(ang * 2.0 + 5, 1.3, 3) - 0.5);
    constexpr double kShield = 0.11, kScarp = 0.035;
    double h = 0;
    // The shield stands on top of the scarp: with edge = 1, r = 0 gives 0.145 and r = 0.5 about
    // 0.116. Both branches meet at kScarp on the edge, so there is no jump, and the test keeps pow
    // away from a negative base.
    if (r < edge) h = kShield * std::pow(1.0 - std::pow(r / edge, 1.6), 0.75) + kScarp;
    else h = kScarp * std::exp(-(r - edge) / 0.015);
    h *= smoothstep(edge + 0.03, edge - 0.01, r) * 0.9 + 0.1;
    // Nested craters of the caldera on the top.
    const double pits[][3] = {{0.0, 0.0, 0.15}, {0.12, -0.06, 0.09}, {-0.11, 0.07, 0.08}, {0.03, 0.13, 0.06}};
    double caldera = 0;
    for (const auto &k : pits) {
        const double d = std::hypot(x - k[0], y - k[1]) / k[2];
        // The deepest pit wins and depths are not added, so overlapping pits share a floor 0.03
        // down. The eighth power keeps that floor flat almost to the wall: at d = 0.5 it still has
        // 99.6 percent of the depth.
        if (d < 1.0) caldera = std::min(caldera, -0.03 * (1.0 - std::pow(d, 8.0)));
    }
    h += caldera;
    // Lava flows down the flanks, and rough ground.
    const double flows = n.ridged(ang * 14.0 + 3.0 * n.fbm(x * 3, y * 3, 3), r * 4.0, 4);
    // The comparison counts as 1 or 0 and ends the flows at the scarp. The smoothstep keeps them
    // away from the centre, where the angles crowd together.
    h += 0.004 * (flows - 0.5) * smoothstep(0.15, 0.45, r) * (r < edge);
    h += 0.004 * (n.fbm(x * 20, y * 20, 3) - 0.5);
    return h;
}

QImage paintOlympusPerspective(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        Canvas canvas(img.size());
        const Noise n(8601), plain(8602);
        const double scale = 60.0;  // world units per volcano radius
        Scene s;
        s.camZ = 62;
        s.camY = 0;
        s.horizon = 0.16;
        s.focal = 0.9;
        s.near = 1;
        s.far = 600;
        s.sun = QVector3D(-0.7f, 0.2f, 0.45f);
        s.ambient = 0.12;
        s.fog = rgb(0x3A3A3C);
        s.fogDistance = 700;
        s.height = [&](double x, double y) {
            // The volcano's centre lies 150 ahead and its radius is 60, so the near foot is at
            // about 90, seen from a height of 62. The factor 1.2 exaggerates the relief: 60 * 1.2
            // * 0.145 is about 10.4 for the summit before the caldera is taken off.
            return scale * 1.2 * shieldVolcano(x / scale, (y - 150) / scale, n) + 0.6 * plain.fbm(x / 8, y / 8, 3);
        };
        s.colour = [&](double x, double y, double, double light) {
            const double v = 0.75 + 0.35 * plain.fbm(x / 4, y / 4, 3);
            const double g = clamp01(v * light * 1.1);
            return Rgb{float(g), float(g), float(g)};
        };
        s.sky = [](double, double y) { return mix(rgb(0x050505), rgb(0x2A2A2C), clamp01(y / 0.16)); };
        renderTerrain(canvas, s);
        p.drawImage(0, 0, canvas.toImage(8603));
    });
}

QImage paintOlympusAbove(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = img.width(), H = img.height();
        const Noise n(8701), plain(8702), aureole(8703);
        const double R = 0.43 * H;
        const double unit = R;  // heights in the grid: cells
        const HeightGrid grid = sampleGrid(int(W), int(H), [&](double x, double y) {
            const double u = (x - W / 2) / R, v = (y - H / 2) / R;
            // hillshade wants heights in cells, and R cells make one volcano radius, so this
            // factor keeps the slopes in proportion to the plan.
            double h = shieldVolcano(u, v, n) * unit;
            const double r = std::hypot(u, v);
            // Ridged lobes of the aureole beyond the scarp.
            if (r > 1.0) h += 0.02 * unit * aureole.ridged(u * 5, v * 5, 4) * std::exp(-(r - 1.0) / 0.4);
            h += 0.006 * unit * plain.fbm(x / (0.05 * W), y / (0.05 * W), 4);
            return h;
        });
        // At 0.40 radians the ray climbs 0.42 per cell, so a drop of 0.035 R throws a shadow about
        // 0.08 R long.
        const std::vector<float> light = hillshade(grid, kPi * 0.85, 0.40, 1.0);
        Canvas canvas(img.size());
        for (int y = 0; y < grid.h; ++y)
            for (int x = 0; x < grid.w; ++x) {
                const double l = light[std::size_t(y) * grid.w + x];
                const double tone = 0.9 + 0.2 * plain.fbm(x / (0.1 * W), y / (0.1 * W), 3);
                const Rgb base = mix(rgb(0x8A6A52), rgb(0xB8937A), tone - 0.9);
                canvas.at(x, y) = base * ((0.12 + 1.0 * l) * tone);
            }
        p.drawImage(0, 0, canvas.toImage(8704));
    });
}

// ---- Image18: exploring Mars: orbiter, entry capsule, rover ------------------------------------

QImage paintMarsExploration(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        const Noise n(8801);
        // The sky: black space at the top, the dusty Martian sky lower down.
        Canvas canvas(img.size());
        for (int y = 0; y < canvas.height(); ++y) {
            const double v = (y + 0.5) / canvas.height();
            for (int x = 0; x < canvas.width(); ++x)
                canvas.at(x, y) = sample(Gradient{{0.0, rgb(0x000000)}, {0.33, rgb(0x05040A)}, {0.5, rgb(0x3A2418)},
                                                  {0.72, rgb(0xC0906A)}, {1.0, rgb(0xE0B890)}},
                                         v);
        }
        // The ground, with low hills.
        const RidgeShape hills{.baseline = 0.80 * H * ss, .amplitude = 0.025 * H * ss, .wavelength = 0.45 * W * ss,
                               .octaves = 4, .roughness = 0.5, .sharpness = 0.15, .phase = 5.0};
        Silhouette ground = Silhouette::ridge(canvas.width(), hills, Noise(8802), 2);
        // The canvas is measured in pixels, so lengths carry the factor ss here, unlike after the
        // painter is scaled further down.
        ground.fill(canvas, [&](int x, int y, double depth, double &alpha) {
            alpha = 1.0;
            const double v = n.fbm(x / (0.06 * W * ss), y / (0.02 * W * ss), 4);
            Rgb c = mix(rgb(0x9A5030), rgb(0xC87A4C), v);
            return c * (0.75 + 0.35 * smoothstep(0.0, 0.12 * H * ss, depth));
        });
        p.drawImage(0, 0, canvas.toImage(8803));
        p.save();
        p.scale(ss, ss);
        Rng rng(8804);
        StarFieldStyle stars;
        stars.count = 90;
        stars.minRadius = 0.15;
        stars.maxRadius = 0.4;
        stars.brightCount = 2;
        // Stars stop at 0.3 H, short of the gradient's stop at 0.33, so they stay on the
        // near-black part of the sky.
        drawStarField(p, QRectF(0, 0, W, 0.3 * H), rng, stars);
        p.restore();
        // A slice of Mars at the top right, the orbiter before it.
        Globe g;
        const Noise mn(8805);
        g.albedo = [&](const QVector3D &b, double) { return marsAlbedo(mn, b); };
        g.light = QVector3D(-0.6f, 0.4f, 0.7f);
        g.haze = rgb(0x9FB8E8);
        g.hazeStrength = 0.3;
        drawGlobe(p, QPointF(1.05 * W * ss, -0.02 * H * ss), 0.30 * W * ss, g);
        p.scale(ss, ss);
        drawOrbiter(p, QPointF(0.30 * W, 0.15 * H), 0.055 * W, -10);
        // The entry capsule, its heat shield glowing, trailing fire.
        const QPointF cap(0.66 * W, 0.45 * H);
        for (int i = 0; i < 12; ++i) {
            // The glows run up and to the left from the capsule, shrinking from 6 to 2.7 and
            // fading. Their direction (-16, -22) is 36 degrees off the vertical, the same as the
            // capsule's rotation below, so change both together.
            const double t = i / 12.0;
            drawGlow(p, cap + QPointF(-16 * t, -22 * t), 6.0 * (1.0 - 0.6 * t), QColor(255, 170, 70), 0.5 * (1 - t));
        }
        drawGlow(p, cap + QPointF(1.5, 2.0), 7.0, QColor(255, 230, 160), 0.9);
        p.save();
        p.translate(cap);
        p.rotate(-36);
        QLinearGradient shell(QPointF(-5, 0), QPointF(5, 0));
        shell.setColorAt(0, QColor(230, 230, 235));
        shell.setColorAt(1, QColor(120, 120, 130));
        p.setPen(QPen(QColor(60, 60, 70), 0.4));
        p.setBrush(shell);
        p.drawPolygon(QPolygonF({QPointF(-2.2, -5.5), QPointF(2.2, -5.5), QPointF(5.5, 1.0), QPointF(-5.5, 1.0)}));
        p.setBrush(QColor(160, 70, 30));
        // Qt counts these angles in sixteenths of a degree and a negative span runs clockwise,
        // which leaves the lower half of the ellipse as a shield under the capsule's wide end.
        p.drawChord(QRectF(-5.8, -1.0, 11.6, 4.4), 0, -180 * 16);
        p.restore();
        // The rover on the ground.
        drawRover(p, QPointF(0.36 * W, 0.905 * H), 0.045 * W);
        // A few stones beside it.
        Rng stones(8806);
        for (int i = 0; i < 14; ++i) {
            const QPointF at(stones.uniform(0, W), stones.uniform(0.84 * H, 0.99 * H));
            // Stones lower in the picture are nearer to the viewer and so drawn larger, in
            // proportion to their height on the screen.
            const double r = stones.uniform(0.6, 2.2) * (at.y() / H);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 44, 30));
            p.drawEllipse(at, r * 1.4, r * 0.7);
        }
    });
}

// ---- Image19: Mars and the orbits of its moons ------------------------------------------------

void paintMoons(QPainter &p, QSizeF v)
{
    p.fillRect(QRectF(QPointF(0, 0), v), QColor(6, 8, 22));
    Rng rng(8901);
    StarFieldStyle stars;
    stars.count = 90;
    stars.minRadius = 0.12;
    stars.maxRadius = 0.35;
    stars.brightCount = 0;
    drawStarField(p, QRectF(QPointF(0, 0), v), rng, stars);
    const QPointF c(0.5 * v.width(), 0.52 * v.height());
    const double tilt = 0.36;  // the orbits seen a little from above
    const double rPhobos = 0.22 * v.width(), rDeimos = 0.45 * v.width();
    auto orbit = [&](double r, const QColor &col, bool back) {
        p.setPen(QPen(col, 0.8, back ? Qt::DashLine : Qt::SolidLine));
        p.setBrush(Qt::NoBrush);
        // Starting from 0 the half turn covers the upper, far half of the ellipse, and from 180
        // degrees the lower, near half. The far halves are drawn before Mars and the near ones
        // after it. The inner orbit rises just 0.22 * 0.36, about 0.08 of the width, so its far
        // side passes behind the disc of 0.11.
        p.drawArc(QRectF(c.x() - r, c.y() - r * tilt, 2 * r, 2 * r * tilt), back ? 0 : 180 * 16, 180 * 16);
    };
    orbit(rDeimos, QColor(150, 200, 255), true);
    orbit(rPhobos, QColor(255, 210, 150), true);
    // Mars in the middle.
    const Noise n(8902);
    Globe g;
    g.albedo = [&](const QVector3D &b, double) { return marsAlbedo(n, b); };
    g.light = QVector3D(-0.5f, 0.35f, 0.8f);
    p.save();
    // renderMoons has scaled the painter by 4, and the disc is rendered at one pixel per unit.
    // Undoing the scale and making the globe 4 times as big renders it at full resolution; these
    // numbers depend on ss there.
    p.scale(0.25, 0.25);
    drawGlobe(p, c * 4, 0.11 * v.width() * 4, g);
    p.restore();
    orbit(rDeimos, QColor(150, 200, 255), false);
    orbit(rPhobos, QColor(255, 210, 150), false);
    // The moons, small grey lumps on their orbits.
    auto moon = [&](double r, double ang, double size, const QColor &ring) {
        // The same ellipse as in orbit, with the angle running downward from the right. Angles
        // between 0 and pi lie on the near half, as they must, because the moons are painted over
        // Mars. The centre is returned to place the label.
        const QPointF at(c.x() + r * std::cos(ang), c.y() + r * tilt * std::sin(ang));
        QRadialGradient gr(at - QPointF(size * 0.4, size * 0.4), size * 1.6);
        gr.setColorAt(0, QColor(200, 190, 180));
        gr.setColorAt(1, QColor(70, 64, 60));
        p.setPen(QPen(ring, 0.5));
        p.setBrush(gr);
        p.drawEllipse(at, size * 1.25, size);
        return at;
    };
    const QPointF phobos = moon(rPhobos, 0.55 * kPi, 2.6, QColor(255, 210, 150));
    const QPointF deimos = moon(rDeimos, 0.2 * kPi, 2.0, QColor(150, 200, 255));
    const QFont f = sans(10, true);
    haloText(p, QPointF(c.x() - 12, c.y() - 0.11 * v.width() - 4), QStringLiteral("Марс"), f,
             QColor(255, 200, 170));
    haloText(p, phobos + QPointF(4, 12), QStringLiteral("Фобос"), f, QColor(255, 220, 170));
    haloText(p, deimos + QPointF(-26, 13), QStringLiteral("Деймос"), f, QColor(180, 215, 255));
}

QImage renderMoons(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        p.scale(ss, ss);
        paintMoons(p, view);
    });
}

}  // namespace

// A const at namespace scope is private to its file in C++ unless it was declared extern before,
// even outside the unnamed namespace, so other files reach these entries through such a
// declaration.
const Recipe mercuryDisc{"pl_zem", "Image1.jpg", {}, paintMercuryDisc};
// The one entry without a paint function: it holds an SvgSource with a light colour instead.
const Recipe gasChart{"pl_zem", "Image2.jpg", {}, SvgSource{QColor(0xE4, 0xE6, 0xEC)}};
const Recipe mercurySurface{"pl_zem", "Image3.jpg", {}, paintMercurySurface};
const Recipe mercuryProbe{"pl_zem", "Image4.jpg", {}, paintMercuryProbe};
const Recipe scorchedSurface{"pl_zem", "Image5.jpg", {}, paintScorchedSurface};
const Recipe venusSurface{"pl_zem", "Image6.jpg", {}, paintVenusSurface};
const Recipe venusRadar{"pl_zem", "Image7.jpg", {}, paintVenusRadar};
const Recipe layers{"pl_zem", "Image8.jpg", {}, renderLayers};
const Recipe venusVolcano{"pl_zem", "Image9.jpg", {}, paintVenusVolcano};
const Recipe venusDome{"pl_zem", "Image10.jpg", {}, paintVenusDome};
const Recipe venusOrbiter{"pl_zem", "Image11.jpg", {}, paintVenusOrbiter};
const Recipe marsDisc{"pl_zem", "Image12.jpg", {}, paintMarsDisc};
const Recipe marsLimb{"pl_zem", "Image13.jpg", {}, paintMarsLimb};
const Recipe marsRocks{"pl_zem", "Image14.jpg", {}, paintMarsRocks};
const Recipe dustStorm{"pl_zem", "Image15.jpg", {}, paintDustStorm};
const Recipe olympusPerspective{"pl_zem", "Image16.jpg", {}, paintOlympusPerspective};
const Recipe olympusAbove{"pl_zem", "Image17.jpg", {}, paintOlympusAbove};
const Recipe marsExploration{"pl_zem", "Image18.jpg", {}, paintMarsExploration};
const Recipe moons{"pl_zem", "Image19.jpg", {}, renderMoons};
