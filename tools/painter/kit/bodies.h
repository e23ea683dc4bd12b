// Shaded spheres: the renderer under every planet, moon and star disc.
#pragma once

#include "kit/colour.h"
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

}  // namespace paintkit
