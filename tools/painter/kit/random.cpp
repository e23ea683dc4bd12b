/*
 * Turns integer seeds into repeatable random streams and smooth noise fields. The generator
 * carries state, so what it returns depends on the draws made before, while noise depends only on
 * its seed, position and layer. Fractal noise stacks blended lattice hashes and divides by the
 * total weight to stay between 0 and 1.
 */
#include "kit/random.h"
#include <cmath>

namespace paintkit {

std::uint32_t hash32(std::uint32_t h)
{
    // Each step can be undone, so different inputs give different outputs. Zero stays zero, which
    // is why lattice() mixes a constant into the seed.
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

namespace {

double quintic(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

// ---- Rng ------------------------------------------------------------------

Rng::Rng(std::uint64_t seed, std::uint64_t stream) : inc_((stream << 1u) | 1u)
{
    // With the state at zero this step just loads inc_. The seed is added next and stepped once,
    // so that it is mixed before the first draw.
    next();
    state_ += seed;
    next();
}

std::uint32_t Rng::next()
{
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    const auto rot = std::uint32_t(old >> 59u);
    // The mask covers rot == 0, where a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Rng::uniform() { return next() * (1.0 / 4294967296.0); }

double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }

int Rng::below(int n) { return n <= 0 ? 0 : int(uniform() * n); }

bool Rng::chance(double p) { return uniform() < p; }

double Rng::gaussian()
{
    // Keeps zero out of the logarithm.
    const double u1 = 1.0 - uniform();  // (0, 1]
    const double u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
}

// ---- Noise ----------------------------------------------------------------

double Noise::lattice(std::int32_t ix, std::int32_t iy, std::uint32_t layer) const
{
    std::uint32_t h = hash32(seed_ ^ 0x9E3779B9u);
    // Hashing between coordinates makes (1, 2) and (2, 1) unrelated points.
    h = hash32(h ^ std::uint32_t(ix));
    h = hash32(h ^ (std::uint32_t(iy) * 0x85EBCA77u));
    h = hash32(h ^ (layer * 0xC2B2AE3Du));
    return h * (1.0 / 4294967295.0);
}

double Noise::layerValue(double x, double y, std::uint32_t layer) const
{
    // Floor, not truncation, keeps cells even below zero: -0.3 lies in cell -1 at 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = std::int32_t(fx), iy = std::int32_t(fy);
    const double tx = quintic(x - fx), ty = quintic(y - fy);
    const double a = lattice(ix, iy, layer), b = lattice(ix + 1, iy, layer);
    const double c = lattice(ix, iy + 1, layer), d = lattice(ix + 1, iy + 1, layer);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double Noise::value(double x, double y) const { return layerValue(x, y, 0); }

double Noise::fbm(double x, double y, int octaves, double lacunarity, double gain) const
{
    double sum = 0, norm = 0, amp = 1, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        // Offset each layer so the lattices do not line up at the origin.
        sum += amp * layerValue(x * freq + o * 19.19, y * freq + o * 7.73, std::uint32_t(o));
        norm += amp;
        amp *= gain;
        freq *= lacunarity;
    }
    return norm > 0 ? sum / norm : 0.5;
}

double Noise::ridged(double x, double y, int octaves, double lacunarity, double gain) const
{
    double sum = 0, norm = 0, amp = 1, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        // Folds the layer about its middle: 0.5 becomes 1, while 0 and 1 become 0. Squaring
        // narrows the crest.
        double n = 1.0 - std::abs(2.0 * layerValue(x * freq + o * 11.31, y * freq + o * 5.17, 100u + o) - 1.0);
        sum += amp * n * n;
        norm += amp;
        amp *= gain;
        freq *= lacunarity;
    }
    return norm > 0 ? sum / norm : 0.5;
}

double clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

double smoothstep(double edge0, double edge1, double x)
{
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace paintkit
