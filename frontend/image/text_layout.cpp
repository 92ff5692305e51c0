#include "frontend/image/text_layout.hpp"

namespace image {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at the start of s, or 0.
std::size_t sequenceLength(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2, min = 0x80, cp = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        n = 3, min = 0x800, cp = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        n = 4, min = 0x10000, cp = b0 & 0x07;
    else
        return 0;
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

double fontPixels(const host::Font& font, int scale) {
    return font.points * 20.0 * scale / 15.0;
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
    while (!text.empty()) {
        const std::size_t n = sequenceLength(text);
        const auto b0 = static_cast<unsigned char>(text[0]);
        if (n == 0 || b0 < 0x20 || b0 == 0x7F)
            out += kReplacement;
        else
            out.append(text.substr(0, n));
        text.remove_prefix(n == 0 ? 1 : n);
    }
    return out;
}

TextOp layText(cairo_t* cr, PixelRect clip, std::string_view text, const host::Font& font,
               int scale) {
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
