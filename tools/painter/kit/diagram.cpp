#include "kit/diagram.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <QSvgRenderer>

namespace paintkit {

namespace {

QFont face(const char *family, double px, bool bold, bool italic)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace

QFont sans(double px, bool bold, bool italic) { return face("Liberation Sans", px, bold, italic); }

QFont serifItalic(double px) { return face("Liberation Serif", px, false, true); }

QFont unhinted(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void arrowHead(QPainter &p, QPointF tip, QPointF dir, double size, const QColor &colour, double spread)
{
    const double len = std::hypot(dir.x(), dir.y());
    if (len <= 0)
        return;
    const QPointF d = dir / len, n(-d.y(), d.x());
    QPolygonF head;
    head << tip << tip - d * size + n * size * spread << tip - d * size - n * size * spread;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
    p.restore();
}

// ---- Diagrams -------------------------------------------------------------

bool drawSvg(QPainter &p, const QRectF &target, const QString &resource)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return false;
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&p, target);
    return true;
}

QString svgSource(const QString &screen, const QString &file)
{
    QString name = file;
    name.chop(name.size() - name.lastIndexOf(QLatin1Char('.')));
    return QStringLiteral(":/painter/svg/%1-%2.svg").arg(screen, name);
}

}  // namespace paintkit
