#include "frontend/qt/page_image.hpp"

#include <cairo.h>

#include <memory>

#include "frontend/image/paint.hpp"
#include "frontend/image/scale.hpp"
#include "frontend/image/scene.hpp"
#include "frontend/image/text_layout.hpp"

namespace qt {

namespace {

constexpr host::Font kStatusFont{"Arial", 8, false, host::Black};
constexpr int kStatusIndent = 60;  // twips before the text

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The status line as drawing operations below the page: a face, and the text from the left.
void addStatusLine(image::Scene& scene, int pageHeight, std::string_view status, cairo_t* cr) {
    const image::PixelRect line{0, pageHeight, scene.width, scene.height - pageHeight};
    scene.ops.emplace_back(image::FillOp{line, image::kButtonFace});
    if (status.empty()) return;
    image::TextOp text = image::layText(cr, line, status, kStatusFont, scene.scale);
    const double shift = text.left - (line.x + kStatusIndent * scene.scale / image::kTwipsPerPixel);
    text.left -= shift;
    text.centre -= shift;
    scene.ops.emplace_back(std::move(text));
}

}  // namespace

QImage paintPage(const host::Window& w, double scale, std::string_view status,
                 colours::Choice colours) {
    image::Scene scene = image::buildScene(w, scale, image::TitleBar::none, colours);
    const int pageHeight = scene.height;
    scene.height += image::toPixels({0, 0, 15, kStatusTwips}, scale).h;
    QImage page(scene.width, scene.height, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    // Both store a pixel as one native 32-bit word, alpha premultiplied: cairo paints in place.
    Surface surface(
        cairo_image_surface_create_for_data(page.bits(), CAIRO_FORMAT_ARGB32, page.width(),
                                            page.height(), int(page.bytesPerLine())),
        cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    addStatusLine(scene, pageHeight, status, cr.get());
    image::paint(scene, cr.get());
    cairo_surface_flush(surface.get());
    return page;
}

}  // namespace qt
