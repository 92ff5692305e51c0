// A window of the desktop drawn into character cells: its frame and title bar, and its
// page's objects at the fixed scale.
#pragma once

#include <optional>

#include "frontend/terminal/cells/grid.hpp"
#include "frontend/terminal/cells/scale.hpp"

namespace host {
class Window;
}

namespace terminal {

struct Look {
    bool colour = true;  // false: attributes only (NO_COLOR, or a terminal without colours)
    bool utf8 = true;    // false: ASCII stands in for the dot
};

struct CellPos {
    int col = 0, row = 0;
    constexpr bool operator==(const CellPos&) const = default;
};

struct WindowPicture {
    Grid grid;                      // the framed window
    std::optional<CellPos> cursor;  // in grid cells: the selected day, where there is one
};

WindowPicture drawWindow(const host::Window& w, const Look& look, bool active);

// The fill of MediumDotPattern.
char32_t dotChar(const Look& look);

}  // namespace terminal
