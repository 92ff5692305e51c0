// A window's frame in cells: one cell of border around its page's cells; the top border is
// the title bar, with the title from kTitleCol and "[_][x]" at its right end.
#pragma once

#include "frontend/terminal/cells/scale.hpp"

namespace terminal {

constexpr CellSize framedSize(CellSize content) {
    return {content.cols + 2, content.rows + 2};
}
inline constexpr int kTitleCol = 2;
constexpr int minimizeMarkCol(int framedCols) {  // the '[' of "[_]"
    return framedCols - 7;
}
constexpr int closeMarkCol(int framedCols) {  // the '[' of "[x]"
    return framedCols - 4;
}

}  // namespace terminal
