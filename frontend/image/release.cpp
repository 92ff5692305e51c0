#include "frontend/image/release.hpp"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace image {

void releaseCaches() {
    // cairo holds fontconfig's patterns, so it lets go of them first.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace image
