// The Earth: coarse continents of the Atlantic side, land colours by climate,
// and the globe's surface with seas, ice and clouds.
#pragma once

#include "kit/bodies.h"
#include "kit/random.h"

namespace paintkit {

// What lies at a longitude and latitude (degrees): land, sea, or ice (the
// polar caps and Greenland). `coast` roughens the coastlines.
enum class Ground { Sea, Land, Ice };
Ground groundAt(double lon, double lat, const Noise &coast);

// Colour of the land by latitude and place: forests, steppes, deserts, tundra.
Rgb landColour(double lon, double lat, const Noise &n);

// The globe with the point (facingLat, facingLon), degrees, toward the viewer:
// continents, seas by depth, polar ice, and clouds in their belts. Works on the
// view's coordinates, so a SphereStyle's tilt and rotation do not turn it.
SurfaceFn earthSurface(double facingLat, double facingLon);

}  // namespace paintkit
