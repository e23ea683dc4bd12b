// Shaded spheres: the renderer under every planet, moon and star disc.
#pragma once

#include "kit/colour.h"
#include "kit/random.h"
#include <QImage>
#include <QPainter>
#include <QVector3D>
#include <functional>

namespace paintkit {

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

// ---- The Moon -------------------------------------------------------------

// The Moon's brightness at a point of its body (unit vector, y along the
// axis), 0..1: bright highlands, the dark maria and a crater texture.
double moonAlbedo(const QVector3D &b);
// Lunar rock from dark (0) to bright (1).
Rgb lunarGrey(double v);
SurfaceFn moonSurface();

// ---- Mars -----------------------------------------------------------------

// Mars at a point of its body (unit vector, y along the axis): rusty plains,
// the dark markings of the southern uplands, and the northern polar cap.
Rgb marsAlbedo(const Noise &n, const QVector3D &b, bool cap = true);
SurfaceFn marsSurface();

// ---- The giant planets ------------------------------------------------------

// Belts and zones with turbulent edges; `palette` runs from the zones' colour
// to the belts'.
Rgb banded(const SurfacePoint &sp, const Noise &n, const Gradient &palette, double frequency, double turbulence);

extern const Gradient kJupiterPalette;
extern const Gradient kSaturnPalette;

// Jupiter's belts and zones with the Great Red Spot at (lon, lat), radians.
SurfaceFn jupiterSurface(double spotLon, double spotLat, double spotScale = 1.0);
SurfaceFn saturnSurface();
SurfaceFn uranusSurface();
SurfaceFn neptuneSurface(bool withSpot);

// Rings as a stack of ellipses around `c`: the half behind the ball (front =
// false) or before it. `tilt` turns the ring plane in the picture, degrees;
// `open` is the ellipse's height over its width. `profile(t)` gives colour and
// opacity across the rings, t from 0 (inner edge) to 1 (outer edge).
void drawRings(QPainter &p, QPointF c, double inner, double outer, double tilt, double open, bool front,
               const std::function<QColor(double)> &profile, int steps = 60);

// Saturn's rings across: the faint C ring, the bright B ring, the Cassini
// division, the A ring with the Encke gap.
QColor saturnRing(double t);

// Saturn, ball of radius `r` and its rings, the ring plane turned by `tilt`
// degrees and opened `open` (height over width), lit from `light`.
void drawSaturn(QPainter &p, QPointF c, double r, double tilt, double open, QVector3D light);

}  // namespace paintkit
