// The modal box of view and errorShow: its title in the top border, the text, and the one
// way out, in the middle of the screen over everything.
#include <algorithm>

#include "frontend/terminal/cells/text_lines.hpp"
#include "frontend/terminal/cells/text_wrap.hpp"
#include "frontend/terminal/layout/screen_picture.hpp"

namespace terminal {

namespace {

// The default limit, 1 << 30 cells, is wider than any row, so only callers that pass a width have
// their text cut.
void put(Grid& g, int col, int row, std::u32string_view text, std::uint8_t attrs = 0,
         int limit = 1 << 30) {
    putChars(g, col, row, text, Cell{U' ', host::Black, host::Transparent, attrs}, limit);
}

void border(Grid& g, CellRect r) {
    for (int c = r.col; c < r.right(); ++c) {
        put(g, c, r.row, U"─");
        put(g, c, r.bottom() - 1, U"─");
    }
    for (int row = r.row; row < r.bottom(); ++row) {
        put(g, r.col, row, U"│");
        put(g, r.right() - 1, row, U"│");
        for (int c = r.col + 1; c < r.right() - 1; ++c)
            if (row > r.row && row < r.bottom() - 1) put(g, c, row, U" ");
    }
    // The corners come last because both loops above have already written a line piece into each
    // of them.
    put(g, r.col, r.row, U"┌");
    put(g, r.right() - 1, r.row, U"┐");
    put(g, r.col, r.bottom() - 1, U"└");
    put(g, r.right() - 1, r.bottom() - 1, U"┘");
}

}  // namespace

// Widths count two cells on each side, the border and a blank. With 80 columns, a longest line of
// 20 and a short title, the box is 24 wide and starts at column 28.
void drawBox(Grid& g, const BoxText& box) {
    constexpr std::u32string_view ok = U"[ OK ]";
    const int cols = g.cols(), lines = g.rows();
    const int maxWidth = std::max(8, cols);
    const std::vector<std::string> text = wrapText(box.text, std::min(maxWidth - 4, 60));
    const std::u32string title = printableChars(" " + box.title + " ");
    int width = int(ok.size()) + 4;
    for (const std::string& l : text) width = std::max(width, cellWidth(printableChars(l)) + 4);
    width = std::min(std::max(width, cellWidth(title) + 4), maxWidth);
    // Four rows beyond the text hold two borders, a blank and the button. On a lower screen the
    // height is cut and text lines are dropped instead: 20 lines on 10 rows give height 10, with 7
    // lines shown in rows 1 to 7, the button in row 8 and the border in row 9.
    const int height = std::min(int(text.size()) + 4, std::max(3, lines));
    const CellRect r{std::max(0, (cols - width) / 2), std::max(0, (lines - height) / 2), width,
                     height};
    border(g, r);
    put(g, r.col + 2, r.row, title, 0, width - 4);
    for (int i = 0; i < int(text.size()) && i + 1 < height - 2; ++i)
        put(g, r.col + 2, r.row + 1 + i, printableChars(text[std::size_t(i)]), 0, width - 4);
    put(g, r.col + std::max(1, (width - int(ok.size())) / 2), r.row + height - 2, ok, kReverse);
}

}  // namespace terminal
