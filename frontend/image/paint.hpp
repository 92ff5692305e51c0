// Paints a scene with cairo: onto an image surface for PNG, later onto a desktop window.
#pragma once

#include <cairo.h>

#include "frontend/image/scene.hpp"

namespace image {

// Paints scene onto cr, whose user space is the scene's pixels.
void paint(const Scene& scene, cairo_t* cr);

}  // namespace image
