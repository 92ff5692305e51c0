#include "frontend/image/paint.hpp"

#include <memory>

#include "frontend/image/shaping.hpp"
#include "frontend/image/text_layout.hpp"

namespace image {

namespace {

void setColor(cairo_t* cr, host::Color c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void rectangle(cairo_t* cr, PixelRect r) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
}

using Pattern = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

// Dots of scale x scale pixels (scale: a dot's side) in a tile twice that size, repeated from the
// origin: one at its corner, or for a checker one more at its middle.
Pattern dotPattern(int scale, bool checker, host::Color color) {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * scale, 2 * scale);
    cairo_t* cr = cairo_create(tile);
    setColor(cr, color);
    cairo_rectangle(cr, 0, 0, scale, scale);
    if (checker) cairo_rectangle(cr, scale, scale, scale, scale);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    return Pattern(p, cairo_pattern_destroy);
}

struct Painter {
    cairo_t* cr;
    int dot;  // a dot's side in pixels
    cairo_pattern_t* checker;

    void operator()(const FillOp& op) const {
        setColor(cr, op.color);
        rectangle(cr, op.rect);
        cairo_fill(cr);
    }

    void operator()(const DotsOp& op) const {
        const Pattern dots = dotPattern(dot, false, op.color);
        fill(dots.get(), op.rect);
    }
    void operator()(const CheckerOp& op) const {
        if (op.color == kDotColor) return fill(checker, op.rect);
        const Pattern other = dotPattern(dot, true, op.color);
        fill(other.get(), op.rect);
    }

    void fill(cairo_pattern_t* pattern, PixelRect r) const {
        cairo_set_source(cr, pattern);
        rectangle(cr, r);
        cairo_fill(cr);
    }

    void operator()(const TextOp& op) const {
        cairo_save(cr);
        rectangle(cr, op.clip);
        cairo_clip(cr);
        setColor(cr, op.color);
        if (op.shaped) {
            shaping()->show(cr, op);  // shaped only once the module is loaded
        } else {
            useFont(cr, op.face, op.size, op.bold);
            cairo_move_to(cr, op.left, op.baseline);
            cairo_show_text(cr, op.text.c_str());
        }
        cairo_restore(cr);
    }
};

}  // namespace

void paint(const Scene& scene, cairo_t* cr) {
    const Pattern checker = dotPattern(scene.dot, true, kDotColor);
    cairo_save(cr);
    // Every rectangle lies on whole pixels; only letters are smoothed.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const Painter painter{cr, scene.dot, checker.get()};
    for (const Op& op : scene.ops) std::visit(painter, op);
    cairo_restore(cr);
}

}  // namespace image
