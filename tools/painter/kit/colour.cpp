/*
 * Arithmetic on float colours, their conversion from packed hex and QColor, and gradient lookup.
 * Mixing leaves values unclamped; they are limited to 0..1 on the way into a QColor.
 */
#include "kit/random.h"
#include "kit/colour.h"

namespace paintkit {

// ---- Colours --------------------------------------------------------------

Rgb rgb(std::uint32_t hex)
{
    return {float(((hex >> 16) & 0xFF) / 255.0), float(((hex >> 8) & 0xFF) / 255.0), float((hex & 0xFF) / 255.0)};
}

Rgb rgb(const QColor &c) { return {float(c.redF()), float(c.greenF()), float(c.blueF())}; }

QColor toQColor(const Rgb &c, double alpha)
{
    return QColor::fromRgbF(float(clamp01(c.r)), float(clamp01(c.g)), float(clamp01(c.b)), float(clamp01(alpha)));
}

Rgb mix(const Rgb &a, const Rgb &b, double t)
{
    return {float(a.r + (b.r - a.r) * t), float(a.g + (b.g - a.g) * t), float(a.b + (b.b - a.b) * t)};
}

double luminance(const Rgb &c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(clamp01(a)));
    return c;
}

Rgb sample(const Gradient &gradient, double t)
{
    if (gradient.empty())
        return {};
    if (t <= gradient.front().position)
        return gradient.front().colour;
    // The first stop at or beyond t closes the segment: with stops at 0, 0.4 and 1, t = 0.7 mixes
    // the last two half and half. Two stops at one position make a hard edge, t exactly there
    // taking the earlier colour.
    for (std::size_t i = 1; i < gradient.size(); ++i) {
        const ColourStop &a = gradient[i - 1], &b = gradient[i];
        if (t <= b.position) {
            const double span = b.position - a.position;
            return mix(a.colour, b.colour, span > 0 ? (t - a.position) / span : 1.0);
        }
    }
    return gradient.back().colour;
}

}  // namespace paintkit
