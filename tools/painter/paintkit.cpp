/*
 * Paints procedural scenery: seeded random numbers and hashed noise shape gradients, stars, shaded
 * spheres and tree-lined ridges. Pixels take one of two routes, a float Canvas whose light may
 * exceed 1 until toImage() clamps and dithers it, or a QPainter supplied by the caller. A
 * Silhouette stores one skyline height per sample: ridge() builds it, addConifers() raises it, and
 * fill() or path() turns it into pixels or an outline. Heights are y values that grow downwards,
 * so a smaller one is higher in the picture. Code sharing an Rng depends on the order and number
 * of draws, so one extra draw changes whatever is drawn after it.
 */
#include "paintkit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace paintkit {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each step is reversible modulo 2^32 (xor-shifts and odd multipliers), so different inputs never
// collide. Zero maps to zero, so callers fold in a constant first.
std::uint32_t mix32(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Has zero first and second derivatives at 0 and 1, so neighbouring noise cells join without
// visible creases.
double quintic(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

// ---- Rng ------------------------------------------------------------------

Rng::Rng(std::uint64_t seed, std::uint64_t stream) : inc_((stream << 1u) | 1u)
{
    // The increment was forced odd, which a power-of-two generator needs for its full period.
    // Stepping before and after adding the seed mixes both into the state, so nearby seeds do not
    // start with nearly equal outputs.
    next();
    state_ += seed;
    next();
}

// A PCG step: the state advances linearly, while the output is scrambled from the old state, whose
// top five bits choose a rotation.
std::uint32_t Rng::next()
{
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    const auto rot = std::uint32_t(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined, while 32 & 31 gives a
    // shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Dividing by 2^32 keeps the result in [0, 1); below() relies on 1 being excluded.
double Rng::uniform() { return next() * (1.0 / 4294967296.0); }

double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }

// For n = 6 the largest draw is just under 6 and truncates to 5. A non-positive n returns 0
// without using a draw.
int Rng::below(int n) { return n <= 0 ? 0 : int(uniform() * n); }

// Uses one draw whatever p is, so changing a probability does not shift later draws. p <= 0 never
// succeeds and p >= 1 always does.
bool Rng::chance(double p) { return uniform() < p; }

// Box-Muller transform, keeping only the cosine half, so each call costs two draws and holds
// nothing over for the next.
double Rng::gaussian()
{
    // Flipping the range excludes 0, whose logarithm would be infinite.
    const double u1 = 1.0 - uniform();  // (0, 1]
    const double u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
}

// ---- Noise ----------------------------------------------------------------

double Noise::lattice(std::int32_t ix, std::int32_t iy, std::uint32_t layer) const
{
    // Each coordinate is folded in and mixed before the next, so (2, 5) and (5, 2) hash
    // differently. Negative coordinates wrap when cast to unsigned, which is well defined. The
    // divisor is 2^32 - 1, so both 0 and 1 can be returned.
    std::uint32_t h = mix32(seed_ ^ 0x9E3779B9u);
    h = mix32(h ^ std::uint32_t(ix));
    h = mix32(h ^ (std::uint32_t(iy) * 0x85EBCA77u));
    h = mix32(h ^ (layer * 0xC2B2AE3Du));
    return h * (1.0 / 4294967295.0);
}

double Noise::layerValue(double x, double y, std::uint32_t layer) const
{
    // Floor, not truncation, keeps cells continuous through zero: x = -0.25 lies in cell -1 at
    // fraction 0.75. Coordinates must fit in 32 bits once floored.
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = std::int32_t(fx), iy = std::int32_t(fy);
    const double tx = quintic(x - fx), ty = quintic(y - fy);
    const double a = lattice(ix, iy, layer), b = lattice(ix + 1, iy, layer);
    const double c = lattice(ix, iy + 1, layer), d = lattice(ix + 1, iy + 1, layer);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double Noise::value(double x, double y) const { return layerValue(x, y, 0); }

// Sums octaves of shrinking amplitude and rising frequency, then divides by the total amplitude,
// so a non-negative gain keeps the result in [0, 1]. With gain 0.5 and three octaves the divisor
// is 1.75. No octaves gives the neutral 0.5.
double Noise::fbm(double x, double y, int octaves, double lacunarity, double gain) const
{
    double sum = 0, norm = 0, amp = 1, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        // Offset each layer so the lattices do not line up at the origin.
        sum += amp * layerValue(x * freq + o * 19.19, y * freq + o * 7.73, std::uint32_t(o));
        norm += amp;
        amp *= gain;
        freq *= lacunarity;
    }
    return norm > 0 ? sum / norm : 0.5;
}

double Noise::ridged(double x, double y, int octaves, double lacunarity, double gain) const
{
    double sum = 0, norm = 0, amp = 1, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        // Folding about 0.5 turns mid values into crests: 0.5 becomes 1, while 0 and 1 become 0.
        // Squaring narrows the crests, so 0.25 folds to 0.5 and then counts as 0.25. Layers start
        // at 100 to stay apart from those fbm() uses.
        double n = 1.0 - std::abs(2.0 * layerValue(x * freq + o * 11.31, y * freq + o * 5.17, 100u + o) - 1.0);
        sum += amp * n * n;
        norm += amp;
        amp *= gain;
        freq *= lacunarity;
    }
    return norm > 0 ? sum / norm : 0.5;
}

double clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// The edges must differ, but may be given in reverse for a falling ramp: edges 10 and 0 with x =
// 2.5 give t = 0.75 and a result of about 0.84.
double smoothstep(double edge0, double edge1, double x)
{
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

// ---- Colours --------------------------------------------------------------

Rgb rgb(std::uint32_t hex)
{
    // Reads 0xRRGGBB; bits above the low 24 are ignored.
    return {float(((hex >> 16) & 0xFF) / 255.0), float(((hex >> 8) & 0xFF) / 255.0), float((hex & 0xFF) / 255.0)};
}

Rgb rgb(const QColor &c) { return {float(c.redF()), float(c.greenF()), float(c.blueF())}; }

// Clamps because added light can push a channel above 1.
QColor toQColor(const Rgb &c, double alpha)
{
    return QColor::fromRgbF(float(clamp01(c.r)), float(clamp01(c.g)), float(clamp01(c.b)), float(clamp01(alpha)));
}

// t is not clamped, so values outside 0 to 1 extrapolate beyond the two colours.
Rgb mix(const Rgb &a, const Rgb &b, double t)
{
    return {float(a.r + (b.r - a.r) * t), float(a.g + (b.g - a.g) * t), float(a.b + (b.b - a.b) * t)};
}

// Rec. 709 weights, which sum to 1, applied to the channels as stored, with no gamma conversion.
double luminance(const Rgb &c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// Stops must be in rising order of position. Outside their range the nearest end colour holds, and
// an empty gradient gives a default Rgb.
Rgb sample(const Gradient &gradient, double t)
{
    if (gradient.empty())
        return {};
    if (t <= gradient.front().position)
        return gradient.front().colour;
    for (std::size_t i = 1; i < gradient.size(); ++i) {
        const ColourStop &a = gradient[i - 1], &b = gradient[i];
        // Earlier segments have been ruled out, so t lies above a's position. Two stops at one
        // position therefore make a hard step: t exactly there takes the first colour, and
        // anything above starts from the second.
        if (t <= b.position) {
            const double span = b.position - a.position;
            return mix(a.colour, b.colour, span > 0 ? (t - a.position) / span : 1.0);
        }
    }
    return gradient.back().colour;
}

// ---- Canvas ---------------------------------------------------------------

Canvas::Canvas(QSize size, Rgb fill)
    : w_(size.width()), h_(size.height()), px_(std::size_t(size.width()) * size.height(), fill)
{
}

// Pixels off the canvas are dropped, so shapes may hang over the edges without being clipped by
// the caller.
void Canvas::blend(int x, int y, const Rgb &c, double alpha)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    Rgb &d = at(x, y);
    d = mix(d, c, alpha);
}

// Sums are left unclamped, so overlapping lights keep their full energy until the canvas is
// converted.
void Canvas::add(int x, int y, const Rgb &c)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    Rgb &d = at(x, y);
    d = d + c;
}

void Canvas::addGlow(QPointF centre, double radius, const Rgb &colour, double strength)
{
    // The falloff is cut at 1.6 radii, which is the 2.56 tested below once squared. There
    // exp(-10.24) is about 0.00004, far below one 8-bit level, so at ordinary strengths the cut
    // does not show.
    const double reach = radius * 1.6;
    const int x0 = std::max(0, int(std::floor(centre.x() - reach)));
    const int x1 = std::min(w_ - 1, int(std::ceil(centre.x() + reach)));
    const int y0 = std::max(0, int(std::floor(centre.y() - reach)));
    const int y1 = std::min(h_ - 1, int(std::ceil(centre.y() + reach)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - centre.x()) / radius, dy = (y + 0.5 - centre.y()) / radius;
            const double d2 = dx * dx + dy * dy;
            if (d2 < 2.56)
                add(x, y, colour * (strength * std::exp(-4.0 * d2)));
        }
    }
}

void Canvas::drawImage(const QImage &image, QPoint at)
{
    // Needs straight, not premultiplied, alpha: blend() weights the colour by alpha itself, and
    // premultiplied channels would be weighted twice.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a == 0)
                continue;
            blend(at.x() + x, at.y() + y,
                  {float(qRed(line[x]) / 255.0), float(qGreen(line[x]) / 255.0), float(qBlue(line[x]) / 255.0)},
                  a / 255.0);
        }
    }
}

QImage Canvas::toImage(std::uint64_t ditherSeed) const
{
    QImage image(w_, h_, QImage::Format_RGB32);
    // The fixed stream makes the dither repeatable: the same canvas and seed give the same image.
    Rng rng(ditherSeed, 0xD1CEu);
    for (int y = 0; y < h_; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w_; ++x) {
            const Rgb &c = at(x, y);
            // Triangular dither of about one level.
            auto channel = [&](float v) {
                // The difference of two uniform draws is triangular around 0. A level of 127.3
                // with d = 0.4 becomes 127.6 and rounds to 128, so smooth gradients break into
                // fine noise instead of bands.
                const double d = rng.uniform() - rng.uniform();
                return std::clamp(int(std::lround(v * 255.0 + d * 0.75)), 0, 255);
            };
            const int r = channel(c.r), g = channel(c.g), b = channel(c.b);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// Scales levels back to 0 to 1 and drops alpha. A round trip through toImage() can move a channel
// by one level because of the dither.
Canvas Canvas::fromImage(const QImage &image)
{
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    Canvas canvas(src.size());
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x)
            canvas.at(x, y) = {float(qRed(line[x]) / 255.0), float(qGreen(line[x]) / 255.0),
                               float(qBlue(line[x]) / 255.0)};
    }
    return canvas;
}

// ---- Skies and glows ------------------------------------------------------

void fillVertical(QPainter &p, const QRectF &rect, const Gradient &gradient)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    // Qt accepts stop positions only from 0 to 1, hence the clamp.
    for (const ColourStop &s : gradient)
        g.setColorAt(clamp01(s.position), toQColor(s.colour));
    p.fillRect(rect, g);
}

void fillVertical(Canvas &canvas, int top, int bottom, const Gradient &gradient)
{
    // Clipping comes before the span is measured, so the gradient is fitted to the visible rows:
    // with top = -50, position 0 lands on row 0.
    top = std::max(0, top);
    bottom = std::min(canvas.height(), bottom);
    // One less than the row count, so the last row reaches exactly 1: rows 10 to 14 give a span of
    // 4. The minimum of 1 avoids dividing by zero for a single row.
    const double span = std::max(1, bottom - top - 1);
    for (int y = top; y < bottom; ++y) {
        const Rgb c = sample(gradient, (y - top) / span);
        for (int x = 0; x < canvas.width(); ++x)
            canvas.at(x, y) = c;
    }
}

void drawGlow(QPainter &p, QPointF centre, double radius, const QColor &colour, double strength)
{
    if (radius <= 0)
        return;
    QRadialGradient g(centre, radius);
    constexpr int kStops = 10;
    for (int i = 0; i <= kStops; ++i) {
        const double t = double(i) / kStops;
        // Follows the same curve as Canvas::addGlow() but stops at the radius, where the curve
        // would still be about 0.018. The last stop is forced to 0 so that no faint rim shows.
        const double a = i == kStops ? 0.0 : strength * std::exp(-4.0 * t * t);
        QColor c = colour;
        // Replaces any alpha the caller's colour had; only strength and the falloff count.
        c.setAlphaF(float(clamp01(a)));
        g.setColorAt(t, c);
    }
    p.save();
    // Plus mode adds light to what is there, so overlapping glows brighten. The surrounding save
    // and restore keep the mode from leaking to the caller.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// ---- Stars ----------------------------------------------------------------

Rgb starColour(double t)
{
    // Built once, on the first call. The stops must stay in rising order for sample().
    static const Gradient kTemperature{
        {0.00, rgb(0x9BB0FF)}, {0.30, rgb(0xF4F6FF)}, {0.60, rgb(0xFFF0C8)},
        {0.80, rgb(0xFFCC88)}, {1.00, rgb(0xFF9966)},
    };
    return sample(kTemperature, clamp01(t));
}

void drawStar(QPainter &p, QPointF centre, double radius, const QColor &colour, double glowRadius, bool spikes)
{
    p.save();
    if (glowRadius > 0)
        drawGlow(p, centre, glowRadius, colour, 0.55);
    // Spike length comes from the glow radius, so a star without a glow has no spikes. A glow of
    // 10 gives arms of 22 each way, fading to nothing at the ends.
    if (spikes && glowRadius > 0) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        const double len = glowRadius * 2.2;
        for (int k = 0; k < 2; ++k) {
            const QPointF d = k == 0 ? QPointF(len, 0) : QPointF(0, len);
            QLinearGradient g(centre - d, centre + d);
            QColor edge = colour, mid = colour;
            edge.setAlphaF(0);
            mid.setAlphaF(0.7f);
            g.setColorAt(0, edge);
            g.setColorAt(0.5, mid);
            g.setColorAt(1, edge);
            p.setPen(QPen(QBrush(g), std::max(0.6, radius * 0.5)));
            p.drawLine(centre - d, centre + d);
        }
    }
    // The core goes on last and in normal mode, so it covers the glow and spikes instead of adding
    // to them.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(Qt::NoPen);
    QColor core = colour;
    double r = radius;
    // A radius of 0.25 is drawn at 0.5 with a quarter of its alpha, which keeps the total light
    // about right.
    if (r < 0.5) {  // below a pixel: keep the size, fade by area
        core.setAlphaF(float(core.alphaF() * (r / 0.5) * (r / 0.5)));
        r = 0.5;
    }
    p.setBrush(core);
    p.drawEllipse(centre, r, r);
    p.restore();
}

void drawStarField(QPainter &p, const QRectF &area, Rng &rng, const StarFieldStyle &style)
{
    auto colourFor = [&](double alpha) {
        // Colours scatter around position 0.3 of the star table; starColour() clamps the outliers.
        const double t = 0.3 + style.colourSpread * 0.22 * rng.gaussian();
        return toQColor(starColour(t), alpha);
    };
    for (int i = 0; i < style.count; ++i) {
        const QPointF at(rng.uniform(area.left(), area.right()), rng.uniform(area.top(), area.bottom()));
        // One value drives both size and brightness: a draw of 0.5 gives m = 0.125 and an alpha of
        // about 0.43.
        const double m = std::pow(rng.uniform(), 3.0);  // most stars are faint
        const double radius = style.minRadius + (style.maxRadius - style.minRadius) * m;
        drawStar(p, at, radius, colourFor(0.35 + 0.65 * m));
    }
    for (int i = 0; i < style.brightCount; ++i) {
        const QPointF at(rng.uniform(area.left(), area.right()), rng.uniform(area.top(), area.bottom()));
        // Scales disc and glow together, so bright stars differ in size but keep their
        // proportions.
        const double k = rng.uniform(0.7, 1.3);
        drawStar(p, at, style.brightRadius * k, colourFor(1.0), style.glowRadius * k, style.spikes);
    }
}

// ---- Spheres --------------------------------------------------------------

QImage renderSphere(double radius, const SphereStyle &style, const SurfaceFn &surface, Rgb base)
{
    // The two extra pixels leave room on each side for the antialiased rim.
    const int side = int(std::ceil(2.0 * radius)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (radius <= 0)
        return image;
    const double c = side / 2.0;
    QVector3D light = style.light.normalized();
    const double ct = std::cos(style.tilt), st = std::sin(style.tilt);

    for (int py = 0; py < side; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < side; ++px) {
            // Converts to units of the radius with y pointing up, while image rows run down.
            double dx = (px + 0.5 - c) / radius, dy = (c - py - 0.5) / radius;
            const double dist = std::sqrt(dx * dx + dy * dy);
            // Coverage from the distance to the rim in pixels: 0.5 with the pixel centre on the
            // rim, full from half a pixel inside, none from half a pixel outside.
            const double cover = clamp01(radius - dist * radius + 0.5);
            if (cover <= 0)
                continue;
            // Rim pixels can lie just outside the unit disc, where no point of the sphere exists.
            // Pulling them in to 0.999 keeps z real, at about 0.045. Coverage was taken first and
            // keeps the true distance.
            if (dist > 0.999) {  // the antialiased rim takes the edge's colour
                dx *= 0.999 / dist;
                dy *= 0.999 / dist;
            }
            const double z = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));

            // Body coordinates: undo the tilt in the picture plane, then
            // longitude about the body's axis.
            const double bx = dx * ct + dy * st, by = -dx * st + dy * ct, bz = z;
            const double lat = std::asin(std::clamp(by, -1.0, 1.0));
            // Longitude 0 faces the viewer before rotation is added. The sum is not wrapped, so a
            // surface function using it directly must accept values beyond pi.
            const double lon = std::atan2(bx, bz) + style.rotation;
            // Carries both frames: picture coordinates that ignore tilt and rotation, and a unit
            // direction fixed to the body. Noise sampled along the direction has no seam in
            // longitude.
            SurfacePoint sp{dx, dy, z, lon, lat,
                            QVector3D(float(std::cos(lat) * std::sin(lon)), float(by),
                                      float(std::cos(lat) * std::cos(lon)))};
            const Rgb albedo = surface ? surface(sp) : base;

            double intensity;
            if (style.emissive) {
                intensity = 1.0;
            } else {
                // The light is in picture coordinates, so tilting or spinning the body moves its
                // surface but not its shading.
                const double ndl = dx * light.x() + dy * light.y() + z * light.z();
                const double soft = style.terminatorSoftness;
                // Softness carries light past the terminator yet still gives 1 where the surface
                // faces the light. With 0.2, light ends at ndl = -0.2, and ndl = 0 gives about
                // 0.17 before ambient is mixed in.
                intensity = style.ambient + (1.0 - style.ambient) * clamp01((ndl + soft) / (1.0 + soft));
            }
            // No change at the centre, where z is 1, and strongest at the limb. Emissive bodies
            // are darkened too.
            intensity *= 1.0 - style.limbDarkening * (1.0 - z);
            Rgb col = albedo * intensity;
            if (style.atmosphereStrength > 0) {
                // The cube keeps the haze near the limb: z = 0.5 gives 0.125. The 0.35 offset
                // below lets it reach a little way into the night side.
                const double rim = std::pow(1.0 - z, 3.0);
                const double lit = style.emissive ? 1.0
                                                  : clamp01(dx * light.x() + dy * light.y() + z * light.z() + 0.35);
                col = col + style.atmosphere * (style.atmosphereStrength * rim * lit);
            }
            const int a = int(std::lround(cover * 255));
            // The format is premultiplied, so no channel may exceed alpha; the upper bound a
            // enforces that after rounding.
            auto ch = [&](float v) { return std::clamp(int(std::lround(clamp01(v) * cover * 255)), 0, a); };
            line[px] = qRgba(ch(col.r), ch(col.g), ch(col.b), a);
        }
    }
    return image;
}

// Renders the disc afresh on each call and centres it, margin included, on the given point.
void drawSphere(QPainter &p, QPointF centre, double radius, const SphereStyle &style, const SurfaceFn &surface,
                Rgb base)
{
    const QImage disc = renderSphere(radius, style, surface, base);
    p.drawImage(QPointF(centre.x() - disc.width() / 2.0, centre.y() - disc.height() / 2.0), disc);
}

// ---- Silhouettes ----------------------------------------------------------

namespace {

// Sample i sits at (i + 0.5) / os, hence the half-step shift: with os = 4, x = 1 falls midway
// between samples 3 and 4. Beyond the ends the end value holds. The vector must not be empty.
double interpolate(const std::vector<double> &top, int os, double x)
{
    const double s = x * os - 0.5;
    const int n = int(top.size());
    if (s <= 0)
        return top.front();
    if (s >= n - 1)
        return top.back();
    const int i = int(s);
    const double f = s - i;
    return top[std::size_t(i)] * (1 - f) + top[std::size_t(i) + 1] * f;
}

}  // namespace

QPainterPath coniferPath(QPointF tip, double height, const ConiferStyle &style, Rng &rng)
{
    const int tiers = std::max(1, style.tiers);
    const double halfWidth = height * style.slenderness;
    const double tierHeight = height / tiers;
    // Uses a draw even when raggedness is 0, so style changes other than the tier count leave
    // later trees' draws alone. Raggedness 0.4 scales a branch by 0.8 to 1.2.
    auto jitter = [&] { return 1.0 + style.raggedness * (rng.uniform() - 0.5); };

    // Branch tips and notches down one side; `side` is +1 right, -1 left.
    auto side = [&](double dir) {
        std::vector<std::pair<QPointF, QPointF>> tiersOut;  // (control, branch tip), then notch
        std::vector<QPointF> notches;
        for (int k = 0; k < tiers; ++k) {
            const double f = double(k + 1) / tiers;
            const double reach = halfWidth * f * jitter();
            const double y = tip.y() + tierHeight * (k + 1);
            // The branch's upper edge bulges out, then its tip droops.
            const QPointF branch(tip.x() + dir * reach, y + tierHeight * 0.35);
            const double innerY = tip.y() + tierHeight * k;
            const QPointF control(tip.x() + dir * reach * 0.75, innerY + tierHeight * 0.45);
            tiersOut.emplace_back(control, branch);
            notches.emplace_back(tip.x() + dir * reach * (1.0 - style.tierDepth), y);
        }
        return std::make_pair(tiersOut, notches);
    };
    // The right side must be built before the left, since both take their jitter from the same
    // generator.
    const auto [right, rightNotches] = side(1.0);
    const auto [left, leftNotches] = side(-1.0);
    const double trunk = std::max(0.5, halfWidth * 0.08);
    const double bottom = tip.y() + height;

    QPainterPath path(tip);
    for (int k = 0; k < tiers; ++k) {
        path.quadTo(right[k].first, right[k].second);
        if (k + 1 < tiers)
            path.lineTo(rightNotches[k]);
    }
    path.lineTo(tip.x() + trunk, bottom);
    // The stem runs half a tier below the nominal height, so the outline extends past tip +
    // height.
    path.lineTo(tip.x() + trunk, bottom + tierHeight * 0.5);
    path.lineTo(tip.x() - trunk, bottom + tierHeight * 0.5);
    path.lineTo(tip.x() - trunk, bottom);
    // The left side is walked from the bottom up, so that the outline forms one continuous loop
    // back to the tip.
    for (int k = tiers - 1; k >= 0; --k) {
        path.lineTo(left[k].second);
        const QPointF from = k > 0 ? leftNotches[k - 1] : tip;
        // Back up the branch to the notch above (the curve mirrored).
        path.quadTo(left[k].first, from);
    }
    path.closeSubpath();
    return path;
}

// Keeps at least one sample even for zero width, which front(), back() and min_element() depend
// on.
Silhouette::Silhouette(int width, int oversample, double top)
    : width_(width), os_(std::max(1, oversample)), top_(std::size_t(std::max(1, width * std::max(1, oversample))), top)
{
}

Silhouette Silhouette::ridge(int width, const RidgeShape &shape, const Noise &noise, int oversample)
{
    Silhouette s(width, oversample);
    for (int i = 0; i < s.samples(); ++i) {
        // Phase is in pixels and shifts where the noise is read, so changing it slides the ridge
        // sideways.
        const double x = (i + 0.5) / s.os_ + shape.phase;
        const double u = x / shape.wavelength;
        const double soft = noise.fbm(u, 0.37, shape.octaves, 2.0, shape.roughness);
        const double sharp = noise.ridged(u, 3.71, shape.octaves, 2.0, shape.roughness);
        const double v = soft + (sharp - soft) * shape.sharpness;
        // Noise of 0.5 sits on the baseline, and 1 rises by the full amplitude. With baseline 300
        // and amplitude 40, v = 0.75 gives 280.
        s.top_[std::size_t(i)] = shape.baseline - shape.amplitude * (v - 0.5) * 2.0;
    }
    return s;
}

double Silhouette::topAt(double x) const { return interpolate(top_, os_, x); }

// The smallest y is the highest point of the skyline.
double Silhouette::minTop() const { return *std::min_element(top_.begin(), top_.end()); }

double Silhouette::meanTop() const
{
    double sum = 0;
    for (double t : top_)
        sum += t;
    return sum / double(top_.size());
}

// Merges a tree into the height samples by marching down from the tip in each column until the
// crown is wide enough to cover it. Only that first hit is kept, since a sample cannot hold the
// gaps under branches.
void Silhouette::addConifer(double x, double tipY, double height, const ConiferStyle &style)
{
    if (height <= 0)
        return;
    const double halfWidth = height * style.slenderness;
    const int tiers = std::max(1, style.tiers);
    // Half-width of the crown at depth s below the tip: widening towards
    // the base, notched where each tier of branches begins.
    // Each tier's width varies by a hash of the tree's place and the tier.
    const auto treeKey = std::uint32_t(std::int32_t(std::lround(x * 64.0)));
    // Takes nothing from an Rng, so the same x gives the same tree and later draws are not
    // disturbed. The two sides hash separately, which makes the crown uneven.
    auto tierScale = [&](int tier, double side) {
        if (style.raggedness <= 0)
            return 1.0;
        const std::uint32_t hsh = mix32(mix32(treeKey ^ 0xA511E9B3u) ^ std::uint32_t(tier * 2 + (side > 0)));
        return 1.0 + style.raggedness * (hsh * (1.0 / 4294967295.0) - 0.5);
    };
    // With height 100, half-width 20, four tiers and tierDepth 0.5, the width nears 10 just above
    // s = 50, then drops to 5 as the next tier starts, before the tier's own scale.
    auto crown = [&](double s, double side) {
        const double f = s / height;
        const int tier = int(f * tiers);
        const double tierPhase = f * tiers - tier;
        return halfWidth * f * (1.0 - style.tierDepth * (1.0 - tierPhase)) * tierScale(tier, side);
    };
    constexpr int kSteps = 48;
    const int i0 = std::max(0, int(std::floor((x - halfWidth) * os_)));
    const int i1 = std::min(samples() - 1, int(std::ceil((x + halfWidth) * os_)));
    for (int i = i0; i <= i1; ++i) {
        const double dx = (i + 0.5) / os_ - x;
        const double a = std::abs(dx);
        double prevS = 0, prevW = 0;
        for (int k = 1; k <= kSteps; ++k) {
            const double s = height * k / kSteps;
            const double w = crown(s, dx);
            if (w >= a) {
                // Interpolates between the last two steps to avoid stair-stepping: widths 2 and 4
                // at depths 10 and 12 put a column 3 away at depth 11.
                const double f = w > prevW ? (a - prevW) / (w - prevW) : 1.0;
                const double y = tipY + prevS + (s - prevS) * clamp01(f);
                // Taking the minimum can only raise the skyline, so overlapping trees may be added
                // in any order.
                top_[std::size_t(i)] = std::min(top_[std::size_t(i)], y);
                break;
            }
            prevS = s;
            prevW = w;
        }
    }
}

void Silhouette::addConifers(Rng &rng, const ConiferStyle &style)
{
    // Trees are rooted on a copy of the bare ridge; reading the live samples would stand each tree
    // on its neighbours.
    const std::vector<double> crest = top_;
    // Starts off the left edge and runs past the right one, so trees that overhang the borders are
    // included.
    double x = -style.height * style.slenderness;
    while (x < width_ + style.height) {
        const double h = std::max(1.0, style.height * (1.0 + style.heightJitter * std::clamp(rng.gaussian(), -2.0, 2.0)));
        const double halfWidth = h * style.slenderness;
        // A gap skips only the tree; the draws and the advance still happen, so changing gapChance
        // leaves the other trees in place. A crest at 200 with h = 40 and sink 0.1 puts the tip at
        // 164 and the base at 204.
        if (!rng.chance(style.gapChance))
            addConifer(x, interpolate(crest, os_, x) + style.sink * h - h, h, style);
        // Spacing 1 makes neighbouring crowns just touch on average. The minimum step keeps the
        // loop moving when spacing is 0.
        x += std::max(0.5 / os_, 2.0 * halfWidth * style.spacing * rng.uniform(0.6, 1.4));
    }
}

QPainterPath Silhouette::path(double bottom) const
{
    QPainterPath path;
    path.moveTo(0, bottom);
    // Extends the first sample flat to the left edge, as the last is to the right, because samples
    // sit half a step inside.
    path.lineTo(0, top_.front());
    for (int i = 0; i < samples(); ++i)
        path.lineTo((i + 0.5) / os_, top_[std::size_t(i)]);
    path.lineTo(width_, top_.back());
    path.lineTo(width_, bottom);
    path.closeSubpath();
    return path;
}

void Silhouette::fill(Canvas &canvas, const ShadeFn &shade, double maxDepth) const
{
    const int w = std::min(width_, canvas.width());
    for (int x = 0; x < w; ++x) {
        // Each pixel column owns os_ consecutive samples; limiting x to width_ keeps the pointer
        // inside the vector.
        const double *t = &top_[std::size_t(x) * os_];
        double lo = t[0], hi = t[0], mean = 0;
        for (int k = 0; k < os_; ++k) {
            lo = std::min(lo, t[k]);
            hi = std::max(hi, t[k]);
            mean += t[k];
        }
        mean /= os_;
        // The limit is applied as a double before the cast, so a huge maxDepth cannot overflow the
        // int.
        const int end = int(std::min<double>(canvas.height(), std::ceil(mean + maxDepth)));
        for (int y = std::max(0, int(std::floor(lo))); y < end; ++y) {
            double cover = 1.0;
            // Rows from hi down are covered by every sample. Above that, coverage averages the
            // part of the row below each sample: tops 10.2 and 10.8 give row 10 (0.8 + 0.2) / 2 =
            // 0.5.
            if (y < hi) {
                cover = 0;
                for (int k = 0; k < os_; ++k)
                    cover += clamp01(y + 1.0 - t[k]);
                cover /= os_;
            }
            if (cover > 0) {
                double alpha = 1.0;
                // Depth runs from the column's mean top to the pixel centre, so it can be slightly
                // negative along the crest.
                const Rgb colour = shade(x, y, y + 0.5 - mean, alpha);
                canvas.blend(x, y, colour, cover * alpha);
            }
        }
    }
}

// ---- Diagrams -------------------------------------------------------------

bool drawSvg(QPainter &p, const QRectF &target, const QString &resource)
{
    QSvgRenderer renderer(resource);
    // An unreadable or malformed resource paints nothing and returns false, leaving any fallback
    // to the caller.
    if (!renderer.isValid())
        return false;
    renderer.render(&p, target);
    return true;
}

// Draws on a canvas ss times the view size, then shrinks it to the requested size, ignoring the
// aspect ratio. The painter is not scaled, so draw starts out in pixels of the large image, not
// view units.
QImage squeeze(QSize size, QSizeF view, int ss, const std::function<void(QPainter &, QImage &)> &draw)
{
    QImage big(int(std::lround(view.width() * ss)), int(std::lround(view.height() * ss)),
               QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is scaled, so that painting is
        // finished when its pixels are read.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p, big);
    }
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

}  // namespace paintkit
