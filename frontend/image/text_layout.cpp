#include "frontend/image/text_layout.hpp"

#include "frontend/image/scale.hpp"
#include "host/text/printable.hpp"
#include "host/text/utf8.hpp"

namespace image {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

}  // namespace

double fontPixels(const host::Font& font, double scale) {
    return font.points * 20.0 * scale / kTwipsPerPixel;
}

void useFont(cairo_t* cr, std::string_view face, double size, bool bold) {
    const std::string name(face);
    cairo_select_font_face(cr, name.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

std::string displayable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : host::drawnChars(text, kReplacement, kReplacement))
        host::utf8::append(out, c);
    return out;
}

TextOp layText(cairo_t* cr, PixelRect clip, std::string_view text, const host::Font& font,
               double scale) {
    TextOp op;
    op.clip = clip;
    op.text = displayable(text);
    op.face = std::string(font.face);
    op.size = fontPixels(font, scale);
    op.bold = font.bold;
    op.color = font.color;
    useFont(cr, op.face, op.size, op.bold);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, op.text.c_str(), &te);
    op.centre = clip.x + clip.w / 2.0;
    op.left = op.centre - te.x_advance / 2.0;
    op.baseline = clip.y + (clip.h - (fe.ascent + fe.descent)) / 2.0 + fe.ascent;
    return op;
}

}  // namespace image
