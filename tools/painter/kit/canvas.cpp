/*
 * Pixels are kept as float colours in one row-major array with no upper limit, so light can pile
 * up past 1 and is cut to 8 bits on export. Glows and layers reach the pixels through blend and
 * add, which drop coordinates outside the image, so shapes may overhang the edges. Channels are
 * scaled by 255 in both directions with no gamma step.
 */
#include "kit/canvas.h"
#include "kit/random.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace paintkit {

// ---- Canvas ---------------------------------------------------------------

Canvas::Canvas(QSize size, Rgb fill)
    : w_(size.width()), h_(size.height()), px_(std::size_t(size.width()) * size.height(), fill)
{
}

void Canvas::blend(int x, int y, const Rgb &c, double alpha)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    Rgb &d = at(x, y);
    d = mix(d, c, alpha);
}

void Canvas::add(int x, int y, const Rgb &c)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    Rgb &d = at(x, y);
    d = d + c;
}

void Canvas::addGlow(QPointF centre, double radius, const Rgb &colour, double strength)
{
    // The glow is cut at 1.6 radii, where exp(-4 * 2.56) is about 0.00004, so no edge shows at
    // ordinary strengths. The 2.56 below is 1.6 squared.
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
    // ARGB32 holds straight alpha, as blend expects. Premultiplied colours would be multiplied by
    // alpha a second time and darken soft edges.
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
    Rng rng(ditherSeed, 0xD1CEu);
    for (int y = 0; y < h_; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w_; ++x) {
            const Rgb &c = at(x, y);
            // Triangular dither of about one level.
            auto channel = [&](float v) {
                // The difference of two draws centres on zero. A channel of 0.5 is 127.5 levels,
                // so neighbouring pixels fall on 127 or 128 and average out between them.
                const double d = rng.uniform() - rng.uniform();
                return std::clamp(int(std::lround(v * 255.0 + d * 0.75)), 0, 255);
            };
            const int r = channel(c.r), g = channel(c.g), b = channel(c.b);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

Canvas Canvas::fromImage(const QImage &image)
{
    // The canvas has no alpha channel, so the image's transparency ends here.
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

}  // namespace paintkit
