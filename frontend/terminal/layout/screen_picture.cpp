#include "frontend/terminal/layout/screen_picture.hpp"

#include "host/desktop.hpp"

namespace terminal {

CellSize neededSize(const host::Desktop& desktop) {
    const host::Window* active = desktop.active();
    const CellSize framed = active ? framedSize(contentSize(*active)) : CellSize{1, 1};
    return {framed.cols, framed.rows + ScreenLayout::kLineRows};
}

ScreenPicture drawScreen(const host::Desktop& desktop, const Look& look, const StatusText& status,
                         const std::optional<BoxText>& box, int cols, int lines) {
    const ScreenLayout s{cols, lines};
    ScreenPicture p{Grid(cols, lines), std::nullopt, {}, {}, false};
    const CellSize needed = neededSize(desktop);
    p.tooSmall = s.deskRows() < 1 || cols < needed.cols || lines < needed.rows;
    if (p.tooSmall) {
        drawTooSmall(p.grid, needed);
        return p;
    }
    drawLines(p, desktop, s, status);
    drawWindows(p, desktop, look, s);
    if (box) {
        drawBox(p.grid, *box);
        p.cursor.reset();
    }
    return p;
}

void redrawLines(ScreenPicture& p, const StatusText& status, const std::optional<BoxText>& box) {
    const ScreenLayout s{p.grid.cols(), p.grid.rows()};
    if (s.deskRows() < 1) return;
    drawLine(p.grid, s.helpRow(), helpLine("", s.cols));
    drawLine(p.grid, s.statusRow(), statusLine(status, s.cols));
    if (box) drawBox(p.grid, *box);
    p.cursor.reset();
}

}  // namespace terminal
