// Title screen: forested mountain ridges fading into a pale, hazy sky.

#include "kit/kit.h"
#include "recipe.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace paintkit;

namespace {

struct Ridge {
    double crest;       // mean crest height, fraction of the picture height
    double amplitude;   // fraction of the height
    double wavelength;  // main hill size, fraction of the width
    double sharpness;
    double treeHeight;  // fraction of the height
    double mist;        // strength of the valley mist in front of it
};

// Far to near.
constexpr Ridge kRidges[] = {
    {0.195, 0.060, 0.30, 0.30, 0.0040, 0.50},
    {0.240, 0.070, 0.33, 0.30, 0.0050, 0.44},
    {0.295, 0.080, 0.36, 0.30, 0.0062, 0.36},
    {0.360, 0.090, 0.40, 0.30, 0.0080, 0.40},
    {0.445, 0.100, 0.45, 0.30, 0.0110, 0.40},
    {0.565, 0.110, 0.55, 0.25, 0.0160, 0.34},
    {0.740, 0.110, 0.70, 0.20, 0.0220, 0.0},
};
constexpr int kRidgeCount = int(std::size(kRidges));

// Aerial perspective: the farther the ridge, the more of the sky's haze.
const Gradient kDepth{
    {0.00, rgb(0xA7BCD6)}, {0.20, rgb(0x809DC6)}, {0.45, rgb(0x4D72AB)},
    {0.72, rgb(0x264A88)}, {1.00, rgb(0x0D2149)},
};

const Gradient kSky{
    {0.00, rgb(0xA9C0DC)}, {0.45, rgb(0xC8D7E8)}, {1.00, rgb(0xE4EAF1)},
};
const Rgb kHaze = rgb(0xE4EAF1);

void paintSky(Canvas &canvas)
{
    const int w = canvas.width(), h = canvas.height();
    const Noise haze(31);
    const double horizon = kRidges[0].crest * h;
    for (int y = 0; y < h; ++y) {
        const Rgb base = sample(kSky, clamp01(y / horizon));
        for (int x = 0; x < w; ++x) {
            const double n = haze.fbm(x / (0.35 * w), y / (0.05 * h), 5);
            canvas.at(x, y) = base + Rgb{1, 1, 1} * ((n - 0.5) * 0.07);
        }
    }
    canvas.addGlow(QPointF(0.80 * w, 0.02 * h), 0.45 * w, rgb(0xFFFFFF), 0.07);
}

Silhouette ridgeCrest(int index, QSize size, Rng &rng)
{
    const Ridge &r = kRidges[index];
    const Noise noise(std::uint32_t(100 + index));
    const RidgeShape shape{.baseline = r.crest * size.height(),
                           .amplitude = r.amplitude * size.height(),
                           .wavelength = r.wavelength * size.width(),
                           .octaves = 7,
                           .roughness = 0.5,
                           .sharpness = r.sharpness,
                           .phase = 1000.0 * index};
    Silhouette crest = Silhouette::ridge(size.width(), shape, noise);
    // A gentle slope across the picture, so that ridges cross.
    const double slope = rng.uniform(-0.04, 0.04) * size.height();
    for (int s = 0; s < crest.samples(); ++s)
        crest.sample(s) += slope * ((s + 0.5) / crest.samples() - 0.5) * 2.0;
    return crest;
}

ConiferStyle coniferStyle(double height)
{
    ConiferStyle trees;
    trees.height = height;
    trees.spacing = 0.55;
    trees.sink = 0.45;
    trees.gapChance = 0.02;
    return trees;
}

// One forested ridge: its silhouette with a fringe of conifers, then rows of
// darker crowns down the slope, each fading into the haze below it.
void paintRidge(Canvas &canvas, int index, const Silhouette &crest, Silhouette &edge, Rng &rng)
{
    const int h = canvas.height();
    const Ridge &r = kRidges[index];
    const double depth = double(index) / (kRidgeCount - 1);  // 0 far .. 1 near
    const ConiferStyle trees = coniferStyle(r.treeHeight * h);
    edge = crest;
    edge.addConifers(rng, trees);

    const Rgb colour = sample(kDepth, depth);
    const Noise grain(std::uint32_t(500 + index));
    const double crown = std::max(1.5, trees.height * 0.5);
    edge.fill(canvas, [&](int x, int y, double below, double &) {
        const double n = grain.fbm(x / crown, y / crown, 2);
        return colour * (1.0 + (n - 0.5) * 0.04 - 0.05 * std::exp(-below / (0.02 * h)));
    });

    if (depth < 0.3)
        return;
    const double next = index + 1 < kRidgeCount ? kRidges[index + 1].crest * h : h;
    const double reach = (next - r.crest * h) * 1.6;
    const double step = trees.height * 0.85;
    const Noise wobble(std::uint32_t(900 + index));
    const Rgb dark = colour * 0.84, light = mix(colour, kHaze, 0.08) * 1.06;
    const double strength = 0.15 + 0.55 * depth * depth;
    const Noise patches(std::uint32_t(950 + index));
    double offset = 0;
    for (int row = 1;; ++row) {
        offset += step * rng.uniform(0.7, 1.3);
        if (offset > reach)
            break;
        const double flatten = clamp01(offset / reach);
        Silhouette line(canvas.width(), crest.oversample());
        const double mean = crest.meanTop();
        for (int s = 0; s < line.samples(); ++s) {
            const double x = (s + 0.5) / line.oversample();
            const double follow = crest.sample(s) + (mean - crest.sample(s)) * flatten * 0.6;
            line.sample(s) = follow + offset + (wobble.fbm(x / (6.0 * step), row * 0.7, 3) - 0.5) * step * 2.0;
        }
        line.addConifers(rng, trees);
        line.fill(canvas, [&](int x, int, double below, double &alpha) {
            alpha = strength * (0.3 + 1.4 * patches.fbm(x / (0.08 * canvas.width()), row * 0.25, 3));
            return mix(light, dark, smoothstep(0.0, step * 1.5, below));
        }, step * 3);
    }
}

// Tall spruces close by, framing the lower corners: drawn with paths so
// that their tiers of branches show.
void paintNearTrees(Canvas &canvas, Rng &rng)
{
    const int w = canvas.width(), h = canvas.height();
    QImage layer(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    ConiferStyle spruce;
    spruce.slenderness = 0.23;
    spruce.tiers = 11;
    spruce.tierDepth = 0.55;
    spruce.raggedness = 0.45;
    // Tallest toward the picture's edge, as at the border of a forest; the
    // ones behind a little lighter with the haze.
    auto cluster = [&](double from, double to, bool outerIsLeft, double tallest) {
        std::vector<double> places;
        for (double x = from; x < to; x += rng.uniform(0.025, 0.05) * w)
            places.push_back(x);
        if (outerIsLeft)  // inner (farther) trees first
            std::reverse(places.begin(), places.end());
        for (double x : places) {
            const double outward = outerIsLeft ? (to - x) / (to - from) : (x - from) / (to - from);
            const double height = tallest * h * (0.35 + 0.65 * outward) * rng.uniform(0.8, 1.05);
            p.setBrush(toQColor(mix(rgb(0x0D1E44), rgb(0x050F26), outward)));
            p.drawPath(coniferPath(QPointF(x, h * 1.02 - height), height, spruce, rng));
        }
    };
    cluster(-0.04 * w, 0.17 * w, true, 0.36);
    cluster(0.84 * w, 1.04 * w, false, 0.33);
    p.end();
    canvas.drawImage(layer);
}

// Mist settling in the valley in front of a ridge, thickening downward.
void paintMist(Canvas &canvas, int index, const Silhouette &edge)
{
    const Ridge &r = kRidges[index];
    if (r.mist <= 0)
        return;
    const int w = canvas.width(), h = canvas.height();
    const double depth = double(index) / (kRidgeCount - 1);
    const Noise wisps(77);
    const Rgb colour = mix(sample(kDepth, std::max(0.0, depth - 0.25)), kHaze, 0.35);
    const double reach = (kRidges[index + 1].crest - r.crest) * h * 1.3;
    for (int y = std::max(0, int(edge.minTop())); y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double below = y - edge.topAt(x + 0.5);
            if (below <= 0)
                continue;
            const double n = wisps.fbm(x / (0.22 * w), y / (0.02 * h) + index * 13.0, 4);
            const double a = r.mist * smoothstep(0.0, reach, below) * (0.4 + 1.2 * n);
            canvas.blend(x, y, colour, clamp01(a));
        }
    }
}

QImage paintTitle(const Shot &shot)
{
    const auto &[size, view] = shot;
    Canvas canvas(size);
    paintSky(canvas);
    Rng rng(1105);
    for (int i = 0; i < kRidgeCount; ++i) {
        const Silhouette crest = ridgeCrest(i, size, rng);
        Silhouette edge = crest;
        paintRidge(canvas, i, crest, edge, rng);
        paintMist(canvas, i, edge);
    }
    paintNearTrees(canvas, rng);
    return canvas.toImage(1105);
}

const Recipe title{"astr", "Image3.jpg", {.subsample2x2 = true, .restartInterval = 50}, paintTitle};

}  // namespace
