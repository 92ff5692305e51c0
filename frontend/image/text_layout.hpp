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

// Whether text needs shaping (Pango, in the shaping module): a letter outside Latin, Greek and
// Cyrillic, which the design's font may lack or which may run right to left. Every other text
// is drawn by cairo alone.
bool needsShaping(std::string_view text);

// Lets go of the fonts the shaping module loaded, if a text loaded it, and waits until Pango's
// own threads have let go of fontconfig too; false if they have not within a generous time
// (fontconfig must then stay).
bool releaseShapedFonts();

// The line text in font, centred in clip; measured on cr.
TextOp layText(cairo_t* cr, PixelRect clip, std::string_view text, const host::Font& font,
               double scale);

// How a text is set in its object: where across it, and which of its lines this is of how many
// (stacked and centred as a block).
struct Setting {
    host::Align align = host::Align::centre;
    int line = 0, lines = 1;
    double pad = 0;   // pixels kept clear at the edge a left or right text stands on
    bool cut = true;  // false: the whole line, however long (an entry scrolls instead)
    // The width the line may take before it is cut, where that is more than the clip's (a
    // button's caption may spread over its button): then it is cut to the clip; < 0: the clip.
    double room = -1;
};

// The same, set as told: a line wider than its room is cut at its end with "…" to fit clip
// less its padding.
TextOp layText(cairo_t* cr, PixelRect clip, std::string_view text, const host::Font& font,
               double scale, const Setting& set);

// The advance of text in font, in pixels.
double textWidth(cairo_t* cr, std::string_view text, const host::Font& font, double scale);

}  // namespace image
