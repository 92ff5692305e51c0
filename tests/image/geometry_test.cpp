// The one conversion from twips to pixels.
#include <gtest/gtest.h>

#include "frontend/image/render.hpp"

namespace {

using host::Rect;
using image::PixelRect;
using image::toPixels;

struct Case {
    const char* what;
    Rect twips;
    double scale;
    PixelRect expected;
};

// A pixel belongs to a rectangle when its centre lies inside; at scale 1 the centres lie at
// 7.5, 22.5, ... twips, at scale 5 at 1.5, 4.5, ...
const Case kCases[] = {
    {"whole pixels", {2715, 1080, 450, 270}, 1, {181, 72, 30, 18}},
    {"whole pixels at scale 2", {2715, 1080, 450, 270}, 2, {362, 144, 60, 36}},
    {"an edge before a centre moves on", {7, 0, 443, 270}, 1, {0, 0, 30, 18}},
    {"an edge past a centre moves on", {8, 0, 442, 270}, 1, {1, 0, 29, 18}},
    {"wkDATE29 at scale 1", {15, 1890, 447, 270}, 1, {1, 126, 30, 18}},
    {"wkDATE30 at scale 1", {465, 1890, 450, 270}, 1, {31, 126, 30, 18}},
    {"wkDATE29 at scale 5", {15, 1890, 447, 270}, 5, {5, 630, 149, 90}},
    {"wkDATE30 at scale 5", {465, 1890, 450, 270}, 5, {155, 630, 150, 90}},
    {"the 3-twip strip at scale 5", {462, 1890, 3, 270}, 5, {154, 630, 1, 90}},
    {"the 3-twip strip at scale 1", {462, 1890, 3, 270}, 1, {31, 126, 0, 18}},
    {"a rim of 15 twips", {2250, 2520, 15, 360}, 1, {150, 168, 1, 24}},
    {"empty", {100, 100, 0, 0}, 3, {20, 20, 0, 0}},
    {"left of the page", {-30, -8, 30, 16}, 1, {-2, -1, 2, 2}},
    {"negative size gives nothing", {30, 30, -15, -15}, 1, {2, 2, 0, 0}},
    // At a screen's fractional scale a pixel is 12 twips (1.25) or 10 (1.5); a centre may
    // fall on a whole twip, which then belongs to the rectangle starting there.
    {"the calendar's page at 1.25", {0, 0, 3172, 3075}, 1.25, {0, 0, 264, 256}},
    {"a centre on the edge at 1.25", {6, 0, 12, 12}, 1.25, {0, 0, 1, 1}},
    {"today's cell at 1.5", {2265, 1620, 450, 270}, 1.5, {226, 162, 45, 27}},
};

TEST(ToPixels, RoundsEachEdgeToTheFirstPixelCentreInside) {
    for (const Case& c : kCases) EXPECT_EQ(toPixels(c.twips, c.scale), c.expected) << c.what;
}

// Rectangles that touch in twips touch in pixels: no pixel shared, none lost between them.
TEST(ToPixels, AdjacentRectanglesNeitherOverlapNorPart) {
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 5.0, 8.0}) {
        for (int x = 0; x < 60; ++x) {
            const PixelRect left = toPixels({0, 0, x, 15}, scale);
            const PixelRect right = toPixels({x, 0, 60 - x, 15}, scale);
            ASSERT_EQ(left.x + left.w, right.x) << "x=" << x << " scale=" << scale;
            ASSERT_EQ(right.x + right.w, toPixels({0, 0, 60, 15}, scale).w)
                << "x=" << x << " scale=" << scale;
        }
    }
}

// Dots stay whole device pixels: one at the scales below 1.5, two from there to 2.5.
TEST(DotPixels, AreWholeAndNeverNone) {
    const std::pair<double, int> cases[] = {{1, 1}, {1.25, 1}, {1.5, 2}, {2, 2}, {3, 3}, {0.5, 1}};
    for (const auto& [scale, dot] : cases) EXPECT_EQ(image::dotPixels(scale), dot) << scale;
}

}  // namespace
