// The fixed scale between a form's page (twips) and the character cells of the terminal.
#pragma once

#include "host/object.hpp"

namespace host {
class Window;
}

namespace terminal {

// A day cell of 450 x 270 twips becomes 4 columns by 1 row: each of the seven columns of the
// month covers exactly four cell centres at this pitch, and every text still fits.
inline constexpr int kTwipsPerColumn = 112;
inline constexpr int kTwipsPerRow = 270;

struct CellRect {
    int col = 0, row = 0, cols = 0, rows = 0;
    constexpr bool contains(int c, int r) const {
        return c >= col && c < col + cols && r >= row && r < row + rows;
    }
    constexpr int right() const { return col + cols; }
    constexpr int bottom() const { return row + rows; }
    constexpr bool operator==(const CellRect&) const = default;
};

struct CellSize {
    int cols = 0, rows = 0;
    constexpr bool operator==(const CellSize&) const = default;
};

struct TwipsPoint {
    int x = 0, y = 0;
    constexpr bool operator==(const TwipsPoint&) const = default;
};

// The cells an object covers: those whose centres lie inside it, so that what is drawn in a
// cell is what a click on it reaches. An object narrower or lower than a cell may cover none.
CellRect toCells(const host::Rect& r);

// Where a text of len characters goes on an object: centred on the cells it covers; in a
// direction where it covers none, on those of the nearest container that covers some; and
// kept inside the nearest container wide enough to hold it.
struct CellAnchor {
    int col = 0, row = 0;
    constexpr bool operator==(const CellAnchor&) const = default;
};
CellAnchor textAnchor(host::Object o, int len);

// The page point a click on a cell stands for: the centre of the cell.
TwipsPoint cellCentre(int col, int row);

// The cells a window's page needs on the screen: every object, one blank column to the
// right, and one row below within the page.
CellSize contentSize(const host::Window& w);

}  // namespace terminal
