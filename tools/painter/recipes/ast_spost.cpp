// Topic 4 (radiation of celestial bodies, telescopes, observatories): two
// cutaway diagrams of telescopes, a refractor and a reflector on their mounts,
// a mountain-top dome above the clouds, a radio dish, an observatory beside a
// mast, and a space telescope above the Earth. The two cutaways come from
// their SVG sources (svg/ast_spost-ImageN.svg), where their words are edited.
//
// The page stretches every picture onto a rectangle of another shape, so each
// recipe draws in the shape it is shown in ("view" units), supersampled, and
// the result is resampled to the JPEG's pixels; on the page it looks undistorted.

#include "kit/kit.h"
#include "recipe.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <numbers>

using namespace paintkit;

namespace {

constexpr int kSuper = 4;  // supersampling of the view

const QColor kRay(0xE0, 0x3A, 0x1A);

// The view a supersampled canvas of inView() stands for.
QSizeF viewOf(const QImage &canvas)
{
    return QSizeF(canvas.size()) / kSuper;
}

// Per-pixel pass over a supersampled image in view coordinates.
void eachPixel(QImage &img, const std::function<QRgb(double x, double y, QRgb old)> &f)
{
    for (int py = 0; py < img.height(); ++py) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(py));
        for (int px = 0; px < img.width(); ++px)
            line[px] = f((px + 0.5) / kSuper, (py + 0.5) / kSuper, line[px]);
    }
}

// A gradient across a band from `a` to `b` (for shading cylinders seen from the side).
QLinearGradient across(QPointF a, QPointF b, const QColor &dark, const QColor &light, double highlight = 0.35)
{
    QLinearGradient g(a, b);
    g.setColorAt(0.0, dark);
    g.setColorAt(highlight, light);
    g.setColorAt(1.0, dark.darker(130));
    return g;
}

// A tube along the segment a..b with radius r, shaded as a cylinder lit from above.
void tube(QPainter &p, QPointF a, QPointF b, double r, const QColor &dark, const QColor &light)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF n = QPointF(-d.y(), d.x()) / len * r;
    QPolygonF body;
    body << a + n << b + n << b - n << a - n;
    // Light from above: the side whose normal points up is the lit one.
    const QPointF up = n.y() < 0 ? n : -n;
    const QPointF mid = (a + b) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(across(mid + up, mid - up, dark, light));
    p.drawPolygon(body);
}

// ---- Image1: cutaway of a refractor ----------------------------------------

// ---- Image3: cutaway of a Newtonian reflector -------------------------------

// ---- Photographs: shared pieces --------------------------------------------

// A tripod leg from `top` to `foot`, metal with a lighter edge.
void leg(QPainter &p, QPointF top, QPointF foot, double width, const QColor &colour)
{
    tube(p, top, foot, width / 2, colour.darker(140), colour.lighter(130));
    p.setBrush(QColor(0x20, 0x20, 0x22));
    p.drawEllipse(foot, width * 0.7, width * 0.35);
}

// A German equatorial head at `at`: the polar housing, the declination axle,
// the counterweight bar going down-right and its weight.
void equatorialHead(QPainter &p, QPointF at, double k, QPointF weightDir)
{
    const QColor metal(0x3C, 0x40, 0x48), light(0x9A, 0xA0, 0xAC);
    // Counterweight bar and weight.
    const QPointF d = weightDir / std::hypot(weightDir.x(), weightDir.y());
    tube(p, at, at + d * 30 * k, 1.4 * k, QColor(0x70, 0x74, 0x7C), QColor(0xE0, 0xE4, 0xEA));
    tube(p, at + d * 20 * k, at + d * 28 * k, 5.5 * k, metal, light);
    // Polar housing, tilted.
    p.save();
    p.translate(at);
    p.rotate(-40);
    p.setPen(Qt::NoPen);
    p.setBrush(across(QPointF(0, -5 * k), QPointF(0, 5 * k), metal, light));
    p.drawRoundedRect(QRectF(-9 * k, -4.5 * k, 18 * k, 9 * k), 2 * k, 2 * k);
    p.restore();
    p.setBrush(across(at + QPointF(-5 * k, 0), at + QPointF(5 * k, 0), metal, light, 0.4));
    p.drawEllipse(at, 4.5 * k, 4.5 * k);
}

// Vertical sky gradient over the whole view.
void sky(QPainter &p, QSizeF v, const Gradient &g) { fillVertical(p, QRectF(QPointF(0, 0), v), g); }

// ---- Image2: a refractor on its mount ---------------------------------------

void paintRefractorPhoto(QPainter &p, QImage &canvas)
{
    const QSizeF v = viewOf(canvas);
    sky(p, v, {{0.0, rgb(0x0E1A3A)}, {0.55, rgb(0x2C4C86)}, {0.85, rgb(0xC88E6A)}, {1.0, rgb(0xE8B080)}});
    Rng rng(4201);
    drawStarField(p, QRectF(0, 0, v.width(), v.height() * 0.5), rng,
                  {.count = 60, .minRadius = 0.15, .maxRadius = 0.5, .brightCount = 3, .brightRadius = 0.6, .glowRadius = 2.5});
    // Distant hills and the ground.
    const Noise hills(42);
    QPainterPath ground;
    ground.moveTo(0, v.height());
    for (double x = 0; x <= v.width(); x += 1)
        ground.lineTo(x, 108 - 8 * hills.fbm(x / 60.0, 3));
    ground.lineTo(v.width(), v.height());
    ground.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x12, 0x16, 0x20));
    p.drawPath(ground);

    // Tripod.
    const QPointF head(116, 66);
    const QColor legColour(0x9A, 0x9E, 0xA6);
    leg(p, head + QPointF(0, 10), QPointF(82, 133), 3.2, legColour);
    leg(p, head + QPointF(0, 10), QPointF(152, 133), 3.2, legColour);
    leg(p, head + QPointF(0, 10), QPointF(118, 128), 2.6, legColour.darker(120));
    p.setBrush(QColor(0x50, 0x54, 0x5C));
    p.drawRoundedRect(QRectF(head.x() - 9, head.y() + 6, 18, 7), 2, 2);
    // Accessory tray between the legs.
    p.setPen(QPen(QColor(0x70, 0x74, 0x7C), 1.0));
    p.drawLine(QPointF(95, 108), QPointF(138, 108));
    p.setPen(Qt::NoPen);
    equatorialHead(p, head, 1.0, QPointF(0.75, 1));

    // Tube: long, slim and white, pointing up to the left.
    const QPointF front(34, 24), backEnd(160, 58);
    const QColor white(0xC8, 0xCC, 0xD4), whiteLight(0xFF, 0xFF, 0xFF);
    tube(p, front, backEnd, 5.5, white, whiteLight);
    // Dew shield: a little wider at the front, and the dark lens cell.
    const QPointF axis = (backEnd - front) / std::hypot(backEnd.x() - front.x(), backEnd.y() - front.y());
    tube(p, front - axis * 2, front + axis * 26, 6.6, QColor(0x20, 0x22, 0x28), QColor(0x6A, 0x6E, 0x78));
    p.setBrush(QColor(0x10, 0x14, 0x22));
    p.save();
    p.translate(front - axis * 2);
    p.rotate(std::atan2(axis.y(), axis.x()) * 180 / kPi);
    p.drawEllipse(QPointF(0, 0), 1.6, 6.6);
    p.restore();
    // Tube rings and the dovetail onto the head.
    for (double s : {52.0, 84.0}) {
        const QPointF c = front + axis * s;
        tube(p, c - axis * 2, c + axis * 2, 6.6, QColor(0x30, 0x32, 0x38), QColor(0x80, 0x84, 0x8E));
    }
    tube(p, front + axis * 50, front + axis * 88, 1.2, QColor(0x40, 0x40, 0x44), QColor(0x90, 0x90, 0x96));
    // Focuser, diagonal and eyepiece at the back.
    tube(p, backEnd - axis * 2, backEnd + axis * 14, 3.6, QColor(0x30, 0x32, 0x38), QColor(0x9A, 0x9E, 0xA8));
    const QPointF diag = backEnd + axis * 14;
    p.setBrush(QColor(0x28, 0x2A, 0x30));
    p.drawEllipse(diag, 3.6, 3.6);
    tube(p, diag, diag + QPointF(0, -13), 2.6, QColor(0x20, 0x22, 0x26), QColor(0x7A, 0x7E, 0x88));
    // Finder scope on top.
    const QPointF up(axis.y(), -axis.x());
    tube(p, front + axis * 92 + up * 9, front + axis * 116 + up * 9, 2.0, QColor(0x30, 0x32, 0x38), QColor(0x8A, 0x8E, 0x98));
    tube(p, front + axis * 100 + up * 5, front + axis * 101.5 + up * 9, 0.8, QColor(0x30, 0x32, 0x38), QColor(0x70, 0x72, 0x78));
}

QImage renderRefractorPhoto(const Shot &shot) { return paintInView(shot.size, shot.view, {.supersample = kSuper, .halveInSteps = true}, paintRefractorPhoto); }

// ---- Image4: a reflector on an equatorial mount and tripod ------------------

void paintReflectorPhoto(QPainter &p, QImage &canvas)
{
    const QSizeF v = viewOf(canvas);
    // A studio backdrop: light grey, darker at the edges, with a floor.
    QRadialGradient back(QPointF(92, 60), 140);
    back.setColorAt(0, QColor(0xEE, 0xEF, 0xF2));
    back.setColorAt(1, QColor(0x8E, 0x94, 0x9E));
    p.fillRect(QRectF(QPointF(0, 0), v), back);
    QLinearGradient floor(QPointF(0, 128), QPointF(0, 153));
    floor.setColorAt(0, QColor(0xB0, 0xB2, 0xB6));
    floor.setColorAt(1, QColor(0x88, 0x8A, 0x90));
    p.fillRect(QRectF(0, 128, v.width(), 25), floor);
    // Soft shadow of the tripod on the floor.
    QRadialGradient shadow(QPointF(96, 142), 46);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(96, 142);
    p.scale(1, 0.22);
    p.translate(-96, -142);
    p.fillRect(QRectF(40, 100, 112, 84), shadow);
    p.restore();

    // Tripod: three aluminium legs with a spreader tray.
    const QPointF hub(96, 84);
    const QColor legColour(0xB4, 0xB8, 0xC0);
    leg(p, hub, QPointF(56, 146), 3.6, legColour);
    leg(p, hub, QPointF(138, 146), 3.6, legColour);
    leg(p, hub, QPointF(100, 138), 3.0, legColour.darker(115));
    p.setPen(QPen(QColor(0x40, 0x44, 0x4C), 1.6));
    p.drawLine(QPointF(74, 118), QPointF(120, 118));
    p.drawLine(QPointF(97, 112), QPointF(120, 118));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x32, 0x38));
    p.drawRoundedRect(QRectF(hub.x() - 10, hub.y() - 4, 20, 8), 2, 2);

    // Mount head with its counterweight.
    const QPointF head(96, 70);
    tube(p, hub, head, 4, QColor(0x30, 0x32, 0x38), QColor(0x80, 0x84, 0x8E));
    equatorialHead(p, head, 1.1, QPointF(0.9, 0.9));

    // The fat white tube of a Newtonian, pointing up to the right.
    const QPointF lower(42, 76), upper(150, 22);
    const QPointF axis = (upper - lower) / std::hypot(upper.x() - lower.x(), upper.y() - lower.y());
    const QPointF up(axis.y(), -axis.x());
    const double r = 13;
    tube(p, lower, upper, r, QColor(0xB8, 0xBC, 0xC4), QColor(0xFF, 0xFF, 0xFF));
    // Open front end: a dark ellipse with the spider and the flat mirror.
    p.save();
    p.translate(upper);
    p.rotate(std::atan2(axis.y(), axis.x()) * 180 / kPi);
    p.setBrush(QColor(0xE8, 0xEA, 0xEE));
    p.drawEllipse(QPointF(0, 0), 4.6, r);
    p.setBrush(QColor(0x12, 0x14, 0x1A));
    p.drawEllipse(QPointF(0.4, 0), 3.6, r - 1.6);
    p.setPen(QPen(QColor(0x60, 0x64, 0x6C), 0.5));
    p.drawLine(QPointF(0.4, -r + 2), QPointF(0.4, r - 2));
    p.drawLine(QPointF(-3, 0), QPointF(3.8, 0));
    p.restore();
    // Back cell: dark end cap.
    p.save();
    p.translate(lower);
    p.rotate(std::atan2(axis.y(), axis.x()) * 180 / kPi);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x24, 0x2A));
    p.drawRect(QRectF(-2, -r, 6, 2 * r));
    p.drawEllipse(QPointF(-2, 0), 3.2, r);
    p.restore();
    // Tube rings on the mount and the dovetail.
    for (double s : {40.0, 74.0}) {
        const QPointF c = lower + axis * s;
        tube(p, c - axis * 2.2, c + axis * 2.2, r + 1.2, QColor(0x26, 0x28, 0x2E), QColor(0x74, 0x78, 0x82));
    }
    // Focuser and eyepiece near the front, on the upper side.
    const QPointF f = upper - axis * 16 + up * r;
    tube(p, f - up * 2, f + up * 7, 3.4, QColor(0x26, 0x28, 0x2E), QColor(0x90, 0x94, 0x9E));
    tube(p, f + up * 7, f + up * 13, 2.4, QColor(0x18, 0x18, 0x1C), QColor(0x68, 0x6A, 0x72));
    // Finder scope.
    tube(p, upper - axis * 38 + up * (r + 5), upper - axis * 22 + up * (r + 5), 2.0, QColor(0x26, 0x28, 0x2E), QColor(0x86, 0x8A, 0x94));
}

QImage renderReflectorPhoto(const Shot &shot) { return paintInView(shot.size, shot.view, {.supersample = kSuper, .halveInSteps = true}, paintReflectorPhoto); }

// ---- Image5: a dome on a mountain top above the clouds ----------------------

void paintDomeAboveClouds(QPainter &p, QImage &img)
{
    const QSizeF v = viewOf(img);
    sky(p, v, {{0.0, rgb(0x102258)}, {0.45, rgb(0x3A66B0)}, {0.72, rgb(0xE8A888)}, {0.85, rgb(0xF8D0A0)}, {1.0, rgb(0xF8D8B0)}});
    Rng rng(4205);
    drawStarField(p, QRectF(0, 0, v.width(), 40), rng,
                  {.count = 50, .minRadius = 0.15, .maxRadius = 0.45, .brightCount = 2, .brightRadius = 0.6, .glowRadius = 2.0});

    // The summit: a rugged volcanic cone rising from the clouds, a little right
    // of centre, lit from the low Sun on the left, with gullies down its flanks.
    const Noise rock(77), gully(78);
    auto crest = [&](double x) {
        const double u = std::max(0.0, std::abs(x - 150) - 26) / 92;
        return 62 + 48 * std::pow(u, 1.1) + 4 * (rock.fbm(x / 10.0, 5) - 0.5) * std::min(1.0, u * 6);
    };
    eachPixel(img, [&](double x, double y, QRgb old) {
        const double top = crest(x);
        if (y < top - 0.6) return old;
        const double cover = clamp01(y - top + 0.6);
        const double g = gully.ridged(x / 9.0 + (y - 60) * 0.04 * (x < 150 ? -1 : 1), y / 30.0, 4);
        const double side = smoothstep(110, 200, x + 0.3 * (y - 60));  // 0 lit .. 1 shadowed
        Rgb c = mix(rgb(0xA8705A), rgb(0x4A3034), side);
        c = c * (0.8 + 0.35 * g) * (0.9 + 0.2 * rock.value(x * 0.9, y * 0.9));
        c = mix(c, rgb(0xE8B098), 0.25 * clamp01((y - 80) / 30));  // haze toward the clouds
        return toQColor(mix(rgb(QColor(old)), c, cover)).rgb();
    });
    p.setPen(Qt::NoPen);

    // The dome building on the top: a drum and a hemisphere with an open slit.
    const QPointF base(150, 61);
    const double r = 19;
    p.setBrush(across(QPointF(base.x() - r, 0), QPointF(base.x() + r, 0), QColor(0xA8, 0xA8, 0xB4), QColor(0xFF, 0xFA, 0xF0), 0.3));
    p.drawRect(QRectF(base.x() - r, base.y() - 12, 2 * r, 13));
    QRadialGradient domeShade(QPointF(base.x() - 7, base.y() - 24), 28);
    domeShade.setColorAt(0, QColor(0xFF, 0xFC, 0xF4));
    domeShade.setColorAt(0.7, QColor(0xD8, 0xD6, 0xDC));
    domeShade.setColorAt(1, QColor(0x90, 0x92, 0xA4));
    p.setBrush(domeShade);
    p.drawChord(QRectF(base.x() - r, base.y() - 12 - r, 2 * r, 2 * r), 0, 180 * 16);
    // The slit, open: the dark inside with the telescope's truss.
    QPainterPath slit;
    slit.moveTo(base.x() - 3.5, base.y() - 12);
    slit.lineTo(base.x() - 3.5, base.y() - 12 - r + 1.5);
    slit.quadTo(base.x(), base.y() - 12 - r - 1, base.x() + 3.5, base.y() - 12 - r + 1.5);
    slit.lineTo(base.x() + 3.5, base.y() - 12);
    slit.closeSubpath();
    p.setBrush(QColor(0x14, 0x16, 0x22));
    p.drawPath(slit);
    p.setPen(QPen(QColor(0xB0, 0xB4, 0xC0), 0.5));
    for (double dx : {-2.2, 0.0, 2.2})
        p.drawLine(QPointF(base.x() + dx, base.y() - 14), QPointF(base.x() + dx * 0.6, base.y() - 26));
    p.drawLine(QPointF(base.x() - 2.5, base.y() - 20), QPointF(base.x() + 2.5, base.y() - 20));
    p.setPen(Qt::NoPen);
    // The drum's door and a small building beside it.
    p.setBrush(QColor(0x50, 0x52, 0x60));
    p.drawRect(QRectF(base.x() - 8, base.y() - 8, 4, 8));
    p.setBrush(across(QPointF(0, 0), QPointF(0, 1), QColor(0xC8, 0xC8, 0xD0), QColor(0xE8, 0xE6, 0xE4)));
    p.drawRect(QRectF(base.x() + r, base.y() - 6, 14, 7));

    // The sea of clouds below, lit pink and gold from the low Sun.
    const Noise cloud(91), detail(92);
    eachPixel(img, [&](double x, double y, QRgb old) {
        const double top = 92 + 8 * (cloud.fbm(x / 50.0, 0.3, 3) - 0.5);
        if (y < top - 6) return old;
        const double depth = (y - top) / (v.height() - top);
        const double n = cloud.fbm(x / 26.0, y / 7.0, 5);
        const double billow = detail.fbm(x / 9.0, y / 4.0, 3);
        const double edge = smoothstep(-6, 4, y - top + 8 * (n - 0.5));
        const Rgb lit = mix(rgb(0xFFE6D0), rgb(0xF0A898), clamp01(depth * 0.8 + 0.3 * (0.5 - billow)));
        const Rgb shade = mix(lit, rgb(0x8C809C), clamp01(0.6 * (0.55 - n) + 0.5 * depth));
        const Rgb c = mix(rgb(QColor(old)), shade, edge);
        return toQColor(c).rgb();
    });
}

QImage renderDomeAboveClouds(const Shot &shot) { return paintInView(shot.size, shot.view, {.supersample = kSuper, .halveInSteps = true}, paintDomeAboveClouds); }

// ---- Image6: a radio telescope's dish --------------------------------------

void paintRadioDish(QPainter &p, QImage &img)
{
    const QSizeF v = viewOf(img);
    sky(p, v, {{0.0, rgb(0x2A62B8)}, {0.6, rgb(0x74A8E0)}, {1.0, rgb(0xC4DCF0)}});
    // A few fair-weather clouds.
    const Noise cloud(61);
    eachPixel(img, [&](double x, double y, QRgb old) {
        const double n = cloud.fbm(x / 40.0, y / 14.0, 5);
        const double a = smoothstep(0.56, 0.75, n) * (1.0 - smoothstep(60, 110, y)) * 0.9;
        if (a <= 0) return old;
        return toQColor(mix(rgb(QColor(old)), rgb(0xFAFCFF), a)).rgb();
    });
    // Meadow.
    p.setPen(Qt::NoPen);
    QLinearGradient grass(QPointF(0, 118), QPointF(0, 145));
    grass.setColorAt(0, QColor(0x6E, 0x9A, 0x40));
    grass.setColorAt(1, QColor(0x3E, 0x6A, 0x24));
    p.setBrush(grass);
    p.drawRect(QRectF(0, 118, v.width(), 27));
    p.setBrush(QColor(0x4A, 0x6E, 0x3C));
    QPainterPath trees;
    trees.moveTo(0, 120);
    const Noise crowns(62);
    for (double x = 0; x <= v.width(); x += 0.5)
        trees.lineTo(x, 118 - 5 * crowns.fbm(x / 5.0, 3));
    trees.lineTo(v.width(), 120);
    trees.closeSubpath();
    p.drawPath(trees);

    // The mount: a concrete pedestal, the turning alidade on it, and the
    // sloping steel legs that carry the elevation axle behind the dish.
    const QColor steel(0xD8, 0xDA, 0xDE), steelDark(0x8A, 0x8E, 0x96);
    p.setBrush(across(QPointF(88, 0), QPointF(116, 0), QColor(0x9A, 0x96, 0x8E), QColor(0xE4, 0xE0, 0xD8), 0.35));
    p.drawRect(QRectF(90, 112, 24, 16));
    p.setBrush(across(QPointF(80, 0), QPointF(124, 0), steelDark, steel, 0.35));
    p.drawRect(QRectF(80, 106, 44, 7));
    p.setPen(QPen(QColor(0x8A, 0x8E, 0x98), 3.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(84, 107), QPointF(94, 70));
    p.drawLine(QPointF(120, 107), QPointF(110, 70));
    p.setPen(QPen(QColor(0x9A, 0x9E, 0xA8), 1.3));
    p.drawLine(QPointF(87, 96), QPointF(117, 96));
    p.drawLine(QPointF(87, 96), QPointF(113, 84));
    p.drawLine(QPointF(117, 96), QPointF(91, 84));
    p.setPen(Qt::NoPen);

    // The dish, tilted up toward the upper left: its rim is an ellipse, its
    // concave face shaded from the lit upper rim into the shadowed bowl.
    const QPointF c(100, 52);
    const double ra = 56, rb = 36, tilt = -26;  // half axes, rotation in degrees
    p.save();
    p.translate(c);
    p.rotate(tilt);
    // The back of the dish shows as a rim below the face.
    p.setBrush(QColor(0x9C, 0xA0, 0xAA));
    p.drawEllipse(QPointF(2.5, 3.5), ra, rb);
    QRadialGradient face(QPointF(-10, 14), ra * 1.1);
    face.setColorAt(0.0, QColor(0xA8, 0xAE, 0xBA));
    face.setColorAt(0.6, QColor(0xE4, 0xE8, 0xEE));
    face.setColorAt(1.0, QColor(0xFF, 0xFF, 0xFF));
    p.setBrush(face);
    p.drawEllipse(QPointF(0, 0), ra, rb);
    // Panel seams: rings and ribs.
    p.setPen(QPen(QColor(0x98, 0x9E, 0xAA, 150), 0.45));
    p.setBrush(Qt::NoBrush);
    for (double k : {0.3, 0.55, 0.8})
        p.drawEllipse(QPointF(0, 0), ra * k, rb * k);
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        p.drawLine(QPointF(ra * 0.12 * std::cos(a), rb * 0.12 * std::sin(a)), QPointF(ra * std::cos(a), rb * std::sin(a)));
    }
    p.setPen(QPen(QColor(0x70, 0x74, 0x7E), 0.8));
    p.drawEllipse(QPointF(0, 0), ra, rb);
    // Feed legs from the rim to the focal cabin, which stands out of the face toward us.
    const QPointF focus(-6, -8);
    p.setPen(QPen(QColor(0x60, 0x64, 0x6C), 1.1));
    for (double a : {0.25 * kPi, 0.75 * kPi, 1.25 * kPi, 1.75 * kPi}) {
        const QPointF rim(ra * 0.95 * std::cos(a), rb * 0.95 * std::sin(a));
        p.drawLine(rim, focus);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(across(focus + QPointF(-4, 0), focus + QPointF(4, 0), QColor(0x70, 0x74, 0x7E), QColor(0xF0, 0xF2, 0xF4)));
    p.drawRect(QRectF(focus.x() - 4, focus.y() - 5, 8, 10));
    p.setBrush(QColor(0x3A, 0x3E, 0x46));
    p.drawEllipse(focus + QPointF(0, 5), 4, 1.4);
    // The vertex cone at the centre.
    p.setBrush(QColor(0xB8, 0xBC, 0xC4));
    p.drawEllipse(QPointF(0, 0), 5, 3.2);
    p.restore();
}

QImage renderRadioDish(const Shot &shot) { return paintInView(shot.size, shot.view, {.supersample = kSuper, .halveInSteps = true}, paintRadioDish); }

// ---- Image7: an observatory dome beside a lattice mast ----------------------

void paintDomeAndMast(QPainter &p, QImage &img)
{
    const QSizeF v = viewOf(img);
    sky(p, v, {{0.0, rgb(0x3C76C8)}, {0.55, rgb(0x8CBAE8)}, {0.75, rgb(0xD4E6F4)}, {1.0, rgb(0xE0ECF4)}});
    // Far blue ridges.
    const Noise ridge(71);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 2; ++i) {
        QPainterPath path;
        path.moveTo(0, v.height());
        for (double x = 0; x <= v.width(); x += 0.5)
            path.lineTo(x, 126 + 10 * i - 34 * std::pow(ridge.fbm(x / (42.0 - 10 * i) + 7 * i, 5), 1.6));
        path.lineTo(v.width(), v.height());
        path.closeSubpath();
        p.setBrush(i == 0 ? QColor(0x8E, 0xA8, 0xC8) : QColor(0x6A, 0x8A, 0xA6));
        p.drawPath(path);
    }
    // The green slope: rising from lower left to a crest on the right.
    QPainterPath slope;
    slope.moveTo(0, v.height());
    slope.lineTo(0, 176);
    slope.cubicTo(QPointF(60, 160), QPointF(110, 142), QPointF(177, 134));
    slope.lineTo(v.width(), v.height());
    slope.closeSubpath();
    p.setBrush(QColor(0x4C, 0x8A, 0x34));
    p.drawPath(slope);
    // Meadow texture with patches of forest lower down.
    const Noise grass(72), wood(73);
    eachPixel(img, [&](double x, double y, QRgb old) {
        const double crest = 176 - (176 - 134) * std::pow(x / 177.0, 0.8);
        if (y < crest - 0.5) return old;
        const double n = grass.fbm(x / 6.0, y / 3.0, 4);
        const double f = wood.fbm(x / 22.0, y / 12.0, 4);
        Rgb c = mix(rgb(0x5C9A3C), rgb(0x3A6E28), n);
        const double forest = smoothstep(0.52, 0.6, f + 0.25 * (y - crest) / 40.0) * smoothstep(crest + 6, crest + 16, y);
        c = mix(c, rgb(0x1E401E) * (0.8 + 0.4 * grass.value(x * 1.2, y * 1.2)), forest);
        return toQColor(c).rgb();
    });

    // The lattice mast on the right, tapering up almost to the top.
    const double mx = 132, foot = 142, peak = 10;
    auto halfWidth = [&](double y) { return 1.2 + 6.5 * (y - peak) / (foot - peak); };
    p.setPen(QPen(QColor(0x50, 0x56, 0x60), 0.7));
    p.drawLine(QPointF(mx - halfWidth(foot), foot), QPointF(mx - halfWidth(peak), peak));
    p.drawLine(QPointF(mx + halfWidth(foot), foot), QPointF(mx + halfWidth(peak), peak));
    p.setPen(QPen(QColor(0x60, 0x66, 0x70), 0.4));
    for (double y = foot; y > peak + 6; y -= 7) {
        const double y2 = y - 7;
        p.drawLine(QPointF(mx - halfWidth(y), y), QPointF(mx + halfWidth(y2), y2));
        p.drawLine(QPointF(mx + halfWidth(y), y), QPointF(mx - halfWidth(y2), y2));
        p.drawLine(QPointF(mx - halfWidth(y2), y2), QPointF(mx + halfWidth(y2), y2));
    }
    // Antennas at the top and a red beacon.
    p.setPen(QPen(QColor(0x50, 0x56, 0x60), 0.9));
    p.drawLine(QPointF(mx, peak), QPointF(mx, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0x30, 0x20));
    p.drawEllipse(QPointF(mx, 2.5), 1.1, 1.1);
    for (double y : {30.0, 48.0}) {
        p.setBrush(QColor(0xE8, 0xE8, 0xEC));
        p.drawRect(QRectF(mx - halfWidth(y) - 2.5, y - 2, 2.5, 4));
    }

    // The observatory: a tall white drum with a large white dome, on the slope.
    const QPointF base(70, 158);
    const double r = 30;
    p.setBrush(QColor(0x80, 0x7A, 0x70));
    p.drawRect(QRectF(base.x() - r - 4, base.y(), 2 * r + 8, 8));
    p.setBrush(across(QPointF(base.x() - r, 0), QPointF(base.x() + r, 0), QColor(0xA8, 0xAC, 0xB4), QColor(0xFF, 0xFF, 0xFF), 0.3));
    p.drawRect(QRectF(base.x() - r, base.y() - 26, 2 * r, 27));
    // Windows in the drum and its door.
    p.setBrush(QColor(0x5A, 0x68, 0x7C));
    for (double dx : {-18.0, 14.0})
        p.drawRect(QRectF(base.x() + dx, base.y() - 19, 4, 6));
    p.setBrush(QColor(0x6A, 0x4E, 0x3A));
    p.drawRect(QRectF(base.x() - 4, base.y() - 12, 8, 12));
    QRadialGradient domeShade(QPointF(base.x() - 12, base.y() - 48), 46);
    domeShade.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    domeShade.setColorAt(0.6, QColor(0xE6, 0xE8, 0xEE));
    domeShade.setColorAt(1, QColor(0x9A, 0xA0, 0xB0));
    p.setBrush(domeShade);
    p.drawChord(QRectF(base.x() - r - 1, base.y() - 26 - r - 1, 2 * r + 2, 2 * r + 2), 0, 180 * 16);
    // The closed slit's shutter seams.
    p.setPen(QPen(QColor(0xA0, 0xA4, 0xB0), 0.6));
    p.drawLine(QPointF(base.x() - 4, base.y() - 26), QPointF(base.x() - 4, base.y() - 26 - r + 1));
    p.drawLine(QPointF(base.x() + 4, base.y() - 26), QPointF(base.x() + 4, base.y() - 26 - r + 1));
    p.setPen(Qt::NoPen);
}

QImage renderDomeAndMast(const Shot &shot) { return paintInView(shot.size, shot.view, {.supersample = kSuper, .halveInSteps = true}, paintDomeAndMast); }

// ---- Image8: a space telescope above the Earth, with an astronaut ----------

void paintSpaceTelescope(QPainter &p, QImage &img)
{
    const QSizeF v = viewOf(img);
    p.fillRect(QRectF(QPointF(0, 0), v), QColor(0x02, 0x03, 0x08));
    Rng rng(4208);
    drawStarField(p, QRectF(0, 0, v.width(), 90), rng,
                  {.count = 80, .minRadius = 0.15, .maxRadius = 0.5, .brightCount = 3, .brightRadius = 0.6, .glowRadius = 2.0});

    // The Earth's limb across the bottom: ocean, clouds and the thin blue air.
    const QPointF ec(60, 520);
    const double er = 430;
    const Noise clouds(81), land(82);
    eachPixel(img, [&](double x, double y, QRgb old) {
        const double d = std::hypot(x - ec.x(), y - ec.y());
        const double air = er + 6;
        if (d > air + 4) return old;
        Rgb c = rgb(QColor(old));
        if (d <= er) {
            const double mu = std::sqrt(std::max(0.0, 1 - std::pow(d / er, 2)));  // toward the viewer
            const double n = land.fbm(x / 40.0, y / 18.0, 5);
            Rgb ground = mix(rgb(0x0A2A6A), rgb(0x1A4E9A), n);
            ground = mix(ground, mix(rgb(0x6A6A48), rgb(0x4A5E34), n), smoothstep(0.64, 0.7, n));
            const double cl = smoothstep(0.48, 0.7, clouds.fbm(x / 24.0, y / 9.0, 6));
            ground = mix(ground, rgb(0xF4F6FA), cl);
            // Lit from the upper right, dimmer toward the limb, bluer at the edge.
            const double light = 0.55 + 0.45 * std::min(1.0, mu * 3);
            ground = mix(ground * light, rgb(0x6CA8F0), 0.45 * (1 - std::min(1.0, mu * 4)));
            const double edge = clamp01(er - d + 0.5);
            c = mix(c, ground, edge);
        }
        const double glow = std::exp(-std::pow((d - er) / 3.2, 2)) * (d > er - 3 ? 1.0 : 0.0);
        c = c + rgb(0x408CFF) * (0.8 * glow);
        return toQColor(c).rgb();
    });

    // The telescope: a foil-wrapped cylinder, its aperture door open, with two
    // solar-panel wings.
    const QPointF back(70, 66), front(156, 38);
    const QPointF axis = (front - back) / std::hypot(front.x() - back.x(), front.y() - back.y());
    const QPointF up(axis.y(), -axis.x());
    const double r = 15;
    // Solar panels behind the body on a mast across it.
    auto panel = [&](double side) {
        const QPointF root = back + axis * 40 + up * side * (r + 1);
        const QPointF tip = root + up * side * 44;
        const QPointF w = axis * 9;
        QPolygonF wing;
        wing << root - w << root + w << tip + w << tip - w;
        QLinearGradient g(root, tip);
        g.setColorAt(0, QColor(0x1A, 0x2A, 0x6A));
        g.setColorAt(0.5, QColor(0x30, 0x4C, 0x9A));
        g.setColorAt(1, QColor(0x16, 0x22, 0x56));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(wing);
        p.setPen(QPen(QColor(0xC8, 0xA8, 0x60), 0.4));
        for (int i = 1; i < 8; ++i) {
            const double t = i / 8.0;
            p.drawLine(root - w + (tip - root) * t, root + w + (tip - root) * t);
        }
        p.drawLine(root, tip);
        p.setPen(QPen(QColor(0xC8, 0xA8, 0x60), 0.7));
        p.drawPolygon(wing);
    };
    panel(1);
    // The body: a silver cylinder, brighter toward the Sun at the upper right.
    tube(p, back, front, r, QColor(0x70, 0x74, 0x7C), QColor(0xF4, 0xF6, 0xFA));
    // Bands of the foil blankets along the body.
    for (double s : {22.0, 46.0, 70.0}) {
        const QPointF c = back + axis * s;
        p.setPen(QPen(QColor(0x50, 0x54, 0x5C, 160), 0.6));
        p.drawLine(c + up * r, c - up * r);
    }
    p.setPen(Qt::NoPen);
    // Aft shroud, a little wider, at the back end.
    tube(p, back - axis * 6, back + axis * 16, r + 1.5, QColor(0x80, 0x84, 0x8C), QColor(0xE8, 0xEA, 0xEE));
    p.save();
    p.translate(front);
    p.rotate(std::atan2(axis.y(), axis.x()) * 180 / kPi);
    p.setBrush(QColor(0x20, 0x22, 0x28));
    p.drawEllipse(QPointF(0, 0), 4, r);
    // The open door, hinged on the upper edge.
    p.setBrush(QColor(0xC8, 0xCA, 0xD0));
    QPolygonF door;
    door << QPointF(-1, -r) << QPointF(13, -r - 9) << QPointF(17, -r + 4) << QPointF(3, r * 0.6);
    p.drawPolygon(door);
    p.restore();
    panel(-1);
    // Handrails.
    p.setPen(QPen(QColor(0xE0, 0xB0, 0x40), 0.7));
    p.drawLine(back + axis * 20 - up * (r - 3), back + axis * 60 - up * (r - 3));

    // The astronaut at work on the lower side, in a white suit with a backpack.
    const QPointF a = back + axis * 22 - up * (r + 9);
    p.setPen(Qt::NoPen);
    auto limb = [&](QPointF from, QPointF to, double w) {
        tube(p, from, to, w, QColor(0xA8, 0xAA, 0xB0), QColor(0xFF, 0xFF, 0xFF));
        p.setBrush(QColor(0xE8, 0xE8, 0xEC));
        p.drawEllipse(to, w, w);
    };
    // Backpack, torso, legs, arms, helmet.
    p.setBrush(across(a + QPointF(-6, 0), a + QPointF(6, 0), QColor(0x9C, 0xA0, 0xA8), QColor(0xF0, 0xF0, 0xF2)));
    p.drawRoundedRect(QRectF(a.x() + 2, a.y() - 7, 8, 13), 2, 2);
    limb(a + QPointF(0, 3), a + QPointF(-6, 15), 2.6);
    limb(a + QPointF(2, 3), a + QPointF(4, 16), 2.6);
    p.setBrush(across(a + QPointF(-5, 0), a + QPointF(5, 0), QColor(0xB0, 0xB2, 0xB8), QColor(0xFF, 0xFF, 0xFF)));
    p.drawRoundedRect(QRectF(a.x() - 5, a.y() - 6, 10, 12), 3, 3);
    limb(a + QPointF(-3, -4), a + QPointF(-4, -13), 2.0);
    limb(a + QPointF(3, -4), a + QPointF(8, -12), 2.0);
    QRadialGradient helmet(a + QPointF(-3, -10), 6);
    helmet.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    helmet.setColorAt(1, QColor(0xA8, 0xAC, 0xB4));
    p.setBrush(helmet);
    p.drawEllipse(a + QPointF(-2, -9), 4.2, 4.2);
    p.setBrush(QColor(0xD8, 0xA0, 0x30));
    p.drawEllipse(a + QPointF(-3.6, -8.6), 2.4, 2.6);
    // Safety tether to the handrail.
    p.setPen(QPen(QColor(0xE8, 0xE8, 0xE0), 0.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath tether;
    tether.moveTo(a + QPointF(4, 2));
    tether.cubicTo(a + QPointF(16, 10), back + axis * 40 - up * (r + 2), back + axis * 36 - up * (r - 3));
    p.drawPath(tether);
}

QImage renderSpaceTelescope(const Shot &shot) { return paintInView(shot.size, shot.view, {.supersample = kSuper, .halveInSteps = true}, paintSpaceTelescope); }

const Recipe refractorDiagram{"ast_spost", "Image1.jpg", {}, SvgSource{kPaper}};
const Recipe refractorPhoto{"ast_spost", "Image2.jpg", {}, renderRefractorPhoto};
const Recipe reflectorDiagram{"ast_spost", "Image3.jpg", {}, SvgSource{kPaper}};
const Recipe reflectorPhoto{"ast_spost", "Image4.jpg", {}, renderReflectorPhoto};
const Recipe domeAboveClouds{"ast_spost", "Image5.jpg", {}, renderDomeAboveClouds};
const Recipe radioDish{"ast_spost", "Image6.jpg", {}, renderRadioDish};
const Recipe domeAndMast{"ast_spost", "Image7.jpg", {}, renderDomeAndMast};
const Recipe spaceTelescope{"ast_spost", "Image8.jpg", {}, renderSpaceTelescope};

}  // namespace
