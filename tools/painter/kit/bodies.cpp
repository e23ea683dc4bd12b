#include "kit/bodies.h"
#include "kit/random.h"
#include <algorithm>
#include <cmath>

namespace paintkit {

// ---- Spheres --------------------------------------------------------------

QImage renderSphere(double radius, const SphereStyle &style, const SurfaceFn &surface, Rgb base)
{
    const int side = int(std::ceil(2.0 * radius)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (radius <= 0)
        return image;
    const double c = side / 2.0;
    QVector3D light = style.light.normalized();
    const double ct = std::cos(style.tilt), st = std::sin(style.tilt);

    for (int py = 0; py < side; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < side; ++px) {
            double dx = (px + 0.5 - c) / radius, dy = (c - py - 0.5) / radius;
            const double dist = std::sqrt(dx * dx + dy * dy);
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
                intensity = style.ambient + (1.0 - style.ambient) * clamp01((ndl + soft) / (1.0 + soft));
            }
            intensity *= 1.0 - style.limbDarkening * (1.0 - z);
            Rgb col = albedo * intensity;
            if (style.atmosphereStrength > 0) {
                const double rim = std::pow(1.0 - z, 3.0);
                const double lit = style.emissive ? 1.0
                                                  : clamp01(dx * light.x() + dy * light.y() + z * light.z() + 0.35);
                col = col + style.atmosphere * (style.atmosphereStrength * rim * lit);
            }
            const int a = int(std::lround(cover * 255));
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

}  // namespace paintkit
