// Painting a picture in the proportions it is shown in.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <functional>

namespace paintkit {

// ---- Views --------------------------------------------------------------

// Paints `draw` on a view of `view` units, `ss` pixels a unit, and scales the
// result onto `size`: a picture shown stretched is drawn in the proportions it
// is shown in, so that its circles look round on the page.
QImage squeeze(QSize size, QSizeF view, int ss, const std::function<void(QPainter &, QImage &)> &draw);

}  // namespace paintkit
