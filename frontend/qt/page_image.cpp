/*
 * Paints a host window's page and its status line into one QImage, and extends such a picture to a
 * larger size. paintPage builds the page's scene, makes it taller by the status strip and has
 * addStatusLine append its operations, so a single paint call draws both. The cairo surface
 * borrows the QImage's pixels, which must therefore outlive the surface and its context. grownTo
 * works on finished pixels alone.
 */
#include "frontend/qt/page_image.hpp"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <utility>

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

// The status line as drawing operations below the page: a face, and the text from the left,
// in the page's tone.
void addStatusLine(image::Scene& scene, int pageHeight, std::string_view status, cairo_t* cr,
                   image::Tone tone) {
    const image::PixelRect line{0, pageHeight, scene.width, scene.height - pageHeight};
    const host::Color face = image::paletteOf(tone).face;
    scene.ops.emplace_back(image::FillOp{line, face});
    if (status.empty()) return;
    host::Font font = kStatusFont;
    if (tone == image::Tone::dark) font.color = colours::readableOn(host::White, face);
    image::TextOp text = image::layText(cr, line, status, font, scene.scale);
    // Moving left and centre by the same amount keeps them consistent: a text laid at 40 and
    // wanted at 4 has shift 36, taken from both.
    const double shift = text.left - (line.x + kStatusIndent * scene.scale / image::kTwipsPerPixel);
    text.left -= shift;
    text.centre -= shift;
    scene.ops.emplace_back(std::move(text));
}

}  // namespace

PagePicture paintPage(const host::Window& w, double scale, std::string_view status,
                      colours::Choice colours, image::Tone tone, const image::Preedit* preedit) {
    if (colours == colours::Choice::design) tone = image::Tone::light;
    image::Scene scene = image::buildScene(w, scale, image::TitleBar::none, colours, tone, preedit);
    const int pageHeight = scene.height;
    // Only this rectangle's height is used; pageHeight keeps the old value as the strip's top.
    scene.height += image::toPixels({0, 0, 15, kStatusTwips}, scale).h;
    QImage page(scene.width, scene.height, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    // Both store a pixel as one native 32-bit word, alpha premultiplied: cairo paints in place.
    Surface surface(
        cairo_image_surface_create_for_data(page.bits(), CAIRO_FORMAT_ARGB32, page.width(),
                                            page.height(), int(page.bytesPerLine())),
        cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    addStatusLine(scene, pageHeight, status, cr.get(), tone);
    image::paint(scene, cr.get());
    // Cairo may hold drawing back, so it is flushed into the page's memory before the image is
    // handed over.
    cairo_surface_flush(surface.get());
    return {std::move(page), scene.caret};
}

QImage grownTo(const QImage& page, QSize size) {
    // Neither side shrinks: a 100 by 50 page asked for 80 by 60 becomes 100 by 60.
    size = size.expandedTo(page.size());
    if (size == page.size() || page.isNull()) return page;
    QImage grown(size, page.format());
    grown.setDevicePixelRatio(page.devicePixelRatio());
    for (int y = 0; y < size.height(); ++y) {
        // Past a 50-row page, rows 50 and on reread row 49; a null page has no last row, hence the
        // early return.
        const auto* from =
            reinterpret_cast<const QRgb*>(page.constScanLine(std::min(y, page.height() - 1)));
        auto* to = reinterpret_cast<QRgb*>(grown.scanLine(y));
        std::copy(from, from + page.width(), to);
        std::fill(to + page.width(), to + size.width(), from[page.width() - 1]);
    }
    return grown;
}

}  // namespace qt
