/*
 * Writes text into a grid and reads rows back as UTF-8, keeping a two-cell character as a head
 * cell followed by a kWideTail cell. putChars writes such pairs, then mendEdges blanks halves cut
 * at the run's ends; rowText skips the tails.
 */
#include "frontend/terminal/cells/grid.hpp"

#include "host/text/printable.hpp"
#include "host/text/utf8.hpp"

namespace terminal {

std::string Grid::rowText(int r) const {
    std::string out;
    for (int c = 0; c < cols_; ++c)
        if (at(c, r).ch != kWideTail) appendUtf8(out, at(c, r).ch);
    return out;
}

void mendEdges(Grid& g, int col, int end, int row) {
    if (g.inside(col - 1, row) && host::utf8::cells(g.at(col - 1, row).ch) == 2)
        g.at(col - 1, row).ch = U' ';
    if (g.inside(end, row) && g.at(end, row).ch == kWideTail) g.at(end, row).ch = U' ';
}

int putChars(Grid& g, int col, int row, std::u32string_view chars, Cell look, int limit) {
    int used = 0;
    for (const char32_t ch : chars) {
        const int w = host::utf8::cells(ch);
        if (w == 0) continue;
        if (used + w > limit) break;
        const int at = col + used;
        used += w;
        // A character not wholly inside the grid is skipped but already counted in used, so those
        // after it keep their columns.
        if (!g.inside(at, row) || !g.inside(at + w - 1, row)) continue;
        look.ch = ch;
        g.at(at, row) = look;
        look.ch = kWideTail;
        if (w == 2) g.at(at + 1, row) = look;
    }
    // For an empty run col equals end, and mending would blank an intact wide character straddling
    // col.
    if (used > 0) mendEdges(g, col, col + used, row);
    return used;
}

void appendUtf8(std::string& out, char32_t c) {
    host::utf8::append(out, c);
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const host::utf8::Decoded d = host::utf8::decode(text.substr(i));
        out += d.length > 0 ? d.ch : U'?';
        // A failed decode still advances one byte, so the loop ends.
        i += d.length > 0 ? d.length : 1;
    }
    return out;
}

std::u32string printableChars(std::string_view text) {
    return host::drawnChars(text, U' ', U'?');
}

}  // namespace terminal
