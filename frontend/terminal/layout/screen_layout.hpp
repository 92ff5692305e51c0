// Where things go on the terminal: the lines around the desktop, the windows on it, their
// title bars and icons, and what a cell of the screen belongs to.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontend/terminal/cells/frame.hpp"
#include "frontend/terminal/cells/scale.hpp"

namespace terminal {

// The status line at the top, the desktop, then the help line of keys and the icon line.
struct ScreenLayout {
    static constexpr int kLineRows = 3;  // the help, status and icon lines
    int cols = 0, lines = 0;
    int statusRow() const { return 0; }
    int deskTop() const { return 1; }
    int deskRows() const { return lines - kLineRows; }
    int helpRow() const { return lines - 2; }
    int iconRow() const { return lines - 1; }
};

// A framed window (cells/frame.hpp) fits on the desktop.
bool fits(CellSize framed, const ScreenLayout& screen);

// The place of a window on the screen: the first window in the middle of the desktop, each
// later one (cascade = 1, 2, ... by opening order) a step down and right of it, all kept on
// the desktop as far as they fit.
CellRect placeWindow(CellSize framed, int cascade, const ScreenLayout& screen);

struct PlacedWindow {
    std::uint64_t id = 0;
    CellRect box;  // on the screen, with the frame
};

enum class HitKind { none, content, title, minimize, close, frame, icon };

struct Hit {
    HitKind kind = HitKind::none;
    std::uint64_t id = 0;
    int col = 0, row = 0;  // for content: the cell of the page
};

struct Icon {
    std::uint64_t id = 0;
    CellRect rect;  // on the icon line
};

// Icons of minimised windows, "[title]" one after another along the row.
std::vector<Icon> layoutIcons(std::span<const std::uint64_t> ids,
                              std::span<const std::string> titles, int row, int cols);
std::string iconLabel(const std::string& title);

// What the screen cell (col, row) shows: windows front to back, then the icons.
Hit hitTest(std::span<const PlacedWindow> frontToBack, std::span<const Icon> icons, int col,
            int row);

}  // namespace terminal
