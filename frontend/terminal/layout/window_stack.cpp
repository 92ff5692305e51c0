// The visible windows over the desktop, drawn back to front so that each covers what lies
// behind it, and cut at the edges of the desktop.
#include <algorithm>

#include "frontend/terminal/layout/screen_picture.hpp"
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/window.hpp"

namespace terminal {

namespace {

// Rows outside the desktop are dropped, so a window that is too tall never overwrites the status,
// help or icon line. Columns are checked against the grid itself.
void copyInto(Grid& screen, const Grid& window, CellRect box, const ScreenLayout& s) {
    const int bottom = s.deskTop() + s.deskRows();
    for (int r = 0; r < window.rows(); ++r) {
        const int row = box.row + r;
        if (row < s.deskTop() || row >= bottom) continue;
        for (int c = 0; c < window.cols(); ++c)
            if (screen.inside(box.col + c, row)) screen.at(box.col + c, row) = window.at(c, r);
        mendEdges(screen, box.col, box.col + window.cols(), row);
    }
}

}  // namespace

void drawWindows(ScreenPicture& p, const host::DesktopView& desktop, const Look& look,
                 const ScreenLayout& s) {
    // Ranks all windows by id, hidden and minimised ones too, so a window keeps its cascade step
    // when others are raised or minimised.
    std::vector<std::uint64_t> byOpening;
    for (const host::Window* w : desktop.windows()) byOpening.push_back(w->id());
    std::sort(byOpening.begin(), byOpening.end());
    const auto windows = desktop.windows();
    // windows() runs front to back, so this goes from its end. With ids 7, 3, 5 the drawing order
    // is 5, 3, 7 with cascades 1, 0, 2.
    for (std::size_t i = windows.size(); i-- > 0;) {
        const host::Window* w = windows[i];
        if (!w->visible()) continue;
        const bool active = w == desktop.active();
        const WindowPicture pic = drawWindow(*w, look, active);
        const int cascade =
            int(std::find(byOpening.begin(), byOpening.end(), w->id()) - byOpening.begin());
        const CellRect box = placeWindow({pic.grid.cols(), pic.grid.rows()}, cascade, s);
        copyInto(p.grid, pic.grid, box, s);
        // Inserting at the front turns the drawing order round again: placed ends as 7, 3, 5, the
        // order hitTest needs.
        p.placed.insert(p.placed.begin(), {w->id(), box});
        if (active && pic.cursor)
            p.cursor = CellPos{box.col + pic.cursor->col, box.row + pic.cursor->row};
    }
}

}  // namespace terminal
