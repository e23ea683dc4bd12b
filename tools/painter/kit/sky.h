// Skies, glows and stars.
#pragma once

#include "kit/canvas.h"
#include "kit/random.h"
#include <QPainter>
#include <QRectF>

namespace paintkit {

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

}  // namespace paintkit
