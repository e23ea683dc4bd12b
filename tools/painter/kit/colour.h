// Colours: a float RGB triple, mixing, gradients, and QColor helpers.
#pragma once

#include <QColor>
#include <cstdint>
#include <vector>

namespace paintkit {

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

// `c` with opacity `a` (clamped to [0, 1]).
QColor withAlpha(QColor c, double a);

// The diagrams' ink and paper.
inline const QColor kInk(0x1E, 0x23, 0x3C);
inline const QColor kPaper(0xFC, 0xFB, 0xF4);

struct ColourStop {
    double position;  // [0, 1]
    Rgb colour;
};
using Gradient = std::vector<ColourStop>;  // stops in increasing position

Rgb sample(const Gradient &gradient, double t);

}  // namespace paintkit
