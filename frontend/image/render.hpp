// Pictures of a window's page, exact to the pixel at a chosen scale: PNG and SVG files.
#pragma once

#include <string>

#include "frontend/colours/shades.hpp"
#include "host/look.hpp"
#include "host/result.hpp"
#include "host/runtime/window.hpp"

namespace image {

// A rectangle in pixels, half-open like host::Rect.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The one conversion from twips to pixels: one pixel is 15 twips at scale 1 (96 dots an inch),
// scale pixels at scale N. A pixel belongs to a rectangle when the pixel's centre lies inside
// it, so each edge is rounded the same way for every object: adjacent objects share no pixel,
// nothing between them is lost, and a gap of 3 twips shows as one pixel at scale 5 (where a
// pixel is 3 twips) but not at scale 1. A window on a screen of a fractional device pixel
// ratio is drawn at a fractional scale (1.25, 1.5), in its device pixels.
PixelRect toPixels(host::Rect twips, double scale);

// The side in pixels of a dot of the dot patterns at scale: whole device pixels, so that dots
// stay crisp at fractional scales.
int dotPixels(double scale);

// Writes the picture of w's page, its title above it, to file: PNG when the name ends in
// ".png", SVG when it ends in ".svg", in the colours chosen. A failure says why: the name has
// another ending, the scale is out of range or the file cannot be written.
host::Result<void> renderWindow(const host::Window& w, const std::string& file, int scale,
                                colours::Choice choice = colours::Choice::readable);

}  // namespace image
