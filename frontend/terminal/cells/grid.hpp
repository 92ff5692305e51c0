// A picture made of character cells, before it goes to the terminal.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/look.hpp"

namespace terminal {

enum Attr : std::uint8_t { kBold = 1, kReverse = 2, kUnderline = 4, kDim = 8 };

// bg Transparent is the page's own colour; fg Black on it is the terminal's ink. Twelve bytes:
// a character needs 21 bits, and the screen keeps two pictures of thousands of cells.
struct Cell {
    char32_t ch : 24 = U' ';
    host::Color fg = host::Black;
    host::Color bg = host::Transparent;
    std::uint8_t attrs = 0;
    // Compared as memory (the painter compares thousands on every key): a cell has no padding,
    // so its bytes are equal exactly where its members are.
    constexpr bool operator==(const Cell& o) const {
        if (std::is_constant_evaluated())
            return ch == o.ch && fg == o.fg && bg == o.bg && attrs == o.attrs;
        return std::memcmp(this, &o, sizeof(Cell)) == 0;
    }
};
static_assert(sizeof(Cell) == 12);
static_assert(std::has_unique_object_representations_v<Cell>);

// The second cell of a character two cells wide (as East Asian ones are): the character of the
// cell to its left covers it, and nothing is drawn in it by itself.
inline constexpr char32_t kWideTail = 0;

class Grid {
  public:
    Grid() = default;
    Grid(int cols, int rows)
        : cols_(cols), rows_(rows), cells_(std::size_t(cols) * std::size_t(rows)) {}

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols_ && r < rows_; }
    Cell& at(int c, int r) { return cells_[index(c, r)]; }
    const Cell& at(int c, int r) const { return cells_[index(c, r)]; }

    // Whether row r holds the same cells here and in other, a grid as wide, compared as memory
    // as cells are; the painter asks it of every row on every key.
    bool sameRow(const Grid& other, int r) const {
        return cols_ == 0 ||
               std::memcmp(&at(0, r), &other.at(0, r), std::size_t(cols_) * sizeof(Cell)) == 0;
    }

    // The characters of one row as UTF-8, for tests and screen captures.
    std::string rowText(int r) const;

    bool operator==(const Grid&) const = default;

  private:
    std::size_t index(int c, int r) const {
        return std::size_t(r) * std::size_t(cols_) + std::size_t(c);
    }
    int cols_ = 0, rows_ = 0;
    std::vector<Cell> cells_;
};

// Draws chars from (col, row) in at most limit cells, each cell as look: a wide character with
// its tail cell, or not at all where only half of it would fit; a combining mark in no cell of
// its own. Gives the cells the run takes.
int putChars(Grid& g, int col, int row, std::u32string_view chars, Cell look, int limit);

// After cells [col, end) of row were drawn over: the other half of a wide character cut by
// either edge is blanked, so no half of one is left behind.
void mendEdges(Grid& g, int col, int end, int row);

// Appends the UTF-8 form of one character.
void appendUtf8(std::string& out, char32_t c);
// The characters of a UTF-8 text; a byte that starts no character reads as '?'.
std::u32string decodeUtf8(std::string_view text);
// The same with control characters (line breaks, tabs, escapes) as blanks, fit to draw.
std::u32string printableChars(std::string_view text);

}  // namespace terminal
