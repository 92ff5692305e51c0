#include "frontend/image/release.hpp"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "frontend/image/text_layout.hpp"

namespace image {

void releaseCaches() {
    // Pango holds cairo's fonts, cairo holds fontconfig's patterns: each lets go in turn. While
    // a thread of Pango's may still use fontconfig, neither cache may go.
    if (!releaseShapedFonts()) return;
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace image
