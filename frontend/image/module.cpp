// The renderer as a loadable module beside formhost: the program loads cairo and its fonts
// only when a picture is asked for, so a date picker starts without them.
#include <string>

#include "frontend/image/release.hpp"
#include "frontend/image/render.hpp"

// designColours: the design's exact colours rather than readable shades of them.
extern "C" __attribute__((visibility("default"))) bool formhost_render_window(
    const host::Window* w, const char* file, int scale, bool designColours, std::string* error) {
    const host::Result<void> drawn = image::renderWindow(
        *w, file, scale, designColours ? colours::Choice::design : colours::Choice::readable);
    if (!drawn) *error = drawn.reason();
    return drawn.ok();
}

extern "C" __attribute__((visibility("default"))) void formhost_release_pictures() {
    image::releaseCaches();
}
