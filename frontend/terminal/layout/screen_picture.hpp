// The whole screen as one picture of cells: the help line, the windows stacked front to
// back over the desktop, the status and icon lines, and over all of it the modal box or the
// notice that the terminal is too small. The screen's writer sends it; tests and the README's
// screen captures read the same picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/terminal/cells/framed_page.hpp"
#include "frontend/terminal/cells/grid.hpp"
#include "frontend/terminal/layout/line_text.hpp"
#include "frontend/terminal/layout/screen_layout.hpp"

namespace host {
class DesktopView;
}

namespace terminal {

struct BoxText {
    std::string title, text;
};

struct ScreenPicture {
    Grid grid;
    std::optional<CellPos> cursor;     // on the chosen day of the active window
    std::vector<PlacedWindow> placed;  // front to back, the visible ones
    std::vector<Icon> icons;
    bool tooSmall = false;
};

ScreenPicture drawScreen(const host::DesktopView& desktop, const Look& look,
                         const StatusText& status, const std::optional<BoxText>& box, int cols,
                         int lines);

// The help and status lines alone, for a desktop that holds its screen: the windows stay as
// last drawn in picture.
void redrawLines(ScreenPicture& picture, const StatusText& status,
                 const std::optional<BoxText>& box);

// Parts of the picture: the lines around the desktop, the windows stacked on it, the box.
void drawLine(Grid& g, int row, std::string_view text);
void drawLines(ScreenPicture& p, const host::DesktopView& desktop, const ScreenLayout& s,
               const StatusText& status);
void drawWindows(ScreenPicture& p, const host::DesktopView& desktop, const Look& look,
                 const ScreenLayout& s);
void drawBox(Grid& g, const BoxText& box);
// The terminal size the active window needs: its frame and the three lines.
CellSize neededSize(const host::DesktopView& desktop);

}  // namespace terminal
