// Topic 2 (the celestial sphere and the constellations): a page of an old
// hand-coloured star atlas with the Hare and the Dove, and the zodiac
// constellations Leo, Cancer and Gemini drawn over their stars along the
// ecliptic. The zodiac picture is also shown by topic 3.
//
// The screen stretches each picture onto a rectangle of another shape, so
// both are drawn on a view of the shape they are shown in and squeezed into
// their stored size at the end.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

using namespace paintkit;

namespace {

constexpr int kSuper = 4;  // pixels per view unit while painting

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// A smooth closed outline through the points (Catmull-Rom turned into cubics).
QPainterPath smoothClosed(const std::vector<QPointF> &pts)
{
    QPainterPath path;
    const int n = int(pts.size());
    path.moveTo(pts[0]);
    for (int i = 0; i < n; ++i) {
        const QPointF p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    path.closeSubpath();
    return path;
}

// A smooth open curve through the points.
QPainterPath smoothOpen(const std::vector<QPointF> &pts)
{
    QPainterPath path;
    const int n = int(pts.size());
    path.moveTo(pts[0]);
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF p0 = pts[std::max(i - 1, 0)], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, n - 1)];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

QPainterPath ellipse(QPointF c, double rx, double ry, double degrees = 0)
{
    QPainterPath e;
    e.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(degrees);
    return t.map(e);
}

// ---- Image1: an old star-atlas page with the Hare and the Dove ------------

const QColor kInk(0x3a, 0x28, 0x18);

// The aged paper: a warm ground with soft blotches, foxing and darker edges.
QImage paperGround(QSize px)
{
    Canvas c(px);
    const Noise blotch(211), grain(212), fox(213);
    const double w = px.width(), h = px.height();
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) {
            const double u = x / w, v = y / h;
            const double b = blotch.fbm(u * 5, v * 4, 4);
            const double g = grain.fbm(x / 3.0, y / 3.0, 2);
            const double edge = std::min({u, v, 1 - u, 1 - v});
            Rgb col = mix(rgb(0xEEDDB0), rgb(0xD9BF86), smoothstep(0.35, 0.75, b));
            col = col * (0.97 + 0.06 * g);
            col = mix(rgb(0xA87E45), col, smoothstep(0.0, 0.09, edge) * 0.55 + 0.45);
            const double f = fox.value(u * 22, v * 18);
            if (f > 0.86) col = mix(col, rgb(0xB58A50), (f - 0.86) * 3.0);
            c.at(x, y) = col;
        }
    return c.toImage(7);
}

// A star as engravers drew it: a small disc with pointed rays.
void engravedStar(QPainter &p, QPointF at, double r, int rays = 8)
{
    QPolygonF star;
    for (int k = 0; k < rays * 2; ++k) {
        const double a = kPi * k / rays - kPi / 2;
        const double rr = k % 2 == 0 ? r : r * 0.38;
        star << at + QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(star);
}

// Parallel strokes inside `shape`, for the engraved shading of a figure.
void hatch(QPainter &p, const QPainterPath &shape, const QPainterPath &shade, double spacing, double angle, double alpha)
{
    p.save();
    p.setClipPath(shape.intersected(shade));
    p.setPen(QPen(withAlpha(kInk, alpha), 0.32));
    const QRectF b = shape.boundingRect();
    const double d = std::hypot(b.width(), b.height());
    const QPointF c = b.center();
    const QPointF along(std::cos(angle), std::sin(angle)), across(-std::sin(angle), std::cos(angle));
    for (double s = -d / 2; s <= d / 2; s += spacing)
        p.drawLine(c + across * s - along * d / 2, c + across * s + along * d / 2);
    p.restore();
}

// The running hare, facing left, in a box of 100 x 55 units from `o`.
QPainterPath harePath(QPointF o, double k)
{
    auto P = [&](double x, double y) { return o + QPointF(x, y) * k; };
    QPainterPath body = smoothClosed({
        P(9, 24), P(13, 19), P(20, 15.5), P(27, 17), P(34, 21), P(46, 19), P(60, 18.5), P(72, 17), P(82, 17.5),
        P(89, 20), P(93, 24), P(92, 30), P(88, 35), P(80, 39), P(68, 41), P(52, 41.5), P(40, 40), P(31, 37),
        P(24, 32), P(17, 30), P(11, 28.5),
    });
    // Ears laid back along the neck.
    QPainterPath ears = ellipse(P(33, 11), 11.5 * k, 2.8 * k, -24).united(ellipse(P(36, 13.5), 11 * k, 2.6 * k, -14));
    // Legs stretched in the leap: fore legs forward, hind legs back.
    QPainterPath legs;
    legs.addPath(polygonPath({P(30, 35), P(18, 41), P(5, 44), P(3, 46.5), P(7, 47), P(20, 45), P(35, 40)}));
    legs.addPath(polygonPath({P(36, 38), P(26, 46), P(16, 50), P(15, 52.5), P(19, 52.5), P(30, 48.5), P(42, 41)}));
    legs.addPath(polygonPath({P(80, 37), P(90, 42), P(99, 47), P(100, 50), P(96, 50), P(86, 46), P(74, 41)}));
    legs.addPath(polygonPath({P(70, 40), P(78, 47), P(86, 52), P(85, 54.5), P(81, 54), P(72, 48.5), P(64, 41)}));
    QPainterPath tail = ellipse(P(94, 21), 4 * k, 3.4 * k);
    return body.united(ears).united(legs.simplified()).united(tail).simplified();
}

// The dove with an olive twig, flying left, in a box of 92 x 50 units from `o`.
QPainterPath dovePath(QPointF o, double k)
{
    auto P = [&](double x, double y) { return o + QPointF(x, y) * k; };
    QPainterPath body = smoothClosed({
        P(13, 28), P(16, 23), P(22, 21), P(30, 24), P(42, 25), P(56, 26), P(64, 28), P(62, 33), P(52, 37),
        P(38, 38), P(27, 36), P(19, 33),
    });
    QPainterPath beak = polygonPath({P(14, 25.5), P(7, 27.5), P(14.5, 29)});
    // Raised wing with its long feathers, and the far wing behind it.
    QPainterPath wing = smoothClosed({P(31, 25), P(28, 16), P(31, 8), P(38, 3), P(48, 0), P(60, -1.5), P(56, 3),
                                      P(59, 6.5), P(54, 8.5), P(57, 12.5), P(51, 14), P(53, 18.5), P(47, 19.5),
                                      P(47, 24)});
    QPainterPath far = smoothClosed({P(47, 24), P(55, 14), P(64, 8), P(72, 6), P(70, 11), P(73, 13), P(66, 17),
                                     P(67, 21), P(58, 26)});
    QPainterPath tail = polygonPath({P(60, 27), P(80, 21), P(90, 25), P(91, 31), P(88, 37), P(78, 40), P(60, 34)});
    return body.united(beak).united(wing).united(far).united(tail).simplified();
}

void paintAtlas(QPainter &p, QSizeF v)
{
    const double w = v.width(), h = v.height();
    // Coordinate grid: circles of declination about a pole above the page and
    // hour circles running to it.
    const QPointF pole(w * 0.62, -h * 2.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(kInk, 0.45), 0.35));
    for (int i = 0; i < 6; ++i) {
        const double r = h * 2.6 + 10 + i * 29;
        p.drawEllipse(pole, r, r);
    }
    for (int i = -4; i <= 4; ++i) {
        const double a = kPi / 2 + i * 0.085;
        p.drawLine(pole, pole + QPointF(std::cos(a), std::sin(a)) * (h * 5));
    }

    // The figures, washed in colour as in the hand-coloured atlases.
    const QPainterPath hare = harePath(QPointF(w * 0.30, h * 0.10), 1.05);
    const QPainterPath dove = dovePath(QPointF(w * 0.10, h * 0.58), 0.95);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB8, 0x86, 0x48, 120));
    p.drawPath(hare);
    p.setBrush(QColor(0x86, 0xA4, 0xB4, 120));
    p.drawPath(dove);
    QPainterPath lower;
    lower.addRect(QRectF(0, h * 0.33, w, h));
    hatch(p, hare, lower, 1.5, -0.5, 0.55);
    QPainterPath belly;
    belly.addRect(QRectF(0, h * 0.58 + 30, w, h));
    hatch(p, dove, belly, 1.4, 0.6, 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 0.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hare);
    p.drawPath(dove);

    // Inner lines: the hare's eye and ear, the dove's eye and feathers.
    p.setPen(QPen(kInk, 0.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF ho(w * 0.30, h * 0.10), dO(w * 0.10, h * 0.58);
    p.setBrush(kInk);
    p.drawEllipse(ho + QPointF(17, 20.5) * 1.05, 0.9, 0.9);
    p.drawEllipse(dO + QPointF(18.5, 25) * 0.95, 0.7, 0.7);
    p.setBrush(Qt::NoBrush);
    for (const auto &[a, b] : {std::pair{QPointF(36, 20), QPointF(55, 1)}, std::pair{QPointF(38, 21), QPointF(57, 6)},
                               std::pair{QPointF(40, 22), QPointF(55, 11)}, std::pair{QPointF(42, 23), QPointF(51, 16)}})
        p.drawLine(dO + a * 0.95, dO + b * 0.95);
    // The olive twig in the dove's beak.
    QPainterPath twig = smoothOpen({dO + QPointF(8, 27.5) * 0.95, dO + QPointF(2, 33) * 0.95, dO + QPointF(-3, 41) * 0.95});
    p.drawPath(twig);
    p.setPen(QPen(kInk, 0.35));
    p.setBrush(QColor(0x6E, 0x7E, 0x3A, 200));
    for (int i = 0; i < 4; ++i) {
        const QPointF at = twig.pointAtPercent(0.2 + i * 0.22);
        p.drawPath(ellipse(at + QPointF(i % 2 ? 2.2 : -2.2, 0), 2.4, 1.0, i % 2 ? 25 : -25));
    }

    // Stars: the figures' own (the hare's Arneb and Nihal, the dove's Phact
    // and Wazn among them) and faint ones all over the page.
    struct S { double x, y, r; };
    const S stars[] = {
        {w * 0.30 + 46, h * 0.10 + 24, 2.6}, {w * 0.30 + 40, h * 0.10 + 38, 2.4}, {w * 0.30 + 24, h * 0.10 + 21, 1.9},
        {w * 0.30 + 62, h * 0.10 + 22, 1.8}, {w * 0.30 + 70, h * 0.10 + 36, 1.8}, {w * 0.30 + 84, h * 0.10 + 28, 1.5},
        {w * 0.30 + 14, h * 0.10 + 44, 1.3}, {w * 0.30 + 92, h * 0.10 + 46, 1.3},
        {w * 0.10 + 43, h * 0.58 + 30, 2.5}, {w * 0.10 + 56, h * 0.58 + 31, 2.1}, {w * 0.10 + 25, h * 0.58 + 27, 1.6},
        {w * 0.10 + 44, h * 0.58 + 12, 1.5}, {w * 0.10 + 80, h * 0.58 + 30, 1.4},
    };
    for (const S &s : stars) engravedStar(p, QPointF(s.x, s.y), s.r);
    Rng rng(2024);
    for (int i = 0; i < 70; ++i) {
        const QPointF at(rng.uniform(6, w - 6), rng.uniform(6, h - 6));
        if (rng.chance(0.2))
            engravedStar(p, at, rng.uniform(0.9, 1.3), 6);
        else {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(kInk, 0.8));
            p.drawEllipse(at, 0.45, 0.45);
        }
    }

    // The figures' names in the engraver's italic capitals.
    QFont f("Liberation Serif");
    f.setItalic(true);
    f.setPixelSize(8);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QPointF(w * 0.30 + 40, h * 0.10 + 60), QStringLiteral("LEPUS"));
    p.drawText(QPointF(w * 0.10 + 92, h * 0.58 + 48), QStringLiteral("COLUMBA"));

    // Double border with the graduated scale between its lines.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 0.8));
    const QRectF outer(3, 3, w - 6, h - 6), inner = outer.adjusted(3, 3, -3, -3);
    p.drawRect(outer);
    p.setPen(QPen(kInk, 0.5));
    p.drawRect(inner);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (double x = inner.left(); x < inner.right() - 1; x += 8) {
        if (int(x / 8) % 2 == 0) {
            p.drawRect(QRectF(x, outer.top(), 4, 1.5));
            p.drawRect(QRectF(x, inner.bottom() + 1.5, 4, 1.5));
        }
    }
    for (double y = inner.top(); y < inner.bottom() - 1; y += 8) {
        if (int(y / 8) % 2 == 0) {
            p.drawRect(QRectF(outer.left(), y, 1.5, 4));
            p.drawRect(QRectF(inner.right() + 1.5, y, 1.5, 4));
        }
    }
}

QImage renderAtlas(const Shot &shot)
{
    const auto &[size, view] = shot;
    const QImage paper = paperGround(QSize(int(view.width() * kSuper), int(view.height() * kSuper)));
    return paintInView(size, view, {.under = paper}, [&](QPainter &p) { paintAtlas(p, view); });
}

const Recipe atlas{"neb_svit", "Image1.jpg", {}, renderAtlas};

// ---- Image2: the zodiac constellations along the ecliptic -----------------

struct Star {
    const char *id;
    double ra, dec, mag;  // hours, degrees
};

struct Constellation {
    const char *name;
    double ra0, dec0;   // centre of the projection
    QPointF at;         // where that centre stands in the view
    std::vector<Star> stars;
    std::vector<std::pair<const char *, const char *>> lines;
    const char *onEcliptic;  // the star the ecliptic passes (nearly) through
};

constexpr double kScale = 2.5;  // view units per degree of sky

// Sky coordinates to the view, east to the left as on a star chart.
QPointF place(const Constellation &c, double ra, double dec)
{
    const double u = -(ra - c.ra0) * 15.0 * std::cos(c.dec0 * kPi / 180.0);
    return c.at + QPointF(u, -(dec - c.dec0)) * kScale;
}
QPointF place(const Constellation &c, QPointF uv) { return c.at + QPointF(uv.x(), -uv.y()) * kScale; }

const Star *find(const Constellation &c, const char *id)
{
    for (const Star &s : c.stars)
        if (std::string_view(s.id) == id) return &s;
    return nullptr;
}

// The arc of the ecliptic across the view: highest over Gemini's feet.
double eclipticY(double x) { return 74 + 0.0032 * (x - 172) * (x - 172); }

std::vector<Constellation> zodiac()
{
    return {
        {"Лев", 10.8, 19.0, {44, 0},
         {{"alf", 10.14, 11.97, 1.35}, {"eta", 10.12, 16.76, 3.5}, {"gam", 10.33, 19.84, 2.0}, {"zet", 10.28, 23.42, 3.4},
          {"mu", 9.88, 26.0, 3.9}, {"eps", 9.76, 23.77, 3.0}, {"del", 11.24, 20.52, 2.55}, {"the", 11.24, 15.43, 3.3},
          {"bet", 11.82, 14.57, 2.1}},
         {{"alf", "eta"}, {"eta", "gam"}, {"gam", "zet"}, {"zet", "mu"}, {"mu", "eps"}, {"gam", "del"},
          {"del", "bet"}, {"bet", "the"}, {"the", "alf"}, {"the", "del"}},
         "alf"},
        {"Рак", 8.62, 19.0, {117, 0},
         {{"bet", 8.28, 9.2, 3.5}, {"del", 8.74, 18.15, 3.9}, {"gam", 8.72, 21.5, 4.65}, {"iot", 8.78, 28.8, 4.0},
          {"alf", 8.97, 11.9, 4.25}},
         {{"bet", "del"}, {"del", "alf"}, {"del", "gam"}, {"gam", "iot"}},
         "del"},
        {"Близнята", 7.0, 22.5, {175, 0},
         {{"Cas", 7.58, 31.9, 1.6}, {"Pol", 7.76, 28.0, 1.15}, {"tau", 7.19, 30.2, 4.4}, {"eps", 6.73, 25.1, 3.0},
          {"mu", 6.38, 22.5, 2.9}, {"eta", 6.25, 22.5, 3.3}, {"iot", 7.43, 27.8, 3.8}, {"ups", 7.60, 26.9, 4.1},
          {"del", 7.34, 22.0, 3.5}, {"zet", 7.07, 20.6, 3.9}, {"gam", 6.63, 16.4, 1.9}, {"lam", 7.30, 16.5, 3.6},
          {"kap", 7.74, 24.4, 3.6}, {"xi", 6.75, 12.9, 3.35}},
         {{"Cas", "tau"}, {"tau", "eps"}, {"eps", "mu"}, {"mu", "eta"}, {"Pol", "ups"}, {"ups", "del"},
          {"del", "zet"}, {"zet", "gam"}, {"del", "lam"}, {"lam", "xi"}, {"tau", "iot"}, {"iot", "ups"},
          {"Pol", "kap"}},
         "del"},
    };
}

// Sets each constellation's height so that the ecliptic runs through its star.
std::vector<Constellation> zodiacOnEcliptic()
{
    std::vector<Constellation> all = zodiac();
    for (Constellation &c : all) {
        const Star *s = find(c, c.onEcliptic);
        const QPointF p = place(c, s->ra, s->dec);
        c.at.setY(c.at.y() + eclipticY(p.x()) - p.y());
    }
    return all;
}

// The figures, in degrees about each constellation's centre (x west, y north).
QPainterPath lionFigure(const Constellation &c)
{
    std::vector<QPointF> pts;
    // Reclining, head raised to the west: muzzle, chin, fore legs stretched
    // forward (Regulus at the fore paw), belly, hind leg, tail ending at
    // Denebola, back over Zosma, mane.
    for (QPointF uv : {QPointF(19.0, 4.2), QPointF(17.6, 2.0), QPointF(15.4, 1.2), QPointF(13.6, -1.6),
                       QPointF(12.4, -5.0), QPointF(13.2, -7.4), QPointF(15.6, -8.6), QPointF(15.2, -10.4),
                       QPointF(9.0, -10.2), QPointF(6.4, -7.0), QPointF(0.0, -6.8), QPointF(-6.0, -6.6),
                       QPointF(-8.0, -10.2), QPointF(-12.2, -10.4), QPointF(-11.4, -6.0), QPointF(-12.4, -2.2),
                       QPointF(-14.6, -3.2), QPointF(-16.8, -5.8), QPointF(-16.0, -3.0), QPointF(-13.2, 0.6),
                       QPointF(-9.0, 3.2), QPointF(-3.0, 4.0), QPointF(3.0, 4.6), QPointF(7.0, 8.0),
                       QPointF(10.4, 11.0), QPointF(14.2, 10.4), QPointF(16.6, 8.6), QPointF(18.4, 6.4)})
        pts.push_back(place(c, uv));
    return smoothClosed(pts);
}

// The mane's edge and the lion's ear.
QPainterPath lionMane(const Constellation &c)
{
    QPainterPath mane = smoothOpen({place(c, {10.4, 11.0}), place(c, {11.6, 6.0}), place(c, {11.0, 1.0}),
                                    place(c, {12.4, -5.0})});
    mane.addPath(smoothOpen({place(c, {14.6, 10.2}), place(c, {15.4, 11.8}), place(c, {16.6, 8.6})}));
    return mane;
}

QPainterPath crabFigure(const Constellation &c)
{
    QPainterPath crab = ellipse(place(c, {-1.4, 0.6}), 5.2 * kScale, 4.0 * kScale);
    // Claws raised to either side of the top star, legs down to the lower ones.
    QPainterPathStroker limb;
    limb.setWidth(1.1 * kScale);
    limb.setCapStyle(Qt::RoundCap);
    limb.setJoinStyle(Qt::RoundJoin);
    for (const std::vector<QPointF> &arm : {std::vector<QPointF>{{-4.6, 3.0}, {-6.6, 6.6}, {-5.0, 9.4}},
                                            std::vector<QPointF>{{1.6, 3.2}, {3.6, 6.8}, {1.6, 9.8}}}) {
        std::vector<QPointF> pts;
        for (QPointF uv : arm) pts.push_back(place(c, uv));
        crab = crab.united(limb.createStroke(smoothOpen(pts)));
        crab = crab.united(ellipse(pts.back(), 1.8 * kScale, 1.1 * kScale, -60));
    }
    limb.setWidth(0.7 * kScale);
    const QPointF legs[][3] = {{{-5.4, -0.6}, {-8.0, -3.0}, {-8.6, -6.4}}, {{-4.6, -2.4}, {-6.0, -5.4}, {-5.4, -8.2}},
                               {{2.4, -1.2}, {5.0, -4.0}, {5.6, -8.0}}, {{1.0, -2.8}, {2.6, -6.4}, {4.4, -10.2}}};
    for (const auto &leg : legs)
        crab = crab.united(limb.createStroke(smoothOpen({place(c, leg[0]), place(c, leg[1]), place(c, leg[2])})));
    return crab.simplified();
}

QPainterPath twinsFigure(const Constellation &c)
{
    QPainterPathStroker limb;
    limb.setCapStyle(Qt::RoundCap);
    limb.setJoinStyle(Qt::RoundJoin);
    QPainterPath twins;
    auto stroke = [&](std::initializer_list<QPointF> uv, double width) {
        std::vector<QPointF> pts;
        for (QPointF q : uv) pts.push_back(place(c, q));
        limb.setWidth(width * kScale);
        twins = twins.united(limb.createStroke(smoothOpen(pts)));
    };
    // Castor: head at his star, the body running down to his feet at mu and eta.
    twins = twins.united(ellipse(place(c, {-8.0, 9.6}), 1.9 * kScale, 1.9 * kScale));
    stroke({{-6.6, 8.4}, {-3.0, 6.6}, {0.0, 4.8}}, 3.0);
    stroke({{0.0, 4.8}, {3.7, 2.6}, {8.6, 0.2}}, 1.4);
    stroke({{0.0, 4.8}, {5.0, 4.0}, {10.4, 0.6}}, 1.4);
    // Pollux, lying beside him, feet at gamma and xi.
    twins = twins.united(ellipse(place(c, {-10.6, 5.6}), 1.9 * kScale, 1.9 * kScale));
    stroke({{-9.2, 4.2}, {-6.4, 1.8}, {-3.6, -0.4}}, 3.0);
    stroke({{-3.6, -0.4}, {-1.0, -1.9}, {5.1, -6.1}}, 1.4);
    stroke({{-3.6, -0.4}, {-1.4, -4.6}, {3.5, -9.6}}, 1.4);
    // Their arms round each other's shoulders.
    stroke({{-6.0, 7.8}, {-6.0, 5.3}, {-8.3, 4.0}}, 1.0);
    stroke({{-9.0, 4.6}, {-7.2, 7.0}, {-2.6, 7.7}}, 1.0);
    return twins.simplified();
}

void paintZodiac(QPainter &p, QSizeF v)
{
    const double w = v.width(), h = v.height();
    fillVertical(p, QRectF(0, 0, w, h), {{0.0, rgb(0x030A24)}, {0.55, rgb(0x0A1A4E)}, {1.0, rgb(0x11276A)}});
    // A faint band of the Milky Way crossing beyond Gemini.
    {
        const Noise haze(77);
        QImage band(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
        band.fill(Qt::transparent);
        for (int y = 0; y < band.height(); ++y)
            for (int x = 0; x < band.width(); ++x) {
                const double d = std::abs((x - 200.0) * 0.8 + (y - 20.0) * 0.6) / 26.0;
                const double a = std::exp(-d * d) * (0.35 + 0.65 * haze.fbm(x / 18.0, y / 18.0, 4)) * 0.22;
                band.setPixelColor(x, y, QColor::fromRgbF(0.55f, 0.62f, 0.85f, float(a)));
            }
        p.drawImage(QRectF(0, 0, w, h), band);
    }
    Rng rng(1922);
    StarFieldStyle field;
    field.count = 420;
    field.minRadius = 0.12;
    field.maxRadius = 0.45;
    field.brightCount = 8;
    field.brightRadius = 0.45;
    field.glowRadius = 1.4;
    drawStarField(p, QRectF(0, 0, w, h), rng, field);

    // The ecliptic: the Sun's yearly path through the zodiac.
    QPainterPath ecliptic;
    ecliptic.moveTo(0, eclipticY(0));
    for (double x = 2; x <= w; x += 2) ecliptic.lineTo(x, eclipticY(x));
    QPen dashed(QColor(0xE8, 0xB8, 0x4A, 200), 0.6);
    dashed.setDashPattern({5, 3});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawPath(ecliptic);

    const std::vector<Constellation> all = zodiacOnEcliptic();
    const QPainterPath figures[] = {lionFigure(all[0]), crabFigure(all[1]), twinsFigure(all[2])};
    for (const QPainterPath &f : figures) {
        p.setPen(QPen(QColor(0xB8, 0xCC, 0xFF, 150), 0.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0x8C, 0xA8, 0xF0, 34));
        p.drawPath(f);
    }
    p.save();
    p.setClipPath(figures[0]);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xB0, 0xFF, 40));
    p.drawPath(ellipse(place(all[0], {14.0, 4.0}), 6.4 * kScale, 7.6 * kScale, 15));
    p.restore();
    p.setPen(QPen(QColor(0xB8, 0xCC, 0xFF, 150), 0.45, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lionMane(all[0]));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB8, 0xCC, 0xFF, 170));
    p.drawEllipse(place(all[0], {16.4, 6.0}), 0.45, 0.45);

    for (const Constellation &c : all) {
        p.setPen(QPen(QColor(0x9C, 0xC4, 0xFF, 170), 0.4));
        for (const auto &[a, b] : c.lines) {
            const Star *s = find(c, a), *t = find(c, b);
            p.drawLine(place(c, s->ra, s->dec), place(c, t->ra, t->dec));
        }
        for (const Star &s : c.stars) {
            const double r = 0.35 + 0.32 * std::max(0.0, 4.8 - s.mag);
            const QColor col = toQColor(starColour(std::string_view(s.id) == "Pol" ? 0.75 : 0.25), 1.0);
            drawStar(p, place(c, s.ra, s.dec), r, col, s.mag < 2.2 ? r * 3.2 : r * 1.8, s.mag < 1.7);
        }
    }

    QFont f("Liberation Sans");
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xF2, 0xD6, 0x8A));
    const QPointF labels[] = {{24, 122}, {109, 117}, {158, 110}};
    for (int i = 0; i < 3; ++i) p.drawText(labels[i], QString::fromUtf8(all[i].name));
    QFont small("Liberation Sans");
    small.setPixelSize(7);
    small.setItalic(true);
    p.setFont(small);
    p.setPen(QColor(0xE8, 0xB8, 0x4A, 230));
    p.save();
    p.translate(13, eclipticY(13) - 2.0);
    p.rotate(std::atan(0.0064 * (24 - 172)) * 180 / kPi);
    p.drawText(QPointF(0, 0), QStringLiteral("екліптика"));
    p.restore();
}

QImage renderZodiac(const Shot &shot)
{
    const auto &[size, view] = shot;
    return paintInView(size, view, {}, [&](QPainter &p) { paintZodiac(p, view); });
}

const Recipe zodiacPicture{"neb_svit", "Image2.jpg", {}, renderZodiac};

}  // namespace
