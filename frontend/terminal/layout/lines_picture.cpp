// The lines around the desktop: the keys at the top, the status and the icons at the bottom.
#include <algorithm>

#include "frontend/terminal/layout/screen_picture.hpp"
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/window.hpp"

namespace terminal {

// Clears the whole row first, so that a shorter text leaves nothing of a longer one drawn there
// before.
void drawLine(Grid& g, int row, std::string_view text) {
    for (int c = 0; c < g.cols(); ++c) g.at(c, row) = Cell{};
    putChars(g, 0, row, printableChars(text), Cell{}, g.cols());
}

void drawLines(ScreenPicture& p, const host::DesktopView& desktop, const ScreenLayout& s,
               const StatusText& status) {
    const host::Window* active = desktop.active();
    drawLine(p.grid, s.helpRow(), helpLine(active ? active->keyHint() : "", s.cols));
    drawLine(p.grid, s.statusRow(), statusLine(status, s.cols));
    std::vector<const host::Window*> minimised;
    for (const host::Window* w : desktop.windows())
        if (w->state() == host::WindowState::minimized) minimised.push_back(w);
    // Ordered by id, so icons do not change places when the stacking order of the windows changes.
    std::sort(minimised.begin(), minimised.end(),
              [](auto* a, auto* b) { return a->id() < b->id(); });
    std::vector<std::uint64_t> ids;
    std::vector<std::string> titles;
    for (const host::Window* w : minimised) {
        ids.push_back(w->id());
        titles.push_back(w->title());
    }
    // layoutIcons stops at the first icon that does not fit and skips none, so icon i still
    // belongs to titles[i] in the loop below, even when there are fewer icons than titles.
    p.icons = layoutIcons(ids, titles, s.iconRow(), s.cols);
    // Must come before the labels, as it blanks the row they are written on.
    drawLine(p.grid, s.iconRow(), "");
    for (std::size_t i = 0; i < p.icons.size(); ++i) {
        const CellRect& r = p.icons[i].rect;
        putChars(p.grid, r.col, r.row, printableChars(iconLabel(titles[i])), Cell{}, r.cols);
    }
}

}  // namespace terminal
