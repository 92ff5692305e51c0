#include <cairo.h>

#include <fstream>
#include <memory>

#include "frontend/image/paint.hpp"
#include "frontend/image/render.hpp"
#include "frontend/image/scene.hpp"
#include "frontend/image/svg.hpp"

namespace image {

namespace {

bool endsWith(const std::string& s, std::string_view end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool writePng(const Scene& scene, const std::string& file, std::string& error) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, scene.width, scene.height),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    paint(scene, cr.get());
    cairo_status_t status = cairo_status(cr.get());
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png(surface.get(), file.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = "cannot write \"" + file + "\": " + cairo_status_to_string(status);
    return false;
}

bool writeSvgFile(const Scene& scene, const std::string& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) writeSvg(scene, out);
    if (out) out.close();
    if (out) return true;
    error = "cannot write \"" + file + "\"";
    return false;
}

}  // namespace

bool renderWindow(const host::Window& w, const std::string& file, int scale, std::string& error) {
    const bool png = endsWith(file, ".png");
    if (!png && !endsWith(file, ".svg")) {
        error =
            "cannot tell the picture format of \"" + file + "\": the name must end in .png or .svg";
        return false;
    }
    if (scale < host::kMinScale || scale > host::kMaxScale) {
        error = "the scale must be " + std::to_string(host::kMinScale) + " to " +
                std::to_string(host::kMaxScale) + ", not " + std::to_string(scale);
        return false;
    }
    const Scene scene = buildScene(w, scale);
    return png ? writePng(scene, file, error) : writeSvgFile(scene, file, error);
}

}  // namespace image
