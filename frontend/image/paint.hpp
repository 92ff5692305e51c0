// Paints a scene with cairo: onto an image surface for a PNG snapshot, and onto the image of a
// desktop window's page (frontend/qt), so a window shows the pixels of its snapshot.
#pragma once

#include <cairo.h>

#include "frontend/image/scene.hpp"

namespace image {

// Paints scene onto cr, whose user space is the scene's pixels.
void paint(const Scene& scene, cairo_t* cr);

}  // namespace image
