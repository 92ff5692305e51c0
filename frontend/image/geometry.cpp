#include "frontend/image/render.hpp"

namespace image {

namespace {

// The first pixel whose centre lies at or after twip v. A pixel's centre, (p + 0.5) * 15 /
// scale, can never equal a whole twip, so the rounding has no ties to break.
int edge(int v, int scale) {
    const long long n = 2LL * v * scale + 14;  // ceil((2 v scale - 15) / 30) as a floor
    const long long q = n / 30;
    return static_cast<int>(n % 30 < 0 ? q - 1 : q);
}

}  // namespace

PixelRect toPixels(host::Rect twips, int scale) {
    const int x0 = edge(twips.x, scale);
    const int y0 = edge(twips.y, scale);
    const int x1 = edge(twips.x + twips.w, scale);
    const int y1 = edge(twips.y + twips.h, scale);
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

}  // namespace image
