/*
 * Paints shaded globes pixel by pixel, and Saturn's rings as nested ellipses. renderSphere finds
 * the point of a unit ball behind each pixel, turns it into body coordinates, asks a surface
 * function for the colour there and then applies light, limb darkening and haze; drawSphere
 * centres the result on the painter. The surface makers return such functions, built on noise with
 * constant seeds, so they carry no state from pixel to pixel. drawSaturn paints the far ring half,
 * the globe and the near half, in that order.
 */
#include "kit/bodies.h"
#include "kit/random.h"
#include <QPen>

#include <algorithm>
#include <cmath>

namespace paintkit {

// ---- Spheres --------------------------------------------------------------

QImage renderSphere(double radius, const SphereStyle &style, const SurfaceFn &surface, Rgb base)
{
    // The two extra pixels leave room for the soft rim, which reaches half a pixel past the
    // radius: radius 10 gives a side of 22.
    const int side = int(std::ceil(2.0 * radius)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Guards the divisions by radius below; radius 0 returns a transparent 2 by 2 image.
    if (radius <= 0)
        return image;
    const double c = side / 2.0;
    QVector3D light = style.light.normalized();
    const double ct = std::cos(style.tilt), st = std::sin(style.tilt);

    for (int py = 0; py < side; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < side; ++px) {
            // Offsets are taken at the pixel's centre in units of the radius, with y turned to
            // point up.
            double dx = (px + 0.5 - c) / radius, dy = (c - py - 0.5) / radius;
            const double dist = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 over one pixel across the edge: with radius 10, a pixel
            // centre 10.2 from the middle gets 0.3.
            const double cover = clamp01(radius - dist * radius + 0.5);
            if (cover <= 0)
                continue;
            if (dist > 0.999) {  // the antialiased rim takes the edge's colour
                dx *= 0.999 / dist;
                dy *= 0.999 / dist;
            }
            const double z = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));

            // Body coordinates: undo the tilt in the picture plane, then
            // longitude about the body's axis.
            const double bx = dx * ct + dy * st, by = -dx * st + dy * ct, bz = z;
            const double lat = std::asin(std::clamp(by, -1.0, 1.0));
            const double lon = std::atan2(bx, bz) + style.rotation;
            // The first three values stay in the picture's frame, while the body vector is rebuilt
            // from the rotated longitude, so patterns keyed to it turn with the globe.
            SurfacePoint sp{dx, dy, z, lon, lat,
                            QVector3D(float(std::cos(lat) * std::sin(lon)), float(by),
                                      float(std::cos(lat) * std::cos(lon)))};
            const Rgb albedo = surface ? surface(sp) : base;

            double intensity;
            if (style.emissive) {
                intensity = 1.0;
            } else {
                const double ndl = dx * light.x() + dy * light.y() + z * light.z();
                const double soft = style.terminatorSoftness;
                // Softness moves the point of no direct light to ndl = -soft. With softness 0.1
                // and ambient 0.03, a point at ndl 0 gets 0.03 + 0.97 * 0.1 / 1.1, about 0.12.
                intensity = style.ambient + (1.0 - style.ambient) * clamp01((ndl + soft) / (1.0 + soft));
            }
            intensity *= 1.0 - style.limbDarkening * (1.0 - z);
            Rgb col = albedo * intensity;
            if (style.atmosphereStrength > 0) {
                // The cube keeps the haze near the limb: z = 0.5 gives 0.125 and the middle of the
                // disc gives 0. The 0.35 below carries it somewhat past the terminator.
                const double rim = std::pow(1.0 - z, 3.0);
                const double lit = style.emissive ? 1.0
                                                  : clamp01(dx * light.x() + dy * light.y() + z * light.z() + 0.35);
                col = col + style.atmosphere * (style.atmosphereStrength * rim * lit);
            }
            const int a = int(std::lround(cover * 255));
            // The premultiplied format needs each channel scaled by coverage and no larger than
            // alpha, hence the upper bound a.
            auto ch = [&](float v) { return std::clamp(int(std::lround(clamp01(v) * cover * 255)), 0, a); };
            line[px] = qRgba(ch(col.r), ch(col.g), ch(col.b), a);
        }
    }
    return image;
}

void drawSphere(QPainter &p, QPointF centre, double radius, const SphereStyle &style, const SurfaceFn &surface,
                Rgb base)
{
    const QImage disc = renderSphere(radius, style, surface, base);
    p.drawImage(QPointF(centre.x() - disc.width() / 2.0, centre.y() - disc.height() / 2.0), disc);
}

// ---- The giant planets -------------------------------------------------------

Rgb banded(const SurfacePoint &sp, const Noise &n, const Gradient &palette, double frequency, double turbulence)
{
    // Shifts the latitude, in radians, to make the bands wavy; noise of 0.75 with turbulence 0.16
    // moves them by 0.04.
    const double warp = turbulence * (n.fbm(sp.body.x() * 3 + 11, sp.body.y() * 14 + sp.body.z() * 3, 4) - 0.5);
    const double lat = sp.latitude + warp;
    // The inner sine varies the spacing, so the bands are not evenly wide.
    const double t = 0.5 + 0.5 * std::sin(lat * frequency + 0.6 * std::sin(lat * frequency * 0.37 + 1.3));
    const double fine = n.fbm(sp.body.x() * 9 + 3, sp.latitude * 60 + sp.body.z() * 5, 3);
    // Bands set most of the palette position and fine noise the rest: with fine at 0.5, t from 0
    // to 1 maps to 0.05 to 0.9.
    return sample(palette, clamp01(t * 0.85 + fine * 0.3 - 0.1));
}

const Gradient kJupiterPalette{{0.0, rgb(0xF1E7D3)}, {0.35, rgb(0xE2CBA6)}, {0.6, rgb(0xC49466)}, {0.85, rgb(0x9E6A45)},
                               {1.0, rgb(0x85573A)}};
const Gradient kSaturnPalette{{0.0, rgb(0xF2E2B4)}, {0.5, rgb(0xE0C58A)}, {1.0, rgb(0xC09E62)}};

SurfaceFn jupiterSurface(double spotLon, double spotLat, double spotScale)
{
    const Noise n(8101);
    // The noise is captured by value because the returned function outlives this call.
    return [n, spotLon, spotLat, spotScale](const SurfacePoint &sp) {
        Rgb c = banded(sp, n, kJupiterPalette, 11.0, 0.16);
        // Offsets in units of the spot's half-axes. Longitudes include the rotation and are not
        // wrapped, so the visible face spans rotation ± π/2 and spotLon must fall in that span to
        // show; spotScale must not be 0.
        const double dl = (sp.longitude - spotLon) / (0.22 * spotScale), db = (sp.latitude - spotLat) / (0.085 * spotScale);
        const double d2 = dl * dl + db * db;
        // The fourth power gives a flat middle and a steep edge: 0.90 at half the radius, 0.20 at
        // the radius.
        const double spot = std::exp(-d2 * d2 * 1.6);
        // A pale collar peaking at 1.15 spot radii, mixed in before the spot so that the spot lies
        // over it.
        const double rim = std::exp(-std::pow(std::sqrt(d2) - 1.15, 2) * 18.0);
        c = mix(c, rgb(0xF4EEE2), rim * 0.55);
        return mix(c, mix(rgb(0xC0492E), rgb(0xD86A40), n.value(dl * 3, db * 3)), spot * 0.92);
    };
}

SurfaceFn saturnSurface()
{
    const Noise n(8102);
    return [n](const SurfacePoint &sp) { return banded(sp, n, kSaturnPalette, 9.0, 0.05); };
}

SurfaceFn uranusSurface()
{
    const Noise n(8103);
    return [n](const SurfacePoint &sp) {
        const double v = n.fbm(sp.body.x() * 2 + 5, sp.latitude * 6, 3);
        // The blend starts at latitude -0.3 and grows both ways; with v at 0.5, latitude 0.4 gives
        // 0.5.
        const Rgb c = mix(rgb(0xB4E6EA), rgb(0x8CCAD6), clamp01(std::abs(sp.latitude + 0.3) / 1.4 + (v - 0.5) * 0.25));
        return c;
    };
}

SurfaceFn neptuneSurface(bool withSpot)
{
    const Noise n(8104);
    return [n, withSpot](const SurfacePoint &sp) {
        const Gradient pal{{0.0, rgb(0x4C78E8)}, {0.5, rgb(0x3458CC)}, {1.0, rgb(0x22389A)}};
        Rgb c = banded(sp, n, pal, 7.0, 0.12);
        // White cirrus streaks along latitude circles.
        const double streak = n.fbm(sp.longitude * 2.5 + 7, sp.latitude * 30, 4);
        c = mix(c, rgb(0xF2F6FF), smoothstep(0.68, 0.82, streak) * 0.85);
        if (withSpot) {
            const double dl = (sp.longitude + 0.25) / 0.26, db = (sp.latitude + 0.38) / 0.12;
            const double d2 = dl * dl + db * db;
            c = mix(c, rgb(0x14205E), std::exp(-d2 * d2 * 1.4) * 0.9);
            // A small white cloud just south of the dark spot, with a plain Gaussian for a softer
            // edge, drawn last so that it stays on top.
            const double cl = (sp.longitude + 0.02) / 0.12, cb = (sp.latitude + 0.52) / 0.05;
            c = mix(c, rgb(0xFFFFFF), std::exp(-(cl * cl + cb * cb)) * 0.9);
        }
        return c;
    };
}

void drawRings(QPainter &p, QPointF c, double inner, double outer, double tilt, double open, bool front,
               const std::function<QColor(double)> &profile, int steps)
{
    p.save();
    p.translate(c);
    p.rotate(tilt);
    const double big = outer * 1.2;
    // The clip follows the rotation, so the halves meet along the ring's long axis; the 1.2 margin
    // leaves room for the pen's width at the outer edge.
    p.setClipRect(QRectF(-big, front ? 0 : -big, 2 * big, big));
    const double w = (outer - inner) / steps;
    for (int i = 0; i < steps; ++i) {
        const double t = (i + 0.5) / steps;
        const double a = inner + w * (i + 0.5);
        // Strands are 15 percent wider than their spacing, so no seams show along the long axis;
        // steps must be above 0.
        p.setPen(QPen(profile(t), w * 1.15));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), a, a * open);
    }
    p.restore();
}

QColor saturnRing(double t)
{
    // C ring faint, B ring bright, the Cassini division, A ring, the Encke gap.
    if (t < 0.22) return QColor(150, 135, 110, int(60 + 200 * t));
    if (t < 0.62) return QColor(232, 214, 172, 235);
    if (t < 0.68) return QColor(40, 34, 28, 60);
    // Must be tested before the fall-through below, which covers the remaining outer part.
    if (t > 0.9 && t < 0.92) return QColor(40, 34, 28, 80);
    return QColor(205, 188, 150, 210);
}

void drawSaturn(QPainter &p, QPointF c, double r, double tilt, double open, QVector3D light)
{
    SphereStyle s;
    s.light = light;
    s.ambient = 0.03;
    // QPainter turns clockwise in degrees, renderSphere counterclockwise in radians; the sign flip
    // keeps the globe's equator in line with the rings.
    s.tilt = -tilt * kDeg;
    s.terminatorSoftness = 0.1;
    drawRings(p, c, r * 1.24, r * 2.25, tilt, open, false, saturnRing);
    drawSphere(p, c, r, s, saturnSurface());
    drawRings(p, c, r * 1.24, r * 2.25, tilt, open, true, saturnRing);
}

// ---- Mars

Rgb marsAlbedo(const Noise &n, const QVector3D &b, bool cap)
{
    const double lat = std::asin(std::clamp(double(b.y()), -1.0, 1.0));
    const double dark = n.fbm(b.x() * 2.2 + 7, b.y() * 2.6 + b.z() * 2.2, 5);
    const double grain = n.fbm(b.x() * 9 - 3, b.y() * 9 + b.z() * 7, 3);
    Rgb c = mix(rgb(0xD2784A), rgb(0xB25A34), grain);
    // Dark regions need high noise and fade with distance from latitude -0.15, from full strength
    // within 0.2 radians to none at 1.1.
    c = mix(c, rgb(0x6A3A28), smoothstep(0.56, 0.72, dark) * smoothstep(1.1, 0.2, std::abs(lat + 0.15)));
    // The noise makes the cap's edge ragged around 1.27 radians, about 73 degrees; lat keeps its
    // sign, so only the northern pole gets a cap.
    const double capEdge = 1.27 + 0.08 * (n.fbm(b.x() * 8, b.z() * 8, 3) - 0.5);
    if (cap) c = mix(c, rgb(0xF4F0EC), smoothstep(capEdge - 0.04, capEdge + 0.02, lat));
    return c;
}

SurfaceFn marsSurface()
{
    const Noise n(8201);
    return [n](const SurfacePoint &sp) { return marsAlbedo(n, sp.body); };
}

// ---- The Moon

double moonAlbedo(const QVector3D &b)
{
    // Built on the first call and shared by later ones, so moonSurface has nothing to capture.
    static const Noise maria(3401), craters(3402);
    // Longitude and latitude (south up) of the face turned to the Earth.
    const double u = std::atan2(double(b.x()), double(b.z())), v = -std::asin(std::clamp(double(b.y()), -1.0, 1.0));
    const double m = smoothstep(0.42, 0.62, maria.fbm(u * 1.6 + 3, v * 1.6 + 5, 5));
    const double cr = craters.ridged(u * 6, v * 6, 3);
    // With cr at 0.5, full maria lower the brightness from 0.95 to 0.53.
    return clamp01(0.95 - 0.42 * m + 0.10 * (cr - 0.5));
}

Rgb lunarGrey(double v) { return mix(rgb(0x5E5B58), rgb(0xC9C5BE), clamp01(v)); }

SurfaceFn moonSurface()
{
    return [](const SurfacePoint &sp) { return lunarGrey(moonAlbedo(sp.body)); };
}

}  // namespace paintkit
