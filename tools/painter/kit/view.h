// Painting a picture in the proportions it is shown in: the recipe draws on a
// view of the shown rectangle's size in screen pixels (Shot::view), finer by
// a supersampling factor, and the result is scaled onto the stored size. On
// the page the picture is stretched back, so its circles come out round.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QSizeF>
#include <functional>

namespace paintkit {

struct ViewOptions {
    int supersample = 4;        // canvas pixels a view unit
    bool inUnits = true;        // the painter works in view units (false: in canvas pixels)
    bool roundUp = false;       // canvas sides rounded up (false: to the nearest pixel)
    bool halveInSteps = false;  // shrink by halves first, so that thin lines keep their weight
    bool smoothPixmaps = true;  // images drawn onto the canvas are filtered
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    QColor background = Qt::black;
    QImage under;               // laid over the whole canvas before drawing
};

// The canvas for painting `view` at `supersample` pixels a unit.
QSize viewPixels(QSizeF view, int supersample, bool roundUp = false);

// Scales a supersampled picture onto its stored size, opaque.
QImage shrinkTo(const QImage &big, QSize size, bool halveInSteps = false);

// Paints `draw` on the canvas of `view` and shrinks it onto `size`. The
// drawing function gets the painter, and the canvas if it wants to work on
// pixels.
QImage paintInView(QSize size, QSizeF view, const ViewOptions &options,
                   const std::function<void(QPainter &, QImage &)> &draw);
QImage paintInView(QSize size, QSizeF view, const ViewOptions &options, const std::function<void(QPainter &)> &draw);

// Draws an SVG source (see drawSvg) on the view, on `background`: null if the
// source is missing or invalid.
QImage svgInView(QSize size, QSizeF view, const QString &resource, const QColor &background);

// Sets up `p`, painting straight onto a picture of `pixels`, to draw in
// units of `view` (no supersampling).
void enterView(QPainter &p, QSize pixels, QSizeF view);

}  // namespace paintkit
