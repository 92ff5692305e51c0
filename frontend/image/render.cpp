/*
 * Writes a window's page to a picture file. The name's ending and the scale are checked first, so
 * a refused call neither builds a scene nor touches the file. One scene then goes either to cairo
 * for PNG or to a stream for SVG, and failures come back as a message.
 */
#include <cairo.h>

#include <fstream>
#include <memory>

#include "frontend/image/paint.hpp"
#include "frontend/image/render.hpp"
#include "frontend/image/scale.hpp"
#include "frontend/image/scene.hpp"
#include "frontend/image/svg.hpp"

namespace image {

namespace {

// Case counts, so "a.PNG" does not match; the strict > also refuses a bare ".png", whose 4
// characters are all ending.
bool endsWith(const std::string& s, std::string_view end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

host::Result<void> writePng(const Scene& scene, const std::string& file) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, scene.width, scene.height),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    paint(scene, cr.get());
    // A cairo context keeps its first error, including one from creating the surface, so this
    // single check after painting covers all the steps before it.
    cairo_status_t status = cairo_status(cr.get());
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png(surface.get(), file.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return {};
    return host::fail("cannot write \"" + file + "\": " + cairo_status_to_string(status));
}

host::Result<void> writeSvgFile(const Scene& scene, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) writeSvg(scene, out);
    // Closing flushes what is still buffered, so a late write error, such as a full disk, shows in
    // the test below; the destructor would drop it silently.
    if (out) out.close();
    if (out) return {};
    return host::fail("cannot write \"" + file + "\"");
}

}  // namespace

host::Result<void> renderWindow(const host::Window& w, const std::string& file, int scale,
                                colours::Choice choice) {
    const bool png = endsWith(file, ".png");
    if (!png && !endsWith(file, ".svg"))
        return host::fail("cannot tell the picture format of \"" + file +
                          "\": the name must end in .png or .svg");
    if (scale < kMinScale || scale > kMaxScale)
        return host::fail("the scale must be " + std::to_string(kMinScale) + " to " +
                          std::to_string(kMaxScale) + ", not " + std::to_string(scale));
    const Scene scene = buildScene(w, scale, TitleBar::drawn, choice);
    return png ? writePng(scene, file) : writeSvgFile(scene, file);
}

}  // namespace image
