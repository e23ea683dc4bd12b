#include "kit/diagram.h"
#include <QSvgRenderer>

namespace paintkit {

// ---- Diagrams -------------------------------------------------------------

bool drawSvg(QPainter &p, const QRectF &target, const QString &resource)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return false;
    renderer.render(&p, target);
    return true;
}

}  // namespace paintkit
