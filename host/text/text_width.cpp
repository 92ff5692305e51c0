// How wide a text stands: the C library's character widths, read in its UTF-8 locale
// whatever the process's own locale is, so every front end measures alike.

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

// Runs f with the UTF-8 locale as this thread's, and gives back the thread's own after it.
template <class F>
auto inUtf8(F f) {
    const locale_t mine = utf8Locale() ? ::uselocale(utf8Locale()) : locale_t{};
    auto result = f();
    if (mine) ::uselocale(mine);
    return result;
}

int cellsOf(char32_t c) {
    if (c < 0x300) return 1;  // Latin, where no character is wide or combining
    const int w = ::wcwidth(static_cast<wchar_t>(c));
    return w < 0 ? 1 : w;
}

}  // namespace

int utf8::cells(char32_t ch) {
    if (ch < 0x300) return 1;
    return inUtf8([ch] { return cellsOf(ch); });
}

int textWidth(std::string_view text) {
    return inUtf8([text]() mutable {
        int width = 0;
        while (!text.empty()) {
            const utf8::Decoded d = utf8::decode(text);
            width += d.length ? cellsOf(d.ch) : 1;
            text.remove_prefix(d.length ? d.length : 1);
        }
        return width;
    });
}

std::string fitText(std::string_view text, int cells) {
    if (textWidth(text) <= cells) return std::string(text);
    if (cells <= 0) return {};
    return inUtf8([text, cells] {
        std::string out;
        int width = 0;
        for (std::string_view rest = text; !rest.empty();) {
            const utf8::Decoded d = utf8::decode(rest);
            const std::size_t n = d.length ? d.length : 1;
            const int w = d.length ? cellsOf(d.ch) : 1;
            if (width + w > cells - 1) break;  // one cell is kept for the ellipsis
            out.append(rest.substr(0, n));
            width += w;
            rest.remove_prefix(n);
        }
        return out.append("…");
    });
}

}  // namespace host
