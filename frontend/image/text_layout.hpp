// Fonts and the placing of one line of text in an object, the same for every output format.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "frontend/image/scene.hpp"
#include "host/look.hpp"

namespace image {

// The em size in pixels: a point is 20 twips.
double fontPixels(const host::Font& font, double scale);

// Selects face, size and weight on cr with the options every picture uses (unhinted metrics,
// so a line measures the same at every scale).
void useFont(cairo_t* cr, std::string_view face, double size, bool bold);

// text as cairo and XML accept it: invalid UTF-8 and control characters become U+FFFD.
std::string displayable(std::string_view text);

// The line text in font, centred in clip; measured on cr.
TextOp layText(cairo_t* cr, PixelRect clip, std::string_view text, const host::Font& font,
               double scale);

}  // namespace image
