// Drawing helpers shared by the picture recipes: a seeded random source,
// value noise, a float colour canvas, gradient skies, glows, star fields,
// shaded spheres, mountain-ridge silhouettes and SVG diagrams.
//
// Everything is deterministic: the same seeds give the same pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QVector3D>

#include <cstdint>
#include <functional>
#include <vector>

namespace paintkit {

// ---- Random numbers -------------------------------------------------------

// PCG32: small, fast, and the same sequence on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed, std::uint64_t stream = 0x5851F42D4C957F2DULL);

    std::uint32_t next();
    double uniform();                        // [0, 1)
    double uniform(double lo, double hi);    // [lo, hi)
    int below(int n);                        // [0, n)
    bool chance(double p);
    double gaussian();                       // mean 0, deviation 1

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

// ---- Noise ----------------------------------------------------------------

// Lattice value noise with quintic interpolation, hashed from the seed (no
// tables), so any number of independent fields can be made cheaply.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    double value(double x, double y) const;  // [0, 1], feature size 1
    double value(double x) const { return value(x, 0.37); }

    // Fractal sum of `octaves` layers, normalised to [0, 1]. Each layer has
    // `lacunarity` times the frequency and `gain` times the amplitude.
    double fbm(double x, double y, int octaves, double lacunarity = 2.0, double gain = 0.5) const;
    double fbm(double x, int octaves, double lacunarity = 2.0, double gain = 0.5) const
    {
        return fbm(x, 0.37, octaves, lacunarity, gain);
    }

    // Ridged fractal noise in [0, 1]: sharp crests where the noise crosses
    // its middle (mountain chains, cracks, filaments).
    double ridged(double x, double y, int octaves, double lacunarity = 2.0, double gain = 0.5) const;

private:
    double lattice(std::int32_t ix, std::int32_t iy, std::uint32_t layer) const;
    double layerValue(double x, double y, std::uint32_t layer) const;

    std::uint32_t seed_;
};

double smoothstep(double edge0, double edge1, double x);
double clamp01(double x);

// ---- Colours and the float canvas -----------------------------------------

// A linear mix of channels in [0, 1] (sRGB values, blended as they are).
struct Rgb {
    float r = 0, g = 0, b = 0;

    Rgb operator+(const Rgb &o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb &o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(double k) const { return {float(r * k), float(g * k), float(b * k)}; }
    Rgb operator*(const Rgb &o) const { return {r * o.r, g * o.g, b * o.b}; }
};

Rgb rgb(std::uint32_t hex);  // 0xRRGGBB
Rgb rgb(const QColor &c);
QColor toQColor(const Rgb &c, double alpha = 1.0);
Rgb mix(const Rgb &a, const Rgb &b, double t);
double luminance(const Rgb &c);

struct ColourStop {
    double position;  // [0, 1]
    Rgb colour;
};
using Gradient = std::vector<ColourStop>;  // stops in increasing position

Rgb sample(const Gradient &gradient, double t);

// An RGB image of floats for per-pixel painting; converted to a QImage
// at the end with a little ordered noise so smooth gradients do not band.
class Canvas {
public:
    explicit Canvas(QSize size, Rgb fill = {});

    int width() const { return w_; }
    int height() const { return h_; }
    QSize size() const { return {w_, h_}; }

    Rgb &at(int x, int y) { return px_[std::size_t(y) * w_ + x]; }
    const Rgb &at(int x, int y) const { return px_[std::size_t(y) * w_ + x]; }
    void blend(int x, int y, const Rgb &c, double alpha);  // clipped
    void add(int x, int y, const Rgb &c);                  // clipped

    // Adds a soft round glow (Gaussian fall-off, `radius` ~ 2 sigma).
    void addGlow(QPointF centre, double radius, const Rgb &colour, double strength = 1.0);

    // Composites a QPainter layer (alpha respected) with its top-left at `at`.
    void drawImage(const QImage &image, QPoint at = {});

    QImage toImage(std::uint64_t ditherSeed = 1) const;
    static Canvas fromImage(const QImage &image);

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

// ---- Skies and glows (QPainter) ------------------------------------------

// Fills `rect` with a vertical gradient, position 0 at the top.
void fillVertical(QPainter &p, const QRectF &rect, const Gradient &gradient);
void fillVertical(Canvas &canvas, int top, int bottom, const Gradient &gradient);

// A soft round glow added onto what is there (Plus composition).
void drawGlow(QPainter &p, QPointF centre, double radius, const QColor &colour, double strength = 1.0);

// ---- Stars ----------------------------------------------------------------

// Star colour by temperature: 0 hot blue-white, 0.3 white, 0.6 yellow,
// 1 cool orange-red.
Rgb starColour(double t);

struct StarFieldStyle {
    int count = 400;           // faint stars
    double minRadius = 0.3;
    double maxRadius = 1.0;
    double colourSpread = 1.0; // 0: all white; 1: the usual mix
    int brightCount = 6;       // bright stars with a glow
    double brightRadius = 1.6;
    double glowRadius = 8.0;
    bool spikes = false;       // diffraction spikes on the bright ones
};

void drawStar(QPainter &p, QPointF centre, double radius, const QColor &colour,
              double glowRadius = 0.0, bool spikes = false);
void drawStarField(QPainter &p, const QRectF &area, Rng &rng, const StarFieldStyle &style = {});

// ---- Spheres --------------------------------------------------------------

// A point of the visible hemisphere: unit vector with x right, y up and
// z toward the viewer, and the body's own longitude and latitude
// (radians) after the style's tilt and rotation.
struct SurfacePoint {
    double x, y, z;
    double longitude, latitude;
    QVector3D body;  // the point in body coordinates (for 3-D noise lookups)
};
using SurfaceFn = std::function<Rgb(const SurfacePoint &)>;

struct SphereStyle {
    QVector3D light{-0.5f, 0.4f, 0.77f};  // toward the light (x right, y up, z to viewer)
    double ambient = 0.02;
    bool emissive = false;       // self-luminous (the Sun, stars): no terminator
    double limbDarkening = 0.0;  // u in I = 1 - u (1 - cos θ)
    double terminatorSoftness = 0.06;
    double tilt = 0.0;           // axis tilt in the picture plane, radians
    double rotation = 0.0;       // turn about the axis, radians
    Rgb atmosphere{};            // rim glow colour (zero: none)
    double atmosphereStrength = 0.0;
};

// The shaded disc on a transparent square of side ceil(2 r) + 2, centre in
// the middle. `surface` gives the albedo (default: `base`).
QImage renderSphere(double radius, const SphereStyle &style, const SurfaceFn &surface = {},
                    Rgb base = {1, 1, 1});
void drawSphere(QPainter &p, QPointF centre, double radius, const SphereStyle &style,
                const SurfaceFn &surface = {}, Rgb base = {1, 1, 1});

// ---- Ridges and silhouettes -----------------------------------------------

struct RidgeShape {
    double baseline;          // mean crest height (y, pixels from the top)
    double amplitude;         // crest rises/falls about this much
    double wavelength;        // size of the main hills, pixels
    int octaves = 5;
    double roughness = 0.5;   // gain between octaves
    double sharpness = 0.3;   // 0 rounded hills .. 1 sharp ridged peaks
    double phase = 0.0;       // shifts the noise along x
};

struct ConiferStyle {
    double height = 8.0;       // mean tree height, pixels
    double heightJitter = 0.35;
    double slenderness = 0.28; // half-width at the base / height
    double spacing = 0.9;      // distance between trees / tree width
    double sink = 0.35;        // part of the tree below the crest line
    int tiers = 4;             // notched layers of branches
    double tierDepth = 0.3;
    double gapChance = 0.04;   // clearings
    double raggedness = 0.0;   // random spread of the tiers' widths (0..1)
};

// One conifer as a closed path with notched, drooping tiers of branches
// (for trees large enough to show them; small ones go on a Silhouette).
QPainterPath coniferPath(QPointF tip, double height, const ConiferStyle &style, Rng &rng);

// The top edge of a shape, sampled `oversample` times per pixel column
// (y grows downward; the shape covers everything below its top).
class Silhouette {
public:
    Silhouette(int width, int oversample = 4, double top = 0.0);

    static Silhouette ridge(int width, const RidgeShape &shape, const Noise &noise, int oversample = 4);

    int width() const { return width_; }
    int oversample() const { return os_; }
    int samples() const { return int(top_.size()); }
    double &sample(int i) { return top_[std::size_t(i)]; }
    double sample(int i) const { return top_[std::size_t(i)]; }
    double topAt(double x) const;  // interpolated
    double minTop() const;
    double meanTop() const;

    // Raises a fringe of conifer tops along the edge.
    void addConifers(Rng &rng, const ConiferStyle &style);
    // Raises one conifer with its tip at (x, tipY).
    void addConifer(double x, double tipY, double height, const ConiferStyle &style);

    // The shape as a closed path down to `bottom`, for QPainter recipes.
    QPainterPath path(double bottom) const;

    // Paints the shape onto the canvas with antialiased edges. `shade`
    // gives the colour at pixel (x, y) and its depth below the local top,
    // with its opacity (multiplied by the edge coverage) in `alpha`.
    // Stops `maxDepth` pixels below the top.
    using ShadeFn = std::function<Rgb(int x, int y, double depth, double &alpha)>;
    void fill(Canvas &canvas, const ShadeFn &shade, double maxDepth = 1e9) const;

private:
    int width_;
    int os_;
    std::vector<double> top_;
};

// ---- Diagrams -------------------------------------------------------------

// Renders an SVG source kept beside the recipes (tools/painter/*.svg or
// svg/*.svg, embedded as ":/painter/<that path>") into `target`. False if
// the resource is missing or invalid.
bool drawSvg(QPainter &p, const QRectF &target, const QString &resource);

// Paints `draw` on a view of `view` units, `ss` pixels a unit, and scales the
// result onto `size`: a picture shown stretched is drawn in the proportions it
// is shown in, so that its circles look round on the page.
QImage squeeze(QSize size, QSizeF view, int ss, const std::function<void(QPainter &, QImage &)> &draw);

}  // namespace paintkit
