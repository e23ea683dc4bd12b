/*
 * Draws conifers and ridges, either as vector paths or as antialiased canvas pixels. A Silhouette
 * stores just its upper edge, several heights per pixel column, with y growing downwards so that a
 * smaller value is higher. ridge sets the heights from noise, addConifer and addConifers raise
 * them, and path or fill reads them out, so trees must be planted before either is called.
 * Everything beneath the edge counts as solid. coniferPath stands apart and outlines a single
 * tree.
 */
#include "kit/land.h"
#include <algorithm>
#include <cmath>

namespace paintkit {

// ---- Silhouettes ----------------------------------------------------------

namespace {

double interpolate(const std::vector<double> &top, int os, double x)
{
    // Sample i sits at x = (i + 0.5) / os, and this undoes it: with os = 2, x = 1 gives s = 1.5,
    // midway between samples 1 and 2. Past either end the outermost height holds, so trees can be
    // rooted off the picture.
    const double s = x * os - 0.5;
    const int n = int(top.size());
    if (s <= 0)
        return top.front();
    if (s >= n - 1)
        return top.back();
    const int i = int(s);
    const double f = s - i;
    return top[std::size_t(i)] * (1 - f) + top[std::size_t(i) + 1] * f;
}

}  // namespace

QPainterPath coniferPath(QPointF tip, double height, const ConiferStyle &style, Rng &rng)
{
    const int tiers = std::max(1, style.tiers);
    const double halfWidth = height * style.slenderness;
    const double tierHeight = height / tiers;
    // Called once per tier and side even when raggedness is zero, so changing the raggedness does
    // not shift the numbers later users of rng receive.
    auto jitter = [&] { return 1.0 + style.raggedness * (rng.uniform() - 0.5); };

    // Branch tips and notches down one side; `side` is +1 right, -1 left.
    auto side = [&](double dir) {
        std::vector<std::pair<QPointF, QPointF>> tiersOut;  // (control, branch tip), then notch
        std::vector<QPointF> notches;
        for (int k = 0; k < tiers; ++k) {
            const double f = double(k + 1) / tiers;
            const double reach = halfWidth * f * jitter();
            const double y = tip.y() + tierHeight * (k + 1);
            // The branch's upper edge bulges out, then its tip droops.
            const QPointF branch(tip.x() + dir * reach, y + tierHeight * 0.35);
            const double innerY = tip.y() + tierHeight * k;
            const QPointF control(tip.x() + dir * reach * 0.75, innerY + tierHeight * 0.45);
            tiersOut.emplace_back(control, branch);
            notches.emplace_back(tip.x() + dir * reach * (1.0 - style.tierDepth), y);
        }
        return std::make_pair(tiersOut, notches);
    };
    const auto [right, rightNotches] = side(1.0);
    const auto [left, leftNotches] = side(-1.0);
    const double trunk = std::max(0.5, halfWidth * 0.08);
    const double bottom = tip.y() + height;

    QPainterPath path(tip);
    for (int k = 0; k < tiers; ++k) {
        path.quadTo(right[k].first, right[k].second);
        // The lowest notch is skipped because the trunk begins there.
        if (k + 1 < tiers)
            path.lineTo(rightNotches[k]);
    }
    path.lineTo(tip.x() + trunk, bottom);
    path.lineTo(tip.x() + trunk, bottom + tierHeight * 0.5);
    path.lineTo(tip.x() - trunk, bottom + tierHeight * 0.5);
    path.lineTo(tip.x() - trunk, bottom);
    // The left side was built from the top down but is walked from the base up, so each curve ends
    // at the notch of the tier above, and the topmost at the tip.
    for (int k = tiers - 1; k >= 0; --k) {
        path.lineTo(left[k].second);
        const QPointF from = k > 0 ? leftNotches[k - 1] : tip;
        // Back up the branch to the notch above (the curve mirrored).
        path.quadTo(left[k].first, from);
    }
    path.closeSubpath();
    return path;
}

// At least one sample is stored even for zero width, because front(), back() and min_element need
// one to read.
Silhouette::Silhouette(int width, int oversample, double top)
    : width_(width), os_(std::max(1, oversample)), top_(std::size_t(std::max(1, width * std::max(1, oversample))), top)
{
}

Silhouette Silhouette::ridge(int width, const RidgeShape &shape, const Noise &noise, int oversample)
{
    Silhouette s(width, oversample);
    for (int i = 0; i < s.samples(); ++i) {
        const double x = (i + 0.5) / s.os_ + shape.phase;
        const double u = x / shape.wavelength;
        // The fixed second coordinates, 0.37 and 3.71, pick two different lines through the noise,
        // so the soft and sharp shapes do not copy each other.
        const double soft = noise.fbm(u, 0.37, shape.octaves, 2.0, shape.roughness);
        const double sharp = noise.ridged(u, 3.71, shape.octaves, 2.0, shape.roughness);
        const double v = soft + (sharp - soft) * shape.sharpness;
        // A noise value of 0.5 lies on the baseline. With baseline 100 and amplitude 20, v = 1
        // gives 80, a peak, and v = 0 gives 120.
        s.top_[std::size_t(i)] = shape.baseline - shape.amplitude * (v - 0.5) * 2.0;
    }
    return s;
}

double Silhouette::topAt(double x) const { return interpolate(top_, os_, x); }

double Silhouette::minTop() const { return *std::min_element(top_.begin(), top_.end()); }

double Silhouette::meanTop() const
{
    double sum = 0;
    for (double t : top_)
        sum += t;
    return sum / double(top_.size());
}

// For each column under the crown, searches down from the tip for the first depth where the crown
// is wide enough to reach it. The edge is raised to that height or left alone, never lowered, so
// overlapping trees merge in any order.
void Silhouette::addConifer(double x, double tipY, double height, const ConiferStyle &style)
{
    if (height <= 0)
        return;
    const double halfWidth = height * style.slenderness;
    const int tiers = std::max(1, style.tiers);
    // Half-width of the crown at depth s below the tip: widening towards
    // the base, notched where each tier of branches begins.
    // Each tier's width varies by a hash of the tree's place and the tier.
    const auto treeKey = std::uint32_t(std::int32_t(std::lround(x * 64.0)));
    auto tierScale = [&](int tier, double side) {
        if (style.raggedness <= 0)
            return 1.0;
        // A hash of the position takes the place of random draws, so a tree keeps its shape
        // whatever is planted before it. The last bit of the key separates the two sides.
        const std::uint32_t hsh = hash32(hash32(treeKey ^ 0xA511E9B3u) ^ std::uint32_t(tier * 2 + (side > 0)));
        return 1.0 + style.raggedness * (hsh * (1.0 / 4294967295.0) - 0.5);
    };
    // With height 100, half-width 20, 4 tiers, tierDepth 0.5 and no raggedness, the width grows to
    // nearly 10 just above s = 50, then snaps back to 5 where the next tier starts.
    auto crown = [&](double s, double side) {
        const double f = s / height;
        const int tier = int(f * tiers);
        const double tierPhase = f * tiers - tier;
        return halfWidth * f * (1.0 - style.tierDepth * (1.0 - tierPhase)) * tierScale(tier, side);
    };
    constexpr int kSteps = 48;
    const int i0 = std::max(0, int(std::floor((x - halfWidth) * os_)));
    const int i1 = std::min(samples() - 1, int(std::ceil((x + halfWidth) * os_)));
    for (int i = i0; i <= i1; ++i) {
        const double dx = (i + 0.5) / os_ - x;
        const double a = std::abs(dx);
        double prevS = 0, prevW = 0;
        for (int k = 1; k <= kSteps; ++k) {
            const double s = height * k / kSteps;
            const double w = crown(s, dx);
            if (w >= a) {
                // Places the edge between two steps: widths of 2 and 4 around a column 3 away give
                // the midpoint, which hides the 48-step grid.
                const double f = w > prevW ? (a - prevW) / (w - prevW) : 1.0;
                const double y = tipY + prevS + (s - prevS) * clamp01(f);
                top_[std::size_t(i)] = std::min(top_[std::size_t(i)], y);
                break;
            }
            prevS = s;
            prevW = w;
        }
    }
}

void Silhouette::addConifers(Rng &rng, const ConiferStyle &style)
{
    // Trees are rooted on a copy of the bare crest. Reading top_ instead would stand each tree on
    // its neighbour's crown.
    const std::vector<double> crest = top_;
    double x = -style.height * style.slenderness;
    while (x < width_ + style.height) {
        // Clamping the draw to two deviations bounds the sizes: height 40 with jitter 0.2 stays
        // within 24 to 56.
        const double h = std::max(1.0, style.height * (1.0 + style.heightJitter * std::clamp(rng.gaussian(), -2.0, 2.0)));
        const double halfWidth = h * style.slenderness;
        // A gap skips the tree but still takes the step below. Otherwise the foot goes sink * h
        // under the crest: crest 200, h = 40 and sink 0.1 put the tip at 164 and the foot at 204.
        if (!rng.chance(style.gapChance))
            addConifer(x, interpolate(crest, os_, x) + style.sink * h - h, h, style);
        // The lower bound of half a sample keeps x advancing, so the loop ends even with zero
        // spacing.
        x += std::max(0.5 / os_, 2.0 * halfWidth * style.spacing * rng.uniform(0.6, 1.4));
    }
}

QPainterPath Silhouette::path(double bottom) const
{
    QPainterPath path;
    path.moveTo(0, bottom);
    // Samples sit half a step in from the sides, so the end heights are carried out to 0 and
    // width_.
    path.lineTo(0, top_.front());
    for (int i = 0; i < samples(); ++i)
        path.lineTo((i + 0.5) / os_, top_[std::size_t(i)]);
    path.lineTo(width_, top_.back());
    path.lineTo(width_, bottom);
    path.closeSubpath();
    return path;
}

void Silhouette::fill(Canvas &canvas, const ShadeFn &shade, double maxDepth) const
{
    const int w = std::min(width_, canvas.width());
    for (int x = 0; x < w; ++x) {
        const double *t = &top_[std::size_t(x) * os_];
        double lo = t[0], hi = t[0], mean = 0;
        for (int k = 0; k < os_; ++k) {
            lo = std::min(lo, t[k]);
            hi = std::max(hi, t[k]);
            mean += t[k];
        }
        mean /= os_;
        const int end = int(std::min<double>(canvas.height(), std::ceil(mean + maxDepth)));
        for (int y = std::max(0, int(std::floor(lo))); y < end; ++y) {
            double cover = 1.0;
            // Only rows above the column's lowest sample can be partly covered. A sample at 10.25
            // covers 0.75 of row 10, and the column's samples are averaged.
            if (y < hi) {
                cover = 0;
                for (int k = 0; k < os_; ++k)
                    cover += clamp01(y + 1.0 - t[k]);
                cover /= os_;
            }
            if (cover > 0) {
                double alpha = 1.0;
                // Depth runs from the column's mean height to the pixel's centre, so it can be
                // negative along the edge: with a mean of 11, row 10 gets -0.5.
                const Rgb colour = shade(x, y, y + 0.5 - mean, alpha);
                canvas.blend(x, y, colour, cover * alpha);
            }
        }
    }
}

}  // namespace paintkit
