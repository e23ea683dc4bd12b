// Diagram drawing: SVG sources kept beside the recipes.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

namespace paintkit {

// ---- Diagrams -------------------------------------------------------------

// Renders an SVG source kept beside the recipes (tools/painter/*.svg or
// svg/*.svg, embedded as ":/painter/<that path>") into `target`. False if
// the resource is missing or invalid.
bool drawSvg(QPainter &p, const QRectF &target, const QString &resource);

}  // namespace paintkit
