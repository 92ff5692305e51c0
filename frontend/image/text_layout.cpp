/*
 * Measures a line of text and works out where it stands. layText() sets the font, makes the text
 * displayable, picks cairo or the shaping module as the engine, cuts the line if it is too wide,
 * and derives left, centre and baseline from the final width. textWidth() takes the same steps up
 * to the measuring. useFont() must come before cairo measures, because it leaves the font set on
 * cr.
 */
#include "frontend/image/text_layout.hpp"

#include <algorithm>

#include "frontend/image/scale.hpp"
#include "frontend/image/shaping.hpp"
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
    // A string_view need not end in a null, which cairo's C interface requires.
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
    // Only a first guess: a control character of one byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    for (const char32_t c : host::drawnChars(text, kReplacement, kReplacement))
        host::utf8::append(out, c);
    return out;
}

bool needsShaping(std::string_view text) {
    // ASCII, as the design's own texts are, is cairo's alone.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) return false;
    while (!text.empty()) {
        const host::utf8::Decoded d = host::utf8::decode(text);
        if (d.length == 0) return false;  // shown as U+FFFD by displayable()
        // General punctuation, such as the ellipsis U+2026, stays with cairo, as does U+FFFD.
        // Otherwise U+0530, just past Cyrillic, is the limit: U+00E9 needs no shaping, the Thai
        // U+0E01 does.
        const bool punctuation = d.ch >= 0x2000 && d.ch <= 0x206F;
        if (d.ch >= 0x530 && !punctuation && d.ch != 0xFFFD) return true;
        text.remove_prefix(d.length);
    }
    return false;
}

bool releaseShapedFonts() {
    // Asks loadedShaping() and not shaping(), which would load the module merely to release it.
    Shaping* s = loadedShaping();
    return !s || s->release();
}

TextOp layText(cairo_t* cr, PixelRect clip, std::string_view text, const host::Font& font,
               double scale) {
    return layText(cr, clip, text, font, scale, Setting{});
}

namespace {

// The advance of text in op's font, by the engine that draws op: the shaping module for a shaped
// text, else cairo (whose font is op's, set on cr).
double advance(cairo_t* cr, const TextOp& op, const std::string& text) {
    // shaping() is not null here: shaped is set only after it returned a module.
    if (op.shaped) return shaping()->advance(cr, op, text);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    return te.x_advance;
}

// text, wider than room, cut at a character boundary with an ellipsis to fit it; width becomes
// the advance of what is left.
std::string fitted(cairo_t* cr, const TextOp& op, std::string text, double room, double& width) {
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    auto continues = [&text] { return (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80; };
    // Each round drops one whole character, continuation bytes first: n followed by C3 A9 loses
    // A9, then C3, and leaves n. The rest is measured anew together with the ellipsis. If nothing
    // fits, the ellipsis alone is returned, even where it is wider than room.
    while (!text.empty()) {
        while (!text.empty() && continues()) text.pop_back();
        if (!text.empty()) text.pop_back();  // the character's first byte
        width = advance(cr, op, text + std::string(kEllipsis));
        if (width <= room) break;
    }
    return text + std::string(kEllipsis);
}

}  // namespace

TextOp layText(cairo_t* cr, PixelRect clip, std::string_view text, const host::Font& font,
               double scale, const Setting& set) {
    TextOp op;
    op.clip = clip;
    op.face = std::string(font.face);
    op.size = fontPixels(font, scale);
    op.bold = font.bold;
    op.color = font.color;
    useFont(cr, op.face, op.size, op.bold);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double fit = clip.w - (set.align == host::Align::centre ? 0 : set.pad);
    // Room decides whether to cut, fit how far. With a clip of 100, a pad of 4 and a room of 120,
    // a left line of 110 stays whole, while one of 130 is cut to 96.
    const double room = std::max(fit, set.room);
    op.text = displayable(text);
    // The test comes first, so that plain texts never load the module; without the module cairo
    // measures and the op is marked unshaped.
    op.shaped = needsShaping(op.text) && shaping() != nullptr;
    double width = advance(cr, op, op.text);
    // Also updates width, which the placing below relies on.
    if (set.cut && width > room) op.text = fitted(cr, op, op.text, std::max(0.0, fit), width);
    switch (set.align) {
        case host::Align::centre:
            op.centre = clip.x + clip.w / 2.0;
            op.left = op.centre - width / 2.0;
            break;
        case host::Align::left:
            op.left = clip.x + set.pad;
            break;
        case host::Align::right:
            op.left = clip.x + clip.w - set.pad - width;
            break;
    }
    // Both left and centre are filled for every alignment, since the SVG writer places by centre
    // and the shaping module by left.
    if (set.align != host::Align::centre) op.centre = op.left + width / 2.0;
    const double lineHeight = fe.ascent + fe.descent;
    op.baseline =
        clip.y + (clip.h - lineHeight * set.lines) / 2.0 + lineHeight * set.line + fe.ascent;
    return op;
}

double textWidth(cairo_t* cr, std::string_view text, const host::Font& font, double scale) {
    // Only the fields that advance() and the engines' measuring read are filled.
    TextOp op;
    op.face = std::string(font.face);
    op.size = fontPixels(font, scale);
    op.bold = font.bold;
    useFont(cr, op.face, op.size, op.bold);
    const std::string shown = displayable(text);
    op.shaped = needsShaping(shown) && shaping() != nullptr;
    return advance(cr, op, shown);
}

}  // namespace image
