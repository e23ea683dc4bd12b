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

// ---- Labels ---------------------------------------------------------------

// `s` centred vertically on `at`: centred on it as well, or with its left
// (Qt::AlignLeft) or right (Qt::AlignRight) edge there.
void text(QPainter &p, QPointF at, const QString &s, const QFont &font, const QColor &colour,
          Qt::Alignment align = Qt::AlignCenter);

// `s` on its baseline at `at`, ringed by a halo so that it reads over any
// picture; the halo is `width` wide (by default 0.22 of the pixel size).
void haloText(QPainter &p, QPointF at, const QString &s, const QFont &font, const QColor &colour,
              const QColor &halo = QColor(0, 0, 0, 200), double width = 0);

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
