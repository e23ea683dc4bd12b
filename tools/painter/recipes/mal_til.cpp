// Topic 9 (small bodies of the Solar System): a collage of asteroids, an
// asteroid field, a labelled comet, a comet on its orbit, a burning meteoroid,
// a meteorite on a museum stand, an impact on the Earth and a meteor shower
// over a town.
//
// The page stretches each picture onto a rectangle of another shape, so every
// picture is drawn on a "view" of the shape it is shown in (pixels on the page)
// and squeezed into its stored size at the end: on screen, round things stay
// round. The rocky bodies are ray-marched from a lumpy, cratered implicit
// surface.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace paintkit;

namespace {

// Besides the supersample factor handed to paintInView, this sets the resolution of the rock,
// sphere and cloud images, which are drawn back at view size. Those renderers must keep using the
// same constant, or their pixels no longer match the canvas grid. Work per view unit grows with
// its square, so 3 means nine samples.
constexpr int kSS = 3;  // view pixels are painted 3 x 3 device pixels

// Text drawn with a font sized in device pixels inside the view-scaled painter.
void text(QPainter &p, QPointF at, const QString &s, double pixels, const QColor &colour, bool bold = false,
          Qt::Alignment align = Qt::AlignLeft | Qt::AlignBaseline)
{
    p.save();
    // The scale is cancelled by multiplying both the font size and the position by kSS. A 7-pixel
    // caption at (6, 60) uses a 21-pixel font at (18, 180), which lands back at (6, 60) and 7
    // units high.
    p.scale(1.0 / kSS, 1.0 / kSS);
    p.setFont(unhinted(sans(pixels * kSS, bold)));
    p.setPen(colour);
    const QPointF a = at * kSS;
    // The meaning of `at` depends on this flag. With AlignHCenter it is the middle of the text in
    // both directions, since the 800 x 400 box is centred on it; otherwise it is the left end of
    // the baseline. Other alignment flags have no effect.
    if (align & Qt::AlignHCenter) {
        const QRectF box(a.x() - 400, a.y() - 200, 800, 400);
        p.drawText(box, Qt::AlignCenter, s);
    } else {
        p.drawText(a, s);
    }
    p.restore();
}

// Draws a shaft and a filled triangular head whose point sits exactly on `to`. The two points must
// differ, because the direction is found by dividing by the distance between them.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, double width = 0.8, double head = 3.5)
{
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    // The shaft stops short of the point so its round cap stays hidden under the head. With the
    // default head of 3.5 it ends 2.1 units before `to`, while the base of the triangle lies 3.5
    // back and is 2.94 wide.
    p.drawLine(from, to - u * head * 0.6);
    QPolygonF tip;
    tip << to << to - u * head + n * head * 0.42 << to - u * head - n * head * 0.42;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(tip);
    p.restore();
}

// ---- Small 3-D vectors and noise ------------------------------------------------

struct V3 {
    double x = 0, y = 0, z = 0;
    V3 operator+(const V3 &o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3 &o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(double k) const { return {x * k, y * k, z * k}; }
};
double dot(const V3 &a, const V3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(const V3 &a) { return std::sqrt(dot(a, a)); }
// A zero vector has no direction, so it becomes +z, toward the viewer, instead of dividing by
// zero. Normals and light directions pass through here and therefore always reach the shading as
// usable directions.
V3 unit(const V3 &a)
{
    const double l = length(a);
    return l > 0 ? a * (1.0 / l) : V3{0, 0, 1};
}

// Hashes a lattice point to a repeatable value from 0 to 1, both ends included. The casts to
// unsigned make negative coordinates and overflow well defined, and the rotations between the
// coordinates keep points such as (1, 2, 0) and (2, 1, 0) from sharing a value by symmetry.
double lattice3(int x, int y, int z, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= std::uint32_t(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE3Du;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with zero first and second derivatives at both ends. That
// hides the lattice cell borders, which matters here because Rock::normal differentiates the noise
// and would show creases as edges in the shading.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Blends the hashed values of the eight corners of the cell around p, first along x, then y, then
// z. Since the weights stay between 0 and 1, so does the result.
double noise3(const V3 &p, std::uint32_t seed)
{
    // floor, not a plain cast, so that cells continue evenly below zero: -0.3 belongs to cell -1
    // with fraction 0.7. A cast would give cell 0 and a negative fraction, breaking the pattern
    // across the axes.
    const double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int ix = int(fx), iy = int(fy), iz = int(fz);
    const double tx = fade(p.x - fx), ty = fade(p.y - fy), tz = fade(p.z - fz);
    auto L = [&](int dx, int dy, int dz) { return lattice3(ix + dx, iy + dy, iz + dz, seed); };
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    const double x00 = lerp(L(0, 0, 0), L(1, 0, 0), tx), x10 = lerp(L(0, 1, 0), L(1, 1, 0), tx);
    const double x01 = lerp(L(0, 0, 1), L(1, 0, 1), tx), x11 = lerp(L(0, 1, 1), L(1, 1, 1), tx);
    return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

// Sums octaves of halving strength and divides by the total weight, so the range stays 0 to 1
// whatever the count. Four octaves weigh 1, 0.5, 0.25 and 0.125, together 1.875. At least one
// octave is needed for the division.
double fbm3(const V3 &p, int octaves, std::uint32_t seed)
{
    double sum = 0, amp = 1, norm = 0;
    V3 q = p;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise3(q, seed + 101u * std::uint32_t(i));
        norm += amp;
        amp *= 0.5;
        // The factor is not a whole number and the shift is uneven, so the lattice points of
        // successive octaves do not line up. Together with the changed seed this avoids a repeated
        // pattern, most noticeably around the origin, where a rock is centred.
        q = q * 2.03 + V3{17.1, 3.7, 8.9};
    }
    return sum / norm;
}

// ---- Rocky bodies ----------------------------------------------------------------

struct RockSpec {
    // field() divides by these, so none may be zero. The crater profile and the lumps are measured
    // in the space where this ellipsoid is a unit sphere.
    V3 axes{1.0, 0.7, 0.6};    // semi-axes, the largest about 1
    // Drives both the crater list and the lump noise, so a change gives a wholly different body of
    // the same proportions.
    std::uint32_t seed = 1;
    // The noise is centred on zero and doubled before use, so the surface moves by at most this
    // much either way: 0.12 means from 0.88 to 1.12 of the ellipsoid's radius, before craters.
    double lump = 0.12;        // height of the lumps, relative
    double lumpScale = 1.6;    // size of the lumps (frequency)
    int craters = 30;
    // Both ends are reached through a skewed random draw, so sizes gather near craterMin. The rim
    // of a crater extends to 1.45 times its radius.
    double craterMin = 0.06, craterMax = 0.32;  // angular radii, radians
    double craterDepth = 0.25;  // bowl depth per unit of radius
    double yaw = 0, pitch = 0, roll = 0;        // orientation, radians
    bool cut = false;           // a flat sawn face, normal `cutNormal` (body space)
    // Should have unit length, since field() treats its dot product with a point as a distance. It
    // turns with the body, so yaw, pitch and roll also decide which way the face looks.
    V3 cutNormal{0, 0, 1};
    // Distance of the face from the body's centre along cutNormal; everything beyond that plane is
    // removed. A smaller value cuts deeper and gives a larger face.
    double cutOffset = 0.3;
};

struct RockLook {
    // This and the other directions below need not be unit length, as renderRock normalises them.
    // They are in view space and stay put when the body is turned. Here y points up, while
    // positions on the page have y pointing down.
    V3 light{-0.6, 0.5, 0.62};  // toward the light (x right, y up, z to the viewer)
    Rgb albedo{0.45, 0.42, 0.38};
    // The two noise terms together span -1.2 to 1.2 times this value, so 0.35 lets the albedo run
    // from 0.58 to 1.42 of its base.
    double variation = 0.35;    // mottling of the albedo
    double ambient = 0.03;
    Rgb rim{};                  // back light from behind the body
    V3 rimDir{0, 0, -1};
    Rgb glow{};                 // self-luminous front (a body burning in flight)
    V3 glowDir{0, 0, 1};
    double glowPower = 2.0;
    // Receives the point in body space, so a pattern stays fixed to the stone when it is turned.
    // If left empty, a cut face is shaded like the rest of the rock.
    std::function<Rgb(const V3 &body)> cutFace;  // colour of the sawn face
};

// An implicit solid, fixed once constructed. The constructor scatters the craters and works out
// the orientation; field() then gives a signed value for a point in view space, normal()
// differentiates it, and renderRock marches rays through it. Since field() is evaluated many times
// per pixel, its cost dominates the rendering time.
class Rock {
public:
    explicit Rock(const RockSpec &shape) : s_(shape)
    {
        // The look of a rock depends on the order of the draws below: height, angle, size, then
        // depth. Inserting or swapping a draw reshapes the rocks in the pictures even though their
        // seeds are unchanged.
        Rng rng(shape.seed * 7919u + 3u);
        for (int i = 0; i < shape.craters; ++i) {
            // A uniform height together with a uniform angle spreads points evenly over a sphere.
            // Picking two uniform angles would crowd craters at the poles.
            const double z = rng.uniform(-1, 1), a = rng.uniform(0, 2 * kPi), r = std::sqrt(1 - z * z);
            Crater c;
            c.dir = {r * std::cos(a), r * std::sin(a), z};
            // A draw of 0.5 becomes about 0.22, so with the default limits the radius is 0.06 +
            // 0.26 x 0.22, about 0.117, well below the midpoint of 0.19.
            const double k = std::pow(rng.uniform(), 2.2);  // many small, few large
            c.radius = shape.craterMin + (shape.craterMax - shape.craterMin) * k;
            c.depth = shape.craterDepth * rng.uniform(0.6, 1.2);
            // Cosine of the angle where the raised rim ends. field() compares it with a dot
            // product to dismiss distant craters without calling acos.
            c.cosOuter = std::cos(c.radius * 1.45);
            craters_.push_back(c);
        }
        const double cy = std::cos(shape.yaw), sy = std::sin(shape.yaw);
        const double cp = std::cos(shape.pitch), sp = std::sin(shape.pitch);
        const double cr = std::cos(shape.roll), sr = std::sin(shape.roll);
        // Body to view: roll about z, then pitch about x, then yaw about y.
        auto rot = [&](V3 v) {
            v = {v.x * cr - v.y * sr, v.x * sr + v.y * cr, v.z};
            v = {v.x, v.y * cp - v.z * sp, v.y * sp + v.z * cp};
            v = {v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
            return v;
        };
        // The rotated body axes are perpendicular unit vectors, so toView combines them and toBody
        // takes dot products with them; one is the exact inverse of the other and no matrix
        // inversion is needed.
        ex_ = rot({1, 0, 0});
        ey_ = rot({0, 1, 0});
        ez_ = rot({0, 0, 1});
        minAxis_ = std::min({shape.axes.x, shape.axes.y, shape.axes.z});
        // Half the width of the rendered square and the depth at which rays start and stop, so
        // relief beyond it would be cut off. With a longest axis of 1 and lumps of 0.16 it is
        // 1.18. A change that raises the surface further must enlarge this too.
        extent_ = std::max({shape.axes.x, shape.axes.y, shape.axes.z}) * (1 + shape.lump) + 0.02;
    }

    double extent() const { return extent_; }
    V3 toBody(const V3 &v) const { return {dot(v, ex_), dot(v, ey_), dot(v, ez_)}; }
    V3 toView(const V3 &b) const { return ex_ * b.x + ey_ * b.y + ez_ * b.z; }

    // Negative inside. `onCut` tells whether the sawn face is the nearest surface.
    double field(const V3 &view, bool *onCut = nullptr) const
    {
        // Works in body space, first as distance from a unit sphere, then adjusted by lumps and
        // craters, then rescaled to real lengths, and last cut by the plane. The order matters:
        // the plane is already in real lengths and must be compared after the rescaling.
        const V3 q = toBody(view);
        const V3 sc{q.x / s_.axes.x, q.y / s_.axes.y, q.z / s_.axes.z};
        const double r = length(sc);
        double f = r - 1.0;
        // Subtracting moves the zero surface outward where the noise is above its middle value.
        // Sampling at q, not at the squeezed sc, keeps the lumps equally wide along long and short
        // axes.
        f -= s_.lump * 2.0 * (fbm3(q * s_.lumpScale, 4, s_.seed) - 0.5);
        // The centre has no direction to compare with the craters. Skipping it there does no harm,
        // because the centre lies deep inside the body.
        if (r > 1e-6) {
            const V3 u = sc * (1.0 / r);
            for (const Crater &c : craters_) {
                const double ca = dot(u, c.dir);
                if (ca < c.cosOuter) continue;
                // Rounding can push the dot product of two unit vectors slightly past 1, where
                // acos returns NaN, hence the clamp. t is the angular distance in crater radii: 0
                // in the middle, 1 at the crest of the rim.
                const double t = std::acos(std::clamp(ca, -1.0, 1.0)) / c.radius;
                const double d = c.depth * c.radius, rim = 0.3 * d;
                // A positive amount lowers the surface. For radius 0.2 and depth 0.25, d is 0.05
                // and rim 0.015: the floor sinks by 0.05, the crest at t = 1 rises by 0.015, and
                // the outer slope fades to zero at t = 1.45. Both branches give -rim at t = 1, so
                // there is no step between them.
                if (t < 1)
                    f += d * (1 - t * t) - rim * t * t * t * t;
                else {
                    const double k = (t - 1) / 0.45;
                    f -= rim * (1 - k) * (1 - k);
                }
            }
        }
        // In the squeezed space the value can change as fast as one over the shortest axis.
        // Multiplying by that axis makes it underestimate the distance to the plain ellipsoid, so
        // rays do not leap through thin parts. Lumps and craters steepen it again, which the march
        // allows for with shorter steps.
        f *= minAxis_;
        if (onCut) *onCut = false;
        if (s_.cut) {
            const double plane = dot(q, s_.cutNormal) - s_.cutOffset;
            // The larger of two signed values is the intersection of two solids: the rock and the
            // half-space behind the plane. Where the plane wins, the sawn face is the governing
            // surface and is reported through onCut.
            if (plane > f) {
                if (onCut) *onCut = true;
                f = plane;
            }
        }
        return f;
    }

    // Central differences of the field along the three view axes. The field grows outward, so the
    // result points out of the body, and unit() makes dividing by the step unnecessary. It costs
    // six field evaluations; a larger step would smooth away small craters, a much smaller one
    // would pick up rounding noise.
    V3 normal(const V3 &p) const
    {
        const double e = 0.004;
        return unit({field(p + V3{e, 0, 0}) - field(p - V3{e, 0, 0}), field(p + V3{0, e, 0}) - field(p - V3{0, e, 0}),
                     field(p + V3{0, 0, e}) - field(p - V3{0, 0, e})});
    }

private:
    struct Crater {
        V3 dir;
        double radius = 0.1, depth = 0.2, cosOuter = 0.9;
    };
    RockSpec s_;
    std::vector<Crater> craters_;
    // The body's x, y and z axes expressed in view space.
    V3 ex_, ey_, ez_;
    double minAxis_ = 0.5, extent_ = 1.2;
};

// The body on a transparent square of `side` pixels, its extent filling it.
QImage renderRock(const Rock &rock, const RockLook &look, int side)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const double ext = rock.extent();
    // Pixels per body unit. A square of 240 pixels with an extent of 1.18 gives about 102.
    const double scale = side / (2.0 * ext);
    const V3 L = unit(look.light), G = unit(look.glowDir), R = unit(look.rimDir);
    for (int py = 0; py < side; ++py) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(py));
        for (int px = 0; px < side; ++px) {
            // Samples pixel centres and flips y, because image rows run downward while the light
            // directions have y up. Rays are parallel to z, so there is no perspective.
            const double x = (px + 0.5) / scale - ext, y = ext - (py + 0.5) / scale;
            // Corners outside the bounding circle cannot meet the body and stay transparent. The
            // factor 1.02 applies to the squared radius, about one percent of slack.
            if (x * x + y * y > ext * ext * 1.02) continue;
            double z = ext, prev = 0;
            bool hit = false;
            // Marches from the viewer's side toward the back. A ray that passes the far side, or
            // uses up its 220 steps, counts as a miss and leaves the pixel transparent.
            for (int i = 0; i < 220 && z > -ext; ++i) {
                const double f = rock.field({x, y, z});
                if (f < 0.0008) {
                    // Refine between the last two samples.
                    double lo = z, hi = z + prev;
                    // The previous sample was outside and the current one is at or just inside the
                    // surface, so bisection narrows the gap. Six halvings shrink it 64 times,
                    // which removes the rings that uneven step lengths would leave. If the very
                    // first sample hits, prev is 0 and the interval is empty.
                    for (int k = 0; k < 6; ++k) {
                        const double mid = 0.5 * (lo + hi);
                        (rock.field({x, y, mid}) < 0 ? lo : hi) = mid;
                    }
                    z = hi;
                    hit = true;
                    break;
                }
                // Advances by just over half the field value, since relief makes it exceed the
                // true distance in places. The floor of 0.0025 keeps rays that graze the surface
                // from stalling.
                prev = std::max(f * 0.55, 0.0025);
                z -= prev;
            }
            if (!hit) continue;
            const V3 p{x, y, z};
            bool onCut = false;
            // Asked again at the refined depth, because the march samples did not record which
            // surface was nearest.
            rock.field(p, &onCut);
            const V3 n = rock.normal(p);
            const V3 b = rock.toBody(p);
            // The floor on ce keeps the ratio ci / (ci + ce) below defined where the surface is
            // both unlit and edge-on; without it the division would be 0 / 0.
            const double ci = std::max(0.0, dot(n, L)), ce = std::max(0.02, n.z);
            Rgb col;
            if (onCut && look.cutFace) {
                const Rgb face = look.cutFace(b);
                // Halfway vector between the light and the viewer, who looks along z. The exponent
                // 18 keeps the metallic highlight narrow, and it is added in white so it does not
                // take on the colour of the face.
                const V3 h = unit(L + V3{0, 0, 1});
                const double glint = std::pow(std::max(0.0, dot(n, h)), 18.0);
                col = face * (look.ambient + 0.85 * ci) + Rgb{1, 1, 1} * (0.35 * glint);
            } else {
                // Sampling in body space makes the mottling turn with the rock. The coarse term
                // forms patches and the fine one speckles; their seeds are fixed, so differences
                // between rocks come from the shape, orientation and look.
                const double m = fbm3(b * 5.0, 4, 77u) - 0.5, speck = fbm3(b * 23.0, 2, 91u) - 0.5;
                const Rgb a = look.albedo * (1.0 + look.variation * (1.6 * m + 0.8 * speck));
                // Rough, dusty surfaces: Lambert mixed with Lommel-Seeliger.
                const double shade = 0.55 * ci + 0.45 * (2.0 * ci / (ci + ce));
                // Facing both light and viewer, shade is 0.55 + 0.45 = 1 and the albedo shows at
                // full strength. Toward a lit edge ce shrinks and the second term approaches 0.9,
                // which keeps the edge bright instead of fading as on a smooth matt ball.
                col = a * (look.ambient + shade);
            }
            // Rim and glow are added after shading and not multiplied by albedo, so they also show
            // on the dark side. The colour can pass 1 here; it is clamped when the pixel is
            // written.
            col = col + look.rim * std::pow(std::max(0.0, dot(n, R)), 3.0);
            col = col + look.glow * std::pow(std::max(0.0, dot(n, G)), look.glowPower);
            // Full alpha means premultiplied and plain colours are equal. The outline has no
            // partial coverage of its own, so its smoothness depends on the supersampling.
            line[px] = qRgba(int(clamp01(col.r) * 255), int(clamp01(col.g) * 255), int(clamp01(col.b) * 255), 255);
        }
    }
    return img;
}

// Draws the body centred at `c` with the extent `radius` (view units).
void drawRock(QPainter &p, QPointF c, double radius, const RockSpec &shape, const RockLook &look)
{
    const Rock rock(shape);
    // `radius` covers the extent with its margin, not the longest axis. At 40 units the image is
    // 240 pixels wide, and a body with extent 1.18 has a long semi-axis of about 34 units. The
    // minimum of 4 pixels keeps tiny rocks from giving an empty image.
    const int side = std::max(4, int(std::lround(2 * radius * kSS)));
    p.drawImage(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), renderRock(rock, look, side));
}

void sphere(QPainter &p, QPointF c, double r, const SphereStyle &style, const SurfaceFn &surface, Rgb base = {1, 1, 1})
{
    const QImage disc = renderSphere(r * kSS, style, surface, base);
    // The width comes from the returned image instead of 2 * r, so the disc keeps its scale if the
    // image includes a margin, for example for an atmosphere.
    const double w = disc.width() / double(kSS);
    p.drawImage(QRectF(c.x() - w / 2, c.y() - w / 2, w, w), disc);
}

// Additive soft glow, stretched along `angle` (degrees) by `stretch`.
void glow(QPainter &p, QPointF c, double r, const QColor &colour, double strength = 1.0, double angle = 0,
          double stretch = 1.0)
{
    // The scale is applied after the rotation so that it acts along the turned x axis. No
    // composition mode is set here: the callers switch to Plus first, which is what makes
    // overlapping glows add up.
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.scale(stretch, 1.0);
    drawGlow(p, QPointF(0, 0), r, colour, strength);
    p.restore();
}

// A field of value noise as a translucent colour layer (nebulae, clouds).
QImage cloudLayer(QSizeF view, double feature, std::uint32_t seed, const QColor &colour, double threshold,
                  double gain)
{
    const int w = int(view.width() * kSS), h = int(view.height() * kSS);
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    const Noise n(seed);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Dividing by feature * kSS measures the cloud size in view units, independent of the
            // supersampling.
            const double v = n.fbm(x / (feature * kSS), y / (feature * kSS), 5);
            // Noise below the threshold leaves clear sky. With threshold 0.5 and gain 1.6, a value
            // of 0.8 gives an opacity of 0.48.
            const double a = clamp01((v - threshold) * gain);
            // The image format is premultiplied, so each channel must be scaled by the opacity
            // too; full colours with low alpha would be invalid pixels. The alpha of `colour`
            // itself is ignored.
            line[x] = qRgba(int(colour.red() * a), int(colour.green() * a), int(colour.blue() * a), int(255 * a));
        }
    }
    return img;
}

// ---- Image1: a collage of asteroids as the probes saw them -------------------------

void collage(QPainter &p, QSizeF view)
{
    p.fillRect(QRectF(QPointF(0, 0), view), QColor(4, 4, 6));
    const QColor caption(0xC8, 0xC8, 0xC0);
    const QColor frame(0x40, 0x40, 0x48);
    // Thin frames: separate photographs pasted side by side.
    p.setPen(QPen(frame, 0.6));
    p.setBrush(Qt::NoBrush);
    const QRectF tiles[] = {{2, 2, 92, 62}, {96, 2, 52, 62}, {150, 2, 73, 62}, {2, 66, 110, 61}, {114, 66, 109, 61}};
    for (const QRectF &t : tiles) p.drawRect(t);

    // Base look copied for the other bodies, which change the albedo and keep the light, so the
    // collage is lit from one side throughout.
    RockLook grey;
    grey.albedo = {0.50, 0.47, 0.42};
    grey.light = {-0.75, 0.35, 0.55};

    RockSpec ida;  // long, lumpy, heavily cratered
    ida.axes = {1.0, 0.42, 0.38};
    ida.seed = 11;
    ida.lump = 0.16;
    ida.craters = 60;
    ida.yaw = 0.4;
    ida.roll = 0.25;
    ida.pitch = 0.3;
    // Nothing clips a rock to its tile. This square is 80 units high in a tile of 62, and it fits
    // because the body is flat; rounder axes or a steeper roll would need a smaller radius.
    drawRock(p, {48, 31}, 40, ida, grey);
    text(p, {6, 60}, "Іда", 7, caption);

    RockSpec gaspra;
    gaspra.axes = {1.0, 0.62, 0.52};
    gaspra.seed = 23;
    gaspra.lump = 0.2;
    gaspra.craters = 25;
    gaspra.craterMax = 0.22;
    gaspra.roll = -0.9;
    gaspra.yaw = 0.3;
    RockLook gasLook = grey;
    gasLook.albedo = {0.48, 0.44, 0.38};
    drawRock(p, {122, 30}, 22, gaspra, gasLook);
    text(p, {100, 60}, "Гаспра", 7, caption);

    RockSpec eros;  // long and curved in outline
    eros.axes = {1.0, 0.36, 0.34};
    eros.seed = 37;
    eros.lump = 0.14;
    eros.lumpScale = 1.1;
    eros.craters = 40;
    eros.craterMax = 0.4;
    eros.roll = 0.45;
    eros.yaw = 0.2;
    RockLook erosLook = grey;
    erosLook.albedo = {0.56, 0.48, 0.38};
    drawRock(p, {186, 30}, 33, eros, erosLook);
    text(p, {154, 60}, "Ерос", 7, caption);

    RockSpec vesta;  // nearly round, one huge crater near the south pole
    vesta.axes = {1.0, 0.92, 0.95};
    vesta.seed = 41;
    vesta.lump = 0.05;
    vesta.craters = 45;
    vesta.craterMax = 0.35;
    vesta.pitch = -0.5;
    RockLook vestaLook = grey;
    vestaLook.albedo = {0.62, 0.58, 0.52};
    drawRock(p, {57, 95}, 27, vesta, vestaLook);
    text(p, {6, 123}, "Веста", 7, caption);

    RockSpec ceres;  // a round dwarf planet, dark, with bright spots
    ceres.axes = {1.0, 0.97, 1.0};
    ceres.seed = 53;
    ceres.lump = 0.02;
    ceres.craters = 55;
    ceres.craterMax = 0.22;
    ceres.craterDepth = 0.18;
    RockLook ceresLook = grey;
    ceresLook.albedo = {0.32, 0.31, 0.30};
    ceresLook.variation = 0.22;
    drawRock(p, {168, 95}, 27, ceres, ceresLook);
    // The bright spots are glows at fixed page positions painted over the finished body. They do
    // not follow its surface, so moving or turning the body means placing them again by hand.
    drawGlow(p, {162.5, 91.5}, 1.6, QColor(0xF0, 0xF0, 0xE8), 0.9);
    drawGlow(p, {164.5, 92.8}, 1.0, QColor(0xF0, 0xF0, 0xE8), 0.7);
    text(p, {118, 123}, "Церера", 7, caption);
}

// ---- Image2: an asteroid field with planets (an artist's scene) ---------------------

void asteroidField(QPainter &p, QSizeF view)
{
    fillVertical(p, QRectF(QPointF(0, 0), view), {{0, rgb(0x02030A)}, {1, rgb(0x080614)}});
    p.drawImage(QRectF(QPointF(0, 0), view), cloudLayer(view, 60, 211, QColor(0x50, 0x28, 0x70), 0.5, 1.6));
    p.drawImage(QRectF(QPointF(0, 0), view), cloudLayer(view, 35, 223, QColor(0x20, 0x40, 0x78), 0.55, 1.4));
    Rng stars(2024);
    StarFieldStyle sf;
    sf.count = 420;
    sf.brightCount = 8;
    sf.maxRadius = 0.7;
    sf.brightRadius = 0.8;
    sf.glowRadius = 3;
    drawStarField(p, QRectF(QPointF(0, 0), view), stars, sf);

    // The Sun, off the left edge, lights the scene.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // The centre lies 12 units outside the left edge, so just the right part of the glow enters,
    // reaching x = 58. The lights of the planets and rocks below point the same way, with x =
    // -0.85, and should be moved together with it.
    drawGlow(p, {-12, 62}, 70, QColor(0xFF, 0xC8, 0x80), 0.55);
    drawGlow(p, {-6, 62}, 22, QColor(0xFF, 0xF4, 0xD8), 1.0);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    SphereStyle lit;
    lit.light = QVector3D(-0.85f, 0.15f, 0.5f);
    lit.ambient = 0.01;
    lit.terminatorSoftness = 0.12;
    lit.limbDarkening = 0.25;
    lit.tilt = 0.12;
    sphere(p, {156, 34}, 40, lit, jupiterSurface(-0.3, -0.38));
    SphereStyle mars = lit;
    mars.tilt = 0;
    sphere(p, {70, 22}, 6, mars, marsSurface());

    // Rocks: small and far first, the big ones in front.
    RockLook look;
    look.light = {-0.85, 0.2, 0.5};
    look.albedo = {0.55, 0.48, 0.40};
    look.ambient = 0.015;
    Rng rng(77);
    struct Placed {
        QPointF c;
        double r;
    };
    std::vector<Placed> far;
    // Braces guarantee that the draws run left to right: x, y, then radius. As function arguments
    // their order would be unspecified and the layout could differ between compilers.
    for (int i = 0; i < 22; ++i) far.push_back({{rng.uniform(5, 180), rng.uniform(40, 150)}, rng.uniform(1.5, 5.0)});
    // Size stands in for distance, so sorting by radius lets nearer rocks cover farther ones.
    std::sort(far.begin(), far.end(), [](const Placed &a, const Placed &b) { return a.r < b.r; });
    // Counts on through both loops: the 22 small rocks take 501 to 522 and the big ones 523 to
    // 526. The random generator is shared as well, so changing the number of small rocks also
    // reshapes and turns the big ones.
    std::uint32_t seed = 500;
    for (const Placed &f : far) {
        RockSpec s;
        s.seed = ++seed;
        s.axes = {1.0, rng.uniform(0.5, 0.9), rng.uniform(0.45, 0.8)};
        s.lump = 0.18;
        s.craters = 10;
        s.yaw = rng.uniform(0, kPi);
        s.roll = rng.uniform(0, kPi);
        drawRock(p, f.c, f.r, s, look);
    }
    const struct {
        QPointF c;
        double r;
        V3 axes;
    } big[] = {
        {{118, 96}, 15, {1.0, 0.62, 0.55}},
        {{88, 60}, 9, {1.0, 0.7, 0.6}},
        {{160, 128}, 22, {1.0, 0.58, 0.5}},
        {{42, 118}, 34, {1.0, 0.66, 0.6}},
    };
    // Painted in the order listed, later over earlier, with the largest last and so in front.
    for (const auto &b : big) {
        RockSpec s;
        s.seed = ++seed;
        s.axes = b.axes;
        s.lump = 0.15;
        s.craters = 45;
        s.yaw = rng.uniform(-0.6, 0.6);
        s.roll = rng.uniform(-0.8, 0.8);
        s.pitch = rng.uniform(-0.4, 0.4);
        drawRock(p, b.c, b.r, s, look);
    }
}

// ---- Image3: the parts of a comet --------------------------------------------------

void cometParts(QPainter &p, QSizeF view)
{
    fillVertical(p, QRectF(QPointF(0, 0), view), {{0, rgb(0x040818)}, {1, rgb(0x0A1430)}});
    Rng stars(93);
    StarFieldStyle sf;
    sf.count = 260;
    sf.brightCount = 5;
    sf.maxRadius = 0.6;
    sf.brightRadius = 0.8;
    sf.glowRadius = 2.5;
    drawStarField(p, QRectF(QPointF(0, 0), view), stars, sf);

    const QPointF head(52, 96);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // Dust tail: broad, curved, yellowish.
    for (int i = 0; i <= 90; ++i) {
        const double t = i / 90.0;
        // The t * t term bends the tail. It leaves the head at about 31 degrees above the
        // horizontal and flattens to end at (128, -52) from the head, while the gas tail runs
        // straight to (140, -96), so the two separate with distance.
        const QPointF at = head + QPointF(128 * t, -78 * t + 26 * t * t);
        glow(p, at, 6 + 22 * t, QColor(0xFF, 0xE8, 0xB8), 0.10 * (1 - t) + 0.02, -32 + 12 * t, 1.6);
    }
    // Gas tail: narrow, straight, bluish.
    for (int i = 0; i <= 90; ++i) {
        const double t = i / 90.0;
        const QPointF at = head + QPointF(140 * t, -96 * t);
        // The angle of -34 degrees follows the slope of -96 / 140, so the stretched glows merge
        // into one narrow streak. Changing the tail's end point means changing this angle.
        glow(p, at, 3 + 8 * t, QColor(0x70, 0xA8, 0xFF), 0.16 * (1 - t) + 0.02, -34, 1.8);
    }
    // Coma and nucleus.
    drawGlow(p, head, 26, QColor(0x80, 0xD8, 0xC0), 0.65);
    drawGlow(p, head, 15, QColor(0xA0, 0xF0, 0xD8), 0.5);
    drawGlow(p, head, 9, QColor(0xE8, 0xFF, 0xF0), 0.9);
    drawGlow(p, head, 3, QColor(0xFF, 0xFF, 0xFF), 1.0);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Back in normal mode, the nucleus is painted as a solid dot over the accumulated glow, which
    // keeps a sharp edge where adding light would just saturate.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xF4));
    p.drawEllipse(head, 1.6, 1.6);

    const QColor ink(0xFF, 0xF2, 0x80);
    text(p, {8, 131}, "ядро", 11, ink, true);
    arrow(p, {24, 122}, head + QPointF(-2, 2.5), ink, 1.0);
    text(p, {84, 131}, "кома", 11, ink, true);
    arrow(p, {92, 122}, head + QPointF(8, 6), ink, 1.0);
    text(p, {118, 78}, "хвіст", 11, ink, true);
    // Points at the middle of the gas tail: at x = 121 its axis is at about y = 49.
    arrow(p, {130, 68}, {121, 50}, ink, 1.0);
}

// ---- Image4: a comet on its orbit, its tails away from the Sun ----------------------

void cometOrbit(QPainter &p, QSizeF view)
{
    fillVertical(p, QRectF(QPointF(0, 0), view), {{0, rgb(0x030614)}, {1, rgb(0x060C24)}});
    Rng stars(131);
    StarFieldStyle sf;
    sf.count = 200;
    sf.brightCount = 3;
    sf.maxRadius = 0.55;
    sf.brightRadius = 0.7;
    sf.glowRadius = 2;
    drawStarField(p, QRectF(QPointF(0, 0), view), stars, sf);

    const QPointF sun(58, 74);
    // Semi-minor axis and focal distance follow from a and e: b is about 40.3 and c about 47.1.
    // The comet's nearest point is therefore 14.9 units from the Sun, inside the Earth's circle of
    // 24, and its farthest 109.1.
    const double a = 62, e = 0.76, b = a * std::sqrt(1 - e * e), c = a * e;
    const QPointF centre = sun + QPointF(c, 0);
    auto onOrbit = [&](double nu) {  // true anomaly from perihelion (on the Sun's left)
        // The conic equation with the Sun at the focus. It must use the same a and e as the
        // ellipse drawn from `centre`, otherwise the comets leave the dashed line. Growing nu
        // carries a point from the left over the top to the right, as page y runs downward.
        const double r = a * (1 - e * e) / (1 + e * std::cos(nu));
        return sun + QPointF(-r * std::cos(nu), -r * std::sin(nu));
    };

    // The Earth's orbit and the comet's orbit.
    p.setPen(QPen(QColor(0x50, 0x80, 0xC0), 0.6, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(sun, 24, 24);
    p.setPen(QPen(QColor(0xB0, 0xB8, 0xC8), 0.7, Qt::DashLine));
    p.drawEllipse(centre, a, b);
    sphere(p, sun + QPointF(17, -17), 2.2, SphereStyle{}, {}, rgb(0x4A86D8));

    // The Sun.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    drawGlow(p, sun, 18, QColor(0xFF, 0xB0, 0x40), 0.8);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE6, 0x70));
    p.drawEllipse(sun, 5.5, 5.5);
    text(p, sun + QPointF(0, 19), "Сонце", 8.5, QColor(0xFF, 0xE0, 0x90), true, Qt::AlignHCenter);

    // The comet at several places: the nearer the Sun, the longer the tails.
    const double anomalies[] = {0, 40, -40, 85, -85, 135, -135, 180};
    for (double deg : anomalies) {
        const double nu = deg * kDeg;
        const QPointF at = onOrbit(nu);
        QPointF away = at - sun;
        const double r = std::hypot(away.x(), away.y());
        away /= r;
        // Tail length falls with distance and is capped. At the nearest point 620 / 14.9 is 41.7,
        // cut to 38; at the farthest it is about 5.7.
        const double len = std::min(38.0, 620.0 / r);
        // Direction of motion (counter-clockwise on the page).
        const QPointF ahead = onOrbit(nu + 0.02) - at;
        const QPointF forward = ahead / std::hypot(ahead.x(), ahead.y());
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        if (len > 3) {
            const int steps = 40;
            // Starts at 1 so the tails add no light on the head itself. The backward bend grows
            // with t squared, so both tails leave the head in the same direction and part farther
            // out; at the end the dust lies 0.8 len outward and 0.35 len behind.
            for (int i = 1; i <= steps; ++i) {
                const double t = double(i) / steps;
                // Dust tail bends back against the motion.
                const QPointF dust = at + away * (len * 0.8 * t) - forward * (len * 0.35 * t * t);
                drawGlow(p, dust, 1.2 + 3.2 * t, QColor(0xFF, 0xE0, 0xA0), 0.22 * (1 - t));
                const QPointF gas = at + away * (len * t);
                drawGlow(p, gas, 0.8 + 1.6 * t, QColor(0x80, 0xB0, 0xFF), 0.30 * (1 - t));
            }
        }
        drawGlow(p, at, 2.2 + std::min(3.0, len / 10), QColor(0xC0, 0xFF, 0xE8), 0.8);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(at, 0.9, 0.9);
    }
    // Which way the comet goes.
    const QColor ink(0xD0, 0xD8, 0xE8);
    // 112 degrees falls in the gap between the comets at 85 and 135, so the arrow stays clear of
    // them. The step of 0.16 radians is about 9 degrees, short enough for a straight arrow to
    // follow the curve.
    const double aheadNu = 112 * kDeg;
    const QPointF p0 = onOrbit(aheadNu), p1 = onOrbit(aheadNu + 0.16);
    arrow(p, p0, p1, ink, 0.8, 4);
    text(p, {118, 12}, "орбіта комети", 8, ink, false, Qt::AlignHCenter);
}

// ---- Image5: a meteoroid burning in flight -----------------------------------------

void burningRock(QPainter &p, QSizeF view)
{
    fillVertical(p, QRectF(QPointF(0, 0), view), {{0, rgb(0x02040C)}, {0.7, rgb(0x061230)}, {1, rgb(0x0C2248)}});
    Rng stars(17);
    StarFieldStyle sf;
    sf.count = 220;
    sf.brightCount = 4;
    sf.maxRadius = 0.6;
    sf.brightRadius = 0.8;
    sf.glowRadius = 2.5;
    drawStarField(p, QRectF(QPointF(0, 0), view), stars, sf);

    const QPointF rock(62, 98);
    // In page coordinates, y down, and very nearly of unit length, so the factors used with it
    // below can be read as distances in view units.
    const QPointF back = QPointF(0.78, -0.62);  // the trail runs up to the right
    const double ang = std::atan2(back.y(), back.x()) / kDeg;
    const Noise flicker(55);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i <= 140; ++i) {
        const double t = i / 140.0;
        // The waver grows with t: the trail is steady at the rock and strays by up to about 3
        // units at its far end.
        const double wob = 6 * t * (flicker.fbm(t * 9, 1.3, 3) - 0.5);
        const QPointF n(-back.y(), back.x());
        // The trail begins 10 units from the centre, beneath the rock of radius 17 painted later,
        // so no gap shows between them.
        const QPointF at = rock + back * (10 + 150 * t) + n * wob;
        glow(p, at, 5 + 20 * t, QColor(0x30, 0x60, 0xFF), 0.22 * (1 - t), ang, 1.7);
        glow(p, at, 2 + 9 * t, QColor(0x90, 0xD0, 0xFF), 0.28 * (1 - t) * (1 - t), ang, 1.6);
    }
    // Bow of glowing gas wrapped round the front of the body.
    drawGlow(p, rock, 30, QColor(0x40, 0x80, 0xFF), 0.55);
    drawGlow(p, rock - back * 5, 22, QColor(0xA0, 0xD8, 0xFF), 0.45);
    // Sparks shed along the trail.
    Rng sparks(3);
    for (int i = 0; i < 40; ++i) {
        // The power of 1.5 gathers the sparks near the rock, while their sideways scatter widens
        // from 3 to 13 units along the trail.
        const double t = std::pow(sparks.uniform(), 1.5);
        const QPointF n(-back.y(), back.x());
        const QPointF at = rock + back * (18 + 120 * t) + n * sparks.gaussian() * (3 + 10 * t);
        drawGlow(p, at, sparks.uniform(0.8, 1.8), QColor(0xFF, 0xC0, 0x70), 0.9 * (1 - t));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    RockSpec s;
    s.seed = 909;
    s.axes = {1.0, 0.72, 0.66};
    s.lump = 0.18;
    s.craters = 20;
    s.craterMax = 0.25;
    s.yaw = 0.5;
    s.roll = 0.4;
    RockLook look;
    look.albedo = {0.20, 0.17, 0.15};
    look.light = {0.6, 0.5, 0.6};
    look.ambient = 0.0;
    look.rim = {0.25, 0.45, 1.0};
    look.rimDir = {0.75, 0.6, 0.0};
    look.glow = {1.6, 0.75, 0.30};
    // Flight is opposite to `back`, (-0.78, 0.62) on the page; with y turned upward for the rock's
    // lighting that is (-0.78, -0.62), close to this vector. Turning the trail means updating this
    // and rimDir, which faces the trail side.
    look.glowDir = {-0.75, -0.55, 0.35};  // the front faces the way it flies: down to the left
    look.glowPower = 2.5;
    drawRock(p, rock, 17, s, look);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // Painted over the rock's leading edge so that the hot front melts into the surrounding glow
    // instead of ending in a hard outline.
    drawGlow(p, rock - back * 13, 9, QColor(0xFF, 0xE0, 0xB0), 0.5);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- Image6: an iron meteorite on a museum stand -----------------------------------

Rgb widmanstatten(const V3 &b)
{
    // Etched nickel-iron: three families of crossing lamellae.
    static const Noise n(611);
    // Given in body space and normalised on use, so the lamellae stay attached to the cut face.
    const V3 dirs[] = {{1, 0.2, 0}, {-0.45, 0.9, 0}, {0.55, 0.8, 0.1}};
    double v = 0;
    for (int k = 0; k < 3; ++k) {
        // The absolute sine repeats once per unit of d, so the factor 6 gives six bands per body
        // unit. The noise shifts the phase slightly and makes the lines waver.
        const double d = dot(b, unit(dirs[k])) * 6.0 + 0.5 * n.fbm(b.x * 3 + k, b.y * 3, 3);
        const double band = std::abs(std::sin(d * kPi));
        // Taking the maximum lets the strongest family show at a crossing instead of adding them
        // up. The families weigh 0.6, 0.8 and 1.0, so they differ in brightness; smoothstep
        // softens the band edges.
        v = std::max(v, smoothstep(0.55, 0.75, band) * (0.6 + 0.4 * k / 2.0));
    }
    const double grain = n.fbm(b.x * 20, b.y * 20, 3);
    return mix(rgb(0x7C7C80), rgb(0xD0D2D6), v) * (0.85 + 0.3 * grain);
}

void meteoriteOnStand(QPainter &p, QSizeF view)
{
    // Dark display case with a spotlight from above.
    fillVertical(p, QRectF(QPointF(0, 0), view), {{0, rgb(0x14161C)}, {1, rgb(0x2A2C34)}});
    QRadialGradient spot(QPointF(96, 50), 90);
    spot.setColorAt(0, QColor(0x6A, 0x64, 0x5A, 200));
    spot.setColorAt(1, QColor(0x6A, 0x64, 0x5A, 0));
    p.fillRect(QRectF(QPointF(0, 0), view), spot);

    // Plinth: top face in perspective, then the front.
    const double top = 104, front = 112, bottom = 137;
    QPolygonF lid;
    // The back edge is 113 wide and the front 133, which gives the perspective. The front edge
    // must match the rectangle below, from x = 30 to 163.
    lid << QPointF(40, top) << QPointF(153, top) << QPointF(163, front) << QPointF(30, front);
    QLinearGradient lidShade(0, top, 0, front);
    lidShade.setColorAt(0, QColor(0x3A, 0x2A, 0x1E));
    lidShade.setColorAt(1, QColor(0x5A, 0x40, 0x2C));
    p.setPen(Qt::NoPen);
    p.setBrush(lidShade);
    p.drawPolygon(lid);
    QLinearGradient frontShade(0, front, 0, bottom);
    frontShade.setColorAt(0, QColor(0x4A, 0x34, 0x24));
    frontShade.setColorAt(1, QColor(0x24, 0x18, 0x10));
    p.setBrush(frontShade);
    p.drawRect(QRectF(30, front, 133, bottom - front));
    // A label card on the front.
    p.setBrush(QColor(0xEE, 0xEA, 0xDE));
    p.drawRect(QRectF(72, 118, 50, 13));
    text(p, {97, 124.5}, "Метеорит", 7.5, QColor(0x20, 0x20, 0x24), true, Qt::AlignHCenter);

    // Brass cradle under the stone.
    p.setPen(QPen(QColor(0xB8, 0x90, 0x40), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The cradle and the shadow come before the stone, whose lower part then hides the tops of the
    // arms so that it appears to rest on them.
    p.drawLine(QPointF(80, 107), QPointF(84, 92));
    p.drawLine(QPointF(114, 107), QPointF(110, 92));
    p.setPen(QPen(QColor(0x80, 0x60, 0x28), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(76, 107), QPointF(118, 107));
    // Its shadow on the plinth.
    QRadialGradient shadow(QPointF(97, 107), 40);
    shadow.setColorAt(0, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    // Squashes the circle about its own centre to 15 percent of its height, 40 down to 6. The
    // gradient is flattened by the same transform, so the shadow fades evenly toward its oval
    // edge.
    p.save();
    p.translate(97, 107);
    p.scale(1.0, 0.15);
    p.translate(-97, -107);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(97, 107), 40, 40);
    p.restore();

    RockSpec s;
    s.seed = 1866;
    s.axes = {1.0, 0.7, 0.62};
    s.lump = 0.17;
    s.lumpScale = 1.5;
    s.craters = 26;  // regmaglypts: shallow thumb-print hollows
    s.craterMin = 0.18;
    s.craterMax = 0.42;
    s.craterDepth = 0.12;
    s.yaw = -0.35;
    s.pitch = 0.25;
    s.roll = 0.1;
    s.cut = true;
    // After roll, pitch and yaw this normal points to about (0.30, -0.04, 0.95) in view space, so
    // the sawn face looks almost straight at the viewer. Changing the angles can turn the etched
    // pattern out of sight.
    s.cutNormal = unit({0.62, 0.1, 0.78});
    s.cutOffset = 0.42;
    RockLook look;
    look.albedo = {0.22, 0.17, 0.13};  // black-brown fusion crust
    look.variation = 0.3;
    look.light = {-0.45, 0.75, 0.55};
    look.ambient = 0.06;
    look.cutFace = widmanstatten;
    drawRock(p, {97, 66}, 50, s, look);
}

// ---- Image7: a large body strikes the Earth (an artist's impression) -----------------

void impact(QPainter &p, QSizeF view)
{
    p.fillRect(QRectF(QPointF(0, 0), view), QColor(1, 2, 6));
    Rng stars(707);
    StarFieldStyle sf;
    sf.count = 260;
    sf.brightCount = 6;
    sf.maxRadius = 0.6;
    sf.brightRadius = 0.8;
    sf.glowRadius = 2.5;
    drawStarField(p, QRectF(QPointF(0, 0), view), stars, sf);

    // The Earth fills the lower part; its limb arches across the picture.
    const QPointF earth(112, 330);
    const double R = 280;
    SphereStyle style;
    style.light = QVector3D(-0.5f, 0.75f, 0.45f);
    style.ambient = 0.02;
    style.atmosphere = rgb(0x5AA0FF);
    style.atmosphereStrength = 1.4;
    sphere(p, earth, R, style, earthSurface(40, -40));
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // Thin blue air along the limb.
    for (int i = 0; i <= 60; ++i) {
        // From -140 to -40 degrees, centred on straight up because page y runs downward.
        // Neighbouring glows are about 8 units apart with a radius of 5, so they overlap into a
        // continuous band; fewer steps would show as beads.
        const double a = (-140 + 100.0 * i / 60) * kDeg;
        drawGlow(p, earth + QPointF(std::cos(a), std::sin(a)) * (R + 1), 5, QColor(0x30, 0x70, 0xFF), 0.12);
    }

    // Lies 16 units below the top of the limb, within the globe's disc, so the strike is on the
    // visible face. The rings, dust, fireball, trail and rock are placed relative to it and move
    // together.
    const QPointF hit(92, 66);
    // Dust and shock ring spreading over the clouds.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(QColor(0xFF, 0xB0, 0x60, 170), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(hit + QPointF(0, 4), 44, 9);
    p.setPen(QPen(QColor(0xFF, 0xE0, 0xB0, 120), 0.8));
    p.drawEllipse(hit + QPointF(0, 3), 30, 6);
    QRadialGradient dust(hit + QPointF(0, 4), 40);
    dust.setColorAt(0, QColor(0x60, 0x40, 0x30, 200));
    dust.setColorAt(1, QColor(0x60, 0x40, 0x30, 0));
    // The scaling about the dust's centre flattens the cloud from 40 to 8.8 units, close to the
    // proportions of the rings, so they seem to lie on the same ground.
    p.save();
    p.translate(hit + QPointF(0, 4));
    p.scale(1.0, 0.22);
    p.translate(-(hit + QPointF(0, 4)));
    p.setPen(Qt::NoPen);
    p.setBrush(dust);
    p.drawEllipse(hit + QPointF(0, 4), 40, 40);
    p.restore();

    // The fireball and the incoming body's trail.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // A unit vector, so the trail spans 14 to 104 units behind the strike.
    const QPointF dir = QPointF(0.8, 0.6);  // the body flies down to the right
    for (int i = 0; i <= 80; ++i) {
        const double t = i / 80.0;
        glow(p, hit - dir * (14 + 90 * t), 4 + 7 * t, QColor(0xFF, 0x90, 0x40), 0.25 * (1 - t),
             std::atan2(dir.y(), dir.x()) / kDeg, 1.8);
    }
    drawGlow(p, hit, 42, QColor(0xFF, 0x70, 0x20), 0.7);
    drawGlow(p, hit, 22, QColor(0xFF, 0xC0, 0x60), 0.9);
    drawGlow(p, hit, 9, QColor(0xFF, 0xFF, 0xE0), 1.0);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    RockSpec s;
    s.seed = 6605;
    s.axes = {1.0, 0.74, 0.7};
    s.lump = 0.15;
    s.craters = 35;
    s.yaw = 0.6;
    s.roll = 0.2;
    RockLook look;
    look.albedo = {0.32, 0.29, 0.26};
    look.light = {-0.5, 0.75, 0.45};
    look.ambient = 0.02;
    look.glow = {1.3, 0.55, 0.18};
    // The flight direction again, with y reversed because the rock's lighting has y up. The two
    // must be changed together to keep the heated side in front.
    look.glowDir = {0.8, -0.6, 0.1};
    look.glowPower = 2.0;
    // With its centre 17 units back and a radius of 10, the body stops short of the impact point.
    // It is painted after the fireball to stand out against it, and the glow that follows softens
    // its nose.
    drawRock(p, hit - dir * 17, 10, s, look);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    drawGlow(p, hit - dir * 9, 7, QColor(0xFF, 0xD0, 0x90), 0.6);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- Image8: a meteor shower over a town at night -----------------------------------

QPainterPath person(QPointF feet, double h, double lean, bool pointing)
{
    QPainterPath path;
    // `feet` is the ground point midway between the feet, and the measures are fractions of h. The
    // neck is at 0.8 h and the head's top near 1.08 h, so a figure of 25 stands about 27 units
    // tall.
    const double head = h * 0.13;
    // `lean` shifts the neck sideways as a share of the height while the feet stay planted: -0.02
    // at height 25 moves it half a unit to the left.
    const QPointF neck = feet + QPointF(lean * h, -h * 0.80);
    path.addEllipse(neck + QPointF(lean * h * 0.3, -head * 1.05), head, head * 1.1);
    QPolygonF body;
    body << neck + QPointF(-h * 0.11, 0) << neck + QPointF(h * 0.11, 0) << feet + QPointF(h * 0.10, -h * 0.42)
         << feet + QPointF(h * 0.09, 0) << feet + QPointF(h * 0.02, 0) << feet + QPointF(0, -h * 0.36)
         << feet + QPointF(-h * 0.02, 0) << feet + QPointF(-h * 0.09, 0) << feet + QPointF(-h * 0.10, -h * 0.42);
    path.addPolygon(body);
    path.closeSubpath();
    if (pointing) {
        QPainterPath arm;
        arm.moveTo(neck + QPointF(h * 0.06, h * 0.05));
        arm.lineTo(neck + QPointF(h * 0.30, -h * 0.32));
        // The arm is a line turned into an outline, so the whole figure can be filled with one
        // brush and no pen.
        QPainterPathStroker st;
        st.setWidth(h * 0.07);
        st.setCapStyle(Qt::RoundCap);
        path.addPath(st.createStroke(arm));
    }
    // Merges head, body and arm into one outline. Under the default odd-even fill, the places
    // where they overlap would otherwise come out as holes.
    return path.simplified();
}

void meteorShower(QPainter &p, QSizeF view)
{
    fillVertical(p, QRectF(QPointF(0, 0), view),
                 {{0, rgb(0x03061A)}, {0.6, rgb(0x0C1A3C)}, {0.85, rgb(0x1E2C50)}, {1, rgb(0x3A3048)}});
    Rng stars(808);
    StarFieldStyle sf;
    sf.count = 300;
    sf.brightCount = 10;
    sf.maxRadius = 0.6;
    sf.brightRadius = 0.8;
    sf.glowRadius = 2.5;
    drawStarField(p, QRectF(0, 0, 241, 95), stars, sf);

    // Meteors fly out of one radiant, their heads away from it.
    const QPointF radiant(150, 8);
    Rng rng(1833);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < 24; ++i) {
        // With y downward these angles point below the horizontal, so meteors leave the radiant
        // toward the ground.
        const double ang = rng.uniform(15, 165) * kDeg;
        const QPointF u(std::cos(ang), std::sin(ang));
        // Meteors starting farther from the radiant are drawn longer, as perspective demands: the
        // length factor is 0.7 at 10 units and 1.3 at 70.
        const double d0 = rng.uniform(10, 70), len = rng.uniform(10, 34) * (0.6 + d0 / 100);
        const QPointF tail = radiant + u * d0, headAt = tail + u * len;
        // Drops those that would end among the houses, so fewer than 24 may appear. A skipped one
        // does not draw its line width, so moving this test would alter the meteors that follow.
        if (headAt.y() > 92) continue;
        QLinearGradient g(tail, headAt);
        g.setColorAt(0, QColor(0xC0, 0xFF, 0xE0, 0));
        g.setColorAt(1, QColor(0xF0, 0xFF, 0xF4, 230));
        p.setPen(QPen(QBrush(g), rng.uniform(0.6, 1.2), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(tail, headAt);
        drawGlow(p, headAt, 2.0, QColor(0xD0, 0xFF, 0xE8), 0.7);
    }
    // Town lights brighten the haze over the rooftops.
    drawGlow(p, {170, 118}, 70, QColor(0x60, 0x40, 0x20), 0.35);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The town in the valley: houses, blocks, a church with domes.
    const QColor house(0x0A, 0x0D, 0x16);
    p.setPen(Qt::NoPen);
    p.setBrush(house);
    Rng town(4242);
    std::vector<QRectF> windowsAt;
    double x = 60;
    while (x < 245) {
        // A quarter of the buildings on average are flat-roofed blocks; the others are lower
        // houses whose ridge rises 0.45 of the width above the walls, 4.5 units for a width of 10.
        const bool block = town.chance(0.25);
        const double w = block ? town.uniform(14, 22) : town.uniform(8, 14);
        const double h = block ? town.uniform(16, 24) : town.uniform(6, 10);
        const double base = 121;
        QPolygonF shape;
        if (block) {
            shape << QPointF(x, base) << QPointF(x, base - h) << QPointF(x + w, base - h) << QPointF(x + w, base);
        } else {
            shape << QPointF(x, base) << QPointF(x, base - h) << QPointF(x + w / 2, base - h - w * 0.45)
                  << QPointF(x + w, base - h) << QPointF(x + w, base);
        }
        p.drawPolygon(shape);
        // Windows are collected here and painted after the church, so the loop keeps the dark
        // brush. The limits keep them clear of the walls and the ground line.
        for (double wy = base - h + 2.5; wy < base - 2.5; wy += 4)
            for (double wx = x + 2; wx < x + w - 2.5; wx += 3.5)
                if (town.chance(0.35)) windowsAt.push_back(QRectF(wx, wy, 1.6, 1.8));
        x += w + town.uniform(0.5, 3);
    }
    // Church: a tall nave with three domes and crosses.
    const QPointF ch(120, 121);
    p.drawRect(QRectF(ch.x() - 12, ch.y() - 20, 24, 20));
    p.drawRect(QRectF(ch.x() - 4, ch.y() - 30, 8, 12));
    for (const QPointF &d : {QPointF(0, -30), QPointF(-8.5, -20), QPointF(8.5, -20)}) {
        // An exact comparison works because the offsets are literals: 0 marks the middle dome,
        // which is larger and sits on the tower.
        const double r = d.x() == 0 ? 5.0 : 3.5;
        const QPointF c = ch + d;
        QPainterPath dome;
        dome.moveTo(c + QPointF(-r, 0));
        // The control points reach 1.2 r outward and then pull in near the axis, giving the onion
        // shape; the tip is 2 r above the base, 10 units for the middle dome.
        dome.cubicTo(c + QPointF(-r * 1.2, -r * 1.3), c + QPointF(-r * 0.2, -r * 1.2), c + QPointF(0, -r * 2.0));
        dome.cubicTo(c + QPointF(r * 0.2, -r * 1.2), c + QPointF(r * 1.2, -r * 1.3), c + QPointF(r, 0));
        dome.closeSubpath();
        p.drawPath(dome);
        // The crosses need a pen. It is removed again afterwards so that the next dome and the
        // windows are not outlined.
        p.setPen(QPen(house, 0.6));
        p.drawLine(c + QPointF(0, -r * 2.0), c + QPointF(0, -r * 2.0 - 3.5));
        p.drawLine(c + QPointF(-1.3, -r * 2.0 - 2.4), c + QPointF(1.3, -r * 2.0 - 2.4));
        p.setPen(Qt::NoPen);
    }
    p.setBrush(QColor(0xFF, 0xD0, 0x70));
    for (const QRectF &w : windowsAt) p.drawRect(w);
    p.setBrush(QColor(0xFF, 0xC8, 0x60));
    p.drawRect(QRectF(ch.x() - 1.2, ch.y() - 14, 2.4, 4));

    // The hill in front where the people stand, and the foreground.
    QPainterPath hill;
    // Painted after the town, so it hides the lower parts of the buildings on the left and the
    // line where they meet the ground. The figures come last, with their feet set by hand near the
    // crest; reshaping the hill means moving them.
    hill.moveTo(0, view.height());
    hill.lineTo(0, 104);
    hill.cubicTo(QPointF(30, 99), QPointF(70, 101), QPointF(100, 112));
    hill.cubicTo(QPointF(140, 122), QPointF(200, 121), QPointF(241, 122));
    hill.lineTo(view.width(), view.height());
    hill.closeSubpath();
    p.setBrush(QColor(0x04, 0x05, 0x09));
    p.drawPath(hill);

    p.setBrush(QColor(0x01, 0x01, 0x03));
    p.drawPath(person({16, 103}, 25, -0.02, true));
    p.drawPath(person({29, 102}, 22, 0.04, false));
    p.drawPath(person({40, 102}, 14, 0.0, true));  // a child
    p.drawPath(person({58, 103.5}, 23, -0.05, false));
    p.drawPath(person({70, 106}, 21, 0.05, true));
}

// Like the seven functions after it, this passes the stored size and the view to paintInView and
// paints in view units. Capturing by reference relies on the callback running before paintInView
// returns.
QImage image1(const Shot &shot)
{
    return paintInView(shot.size, shot.view, {.supersample = kSS}, [&](QPainter &p) { collage(p, shot.view); });
}

QImage image2(const Shot &shot)
{
    return paintInView(shot.size, shot.view, {.supersample = kSS}, [&](QPainter &p) { asteroidField(p, shot.view); });
}

QImage image3(const Shot &shot)
{
    return paintInView(shot.size, shot.view, {.supersample = kSS}, [&](QPainter &p) { cometParts(p, shot.view); });
}

QImage image4(const Shot &shot)
{
    return paintInView(shot.size, shot.view, {.supersample = kSS}, [&](QPainter &p) { cometOrbit(p, shot.view); });
}

QImage image5(const Shot &shot)
{
    return paintInView(shot.size, shot.view, {.supersample = kSS}, [&](QPainter &p) { burningRock(p, shot.view); });
}

QImage image6(const Shot &shot)
{
    return paintInView(shot.size, shot.view, {.supersample = kSS}, [&](QPainter &p) { meteoriteOnStand(p, shot.view); });
}

QImage image7(const Shot &shot)
{
    return paintInView(shot.size, shot.view, {.supersample = kSS}, [&](QPainter &p) { impact(p, shot.view); });
}

QImage image8(const Shot &shot)
{
    return paintInView(shot.size, shot.view, {.supersample = kSS}, [&](QPainter &p) { meteorShower(p, shot.view); });
}


// Pairs a stored picture with its painter. The number in the file name and the one in the function
// name must stay in step, or a picture is painted with another one's scene.
const Recipe asteroids{"mal_til", "Image1.jpg", {}, image1};
const Recipe field{"mal_til", "Image2.jpg", {}, image2};
const Recipe comet{"mal_til", "Image3.jpg", {}, image3};
const Recipe orbit{"mal_til", "Image4.jpg", {}, image4};
const Recipe meteoroid{"mal_til", "Image5.jpg", {}, image5};
const Recipe meteorite{"mal_til", "Image6.jpg", {}, image6};
const Recipe strike{"mal_til", "Image7.jpg", {}, image7};
const Recipe shower{"mal_til", "Image8.jpg", {}, image8};

}  // namespace
