// Topic 5 (the planets in general, the Earth): the Earth from space over the
// Americas, a cut-away globe with the inner layers, a chart of the
// atmosphere's layers, the magnetosphere and a polar aurora over snow.
// (The Solar-System picture of this screen is astr_nauka's Image16.)
//
// The screen stretches each picture onto a rectangle of another shape, so
// every picture is drawn on a "view" of the shape it is shown in and squeezed
// into its stored size at the end: on screen, circles come out round.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace paintkit;

namespace {


// ---- Image2: the Earth from space over the Americas -----------------------

QImage paintEarth(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        const double W = view.width(), H = view.height();
        // With inUnits off the painter arrives in supersampled pixels, so this scale makes each
        // later coordinate a view unit. The stars, sphere and haze below all rely on it.
        p.scale(ss, ss);
        Rng rng(2201);
        StarFieldStyle stars;
        stars.count = 160;
        stars.minRadius = 0.12;
        stars.maxRadius = 0.4;
        stars.brightCount = 4;
        stars.brightRadius = 0.45;
        stars.glowRadius = 1.8;
        drawStarField(p, QRectF(0, 0, W, H), rng, stars);

        const QPointF centre(0.5 * W, 0.5 * H);
        // The haze below reaches 1.08 r, and 1.08 * 0.455 H is about 0.491 H. That stays just
        // inside the half height of the picture; a larger globe would have its haze cut off at top
        // and bottom.
        const double r = 0.455 * H;
        SphereStyle style;
        // Negative x lies to the left, positive y is up and positive z faces the viewer, so the
        // light comes from the upper left and in front.
        style.light = QVector3D(-0.55f, 0.35f, 0.76f);
        style.ambient = 0.03;
        style.terminatorSoftness = 0.18;
        style.atmosphere = rgb(0x5E9BFF);
        style.atmosphereStrength = 0.9;
        drawSphere(p, centre, r, style, earthSurface(12, -72));
        // A thin blue haze around the limb.
        QRadialGradient haze(centre, r * 1.08);
        // Stops are fractions of 1.08 r, not of r: 0.90 is 0.972 r, 0.93 is about 1.004 r and 1.0
        // is 1.08 r. The haze thus starts just inside the limb, peaks on it and fades to nothing
        // outside. Changing the 1.08 moves the peak off the limb unless the stops change too.
        haze.setColorAt(0.90, QColor(90, 150, 255, 0));
        haze.setColorAt(0.93, QColor(90, 150, 255, 70));
        haze.setColorAt(1.0, QColor(90, 150, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(haze);
        p.drawEllipse(centre, r * 1.08, r * 1.08);
    });
}

// ---- Image3: a cut-away globe with the inner layers -----------------------

QImage paintInterior(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        const double W = view.width(), H = view.height();
        // This runs before the scale, so the rectangle is given in supersampled pixels.
        p.fillRect(QRectF(0, 0, W * ss, H * ss), QColor(8, 12, 30));
        p.scale(ss, ss);
        Rng rng(2301);
        StarFieldStyle stars;
        stars.count = 90;
        stars.minRadius = 0.12;
        stars.maxRadius = 0.35;
        stars.brightCount = 2;
        stars.brightRadius = 0.4;
        stars.glowRadius = 1.5;
        drawStarField(p, QRectF(0, 0, W, H), rng, stars);

        // The globe sits left of the middle to leave room on the right for the labels. The cut,
        // the layers and the leader lines all take their position from c and R.
        const QPointF c(0.36 * W, 0.54 * H);
        const double R = 0.40 * H;
        // The globe itself, oceans and land.
        const Noise coast(2302), green(2303);
        SphereStyle style;
        style.light = QVector3D(-0.6f, 0.45f, 0.66f);
        style.ambient = 0.08;
        style.terminatorSoftness = 0.3;
        style.atmosphere = rgb(0x5E9BFF);
        style.atmosphereStrength = 0.6;
        const SurfaceFn surface = [&](const SurfacePoint &sp) {
            const double lat0 = 25 * kDeg;
            // Tilts the globe by 25 degrees around the horizontal axis, turning a point of the
            // visible disc into a point of the Earth. At the disc's middle, (0, 0, 1), y becomes
            // sin 25 and z becomes cos 25, so latitude is 25 and longitude -20: the view is
            // centred on 25 N, 20 W.
            const double y = sp.y * std::cos(lat0) + sp.z * std::sin(lat0);
            const double z = -sp.y * std::sin(lat0) + sp.z * std::cos(lat0);
            // Rounding in the rotation can push y slightly past 1, where asin gives NaN; the clamp
            // prevents that. Dividing by kDeg turns radians into the degrees that groundAt and
            // landColour are given.
            const double lat = std::asin(std::clamp(y, -1.0, 1.0)) / kDeg;
            const double lon = (-20 * kDeg + std::atan2(sp.x, z)) / kDeg;
            switch (groundAt(lon, lat, coast)) {
            case Ground::Land: return landColour(lon, lat, green);
            case Ground::Ice: return rgb(0xEEF2F6);
            // Everything that is neither land nor ice is ocean, varied between two blues by smooth
            // noise with features some 12 degrees across.
            default: return mix(rgb(0x123A7C), rgb(0x1E5199), green.fbm(lon / 12.0, lat / 12.0, 3));
            }
        };
        drawSphere(p, c, R, style, surface);

        // The cut: a quarter of the globe taken away, upper right, showing the layers.
        struct Layer {
            double radius;  // of the Earth's radius
            QColor inner, outer;
        };
        // Order matters: the layers are painted as full discs from the largest to the smallest,
        // each hiding the middle of the one before. Each gradient also starts at the globe's
        // centre, so just its outer part shows: the crust is seen from 0.93 of its radius
        // outwards, almost wholly in its outer colour, the mantle from 0.546 / 0.93, about 0.59.
        const Layer layers[] = {
            {1.00, QColor(150, 96, 52), QColor(120, 72, 40)},    // crust (drawn thicker than it is)
            {0.93, QColor(236, 120, 40), QColor(178, 52, 24)},   // mantle
            {0.546, QColor(255, 206, 70), QColor(240, 140, 30)}, // outer core
            {0.19, QColor(255, 252, 215), QColor(255, 222, 110)}, // inner core
        };
        QPainterPath cut;
        cut.moveTo(c);
        // Qt measures arc angles in degrees counter-clockwise from three o'clock, so 0 to 90
        // sweeps the upper right quarter. Starting from c, arcTo first adds the straight edge to
        // the arc, and closing the subpath adds the other.
        cut.arcTo(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), 0, 90);
        cut.closeSubpath();
        // The clip turns the full discs into quarter wedges and trims the shadow rectangles to the
        // arc. It has to be undone afterwards, or the labels outside the wedge would vanish.
        p.save();
        p.setClipPath(cut);
        for (const Layer &l : layers) {
            QRadialGradient g(c, R * l.radius);
            g.setColorAt(0.0, l.inner);
            g.setColorAt(1.0, l.outer);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, R * l.radius, R * l.radius);
        }
        // A soft shadow along the cut's edges, for depth.
        QLinearGradient shadeV(c, c + QPointF(6, 0));
        shadeV.setColorAt(0, QColor(0, 0, 0, 90));
        shadeV.setColorAt(1, QColor(0, 0, 0, 0));
        // Six view units wide, like the gradient, so the shadow reaches zero exactly where the
        // rectangle ends and leaves no visible edge.
        p.fillRect(QRectF(c.x(), c.y() - R, 6, R), shadeV);
        QLinearGradient shadeH(c, c + QPointF(0, -6));
        shadeH.setColorAt(0, QColor(0, 0, 0, 60));
        shadeH.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(c.x(), c.y() - 6, R, 6), shadeH);
        p.restore();
        p.setPen(QPen(QColor(60, 30, 16), 0.5));
        p.setBrush(Qt::NoBrush);
        // Both edges are stroked after the clip is lifted, as the stroke is centred on the edge
        // and the clip would hide half its width.
        p.drawLine(c, c + QPointF(R, 0));
        p.drawLine(c, c + QPointF(0, -R));

        // Labels with leader lines, on the right.
        p.setFont(unhinted(sans(8.6)));
        const QColor ink(235, 240, 250);
        // Draws a dot at the layer, a leader line and the text. textPos is the left end of the
        // baseline, and the line stops 2 units before it and 3 above, near the middle of the
        // letters. The ink pen stays set on return, which the second text lines below depend on.
        auto label = [&](const QString &text, QPointF at, QPointF textPos) {
            p.setPen(QPen(ink, 0.55));
            p.drawLine(at, QPointF(textPos.x() - 2, textPos.y() - 3));
            p.setBrush(ink);
            p.drawEllipse(at, 0.8, 0.8);
            p.drawText(textPos, text);
        };
        // f is a fraction of the globe's radius and ang is in degrees counter-clockwise from the
        // right; the sine is subtracted because y grows downwards. Angles from 0 to 90 stay within
        // the cut.
        auto onRay = [&](double f, double ang) {
            return QPointF(c.x() + R * f * std::cos(ang * kDeg), c.y() - R * f * std::sin(ang * kDeg));
        };
        // Each fraction must fall inside the ring it names: 0.98 lies between 0.93 and 1, 0.78
        // between 0.546 and 0.93, 0.40 between 0.19 and 0.546, and 0.08 below 0.19. Change them
        // along with the layer radii.
        label(QStringLiteral("кора"), onRay(0.98, 68), QPointF(0.70 * W, 0.13 * H));
        label(QStringLiteral("мантія"), onRay(0.78, 48), QPointF(0.76 * W, 0.30 * H));
        label(QStringLiteral("зовнішнє"), onRay(0.40, 28), QPointF(0.76 * W, 0.46 * H));
        // Second line of the label, 9 units lower, with no leader of its own.
        p.drawText(QPointF(0.76 * W, 0.46 * H + 9), QStringLiteral("ядро"));
        label(QStringLiteral("внутрішнє"), onRay(0.08, 20), QPointF(0.76 * W, 0.66 * H));
        p.drawText(QPointF(0.76 * W, 0.66 * H + 9), QStringLiteral("ядро"));
    });
}

// ---- Image4: the layers of the atmosphere ---------------------------------

QImage paintAtmosphere(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        const double W = view.width(), H = view.height();
        p.scale(ss, ss);
        // Height scale: 0 km at the ground line, 120 km near the top.
        const double ground = H - 12, top = 16;
        const double kmMax = 120;
        // Linear map from kilometres to view units, with y falling as height grows: 0 km gives
        // ground, 60 km the midpoint and 120 km gives top. Since everything on the chart is placed
        // through it, changing the scale here moves the picture as a whole.
        auto yOf = [&](double km) { return ground - (ground - top) * km / kmMax; };
        const double axisX = 24;

        // The sky by height: blue below, deepening to black above.
        const Gradient sky{{0.0, rgb(0x050818)}, {0.25, rgb(0x0A1434)}, {0.55, rgb(0x1A3A7A)},
                           {0.85, rgb(0x4E86CF)}, {1.0, rgb(0x8CC0EE)}};
        // The gradient's 0 is the top edge of the picture and its 1 the ground line, so its stops
        // run opposite to the height in kilometres.
        fillVertical(p, QRectF(0, 0, W, ground), sky);
        Rng rng(2401);
        StarFieldStyle stars;
        stars.count = 70;
        stars.minRadius = 0.15;
        stars.maxRadius = 0.45;
        stars.brightCount = 0;
        // Stars are kept above 75 km, where the sky is dark, and right of the scale strip.
        drawStarField(p, QRectF(axisX, 0, W - axisX, yOf(75)), rng, stars);

        // Aurora in the thermosphere.
        for (int i = 0; i < 60; ++i) {
            // Sixty strips stand 1.6 apart but are 1.7 wide, so neighbours overlap by 0.1 and no
            // hairline gaps show between them.
            const double x = 120 + i * 1.6;
            // Two sines of different period make the foot wander between 95 and 103 km at most.
            // The length varies much faster, which gives the uneven rays along the top.
            const double h0 = 99 + 2.5 * std::sin(i * 0.16) + 1.5 * std::sin(i * 0.9);
            const double len = 14 + 6 * std::abs(std::sin(i * 1.7));
            QLinearGradient g(QPointF(x, yOf(h0)), QPointF(x, yOf(h0 + len)));
            g.setColorAt(0, QColor(90, 255, 140, 120));
            g.setColorAt(0.7, QColor(120, 220, 160, 40));
            g.setColorAt(1, QColor(200, 80, 160, 0));
            // The top of the strip is the greater height, which has the smaller y; hence the
            // rectangle starts at h0 + len and the difference is taken in this order to stay
            // positive.
            p.fillRect(QRectF(x, yOf(h0 + len), 1.7, yOf(h0) - yOf(h0 + len)), g);
        }
        // Ozone layer: a hazy band at 20-25 km.
        {
            // The band fades out at 27 and 18 km and peaks halfway, at 22.5 km, the height at
            // which its label is drawn later.
            QLinearGradient g(QPointF(0, yOf(27)), QPointF(0, yOf(18)));
            g.setColorAt(0, QColor(120, 255, 200, 0));
            g.setColorAt(0.5, QColor(120, 255, 200, 110));
            g.setColorAt(1, QColor(120, 255, 200, 0));
            p.fillRect(QRectF(axisX, yOf(27), W - axisX, yOf(18) - yOf(27)), g);
        }
        // Boundaries of the layers, dashed.
        const struct {
            // Upper edge of the layer in kilometres.
            double km;
            const char *name;
            // Height at which the name is written, chosen apart from the layer's middle: the
            // stratosphere runs from 12 to 50 km, but its name stands at 36, clear of the ozone
            // band and its label.
            double nameKm;
        } layers[] = {{12, "тропосфера", 5}, {50, "стратосфера", 36}, {85, "мезосфера", 66}, {kmMax, "термосфера", 96}};
        QPen dash(QColor(255, 255, 255, 150), 0.6, Qt::DashLine);
        for (const auto &l : layers) {
            // The last layer ends at the top of the chart, which is no boundary, so it gets no
            // dashed line.
            if (l.km < kmMax) {
                p.setPen(dash);
                p.drawLine(QPointF(axisX, yOf(l.km)), QPointF(W, yOf(l.km)));
            }
        }

        // Clouds in the troposphere.
        auto cloud = [&](QPointF at, double s) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(245, 248, 252, 230));
            p.drawEllipse(at, 7 * s, 3 * s);
            p.drawEllipse(at + QPointF(-5 * s, 1 * s), 4 * s, 2.5 * s);
            p.drawEllipse(at + QPointF(4 * s, -1.8 * s), 4.5 * s, 3 * s);
        };
        cloud(QPointF(128, yOf(5.5)), 1.0);
        cloud(QPointF(160, yOf(3.2)), 0.8);
        // An airliner at 10 km.
        {
            p.save();
            // Moves the origin to the aircraft, so the path below is written in small offsets
            // around (0, 0) with the nose towards positive x.
            p.translate(112, yOf(10.4));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 240, 245));
            QPainterPath plane;
            plane.moveTo(-7, 0);
            plane.lineTo(6, -0.6);
            plane.quadTo(8, 0, 6, 0.6);
            plane.lineTo(-7, 0.6);
            plane.closeSubpath();
            plane.moveTo(0, 0);
            plane.lineTo(-3, 3.5);
            plane.lineTo(-1.5, 3.5);
            plane.lineTo(2, 0.3);
            plane.closeSubpath();
            plane.moveTo(-6, 0);
            plane.lineTo(-8, -3);
            plane.lineTo(-7, -3);
            plane.lineTo(-4.5, 0);
            plane.closeSubpath();
            p.drawPath(plane);
            p.restore();
        }
        // Meteors burning up in the mesosphere.
        for (const QPointF &m : {QPointF(196, 76), QPointF(222, 82), QPointF(165, 88)}) {
            // x is in view units but y is in kilometres here. The trail starts 9 units to the left
            // and 7 km higher, so (196, 76) is drawn from x 187 at 83 km down to x 196 at 76 km.
            QLinearGradient g(QPointF(m.x() - 9, yOf(m.y() + 7)), QPointF(m.x(), yOf(m.y())));
            g.setColorAt(0, QColor(255, 240, 200, 0));
            g.setColorAt(1, QColor(255, 245, 220, 230));
            // The pen takes the gradient as its brush, so the line itself fades from clear at the
            // tail to bright at the head.
            p.setPen(QPen(QBrush(g), 0.9, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(m.x() - 9, yOf(m.y() + 7)), QPointF(m.x(), yOf(m.y())));
        }
        // A weather balloon in the stratosphere.
        {
            const QPointF b(205, yOf(32));
            p.setPen(QPen(QColor(230, 230, 230), 0.4));
            p.drawLine(b + QPointF(0, 3), b + QPointF(0, 8));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 250, 250));
            p.drawEllipse(b, 2.6, 3.2);
            p.drawRect(QRectF(b.x() - 0.9, b.y() + 8, 1.8, 1.6));
        }

        // Mountains and the ground.
        Canvas land(QSize(int(W * ss), int(H * ss)));
        {
            // The mountains get an image of their own, with its own painter, so the snow's clip
            // does not touch the main painter. It has supersampled size and is later drawn onto W
            // by H under the ss scale.
            QImage layer(int(W * ss), int(H * ss), QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined contents, so it must be cleared before anything is
            // painted on it.
            layer.fill(Qt::transparent);
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            lp.scale(ss, ss);
            QPainterPath hills;
            hills.moveTo(axisX, ground);
            const Noise n(2402);
            for (double x = axisX; x <= W; x += 0.5) {
                // Height in kilometres as a sum of three bell curves centred on x = 205, 188 and
                // 226. At x = 205 the main one gives 8.8 and the neighbours add about 0.1, so with
                // the 0.3 base the summit is near 9.2 km before the noise is added.
                const double peak = 8.8 * std::exp(-std::pow((x - 205) / 9.0, 2)) +
                                    5.5 * std::exp(-std::pow((x - 188) / 8.0, 2)) +
                                    4.2 * std::exp(-std::pow((x - 226) / 10.0, 2));
                const double km = 0.3 + peak + 0.5 * n.fbm(x / 6.0, 3);
                hills.lineTo(x, yOf(km));
            }
            hills.lineTo(W, H);
            hills.lineTo(axisX, H);
            hills.closeSubpath();
            QLinearGradient g(QPointF(0, yOf(9)), QPointF(0, ground));
            g.setColorAt(0, QColor(120, 110, 100));
            g.setColorAt(1, QColor(60, 80, 44));
            lp.setPen(Qt::NoPen);
            lp.setBrush(g);
            lp.drawPath(hills);
            // Snow on the highest peak.
            lp.setClipPath(hills);
            // The white rectangle covers everything above 6.5 km, and the clip to the hills leaves
            // just the part of the mountains that rises past it.
            lp.fillRect(QRectF(axisX, 0, W, yOf(6.5)), QColor(245, 248, 252));
            // The painter is closed before its image is read, since lp is still in scope at the
            // drawImage below.
            lp.end();
            p.drawImage(QRectF(0, 0, W, H), layer);
        }
        // Covers the foot of the hills, whose path runs on to the bottom edge, and extends the
        // ground under the scale strip.
        p.fillRect(QRectF(0, ground, W, H - ground), QColor(48, 66, 36));

        // The scale on the left.
        p.fillRect(QRectF(0, 0, axisX, ground), QColor(0, 0, 0, 110));
        p.setPen(QPen(QColor(235, 235, 235), 0.7));
        p.drawLine(QPointF(axisX, top), QPointF(axisX, ground));
        p.setFont(unhinted(sans(7.6)));
        for (int km = 0; km <= 120; km += 10) {
            const double y = yOf(km);
            // Ticks at 0, 50 and 100 km are 4 units long, the rest 2.5.
            p.drawLine(QPointF(axisX - (km % 50 == 0 ? 4 : 2.5), y), QPointF(axisX, y));
            if (km % 20 == 0 || km == 50 || km == 10) {
                // Together with the test above, this leaves figures at 0, 10, 20, 50, 80, 100 and
                // 120 km.
                if (km == 60 || km == 40) continue;
                const QString t = QString::number(km);
                // The box ends 5 units left of the axis, so right-aligned figures stay clear of
                // the longest tick.
                const QRectF box(0, y - 5, axisX - 5, 10);
                p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, t);
            }
        }
        p.setFont(unhinted(sans(7.6, true)));
        p.drawText(QRectF(2, 2, axisX + 20, 10), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("h, км"));

        // Names of the layers and of the ozone layer.
        p.setFont(unhinted(sans(9.6, true)));
        for (const auto &l : layers) {
            // Each name is drawn twice, first dark and shifted by 0.6, then white on top, giving a
            // shadow that keeps it readable over the sky. The dark copy has to come first.
            p.setPen(QColor(0, 0, 0, 150));
            p.drawText(QPointF(axisX + 6.6, yOf(l.nameKm) + 3.6), QString::fromUtf8(l.name));
            p.setPen(QColor(255, 255, 255));
            p.drawText(QPointF(axisX + 6, yOf(l.nameKm) + 3), QString::fromUtf8(l.name));
        }
        p.setFont(unhinted(sans(8.4, true)));
        p.setPen(QColor(0, 40, 30, 160));
        p.drawText(QPointF(axisX + 6.5, yOf(22.5) + 3.5), QStringLiteral("озоновий шар"));
        p.setPen(QColor(215, 255, 235));
        p.drawText(QPointF(axisX + 6, yOf(22.5) + 3), QStringLiteral("озоновий шар"));
        p.setPen(QColor(200, 255, 210));
        p.drawText(QPointF(120, yOf(113)), QStringLiteral("полярне сяйво"));
        p.setPen(QColor(255, 236, 200));
        p.drawText(QPointF(150, yOf(91.5)), QStringLiteral("метеори"));
    });
}

// ---- Image5: the magnetosphere --------------------------------------------

QImage paintMagnetosphere(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        // Deep space, the Sun's glow at the left edge.
        Canvas canvas(img.size());
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = mix(rgb(0x040A1E), rgb(0x071434), double(y) / canvas.height());
        // The centre lies a tenth of the width beyond the left edge, so the Sun itself stays out
        // of sight and only part of its glow enters. A narrower, paler glow is added over the wide
        // orange one.
        canvas.addGlow(QPointF(-0.10 * W * ss, 0.5 * H * ss), 0.45 * W * ss, rgb(0xFFB040), 0.9);
        canvas.addGlow(QPointF(-0.10 * W * ss, 0.5 * H * ss), 0.20 * W * ss, rgb(0xFFF0B0), 1.2);
        // The canvas already has the image's full supersampled size, so it is drawn before the
        // scale; after it, the picture would come out four times too large.
        p.drawImage(0, 0, canvas.toImage(2501));
        p.scale(ss, ss);
        Rng rng(2502);
        StarFieldStyle stars;
        stars.count = 90;
        stars.minRadius = 0.12;
        stars.maxRadius = 0.35;
        stars.brightCount = 0;
        drawStarField(p, QRectF(0.3 * W, 0, 0.7 * W, H), rng, stars);

        const QPointF e(0.40 * W, 0.5 * H);  // the Earth
        const double re = 7.5;

        // Solar wind: streaks from the Sun, bending around the magnetopause.
        auto pause = [&](double y) {  // x of the magnetopause at height y (relative), sunward nose at -30
            const double a = std::abs(y);
            // A parabola opening away from the Sun. The nose is 30 units from the Earth's centre,
            // four Earth radii; the curve passes above and below the Earth at about 38 units, and
            // at y = 56 has reached x = 35.
            return -30 + a * a / 48.0;
        };
        for (int k = -6; k <= 6; ++k) {
            QPainterPath s;
            // Thirteen streams, 11.5 units apart, from -69 to 69 around the Earth's height.
            const double y0 = k * 11.5;
            bool started = false;
            // x is measured from the Earth, which stands at 0.40 W, so the streams start 4 units
            // inside the left edge and run to the right one.
            for (double x = -0.40 * W + 4; x <= W - e.x(); x += 1.0) {
                double y = y0;
                // Deflect streams that would enter the magnetosphere.
                const double a = std::abs(y0) + 0.001;
                // Same parabola as the drawn bow shock below; change both together, or the streams
                // will bend away from the line that is meant to turn them.
                const double stand = -36 + a * a / 60.0;  // the bow shock
                // Past the shock a stream drifts away from the axis by 0.35 per unit, capped at
                // 24, and less the farther out it started. For y0 = 23 the shock is at x = -27.2,
                // so at x = 0 the shift is 9.5 * 0.68, about 6.5. The middle stream, y0 = 0,
                // counts as positive and turns downwards.
                if (x > stand) y = y0 + (y0 >= 0 ? 1 : -1) * std::min(24.0, (x - stand) * 0.35) * std::exp(-a / 60.0);
                const QPointF pt(e.x() + x, e.y() + y);
                if (!started) {
                    s.moveTo(pt);
                    started = true;
                } else {
                    s.lineTo(pt);
                }
            }
            p.setPen(QPen(QColor(255, 200, 110, 90), 0.6, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawPath(s);
        }
        // The bow shock.
        {
            QPainterPath bow;
            // Runs 5 percent of the height past the top and bottom edges, so the curve's ends are
            // out of sight. Its nose is 6 units ahead of the magnetopause, and the gap widens to
            // the sides.
            for (double y = -H * 0.55; y <= H * 0.55; y += 1) {
                const double x = -36 + y * y / 60.0;
                const QPointF pt(e.x() + x, e.y() + y);
                if (y == -H * 0.55) bow.moveTo(pt); else bow.lineTo(pt);
            }
            p.setPen(QPen(QColor(255, 170, 90, 150), 1.0));
            // The brush is still empty from the stream loop, so the open curve is stroked without
            // being filled.
            p.drawPath(bow);
        }
        // The magnetosphere: filled region inside the magnetopause.
        {
            QPainterPath mp;
            bool first = true;
            for (double y = -56; y <= 56; y += 1) {
                const double x = std::min(pause(y), W);
                const QPointF pt(e.x() + x, e.y() + y);
                if (first) { mp.moveTo(pt); first = false; } else mp.lineTo(pt);
            }
            // The region is closed 2 units beyond the right edge, which hides the closing line and
            // makes the tail seem to run on out of the picture.
            mp.lineTo(W + 2, e.y() + 56);
            mp.lineTo(W + 2, e.y() - 56);
            mp.closeSubpath();
            QLinearGradient g(QPointF(e.x() - 30, 0), QPointF(W, 0));
            g.setColorAt(0, QColor(80, 140, 255, 70));
            g.setColorAt(1, QColor(60, 100, 220, 25));
            p.setPen(QPen(QColor(140, 190, 255, 170), 0.9));
            p.setBrush(g);
            p.drawPath(mp);
        }
        // Field lines: closed loops squeezed on the day side, stretched on the night side.
        p.setBrush(Qt::NoBrush);
        for (double L : {1.7, 2.4, 3.3, 4.4}) {
            QPainterPath path;
            bool first = true;
            // One sweep of t draws both halves of a loop: the night side from the south pole to
            // the north, then the day side back. It stops 0.05 short at either end, close to the
            // Earth's centre.
            for (double t = -kPi / 2 + 0.05; t <= 3 * kPi / 2 - 0.05; t += 0.01) {
                // Dipole line r = L cos^2(lat), lat measured from the equator, both halves.
                const double lat = t <= kPi / 2 ? t : kPi - t;
                const double side = t <= kPi / 2 ? 1.0 : -1.0;  // +1 night side (right), -1 day side
                const double r = re * L * std::cos(lat) * std::cos(lat);
                double x = side * r * std::cos(lat), y = -r * std::sin(lat);
                // Outer loops are distorted more. For L = 4.4 the equatorial distance is 33; the
                // night side is stretched by 1.396 to 46, the day side squeezed by 0.736 to 24,
                // which stays inside the magnetopause nose at 30. A larger L or a weaker squeeze
                // could push a loop through it.
                x *= side > 0 ? 1.0 + 0.09 * L : 1.0 - 0.06 * L;
                const QPointF pt(e.x() + x, e.y() + y);
                if (first) { path.moveTo(pt); first = false; } else path.lineTo(pt);
            }
            p.setPen(QPen(QColor(150, 200, 255, 210), 0.8));
            p.drawPath(path);
        }
        // Open lines of the tail from the polar caps.
        for (int s : {-1, 1}) {
            for (int k = 0; k < 3; ++k) {
                QPainterPath tail;
                const double lat = (70 + 6 * k) * kDeg;
                // s = 1 is the upper, northern side and s = -1 its mirror image. The starting
                // points lie just inside the Earth's disc, for example 7.1 units from the centre
                // at 70 degrees against a radius of 7.5, so the globe painted later covers them.
                const QPointF start(e.x() + re * std::cos(lat) * 0.3, e.y() + s * -re * std::sin(lat));
                tail.moveTo(start);
                const double yEnd = s * -(10 + 7 * k);
                // The line first rises steeply from the pole, then bends back towards the axis and
                // leaves past the right edge. With k = 0 the control heights are 25.5 and 16 and
                // the end is at 10; higher k gives lines farther out.
                tail.cubicTo(QPointF(e.x() + 4, e.y() + s * -(re + 18 + 9 * k)),
                             QPointF(e.x() + 40, e.y() + yEnd * 1.6), QPointF(W + 2, e.y() + yEnd));
                p.setPen(QPen(QColor(150, 200, 255, 170), 0.7));
                p.drawPath(tail);
            }
        }
        // The Earth, lit from the Sun on the left.
        const Noise coast(2503), green(2504);
        SphereStyle style;
        style.light = QVector3D(-1.0f, 0.0f, 0.35f);
        style.ambient = 0.05;
        style.terminatorSoftness = 0.15;
        style.atmosphere = rgb(0x5E9BFF);
        style.atmosphereStrength = 0.7;
        // The globe goes on after the field lines, because its disc hides their inner ends, which
        // run on towards the centre.
        drawSphere(p, e, re, style, [&](const SurfacePoint &sp) {
            // Surface angles come in radians and are turned into degrees; the added 10 turns the
            // globe so that a different meridian faces the viewer.
            const double lat = sp.latitude / kDeg, lon = sp.longitude / kDeg + 10;
            switch (groundAt(lon, lat, coast)) {
            case Ground::Land: return landColour(lon, lat, green);
            case Ground::Ice: return rgb(0xEEF2F6);
            default: return rgb(0x1A4C93);
            }
        });

        // Labels.
        p.setFont(unhinted(sans(8.6, true)));
        p.setPen(QColor(255, 220, 150));
        p.drawText(QPointF(3, 11), QStringLiteral("Сонце"));
        p.setFont(unhinted(sans(7.8)));
        p.setPen(QColor(255, 205, 140));
        p.drawText(QPointF(3, H - 5), QStringLiteral("сонячний вітер"));
        p.setPen(QColor(190, 220, 255));
        p.setFont(unhinted(sans(8.2, true)));
        p.drawText(QPointF(0.56 * W, 0.12 * H), QStringLiteral("магнітосфера"));
        p.setFont(unhinted(sans(7.8)));
        p.setPen(QColor(215, 230, 255));
        p.drawText(QPointF(e.x() - 12, e.y() + re + 11), QStringLiteral("Земля"));
    });
}

// ---- Image6: a polar aurora over snow -------------------------------------

QImage paintAurora(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const double W = view.width(), H = view.height();
        // Sky, aurora, stars, ridge and snow are all computed on this canvas in supersampled
        // pixels, so view lengths need a factor of ss there. Only the spruces are drawn by the
        // painter.
        Canvas canvas(img.size());
        const Noise rays(2601), fold(2602), glow(2603), snow(2604);
        const double horizon = 0.74 * H;
        const Gradient sky{{0.0, rgb(0x02040C)}, {0.6, rgb(0x06122A)}, {1.0, rgb(0x0E2A3C)}};
        // The curtain's foot: a wavy line across the sky.
        auto foot = [&](double x) { return 0.50 * H + 0.10 * H * std::sin(x / W * 5.2 + 0.6) + 9.0 * (fold.fbm(x / 40.0, 3) - 0.5); };
        // Reads the same noise as the first foot, but 20 further along, so the two curtains do not
        // wave in step.
        auto foot2 = [&](double x) { return 0.30 * H + 0.06 * H * std::sin(x / W * 3.7 + 2.2) + 7.0 * (fold.fbm(x / 35.0 + 20, 3) - 0.5); };
        // Returns the light at a point and its distance above the foot f, counted in multiples of
        // height. The first number scales the colour, the second picks it.
        auto curtain = [&](double vx, double vy, double f, double height, double bright, double seed) {
            const double d = f - vy;  // above the foot
            // Beyond 2.5 units below the foot the soft lower edge has dropped to under 2 percent,
            // so cutting it off there leaves no visible step.
            if (d < -2.5) return std::pair<double, double>{0, 0};
            const double below = d < 0 ? std::exp(-d * d / 1.5) : 1.0;
            // Light falls to 37 percent at one height above the foot; below the foot the distance
            // counts as 0, leaving the fade there to the previous factor.
            const double fall = std::exp(-std::max(0.0, d) / height);
            // Noise varies quickly across (2.2 units) and slowly upwards (60 units), which draws
            // it out into upright rays. The power deepens the dark gaps between them.
            const double ray = 0.35 + 0.85 * std::pow(rays.fbm(vx / 2.2 + seed, vy / 60.0 + seed, 4), 1.6);
            const double pulse = 0.55 + 0.6 * glow.fbm(vx / 30.0 + seed, seed, 3);
            return std::pair<double, double>{bright * below * fall * ray * pulse, std::max(0.0, d) / height};
        };
        for (int y = 0; y < canvas.height(); ++y) {
            // The half takes the middle of the pixel before converting to view units.
            const double vy = (y + 0.5) / ss;
            for (int x = 0; x < canvas.width(); ++x) {
                const double vx = (x + 0.5) / ss;
                // The sky's colours end at the horizon, and the minimum holds the last one below
                // it, where ridge and snow will be painted.
                Rgb c = sample(sky, std::min(1.0, vy / horizon));
                if (vy < horizon) {
                    auto [a, up] = curtain(vx, vy, foot(vx), 22.0, 1.25, 0.0);
                    // The second curtain hangs higher, is shorter and dimmer, and its seed of 50
                    // moves it to another part of the noise so its rays differ.
                    auto [b, up2] = curtain(vx, vy, foot2(vx), 15.0, 0.7, 50.0);
                    const Rgb green = rgb(0x3CFF8A), red = rgb(0xC8407A);
                    // Green up to 0.6 heights, 13 units for this curtain, and fully red from 2.2
                    // heights, 48 units. By then the light is down to about 11 percent, so the red
                    // is a faint upper fringe.
                    c = c + mix(green, red, smoothstep(0.6, 2.2, up)) * a;
                    c = c + mix(green, red, smoothstep(0.5, 1.8, up2)) * b;
                    // A green glow near the horizon.
                    c = c + rgb(0x12402A) * (0.6 * std::exp(-(horizon - vy) / 18.0));
                }
                canvas.at(x, y) = c;
            }
        }
        // Stars, fainter where the aurora shines.
        Rng rng(2605);
        for (int i = 0; i < 260; ++i) {
            const double vx = rng.uniform(0, W), vy = rng.uniform(0, horizon - 4);
            // Cubing favours small values: half of the stars get m below 0.125, and few come near
            // full size and brightness.
            const double m = std::pow(rng.uniform(), 3.0);
            canvas.addGlow(QPointF(vx * ss, vy * ss), 0.7 + 1.6 * m, starColour(rng.uniform(0.1, 0.7)), 0.2 + 1.2 * m);
        }

        // A far ridge with a dark fringe of forest along the horizon.
        const RidgeShape far{.baseline = horizon * ss, .amplitude = 0.035 * H * ss, .wavelength = 0.8 * W * ss,
                             .octaves = 4, .roughness = 0.45, .sharpness = 0.1, .phase = 3.0};
        Silhouette ridge = Silhouette::ridge(canvas.width(), far, Noise(2606), 2);
        ConiferStyle trees;
        trees.height = 0.07 * H * ss;
        trees.heightJitter = 0.5;
        trees.slenderness = 0.22;
        trees.spacing = 0.75;
        trees.gapChance = 0.10;
        trees.raggedness = 0.4;
        Rng treeRng(2607);
        // The trees join the ridge's outline before it is filled, so hill and forest come out as
        // one flat dark shape.
        ridge.addConifers(treeRng, trees);
        ridge.fill(canvas, [](int, int, double, double &alpha) {
            alpha = 1.0;
            return rgb(0x04080E);
        });
        // The snowfield in front, lit green by the aurora and brightest far off.
        const RidgeShape field{.baseline = (horizon + 0.07 * H) * ss, .amplitude = 0.025 * H * ss,
                               .wavelength = 0.9 * W * ss, .octaves = 3, .roughness = 0.4, .sharpness = 0.0,
                               .phase = 8.0};
        Silhouette snowfield = Silhouette::ridge(canvas.width(), field, Noise(2610), 2);
        // The snowfield is filled after the ridge and covers the foot of it, as its baseline lies
        // 0.07 H lower on the picture.
        snowfield.fill(canvas, [&](int x, int y, double depth, double &alpha) {
            alpha = 1.0;
            const double vy = double(y) / ss;
            // Features are 14 units wide but 4 high, so the noise reads as flat, wind-drawn
            // drifts.
            const double drift = snow.fbm(x / (14.0 * ss), y / (4.0 * ss), 4);
            const double near = clamp01((vy - horizon) / (H - horizon));
            // Falls to 37 percent at a depth of 10 view units; the green added below therefore
            // goes from 0.5 of full strength at depth 0 towards 0.15.
            const double sheen = std::exp(-depth / (10.0 * ss));
            Rgb c = mix(rgb(0x6A9A9C), rgb(0x34505E), near);
            c = c + rgb(0x2FB070) * (0.35 * sheen + 0.15) + rgb(0x20303A) * (0.5 * (drift - 0.5));
            return c;
        });
        // Drawn pixel for pixel, so it must come before the scale that the spruces need.
        p.drawImage(0, 0, canvas.toImage(2608));

        // Two spruces in the foreground on the left, snow along their tiers.
        p.scale(ss, ss);
        // Both spruces draw from this one generator in turn, so swapping them or changing the
        // first also reshapes the second.
        Rng one(2609);
        ConiferStyle big = trees;
        big.tiers = 8;
        big.raggedness = 0.35;
        big.slenderness = 0.24;
        big.tierDepth = 0.35;
        for (const auto &[x, h] : {std::pair{0.09 * W, 0.58 * H}, std::pair{0.19 * W, 0.42 * H}}) {
            // Both trees stand at 0.96 H; the nearer one to the edge reaches up to 0.38 H, the
            // other to 0.54 H.
            const double base = H - 0.04 * H;
            const QPointF tip(x, base - h);
            const QPainterPath tree = coniferPath(tip, h, big, one);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(3, 8, 10));
            p.drawPath(tree);
            // The clip belongs to this tree alone; without the restore the next spruce would be
            // cut to the outline of the first.
            p.save();
            p.setClipPath(tree);
            p.setBrush(QColor(120, 190, 165, 70));
            // Takes the tree moved down by 0.9 minus the same tree moved down by 2.2, which leaves
            // slivers up to 1.3 units thick just under its upper edges. The clip keeps them within
            // the dark shape.
            p.drawPath(tree.translated(0.8, 0.9).subtracted(tree.translated(0.8, 2.2)));
            p.restore();
        }
    });
}

// Each entry ties a picture's file name to its painter. The painters receive only sizes, so
// nothing else links a drawing to its file, and a swapped name would put it in the wrong place.
const Recipe earth{"zemla", "Image2.jpg", {}, paintEarth};
const Recipe interior{"zemla", "Image3.jpg", {}, paintInterior};
const Recipe atmosphere{"zemla", "Image4.jpg", {}, paintAtmosphere};
const Recipe magnetosphere{"zemla", "Image5.jpg", {}, paintMagnetosphere};
const Recipe aurora{"zemla", "Image6.jpg", {}, paintAurora};

}  // namespace
