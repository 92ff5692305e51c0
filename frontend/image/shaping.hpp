// What the shaping module (formhost_shaping.so) offers the picture renderer: the texts that need
// Pango (needsShaping()) measured and drawn by it. Pango and what it brings (its fonts, GLib's
// objects, the bidirectional and Thai tables) are loaded only at the first such text, so a
// picture or window with only the design's texts never maps them.
#pragma once

#include <cairo.h>

#include <string>

#include "frontend/image/scene.hpp"

namespace image {

class Shaping {
  public:
    virtual ~Shaping() = default;
    Shaping() = default;
    Shaping(const Shaping&) = delete;
    Shaping& operator=(const Shaping&) = delete;

    // The advance of text, laid out in op's font, in pixels.
    virtual double advance(cairo_t* cr, const TextOp& op, const std::string& text) = 0;
    // Draws op's text on cr from op.left, its first line's baseline on op.baseline.
    virtual void show(cairo_t* cr, const TextOp& op) = 0;
    // Lets go of the fonts it loaded and waits until Pango's own threads have let go of
    // fontconfig too; false if they have not within a generous time (fontconfig must then
    // stay). A later text loads the fonts afresh.
    virtual bool release() = 0;
};

// The entry point: the module's one Shaping, kept for the run.
using OpenShaping = Shaping* (*)();
inline constexpr const char* kShapingEntry = "formhost_shaping";
inline constexpr const char* kShapingModule = "formhost_shaping.so";

// The shaping module, loaded through formhost's checked loading of its own modules at the first
// call; nullptr when it cannot be, said once on stderr in one line: such texts are then drawn by
// cairo alone, in the design's font (which may lack their letters), left to right.
Shaping* shaping();
// The shaping module if a text has loaded it already, else nullptr.
Shaping* loadedShaping();

}  // namespace image
