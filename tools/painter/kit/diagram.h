// Diagram drawing: fonts, arrow heads, and SVG sources kept beside the recipes.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace paintkit {

// ---- Fonts ----------------------------------------------------------------

// The embedded faces at a pixel size (rounded, at least 1). A recipe drawing
// on a supersampled canvas with the painter unscaled passes the size times
// the supersampling.
QFont sans(double px, bool bold = false, bool italic = false);
QFont serifItalic(double px);
// The font without hinting: glyphs keep their outline's proportions at any size.
QFont unhinted(QFont font);

// ---- Arrows ---------------------------------------------------------------

// A filled arrow head at `tip`, pointing along `dir`, `size` long and
// `spread` times that wide on each side.
void arrowHead(QPainter &p, QPointF tip, QPointF dir, double size, const QColor &colour, double spread = 0.45);

// ---- SVG ------------------------------------------------------------------

// Renders an SVG source kept beside the recipes (tools/painter/svg/*.svg,
// embedded as ":/painter/svg/<name>.svg") into `target`, its drawing centred
// in its own proportions. False if the resource is missing or invalid.
bool drawSvg(QPainter &p, const QRectF &target, const QString &resource);

// The SVG source of a picture: ":/painter/svg/<screen>-<ImageN>.svg".
QString svgSource(const QString &screen, const QString &file);

}  // namespace paintkit
