/*
 * Colours the globe one point at a time. earthSurface turns a point of the view into longitude and
 * latitude, groundAt sorts it into land, sea or ice by coarse outlines, landColour tints the land,
 * and clouds go over the result. The outlines and colour rules work in degrees, while the view's
 * rotation is done in radians. The returned function holds its noise fields by value, so it does
 * not depend on the call that made it.
 */
#include "kit/earth.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace paintkit {

namespace {

// Coarse outlines (longitude, latitude in degrees).
using Outline = std::vector<QPointF>;

// Rings are closed by inside(), which joins the last point to the first, so the first is not
// repeated, and either winding works. No outline may cross the 180 degree meridian, because the
// test is done on a flat plane.
const Outline kNorthAmerica{
    {-166, 68.5}, {-156, 71.2}, {-141, 69.7}, {-128, 70.0}, {-115, 68.5}, {-100, 68.0}, {-95, 71.5}, {-86, 69.5},
    {-82, 66.5},  {-80, 63.5},  {-72, 61.5},  {-65, 60.0},  {-61, 56.0},  {-56, 52.0},  {-59, 48.5}, {-64, 46.0},
    {-61, 45.5},  {-66, 44.5},  {-70, 41.8},  {-74, 40.5},  {-76, 37.0},  {-75.5, 35.3}, {-78, 33.8}, {-81, 31.5},
    {-80, 27.0},  {-80.5, 25.2}, {-82.5, 27.5}, {-84, 30.0}, {-89, 30.2}, {-94, 29.5},  {-97.5, 27.0}, {-97.5, 22.0},
    {-95, 18.5},  {-91, 19.0},  {-90.5, 21.0}, {-87, 21.5}, {-88, 16.0},  {-84, 15.5},  {-83.5, 11.0}, {-81.5, 9.0},
    {-79, 9.3},   {-77.4, 8.4}, {-78, 7.5},   {-80, 7.5},   {-83, 8.3},   {-86, 11.0},  {-88, 13.3},  {-92, 14.5},
    {-96, 15.7},  {-101, 17.5}, {-105.5, 20.0}, {-105.5, 22.5}, {-109, 25.5}, {-112.5, 29.5}, {-114.6, 31.6},
    {-113, 29.0}, {-110.3, 24.0}, {-109.9, 22.9}, {-112, 24.7}, {-114.5, 28.0}, {-116, 30.5}, {-117.1, 32.5},
    {-120.6, 34.5}, {-122.5, 37.8}, {-124.2, 40.5}, {-124, 46.0}, {-124.7, 48.4}, {-127, 50.5}, {-130.5, 54.5},
    {-135, 58.0}, {-140, 59.8}, {-146, 61.0}, {-152, 59.0}, {-158, 57.0}, {-162, 55.5}, {-158.5, 58.5},
    {-162, 60.0}, {-165, 62.5}, {-164.5, 64.5}, {-168, 65.6},
};
const Outline kHudsonBay{
    {-95, 59.0}, {-94, 61.5}, {-90, 64.0}, {-86, 66.0}, {-82, 64.0}, {-78.5, 62.5}, {-77, 60.0},
    {-78.5, 56.0}, {-82, 53.0}, {-80, 51.5}, {-85, 55.0}, {-90, 57.0}, {-93, 58.5},
};
const Outline kBaffinIsland{
    {-90, 72.0}, {-80, 73.5}, {-72, 71.5}, {-66, 68.0}, {-62, 66.5}, {-65, 63.0}, {-70, 62.5}, {-74, 64.5},
    {-78, 65.0}, {-80, 68.0}, {-86, 70.0},
};
const Outline kGreenland{
    {-73, 78.0}, {-60, 82.0}, {-35, 83.5}, {-20, 82.0}, {-18, 77.0}, {-22, 70.0}, {-32, 68.0}, {-40, 65.0},
    {-43, 60.0}, {-48, 61.0}, {-52, 64.5}, {-54, 67.0}, {-56, 72.5}, {-66, 76.0},
};
const Outline kSouthAmerica{
    {-77.3, 8.5},  {-75.5, 10.5}, {-71.5, 12.4}, {-71.5, 10.5}, {-68, 10.6},   {-62, 10.7},  {-60, 8.5},
    {-57, 6.0},    {-52, 5.0},    {-50, 1.8},    {-49, -0.5},   {-44.5, -2.5}, {-40, -2.8},  {-35, -5.2},
    {-34.8, -8.0}, {-37, -12.0},  {-39, -17.0},  {-40.5, -22.0}, {-44, -23.0},  {-48.5, -26.5}, {-48.8, -28.5},
    {-51, -31.0},  {-53.5, -34.0}, {-56.5, -34.8}, {-57.5, -38.0}, {-62, -39.0},  {-65, -41.0}, {-63.5, -42.5},
    {-65.5, -45.0}, {-67.5, -46.5}, {-65.8, -48.0}, {-68.5, -51.0}, {-68.5, -52.5}, {-66.5, -55.0}, {-71, -55.2},
    {-74, -52.0},  {-75.5, -48.0}, {-74, -44.0},  {-73.6, -40.0}, {-73.2, -37.0}, {-71.6, -33.0}, {-71.3, -28.0},
    {-70.5, -23.0}, {-70.3, -18.3}, {-75, -15.5},  {-76.3, -13.5}, {-78, -10.0},  {-79.8, -7.0}, {-81.2, -5.0},
    {-80.2, -3.0}, {-80.5, -1.0},  {-80, 0.8},    {-78.8, 1.6},  {-77.5, 4.0},  {-77.5, 7.0},
};
const Outline kCuba{
    {-85, 21.9}, {-82.5, 23.1}, {-80, 23.1}, {-77, 21.5}, {-74.2, 20.2}, {-77.5, 19.9}, {-80, 21.8}, {-84, 22.0},
};
const Outline kHispaniola{{-74.5, 19.8}, {-72.8, 19.9}, {-70, 19.7}, {-68.4, 18.6}, {-71, 18.0}, {-74.4, 18.4}};
const Outline kAfrica{
    {-17.5, 14.7}, {-16.8, 21.0}, {-13, 27.5}, {-9.8, 30.0}, {-6, 35.8}, {10, 37.0}, {32, 31.0}, {43, 12.0},
    {51, 12.0},    {40, -15.0},   {20, -35.0}, {18, -32.0},  {12, -17.0}, {13, -6.0}, {9, 4.0},   {4, 6.3},
    {-4, 5.2},     {-8, 4.4},     {-13, 8.5},  {-15, 11.0},  {-17, 13.0},
};
// East of 8 degrees only Africa's outline goes on, so the data suits views centred on the
// Atlantic.
const Outline kIberiaAndFrance{
    {-9, 43.5}, {-9.5, 38.7}, {-6, 36.5}, {-2, 36.7}, {3, 42.0}, {8, 44.0}, {8, 49.0}, {2, 51.0}, {-4.5, 48.4},
    {-1.5, 46.0},
};
const Outline kBritain{{-5.5, 50.0}, {1.5, 51.0}, {0, 53.5}, {-2, 57.0}, {-5, 58.6}, {-6, 56.0}, {-3, 54.5}, {-4.5, 52.5}};

// Even-odd test: a ray runs from the point towards greater longitudes and each edge it crosses
// flips the answer, so an odd number of crossings means inside.
bool inside(const Outline &poly, double lon, double lat)
{
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const QPointF &a = poly[i], &b = poly[j];
        // An edge counts if its ends lie on different sides of lat, which also rules out level
        // edges before the division. For the edge (0, 0) to (10, 10) at lat 5 the crossing is at
        // 5, so a point at lon 3 flips and one at 7 does not.
        if ((a.y() > lat) != (b.y() > lat) && lon < (b.x() - a.x()) * (lat - a.y()) / (b.y() - a.y()) + a.x())
            in = !in;
    }
    return in;
}

}  // namespace

Ground groundAt(double lon, double lat, const Noise &coast)
{
    // A little noise on the coasts so they are not ruled lines.
    const double jl = lon + 2.2 * (coast.fbm(lon / 6.0, lat / 6.0, 3) - 0.5);
    // The shift of 40 reads another stretch of the noise, so the latitude offset does not simply
    // follow the longitude offset.
    const double jb = lat + 1.6 * (coast.fbm(lon / 6.0 + 40, lat / 6.0, 3) - 0.5);
    if (inside(kGreenland, jl, jb)) return Ground::Ice;
    // Hudson Bay lies within the North American outline, so it must be tested before the land loop
    // or it would come out as land.
    if (inside(kHudsonBay, jl, jb)) return Ground::Sea;
    for (const Outline *o : {&kNorthAmerica, &kSouthAmerica, &kCuba, &kHispaniola, &kAfrica, &kIberiaAndFrance,
                             &kBritain, &kBaffinIsland})
        if (inside(*o, jl, jb)) return Ground::Land;
    // The far south has no outline; whatever is still unclaimed below -68 becomes ice.
    if (jb < -68) return Ground::Ice;
    return Ground::Sea;
}

Rgb landColour(double lon, double lat, const Noise &n)
{
    // One noise value drives the three palettes and the desert share together, so drier patches
    // are also the lighter ones.
    const double v = n.fbm(lon / 9.0, lat / 9.0, 4);
    const double a = std::abs(lat);
    Rgb forest = mix(rgb(0x2E6A24), rgb(0x4F8436), v);
    Rgb dry = mix(rgb(0xC29E5E), rgb(0xD6B87E), v);
    Rgb tundra = mix(rgb(0x6F6E52), rgb(0x8A8668), v);
    // Deserts: south-west of North America, the Sahara, the Atacama and Patagonia.
    double desert = 0.0;
    if (lat > 20 && lat < 38 && lon < -100 && lon > -118) desert = 0.8;
    if (lat > 15 && lat < 34 && lon > -18) desert = 1.0;
    if (lat < -15 && lat > -30 && lon < -68) desert = 0.9;
    if (lat < -38 && lon > -71) desert = 0.6;
    // This box overlaps the first one. At 35 north, 105 west the maximum keeps 0.8, where a plain
    // assignment would lower it to 0.45.
    if (lat > 30 && lat < 50 && lon < -95 && lon > -110) desert = std::max(desert, 0.45);
    // The noise shifts the share by up to 0.125 for v in 0..1, which breaks up the boxes'
    // interiors; the clamp is needed because a full desert could pass 1.
    Rgb c = mix(forest, dry, std::clamp(desert + 0.25 * (v - 0.5), 0.0, 1.0));
    // Tundra goes on first and snow over it, so the order matters: at 73 degrees the tundra is
    // complete and snow covers half of it.
    if (a > 55) c = mix(c, tundra, smoothstep(55, 66, a));
    if (a > 70) c = mix(c, rgb(0xE8ECF0), smoothstep(70, 76, a));
    return c;
}

SurfaceFn earthSurface(double facingLat, double facingLon)
{
    const double lat0 = facingLat * kDeg, lon0 = facingLon * kDeg;
    const Noise coast(2202), green(2203), cloud(2204), swirl(2205);
    return [=](const SurfacePoint &sp) {
        // Turns the view about its horizontal axis by facingLat. The disc's centre (0, 0, 1) with
        // facingLat 30 gives y = 0.5 and z = 0.866, which is latitude 30 and longitude facingLon.
        const double y = sp.y * std::cos(lat0) + sp.z * std::sin(lat0);
        const double z = -sp.y * std::sin(lat0) + sp.z * std::cos(lat0);
        // Rounding can push y just past 1, where asin would return NaN.
        const double lat = std::asin(std::clamp(y, -1.0, 1.0)) / kDeg;
        // The sum is not wrapped, so the noise has no seam at the date line. Give facingLon on the
        // outlines' scale, -60 rather than 300, or the land will not be found.
        const double lon = (lon0 + std::atan2(sp.x, z)) / kDeg;
        Rgb c;
        switch (groundAt(lon, lat, coast)) {
        case Ground::Land: c = landColour(lon, lat, green); break;
        case Ground::Ice: c = rgb(0xEEF2F6); break;
        case Ground::Sea: {
            // The depth is plain noise and does not follow the distance from the shore.
            const double depth = green.fbm(lon / 14.0 + 7, lat / 14.0, 3);
            c = mix(rgb(0x0D2F6E), rgb(0x1A4C93), depth);
            if (std::abs(lat) > 72) c = mix(c, rgb(0xE6ECF2), smoothstep(72, 80, std::abs(lat)));
            break;
        }
        }
        // Clouds: swirls, the tropical band and storm belts of the middle latitudes.
        const double warp = 3.0 * (swirl.fbm(lon / 20.0, lat / 20.0, 3) - 0.5);
        // The same warp bends both axes into swirls. Dividing latitude by 7 but longitude by 11
        // draws the clouds out from east to west.
        double v = cloud.fbm(lon / 11.0 + warp, lat / 7.0 + warp, 5);
        const double belts = 0.10 * std::exp(-std::pow((std::abs(lat) - 50) / 12, 2)) +
                             0.06 * std::exp(-std::pow((lat - 6) / 5, 2));
        // A belt lowers both thresholds: at 50 degrees they drop by 0.10 to 0.54 and 0.74, so the
        // same noise gives more cloud there.
        const double cover = smoothstep(0.64 - belts, 0.84 - belts, v);
        return mix(c, rgb(0xF6F8FA), cover * 0.8);
    };
}

}  // namespace paintkit
