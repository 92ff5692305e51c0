#include "frontend/terminal/cells/text_lines.hpp"

#include "frontend/terminal/cells/grid.hpp"

namespace terminal {

std::vector<std::u32string> textLines(std::string_view utf8) {
    std::vector<std::u32string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        const std::size_t n = end == std::string_view::npos ? end : end - start;
        lines.push_back(printableChars(utf8.substr(start, n)));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

std::u32string cutToWidth(std::u32string chars, int width, bool utf8) {
    if (width <= 0 || int(chars.size()) <= width) return chars;
    const std::u32string ellipsis = utf8 ? U"\u2026" : U"...";
    if (width <= int(ellipsis.size())) return chars.substr(0, std::size_t(width));
    chars.resize(std::size_t(width) - ellipsis.size());
    return chars + ellipsis;
}

}  // namespace terminal
