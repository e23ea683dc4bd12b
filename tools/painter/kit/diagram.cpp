/*
 * Helpers that draw labels, arrow heads and SVG pictures through a caller's QPainter. Those that
 * set a pen, brush or font save the painter first and restore it after, so calls can be mixed in
 * any order. Sizes are in the painter's own units.
 */
#include "kit/diagram.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <QSvgRenderer>

namespace paintkit {

namespace {

QFont face(const char *family, double px, bool bold, bool italic)
{
    QFont f(QString::fromLatin1(family));
    // QFont takes only pixel sizes above zero, hence the floor of 1.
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

void text(QPainter &p, QPointF at, const QString &s, const QFont &font, const QColor &colour, Qt::Alignment align)
{
    p.save();
    p.setFont(font);
    p.setPen(colour);
    // The box starts centred on the point. Qt::AlignLeft at x = 50 moves it to span 50 to 250, so
    // the text begins at the point.
    QRectF box(at.x() - 100, at.y() - 20, 200, 40);
    if (align & Qt::AlignLeft)
        box.moveLeft(at.x());
    if (align & Qt::AlignRight)
        box.moveRight(at.x());
    p.drawText(box, int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, s);
    p.restore();
}

void haloText(QPainter &p, QPointF at, const QString &s, const QFont &font, const QColor &colour, const QColor &halo,
              double width)
{
    QPainterPath path;
    path.addText(at, font, s);
    p.save();
    // The stroke straddles the outline, so half its width shows outside the letters and the fill
    // drawn afterwards covers the inner half. The default width needs a font sized in pixels,
    // since pixelSize() is -1 for one sized in points.
    p.setPen(QPen(halo, width > 0 ? width : font.pixelSize() * 0.22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

void arrowHead(QPainter &p, QPointF tip, QPointF dir, double size, const QColor &colour, double spread)
{
    const double len = std::hypot(dir.x(), dir.y());
    // A zero direction cannot be normalised, so nothing is drawn.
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
    // Cuts from the last dot: "Image3.png" has 10 characters with the dot at index 6, so 4 go and
    // "Image3" stays.
    name.chop(name.size() - name.lastIndexOf(QLatin1Char('.')));
    return QStringLiteral(":/painter/svg/%1-%2.svg").arg(screen, name);
}

}  // namespace paintkit
