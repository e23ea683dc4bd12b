// Topic 6 (the Moon): the Earth over the lunar horizon, a close view of the
// cratered surface, a spacecraft in lunar orbit, a crater with an enlarged
// detail of its floor, and a diagram of the tides.
//
// The relief is one procedural crater field (layers of hashed craters, each
// layer half the size of the one above), shaded by a low Sun. Pictures that
// the screen stretches are painted on a view of the shape they are shown in
// and squeezed into their stored size at the end.

#include "kit/kit.h"
#include "recipe.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace paintkit;

namespace {


// ---- Relief -----------------------------------------------------------------

std::uint32_t hash(std::int32_t i, std::int32_t j, std::uint32_t k)
{
    std::uint32_t h = std::uint32_t(i) * 0x8DA6B343u ^ std::uint32_t(j) * 0xD8163841u ^ k * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double unit(std::uint32_t h) { return (h >> 8) * (1.0 / 16777216.0); }

// A simple bowl crater with a raised rim and an ejecta blanket, in units of
// its radius; r is the distance from the centre over the radius.
double bowl(double r, double depth)
{
    constexpr double kRim = 0.07;
    if (r < 1.0) return -depth + (depth + kRim) * r * r;
    return kRim * std::exp(-3.5 * (r - 1.0));
}

// Craters of every size: `layers` layers of cells, the first `largest` units
// across, each half the size of the one before. A cell holds at most one
// crater. Craters much smaller than `footprint` (a pixel, in the same units)
// fade out so that the distance does not shimmer.
struct CraterField {
    std::uint32_t seed = 1;
    double largest = 4.0;
    int layers = 7;
    double density = 0.6;

    double height(double x, double y, double footprint) const
    {
        double h = 0;
        double s = largest;
        for (int l = 0; l < layers; ++l, s *= 0.5) {
            const double fade = smoothstep(0.6 * footprint, 2.0 * footprint, 0.2 * s);
            if (fade <= 0) break;
            const int i0 = int(std::floor(x / s)), j0 = int(std::floor(y / s));
            for (int j = j0 - 1; j <= j0 + 1; ++j)
                for (int i = i0 - 1; i <= i0 + 1; ++i) {
                    const std::uint32_t k = seed * 131u + std::uint32_t(l);
                    if (unit(hash(i, j, k)) > density) continue;
                    const double cx = (i + unit(hash(i, j, k + 7001u))) * s;
                    const double cy = (j + unit(hash(i, j, k + 9002u))) * s;
                    const double r = s * (0.10 + 0.34 * std::pow(unit(hash(i, j, k + 5003u)), 1.6));
                    const double d = std::hypot(x - cx, y - cy) / r;
                    if (d >= 3.0) continue;
                    // Old craters are shallower than fresh ones.
                    const double depth = 0.16 + 0.24 * unit(hash(i, j, k + 3004u));
                    h += fade * r * bowl(d, depth);
                }
        }
        return h;
    }
};

// A large complex crater, in units of its radius: a flat floor, terraced
// walls, a sharp rim, an ejecta blanket and a cluster of central peaks.
double complexCrater(double r, double angle, const Noise &n)
{
    const double wobble = 1.0 + 0.035 * (n.fbm(std::cos(angle) * 2 + 5, std::sin(angle) * 2 + 5, 3) - 0.5) * 2;
    r /= wobble;
    constexpr double kFloor = -0.15, kRim = 0.05, kFloorEdge = 0.5;
    double h;
    if (r < kFloorEdge) {
        h = kFloor;
    } else if (r < 1.0) {
        const double t = (r - kFloorEdge) / (1.0 - kFloorEdge);
        // Slumped terraces, broken up along the rim.
        const double broken = n.fbm(std::cos(angle) * 3 + 1, std::sin(angle) * 3 + 1, 3);
        const double steps = t + 0.03 * std::sin(t * 2 * kPi * 3 + 6 * broken) * (0.4 + broken);
        h = kFloor + (kRim - kFloor) * std::pow(smoothstep(0.0, 1.0, steps), 1.3);
    } else {
        h = kRim * std::exp(-3.0 * (r - 1.0));
    }
    // Central peaks.
    for (int k = 0; k < 4; ++k) {
        const double a = k * 1.7 + 0.4, dist = k == 0 ? 0.0 : 0.08;
        const double px = dist * std::cos(a), py = dist * std::sin(a);
        const double dx = r * std::cos(angle) - px, dy = r * std::sin(angle) - py;
        h += (k == 0 ? 0.09 : 0.06) * std::exp(-(dx * dx + dy * dy) / 0.004);
    }
    return h;
}

// Shaded relief seen from straight above: `area` (terrain units) onto a
// canvas of `size` pixels. The Sun stands at `azimuth` (radians, image
// coordinates: 0 to the right, pi/2 downward) and `elevation`; shadows are
// cast along the light.
Canvas reliefFromAbove(QSize size, QRectF area, const std::function<double(double, double, double)> &height,
                       const std::function<Rgb(double, double)> &albedo, double azimuth, double elevation)
{
    const int w = size.width(), hgt = size.height();
    const double fp = area.width() / w;
    std::vector<double> h(std::size_t(w) * hgt);
    double top = -1e9;
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = height(area.left() + (x + 0.5) * fp, area.top() + (y + 0.5) * fp, fp);
            h[std::size_t(y) * w + x] = v;
            top = std::max(top, v);
        }
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, hgt - 1);
        return h[std::size_t(y) * w + x];
    };
    const double lx = std::cos(azimuth), ly = std::sin(azimuth);
    const QVector3D light(float(std::cos(elevation) * lx), float(std::cos(elevation) * ly), float(std::sin(elevation)));
    const double rise = std::tan(elevation) * fp;  // ray rise per pixel step
    Canvas canvas(size);
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            const double gx = (at(x + 1, y) - at(x - 1, y)) / (2 * fp);
            const double gy = (at(x, y + 1) - at(x, y - 1)) / (2 * fp);
            const QVector3D n = QVector3D(float(-gx), float(-gy), 1.0f).normalized();
            double lit = std::max(0.0, double(QVector3D::dotProduct(n, light))) / std::sin(elevation);
            // March toward the Sun: is the point in a shadow?
            const double h0 = at(x, y);
            for (int k = 1; k < 4 * (w + hgt); ++k) {
                const double ray = h0 + rise * k;
                if (ray > top) break;
                const int sx = int(std::lround(x + lx * k)), sy = int(std::lround(y + ly * k));
                if (sx < 0 || sy < 0 || sx >= w || sy >= hgt) break;
                if (at(sx, sy) > ray + 0.2 * rise) {
                    lit = 0.0;
                    break;
                }
            }
            const Rgb a = albedo(area.left() + (x + 0.5) * fp, area.top() + (y + 0.5) * fp);
            canvas.at(x, y) = a * (0.015 + 0.9 * std::pow(std::min(lit, 2.2), 0.85));
        }
    return canvas;
}

// ---- Image1: the Earth over the lunar horizon -------------------------------

void paintEarth(QPainter &p, QPointF centre, double radius)
{
    SphereStyle style;
    style.light = QVector3D(-0.78f, 0.22f, 0.58f);
    style.ambient = 0.0;
    style.terminatorSoftness = 0.10;
    style.tilt = 0.3;
    style.atmosphere = rgb(0x7FB4FF);
    style.atmosphereStrength = 0.9;
    drawSphere(p, centre, radius, style, earthSurface(15, -25));
}

QImage paintEarthrise(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const int W = img.width(), H = img.height();
        // Black sky, the Earth half risen beyond the hills.
        p.save();
        p.scale(ss, ss);
        paintEarth(p, QPointF(0.66 * view.width(), 0.30 * view.height()), 23.0);
        p.restore();

        // The ground, column by column, front to back (occlusion by a
        // height buffer), from a camera 0.6 units above the ground.
        const CraterField field{6103, 2.5, 8, 0.62};
        const Noise hills(6104);
        const double horizon = 0.60 * H, f = 190.0 * ss, camera = 0.6;
        // A huge crater far ahead: its rim makes the mountains on the horizon.
        const double bigX = -4.0, bigZ = 44.0, bigR = 17.0;
        const Noise rimNoise(6105);
        auto ground = [&](double x, double z, double fp) {
            double h = field.height(x, z, fp);
            h += 0.35 * (hills.fbm(x / 6.0 + 3, z / 6.0 + 7, 4) - 0.5);
            const double dx = x - bigX, dz = z - bigZ;
            const double r = std::hypot(dx, dz) / bigR;
            if (r < 3) h += bigR * 0.55 * complexCrater(r, std::atan2(dz, dx), rimNoise) * smoothstep(3.0, 2.2, r);
            // Mountains far away, and the fall of the ground beyond the
            // near horizon of a small globe.
            h += 6.0 * smoothstep(40.0, 70.0, z) * (0.25 + 0.75 * rimNoise.ridged(x / 16.0 + 2, z / 25.0, 5));
            h -= (x * x + z * z) / (2 * 1500.0);
            return h;
        };
        const QVector3D sun = QVector3D(-0.85f, 0.35f, 0.32f).normalized();  // x right, z ahead, y up
        QImage ground_(W, H, QImage::Format_ARGB32_Premultiplied);
        ground_.fill(Qt::transparent);
        const Noise tone(6106);
        for (int px = 0; px < W; ++px) {
            const double dir = (px + 0.5 - W / 2.0) / f;
            double ybuf = H;
            for (double z = 1.4; z < 90.0 && ybuf > 0; z *= 1.0025) {
                const double x = dir * z;
                const double fp = z / f;
                const double e = std::max(fp, 0.004);
                const double h = ground(x, z, fp);
                const double y = horizon + (camera - h) * f / z;
                if (y >= ybuf) continue;
                const double gx = (ground(x + e, z, fp) - ground(x - e, z, fp)) / (2 * e);
                const double gz = (ground(x, z + e, fp) - ground(x, z - e, fp)) / (2 * e);
                const QVector3D n = QVector3D(float(-gx), 1.0f, float(-gz)).normalized();
                const double lit = std::max(0.0, double(QVector3D::dotProduct(n, sun))) / 0.45;
                const double a = 0.55 + 0.25 * (tone.fbm(x / 3.0, z / 3.0, 3) - 0.5);
                const Rgb c = lunarGrey(a) * (0.02 + 0.85 * std::pow(std::min(lit, 2.0), 0.9));
                const QRgb q = qRgb(std::clamp(int(c.r * 255), 0, 255), std::clamp(int(c.g * 255), 0, 255),
                                    std::clamp(int(c.b * 255), 0, 255));
                for (int py = std::max(0, int(std::ceil(y))); py < int(ybuf); ++py)
                    ground_.setPixel(px, py, q);
                ybuf = std::max(0.0, std::ceil(y));
            }
        }
        p.drawImage(0, 0, ground_);
    });
}

// ---- Image2: a close view of the cratered surface ---------------------------

QImage paintCratered(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 2;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        const CraterField field{6201, 3.2, 9, 0.6};
        const Noise n(6202), rough(6203);
        struct Big {
            double x, y, r;
        };
        const Big bigs[] = {{3.3, 4.2, 2.3}, {8.0, 8.4, 1.15}, {7.6, 1.6, 0.8}};
        auto height = [&](double x, double y, double fp) {
            double h = field.height(x, y, fp) + 0.08 * (rough.fbm(x * 1.5, y * 1.5, 4) - 0.5);
            for (const Big &b : bigs) {
                const double d = std::hypot(x - b.x, y - b.y) / b.r;
                if (d < 3) h += b.r * (b.r > 2 ? complexCrater(d, std::atan2(y - b.y, x - b.x), n) : bowl(d, 0.36));
            }
            return h;
        };
        auto albedo = [&](double x, double y) {
            double v = 0.55 + 0.3 * (n.fbm(x / 2.5 + 11, y / 2.5 + 3, 4) - 0.5);
            // The young crater is brighter, with a halo of fresh ejecta.
            const double d = std::hypot(x - bigs[1].x, y - bigs[1].y) / bigs[1].r;
            v += 0.25 * std::exp(-d * d / 2.5);
            return lunarGrey(v);
        };
        const QRectF area(0, 0, 10.0, 10.0 * view.height() / view.width());
        const Canvas c = reliefFromAbove(img.size(), area, height, albedo, kPi * 1.07, 0.42);
        p.drawImage(0, 0, c.toImage(6204));
    });
}

// ---- Image3: a spacecraft in orbit above the Moon ---------------------------

// The lunar globe seen from low orbit: the limb arcs across the picture.
void paintLunarLimb(QImage &img, QPointF centre, double radius, double scale)
{
    const CraterField field{6301, 0.16, 8, 0.6};
    const Noise maria(6302), tone(6303);
    const QVector3D sun = QVector3D(-0.9f, 0.3f, 0.32f).normalized();
    const QVector3D kAxis = QVector3D(0.0f, 0.85f, 0.53f).normalized();
    const QVector3D kEast(1.0f, 0.0f, 0.0f);
    const QVector3D kNorth = QVector3D::crossProduct(kAxis, kEast);
    Canvas canvas = Canvas::fromImage(img);
    for (int py = 0; py < img.height(); ++py)
        for (int px = 0; px < img.width(); ++px) {
            double acc = 0;
            Rgb sum{};
            for (int s = 0; s < 4; ++s) {  // 2 x 2 samples a pixel at the rim
                const double dx = (px + 0.25 + 0.5 * (s % 2) - centre.x()) / radius;
                const double dy = (centre.y() - py - 0.25 - 0.5 * (s / 2)) / radius;
                const double d2 = dx * dx + dy * dy;
                if (d2 >= 1.0) continue;
                const double dz = std::sqrt(1.0 - d2);
                // Surface coordinates: the point projected on a plane square
                // to the middle of the visible cap.
                const QVector3D N{float(dx), float(dy), float(dz)};
                const double u = QVector3D::dotProduct(N, kEast), v = QVector3D::dotProduct(N, kNorth);
                const double fp = 1.0 / (radius * std::max(double(QVector3D::dotProduct(N, kAxis)), 0.05));
                const double e = std::max(fp, 0.0004);
                const double h = field.height(u, v, fp);
                const double gu = (field.height(u + e, v, fp) - h) / e;
                const double gv = (field.height(u, v + e, fp) - h) / e;
                const QVector3D east = (kEast - N * QVector3D::dotProduct(N, kEast)).normalized();
                const QVector3D north = (kNorth - N * QVector3D::dotProduct(N, kNorth)).normalized();
                const QVector3D n = (N - east * float(gu) - north * float(gv)).normalized();
                const double lit = std::max(0.0, double(QVector3D::dotProduct(n, sun)));
                double a = 0.62 + 0.2 * (tone.fbm(u * 8, v * 8, 4) - 0.5);
                a -= 0.3 * smoothstep(0.5, 0.58, maria.fbm(u * 3.0 + 4, v * 3.0 + 1, 4));
                sum = sum + lunarGrey(a) * (0.01 + 0.9 * std::pow(std::min(lit / 0.42, 2.2), 0.85));
                acc += 1;
            }
            if (acc > 0) canvas.blend(px, py, sum * (1.0 / acc), acc / 4.0);
        }
    (void)scale;
    img = canvas.toImage(6304).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A lunar orbiter, in view units about `at`: a box in gold foil between two
// wings of solar cells, a dish antenna on its boom, and the camera looking
// down at the Moon. Lit from the left, like the Moon below it.
void paintSpacecraft(QPainter &p, QPointF at, double angle)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    constexpr double kSkew = 3.5;  // the far edges, seen a little from above

    // The wings: cells in a frame, on booms from the box.
    auto wing = [&](double x0, double x1) {
        p.setPen(QPen(QColor(200, 200, 206), 0.9));
        p.drawLine(QPointF(x0 < 0 ? x1 : x0, 0), QPointF(x0 < 0 ? -11 : 11, 0));
        QPolygonF panel;
        panel << QPointF(x0, 7) << QPointF(x1, 7) << QPointF(x1 + kSkew, -7) << QPointF(x0 + kSkew, -7);
        QLinearGradient g(QPointF(x0, 0), QPointF(x1, 0));
        g.setColorAt(0.0, QColor(0x3A, 0x5C, 0xB8));
        g.setColorAt(0.5, QColor(0x22, 0x36, 0x84));
        g.setColorAt(1.0, QColor(0x16, 0x22, 0x58));
        p.setPen(QPen(QColor(210, 212, 220), 0.6));
        p.setBrush(g);
        p.drawPolygon(panel);
        p.setPen(QPen(QColor(160, 180, 230, 150), 0.3));
        constexpr int kColumns = 6;
        for (int k = 1; k < kColumns; ++k) {
            const double x = x0 + (x1 - x0) * k / kColumns;
            p.drawLine(QPointF(x, 7), QPointF(x + kSkew, -7));
        }
        p.drawLine(QPointF(x0 + kSkew / 2, 0), QPointF(x1 + kSkew / 2, 0));
    };
    wing(-50, -15);
    wing(15, 50);

    // The dish antenna on its boom, below and behind the box.
    p.setPen(QPen(QColor(190, 190, 196), 0.8));
    p.drawLine(QPointF(5, 7), QPointF(13, 17));
    p.save();
    p.translate(15, 19);
    p.rotate(-28);
    QRadialGradient dish(QPointF(-2, -1), 8);
    dish.setColorAt(0, QColor(250, 250, 252));
    dish.setColorAt(1, QColor(150, 152, 160));
    p.setPen(QPen(QColor(120, 120, 128), 0.4));
    p.setBrush(dish);
    p.drawEllipse(QPointF(0, 0), 7, 2.8);
    p.setPen(QPen(QColor(90, 90, 96), 0.5));
    p.drawLine(QPointF(0, 0), QPointF(0, -3.5));
    p.restore();

    // The box: front, top and side in gold foil, with its creases.
    p.setPen(Qt::NoPen);
    QPolygonF top, side;
    top << QPointF(-11, -8) << QPointF(11, -8) << QPointF(11 + kSkew, -11) << QPointF(-11 + kSkew, -11);
    side << QPointF(11, -8) << QPointF(11 + kSkew, -11) << QPointF(11 + kSkew, 5) << QPointF(11, 8);
    p.setBrush(QColor(0xF0, 0xD0, 0x78));
    p.drawPolygon(top);
    p.setBrush(QColor(0x8A, 0x62, 0x1E));
    p.drawPolygon(side);
    QLinearGradient gold(QPointF(-11, 0), QPointF(11, 0));
    gold.setColorAt(0.0, QColor(0xF6, 0xD8, 0x80));
    gold.setColorAt(0.45, QColor(0xD8, 0xA8, 0x40));
    gold.setColorAt(1.0, QColor(0xA8, 0x78, 0x28));
    p.setBrush(gold);
    p.drawRect(QRectF(-11, -8, 22, 16));
    Rng rng(6306);
    p.setPen(QPen(QColor(255, 236, 170, 150), 0.3));
    for (int k = 0; k < 9; ++k) {
        const QPointF a(rng.uniform(-10, 10), rng.uniform(-7, 7));
        p.drawLine(a, a + QPointF(rng.uniform(-4, 4), rng.uniform(-3, 3)));
    }

    // The camera under the box, looking down.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 205, 210));
    p.drawRect(QRectF(-7, 8, 7, 4));
    p.setBrush(QColor(20, 20, 28));
    p.drawEllipse(QPointF(-3.5, 12.2), 3.2, 1.1);
    p.restore();
}

QImage paintOrbiter(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 3;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &img) {
        {
            Rng rng(6305);
            StarFieldStyle stars;
            stars.count = 90;
            stars.minRadius = 0.15;
            stars.maxRadius = 0.4;
            stars.brightCount = 2;
            stars.brightRadius = 0.5;
            stars.glowRadius = 1.5;
            p.save();
            p.scale(ss, ss);
            drawStarField(p, QRectF(0, 0, view.width(), view.height() * 0.6), rng, stars);
            p.restore();
        }
        p.end();
        paintLunarLimb(img, QPointF(0.42 * img.width(), 2.35 * img.height()), 1.85 * img.height(), ss);
        p.begin(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ss, ss);
        paintSpacecraft(p, QPointF(0.58 * view.width(), 0.30 * view.height()), -10.0);
    });
}

// ---- Image4: a crater with an enlarged detail of its floor ------------------

QImage paintCraterDetail(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 2;
    QImage img(size * ss, QImage::Format_ARGB32_Premultiplied);
    const CraterField field{6401, 2.0, 11, 0.55};
    const Noise n(6402), rough(6403), tone(6404);
    const QPointF crater(6.6, 6.9);
    constexpr double kR = 5.6;
    // A small fresh crater on the floor: the detail that the inset shows.
    const QPointF pit(crater.x() + 2.0, crater.y() + 1.1);
    constexpr double kPitR = 0.16;
    auto height = [&](double x, double y, double fp) {
        double h = 0.6 * field.height(x, y, fp) + 0.05 * (rough.fbm(x * 2, y * 2, 5) - 0.5);
        const double d = std::hypot(x - crater.x(), y - crater.y()) / kR;
        if (d < 3) h += kR * complexCrater(d, std::atan2(y - crater.y(), x - crater.x()), n);
        const double dp = std::hypot(x - pit.x(), y - pit.y()) / kPitR;
        if (dp < 3) h += kPitR * bowl(dp, 0.4);
        // Boulders around the fresh crater.
        if (dp < 2.6 && fp < 0.01) {
            const double s = 0.018;
            const int i = int(std::floor(x / s)), j = int(std::floor(y / s));
            for (int jj = j - 1; jj <= j + 1; ++jj)
                for (int ii = i - 1; ii <= i + 1; ++ii) {
                    if (unit(hash(ii, jj, 6405)) > 0.12) continue;
                    const double bx = (ii + unit(hash(ii, jj, 6406))) * s, by = (jj + unit(hash(ii, jj, 6407))) * s;
                    const double br = s * (0.2 + 0.3 * unit(hash(ii, jj, 6408)));
                    const double q = std::hypot(x - bx, y - by) / br;
                    if (q < 1) h += br * 0.8 * std::sqrt(1 - q * q);
                }
        }
        return h;
    };
    auto albedo = [&](double x, double y) {
        double v = 0.5 + 0.25 * (tone.fbm(x / 2.0, y / 2.0, 4) - 0.5);
        const double dp = std::hypot(x - pit.x(), y - pit.y()) / kPitR;
        v += 0.3 * std::exp(-dp * dp / 3.0);
        return lunarGrey(v);
    };
    const double unitsAcross = 19.0;
    const QRectF area(0, 0, unitsAcross, unitsAcross * size.height() / size.width());
    const double sunAz = kPi * 0.96, sunEl = 0.5;
    const Canvas whole = reliefFromAbove(img.size(), area, height, albedo, sunAz, sunEl);
    img = whole.toImage(6409).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // The enlarged detail in a frame at the upper right.
    const double pxPerUnit = img.width() / unitsAcross;
    const double boxUnits = 0.62;
    const QRectF mark((pit.x() - boxUnits / 2) * pxPerUnit, (pit.y() - boxUnits / 2) * pxPerUnit, boxUnits * pxPerUnit,
                      boxUnits * pxPerUnit);
    const QRectF inset(img.width() - 86 * ss, 4 * ss, 82 * ss, 82 * ss);
    const QRectF detailArea(pit.x() - boxUnits / 2, pit.y() - boxUnits / 2, boxUnits, boxUnits);
    const Canvas detail = reliefFromAbove(inset.size().toSize(), detailArea, height, albedo, sunAz, sunEl);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen line(QColor(255, 255, 255, 220), 0.9 * ss);
    p.setPen(line);
    p.drawLine(mark.topRight(), inset.topLeft());
    p.drawLine(mark.bottomRight(), inset.bottomLeft());
    p.drawImage(inset.topLeft(), detail.toImage(6410));
    p.setBrush(Qt::NoBrush);
    p.drawRect(mark);
    p.setPen(QPen(QColor(255, 255, 255), 1.2 * ss));
    p.drawRect(inset);
    p.end();
    return shrinkTo(img, size);
}

// ---- Image5: the tidal bulges -----------------------------------------------

QImage paintTides(const Shot &shot)
{
    const auto &[size, view] = shot;
    const int ss = 4;
    return paintInView(size, view, {.supersample = ss, .inUnits = false}, [&](QPainter &p, QImage &) {
        p.scale(ss, ss);
        const double W = view.width();
        fillVertical(p, QRectF(0, 0, W, view.height()), {{0.0, rgb(0x0B1230)}, {1.0, rgb(0x141C44)}});
        Rng rng(6501);
        StarFieldStyle stars;
        stars.count = 70;
        stars.minRadius = 0.15;
        stars.maxRadius = 0.4;
        stars.brightCount = 0;
        drawStarField(p, QRectF(0, 0, W, 150), rng, stars);

        QFont font("Liberation Sans");
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        auto text = [&](QPointF c, const QString &s, QColor colour) {
            const QRectF r(c.x() - 40, c.y() - 6, 80, 12);
            p.setPen(colour);
            p.drawText(r, Qt::AlignCenter, s);
        };

        // The ocean stretched into two bulges along the line to the Moon.
        const QPointF earth(74, 74);
        constexpr double kEarthR = 33;
        QRadialGradient water(earth, 52);
        water.setColorAt(0.6, QColor(70, 150, 235));
        water.setColorAt(1.0, QColor(40, 110, 215));
        p.setPen(QPen(QColor(150, 205, 255), 0.8));
        p.setBrush(water);
        p.drawEllipse(earth, 52, 37);
        // The solid Earth.
        QRadialGradient rock(earth + QPointF(-10, -10), kEarthR * 1.4);
        rock.setColorAt(0.0, QColor(150, 170, 95));
        rock.setColorAt(0.7, QColor(95, 120, 60));
        rock.setColorAt(1.0, QColor(60, 75, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(rock);
        p.drawEllipse(earth, kEarthR, kEarthR);
        text(earth, QStringLiteral("Земля"), Qt::white);
        // Its turning.
        QPen arrow(QColor(255, 220, 120), 1.2);
        p.setPen(arrow);
        p.setBrush(Qt::NoBrush);
        const QRectF ring(earth.x() - 16, earth.y() - 16 + 12, 32, 14);
        p.drawArc(ring, 200 * 16, 140 * 16);
        p.setBrush(QColor(255, 220, 120));
        p.setPen(Qt::NoPen);
        const QPointF tip(ring.center().x() + 15.0, ring.center().y() + 2.5);
        p.drawPolygon(QPolygonF{tip + QPointF(2.6, -2.6), tip + QPointF(-2.4, -0.6), tip + QPointF(1.4, 2.4)});

        // The Moon, and the pull toward it.
        const QPointF moon(176, 74);
        SphereStyle style;
        style.light = QVector3D(-0.3f, 0.3f, 0.9f);
        drawSphere(p, moon, 11, style, moonSurface());
        text(moon + QPointF(0, 19), QStringLiteral("Місяць"), QColor(230, 230, 230));
        p.setPen(QPen(QColor(255, 220, 120), 1.0, Qt::DashLine));
        p.drawLine(QPointF(128, 74), QPointF(161, 74));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 120));
        p.drawPolygon(QPolygonF{QPointF(164, 74), QPointF(158, 71), QPointF(158, 77)});

        const QColor label(255, 255, 255);
        text(QPointF(earth.x() + 62, earth.y() - 26), QStringLiteral("приплив"), label);
        text(QPointF(earth.x() - 50, earth.y() - 26), QStringLiteral("приплив"), label);
        text(QPointF(earth.x(), earth.y() - 45), QStringLiteral("відплив"), label);
        text(QPointF(earth.x(), earth.y() + 45), QStringLiteral("відплив"), label);

        // Inset: a boat at a shore, with the levels of high and low water.
        const QRectF box(6, 140, W - 12, 79);
        p.save();
        p.setClipRect(box);
        fillVertical(p, box, {{0.0, rgb(0x9CCBF2)}, {1.0, rgb(0xDDEEFA)}});
        const double high = box.top() + 30, low = box.top() + 48;
        // The sea at low water.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(45, 110, 185));
        p.drawRect(QRectF(box.left(), low, box.width(), box.bottom() - low));
        // The shore rising to the right, wet below the high-water line.
        QPainterPath shore;
        shore.moveTo(box.left() + 70, box.bottom());
        shore.cubicTo(box.left() + 110, box.bottom() - 28, box.left() + 140, high - 4, box.right(), high - 16);
        shore.lineTo(box.right(), box.bottom());
        shore.closeSubpath();
        QLinearGradient sand(0, high - 16, 0, box.bottom());
        sand.setColorAt(0.0, QColor(222, 196, 140));
        sand.setColorAt(1.0, QColor(160, 130, 85));
        p.setBrush(sand);
        p.drawPath(shore);
        // The boat afloat on the low water.
        const double bx = box.left() + 48;
        QPainterPath hull;
        hull.moveTo(bx - 20, low - 5);
        hull.lineTo(bx + 20, low - 5);
        hull.lineTo(bx + 14, low + 3);
        hull.lineTo(bx - 15, low + 3);
        hull.closeSubpath();
        p.setBrush(QColor(150, 60, 40));
        p.drawPath(hull);
        p.setPen(QPen(QColor(80, 50, 30), 1.0));
        p.drawLine(QPointF(bx - 1, low - 5), QPointF(bx - 1, low - 33));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 245));
        p.drawPolygon(QPolygonF{QPointF(bx + 0.5, low - 32), QPointF(bx + 0.5, low - 8), QPointF(bx + 17, low - 8)});
        // The two levels.
        p.setPen(QPen(QColor(20, 60, 140), 1.0, Qt::DashLine));
        p.drawLine(QPointF(box.left(), high), QPointF(box.right(), high));
        QFont small = font;
        small.setPixelSize(8);
        p.setFont(small);
        p.setPen(QColor(20, 50, 120));
        p.drawText(QRectF(box.left() + 3, high - 11, 80, 10), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("приплив"));
        p.setPen(QColor(255, 255, 255));
        p.drawText(QRectF(box.left() + 3, low + 6, 80, 10), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("відплив"));
        p.restore();
        p.setPen(QPen(QColor(230, 230, 230), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    });
}

const Recipe earthrise{"mis", "Image1.jpg", {}, paintEarthrise};
const Recipe cratered{"mis", "Image2.jpg", {}, paintCratered};
const Recipe orbiter{"mis", "Image3.jpg", {}, paintOrbiter};
const Recipe craterDetail{"mis", "Image4.jpg", {}, paintCraterDetail};
const Recipe tides{"mis", "Image5.jpg", {}, paintTides};

}  // namespace
