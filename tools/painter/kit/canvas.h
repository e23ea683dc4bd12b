// A float colour canvas for per-pixel painting.
#pragma once

#include "kit/colour.h"
#include <QImage>
#include <QPointF>
#include <QSize>
#include <cstdint>
#include <vector>

namespace paintkit {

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

}  // namespace paintkit
