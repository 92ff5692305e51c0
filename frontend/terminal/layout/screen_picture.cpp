/*
 * Puts the screen together from the parts drawn elsewhere. drawScreen first compares the terminal
 * with what the active window needs; if it is too small, the notice is all there is. Otherwise the
 * lines, the windows and the modal box go into one grid in that order, the box last because it
 * covers the rest. redrawLines changes an existing picture without asking the desktop for
 * anything.
 */
#include "frontend/terminal/layout/screen_picture.hpp"

#include <algorithm>
#include <string>

#include "frontend/terminal/cells/text_wrap.hpp"
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/window.hpp"

namespace terminal {

namespace {

// The notice that takes the screen when the active window does not fit on it: what size it
// needs, and the one key that still reaches the form.
std::string tooSmallText(CellSize needed, CellSize have) {
    return "terminal too small: needs " + std::to_string(needed.cols) + " x " +
           std::to_string(needed.rows) + ", have " + std::to_string(have.cols) + " x " +
           std::to_string(have.rows) + "; Esc cancels";
}

void drawTooSmall(Grid& g, CellSize needed) {
    const std::vector<std::string> lines =
        wrapText(tooSmallText(needed, {g.cols(), g.rows()}), g.cols());
    const int top = std::max(0, (g.rows() - int(lines.size())) / 2);
    for (int i = 0; i < int(lines.size()) && top + i < g.rows(); ++i) {
        const std::u32string chars = printableChars(lines[std::size_t(i)]);
        // Centres by characters, not cells, which agree here because the notice is plain ASCII.
        const int left = std::max(0, (g.cols() - int(chars.size())) / 2);
        for (int c = 0; c < int(chars.size()) && left + c < g.cols(); ++c)
            g.at(left + c, top + i).ch = chars[std::size_t(c)];
    }
}

}  // namespace

// Only the active window counts; others may be cut at the desktop's edges. Without an active
// window the least size is 1 x 4, one desktop row and the three lines.
CellSize neededSize(const host::DesktopView& desktop) {
    const host::Window* active = desktop.active();
    const CellSize framed = active ? framedSize(contentSize(*active)) : CellSize{1, 1};
    return {framed.cols, framed.rows + ScreenLayout::kLineRows};
}

ScreenPicture drawScreen(const host::DesktopView& desktop, const Look& look,
                         const StatusText& status, const std::optional<BoxText>& box, int cols,
                         int lines) {
    const ScreenLayout s{cols, lines};
    ScreenPicture p{Grid(cols, lines), std::nullopt, {}, {}, false};
    const CellSize needed = neededSize(desktop);
    p.tooSmall = s.deskRows() < 1 || cols < needed.cols || lines < needed.rows;
    if (p.tooSmall) {
        drawTooSmall(p.grid, needed);
        // Leaves placed, icons and cursor empty, so no hidden window or icon can be found under
        // the mouse.
        return p;
    }
    drawLines(p, desktop, s, status);
    drawWindows(p, desktop, look, s);
    if (box) {
        drawBox(p.grid, *box);
        // The box covers the windows, so the cursor of the active one must not show through it.
        p.cursor.reset();
    }
    return p;
}

void redrawLines(ScreenPicture& p, const StatusText& status, const std::optional<BoxText>& box) {
    const ScreenLayout s{p.grid.cols(), p.grid.rows()};
    // Without a desktop row the lines have no sure place: on a single row helpRow() would be -1.
    if (s.deskRows() < 1) return;
    // The form's keys are not known here, so the line shows the window keys alone.
    drawLine(p.grid, s.helpRow(), helpLine("", s.cols));
    drawLine(p.grid, s.statusRow(), statusLine(status, s.cols));
    if (box) drawBox(p.grid, *box);
    p.cursor.reset();
}

}  // namespace terminal
