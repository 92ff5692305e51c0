#include <algorithm>
#include <cmath>

#include "frontend/image/render.hpp"
#include "frontend/image/scale.hpp"

namespace image {

namespace {

// The first pixel whose centre, (p + 0.5) * kTwipsPerPixel / scale, lies at or after twip v.
// At a whole scale the centre never falls on a whole twip, so the rounding has no ties to
// break; at the fractional scales of screens (quarters, eighths) the arithmetic is exact.
int edge(int v, double scale) {
    return static_cast<int>(std::ceil((2.0 * v * scale - kTwipsPerPixel) / (2.0 * kTwipsPerPixel)));
}

}  // namespace

int dotPixels(double scale) {
    return std::max(1, static_cast<int>(std::lround(scale)));
}

PixelRect toPixels(host::Rect twips, double scale) {
    const int x0 = edge(twips.x, scale);
    const int y0 = edge(twips.y, scale);
    const int x1 = edge(twips.x + twips.w, scale);
    const int y1 = edge(twips.y + twips.h, scale);
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

}  // namespace image
