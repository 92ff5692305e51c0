// How wide a text stands: the C library's character widths, read in its UTF-8 locale
// whatever the process's own locale is, so every front end measures alike. Below U+0300 no
// character is wide or combining: such texts (the design's own) are measured without the C
// library, which loads its UTF-8 locale only for the first character that needs it.

#include <clocale>
#include <cwchar>

#include "host/text.hpp"
#include "host/text/utf8.hpp"

namespace host {

namespace {

locale_t utf8Locale() {
    static const locale_t l = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return l;
}

// The cells of one decoded character, or of a byte that starts no character (length 0).
int cellsOf(const utf8::Decoded& d) {
    return d.length ? utf8::cells(d.ch) : 1;
}

}  // namespace

int utf8::cells(char32_t ch) {
    if (ch < 0x300) return 1;
    // With the UTF-8 locale as this thread's for the one call, then the thread's own again.
    const locale_t mine = utf8Locale() ? ::uselocale(utf8Locale()) : locale_t{};
    const int w = ::wcwidth(static_cast<wchar_t>(ch));
    if (mine) ::uselocale(mine);
    return w < 0 ? 1 : w;
}

int textWidth(std::string_view text) {
    int width = 0;
    while (!text.empty()) {
        const utf8::Decoded d = utf8::decode(text);
        width += cellsOf(d);
        text.remove_prefix(d.length ? d.length : 1);
    }
    return width;
}

std::size_t utf8::bytesWithin(std::string_view text, int cells) {
    std::size_t at = 0;
    for (int used = 0; at < text.size();) {
        const utf8::Decoded d = utf8::decode(text.substr(at));
        const int w = cellsOf(d);
        if (used + w > cells) break;
        used += w;
        at += d.length ? d.length : 1;
    }
    return at;
}

std::string fitText(std::string_view text, int cells) {
    if (textWidth(text) <= cells) return std::string(text);
    if (cells <= 0) return {};
    // One cell is kept for the ellipsis.
    return std::string(text.substr(0, utf8::bytesWithin(text, cells - 1))).append("…");
}

}  // namespace host
