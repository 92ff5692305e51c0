/*
 * Splits UTF-8 text at its line breaks and cuts a line to a room counted in terminal cells rather
 * than characters, which keeps wide characters and combining marks in step with the screen.
 */
#include "frontend/terminal/cells/text_lines.hpp"

#include "frontend/terminal/cells/grid.hpp"
#include "host/text/utf8.hpp"

namespace terminal {

std::vector<std::u32string> textLines(std::string_view utf8) {
    std::vector<std::u32string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        // With npos as the length substr takes the rest, so an empty text still gives one line,
        // and a text ending in a break gives a last line after it.
        const std::size_t n = end == std::string_view::npos ? end : end - start;
        lines.push_back(printableChars(utf8.substr(start, n)));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

int cellWidth(const std::u32string& chars) {
    int width = 0;
    for (const char32_t c : chars) width += host::utf8::cells(c);
    return width;
}

std::u32string cutToWidth(std::u32string chars, int width, bool utf8) {
    if (width <= 0 || cellWidth(chars) <= width) return chars;
    const std::u32string ellipsis = utf8 ? U"\u2026" : U"...";
    // Room for the ellipsis where the width leaves any beside it; else the first cells alone.
    const bool marked = width > int(ellipsis.size());
    // Width 5 with "..." leaves 2 cells for text; width 3 gives all 3 to the text, unmarked.
    const int room = marked ? width - int(ellipsis.size()) : width;
    std::size_t keep = 0;
    for (int used = 0; keep < chars.size(); ++keep) {
        const int w = host::utf8::cells(chars[keep]);
        // A wide character that would cross the edge is left out whole; a mark of no cells still
        // passes when the room is full.
        if (used + w > room) break;
        used += w;
    }
    chars.resize(keep);
    return marked ? chars + ellipsis : chars;
}

}  // namespace terminal
