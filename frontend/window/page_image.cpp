/*
 * Paints a window's page without its title bar by letting cairo draw straight into the memory of
 * the QImage that is returned, so no pixels are copied.
 */
#include "frontend/window/page_image.hpp"

#include <cairo.h>

#include <memory>

#include "frontend/image/paint.hpp"
#include "frontend/image/scene.hpp"

namespace window {

QImage paintPage(const host::Window& w, int scale) {
    const image::Scene scene = image::buildScene(w, scale, image::TitleBar::none);
    QImage page(scene.width, scene.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialized; whatever the scene leaves unpainted stays white.
    page.fill(Qt::white);
    // Both store a pixel as one native 32-bit word, alpha premultiplied: cairo paints in place.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(page.bits(), CAIRO_FORMAT_ARGB32, page.width(),
                                            page.height(), int(page.bytesPerLine())),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    image::paint(scene, cr.get());
    // Cairo may hold drawing back, so it must be finished before the page's pixels are read.
    cairo_surface_flush(surface.get());
    return page;
}

}  // namespace window
