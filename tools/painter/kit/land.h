// Landscapes: ridge silhouettes and conifers.
#pragma once

#include "kit/canvas.h"
#include "kit/random.h"
#include <QPainterPath>
#include <functional>
#include <vector>

namespace paintkit {

// ---- Ridges and silhouettes -----------------------------------------------

struct RidgeShape {
    double baseline;          // mean crest height (y, pixels from the top)
    double amplitude;         // crest rises/falls about this much
    double wavelength;        // size of the main hills, pixels
    int octaves = 5;
    double roughness = 0.5;   // gain between octaves
    double sharpness = 0.3;   // 0 rounded hills .. 1 sharp ridged peaks
    double phase = 0.0;       // shifts the noise along x
};

struct ConiferStyle {
    double height = 8.0;       // mean tree height, pixels
    double heightJitter = 0.35;
    double slenderness = 0.28; // half-width at the base / height
    double spacing = 0.9;      // distance between trees / tree width
    double sink = 0.35;        // part of the tree below the crest line
    int tiers = 4;             // notched layers of branches
    double tierDepth = 0.3;
    double gapChance = 0.04;   // clearings
    double raggedness = 0.0;   // random spread of the tiers' widths (0..1)
};

// One conifer as a closed path with notched, drooping tiers of branches
// (for trees large enough to show them; small ones go on a Silhouette).
QPainterPath coniferPath(QPointF tip, double height, const ConiferStyle &style, Rng &rng);

// The top edge of a shape, sampled `oversample` times per pixel column
// (y grows downward; the shape covers everything below its top).
class Silhouette {
public:
    Silhouette(int width, int oversample = 4, double top = 0.0);

    static Silhouette ridge(int width, const RidgeShape &shape, const Noise &noise, int oversample = 4);

    int width() const { return width_; }
    int oversample() const { return os_; }
    int samples() const { return int(top_.size()); }
    double &sample(int i) { return top_[std::size_t(i)]; }
    double sample(int i) const { return top_[std::size_t(i)]; }
    double topAt(double x) const;  // interpolated
    double minTop() const;
    double meanTop() const;

    // Raises a fringe of conifer tops along the edge.
    void addConifers(Rng &rng, const ConiferStyle &style);
    // Raises one conifer with its tip at (x, tipY).
    void addConifer(double x, double tipY, double height, const ConiferStyle &style);

    // The shape as a closed path down to `bottom`, for QPainter recipes.
    QPainterPath path(double bottom) const;

    // Paints the shape onto the canvas with antialiased edges. `shade`
    // gives the colour at pixel (x, y) and its depth below the local top,
    // with its opacity (multiplied by the edge coverage) in `alpha`.
    // Stops `maxDepth` pixels below the top.
    using ShadeFn = std::function<Rgb(int x, int y, double depth, double &alpha)>;
    void fill(Canvas &canvas, const ShadeFn &shade, double maxDepth = 1e9) const;

private:
    int width_;
    int os_;
    std::vector<double> top_;
};

}  // namespace paintkit
