// Seeded random numbers and value noise: the same seeds give the same values on every platform.
#pragma once

#include <cstdint>
#include <numbers>

namespace paintkit {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// A 32-bit integer hash with good avalanche (for lattice noise and keyed choices).
std::uint32_t hash32(std::uint32_t h);

// ---- Random numbers -------------------------------------------------------

// PCG32: small, fast, and the same sequence on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed, std::uint64_t stream = 0x5851F42D4C957F2DULL);

    std::uint32_t next();
    double uniform();                        // [0, 1)
    double uniform(double lo, double hi);    // [lo, hi)
    int below(int n);                        // [0, n)
    bool chance(double p);
    double gaussian();                       // mean 0, deviation 1

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

// ---- Noise ----------------------------------------------------------------

// Lattice value noise with quintic interpolation, hashed from the seed (no
// tables), so any number of independent fields can be made cheaply.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    double value(double x, double y) const;  // [0, 1], feature size 1
    double value(double x) const { return value(x, 0.37); }

    // Fractal sum of `octaves` layers, normalised to [0, 1]. Each layer has
    // `lacunarity` times the frequency and `gain` times the amplitude.
    double fbm(double x, double y, int octaves, double lacunarity = 2.0, double gain = 0.5) const;
    double fbm(double x, int octaves, double lacunarity = 2.0, double gain = 0.5) const
    {
        return fbm(x, 0.37, octaves, lacunarity, gain);
    }

    // Ridged fractal noise in [0, 1]: sharp crests where the noise crosses
    // its middle (mountain chains, cracks, filaments).
    double ridged(double x, double y, int octaves, double lacunarity = 2.0, double gain = 0.5) const;

private:
    double lattice(std::int32_t ix, std::int32_t iy, std::uint32_t layer) const;
    double layerValue(double x, double y, std::uint32_t layer) const;

    std::uint32_t seed_;
};

double smoothstep(double edge0, double edge1, double x);
double clamp01(double x);

}  // namespace paintkit
