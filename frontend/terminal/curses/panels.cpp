// The windows of the desktop as curses panels, stacked as the desktop orders them.
#include <curses.h>
#include <panel.h>

#include <algorithm>
#include <cwchar>

#include "frontend/terminal/curses/screen.hpp"
#include "host/desktop.hpp"

namespace terminal {

namespace {

// Box-drawing characters go out as the terminal's line graphics, whatever the locale.
chtype lineChar(char32_t ch) {
    switch (ch) {
        case U'─':
            return ACS_HLINE;
        case U'│':
            return ACS_VLINE;
        case U'┌':
            return ACS_ULCORNER;
        case U'┐':
            return ACS_URCORNER;
        case U'└':
            return ACS_LLCORNER;
        case U'┘':
            return ACS_LRCORNER;
        default:
            // Zero tells blit that the cell is an ordinary character.
            return 0;
    }
}

attr_t attributes(std::uint8_t a) {
    attr_t out = A_NORMAL;
    if (a & kBold) out |= A_BOLD;
    if (a & kReverse) out |= A_REVERSE;
    if (a & kUnderline) out |= A_UNDERLINE;
    return out;
}

}  // namespace

std::optional<CellPos> Screen::paintWindows(const host::Desktop& desktop, const ScreenLayout& s) {
    std::vector<std::uint64_t> byOpening;
    for (const host::Window* w : desktop.windows()) byOpening.push_back(w->id());
    // Sorted ids give each window a cascade step that does not depend on the stacking: with 7, 3,
    // 5 from front to back, window 7 has step 2 and keeps it when another comes to the front.
    std::sort(byOpening.begin(), byOpening.end());
    dropUnused(desktop);
    placed_.clear();
    std::optional<CellPos> cursor;
    for (const host::Window* w : desktop.windows()) {
        // A window seen for the first time gets an empty pane here; showPane fills it.
        Pane& pane = panes_[w->id()];
        if (!w->visible()) {
            // The pane is only hidden, so its curses window and grid are still there when the
            // window shows again. Its id stays in byOpening, so the others keep their steps.
            if (pane.pan) hide_panel(pane.pan);
            continue;
        }
        const bool active = w == desktop.active();
        const WindowPicture pic = drawWindow(*w, look_, active);
        const int cascade =
            int(std::find(byOpening.begin(), byOpening.end(), w->id()) - byOpening.begin());
        const CellRect box = placeWindow({pic.grid.cols(), pic.grid.rows()}, cascade, s);
        showPane(pane, pic, box);
        placed_.push_back({w->id(), box});
        // The picture counts cells from the window's corner, the caller from the screen's.
        if (active && pic.cursor)
            cursor = CellPos{box.col + pic.cursor->col, box.row + pic.cursor->row};
    }
    // Back to front, so the front window ends on top.
    const auto windows = desktop.windows();
    // Testing before the decrement lets the unsigned index reach 0 without wrapping, and an empty
    // list runs no turn.
    for (std::size_t i = windows.size(); i-- > 0;) {
        const host::Window* w = windows[i];
        const Pane& pane = panes_[w->id()];
        if (w->visible() && pane.pan) top_panel(pane.pan);
    }
    return cursor;
}

void Screen::dropUnused(const host::Desktop& desktop) {
    for (auto it = panes_.begin(); it != panes_.end();) {
        if (desktop.find(it->first)) {
            ++it;
            continue;
        }
        dropPane(it->second);
        // erase returns the next entry; the old iterator is no longer valid.
        it = panes_.erase(it);
    }
}

void Screen::showPane(Pane& p, const WindowPicture& pic, CellRect box) {
    const ScreenLayout s{COLS, LINES};
    // A box is cut at the right edge: 20 columns starting at column 70 of 80 leave 10. Rows end
    // with the desk area, not with the screen.
    const int cols = std::min(box.cols, s.cols - box.col);
    const int rows = std::min(box.rows, s.deskTop() + s.deskRows() - box.row);
    if (cols <= 0 || rows <= 0) {
        if (p.pan) hide_panel(p.pan);
        return;
    }
    const CellRect shown{box.col, box.row, cols, rows};
    // The comparison uses the cut box, so a window is made anew when its visible part moves or
    // changes size, and otherwise reused.
    if (!p.win || !(p.box == shown)) {
        dropPane(p);
        p.win = newwin(rows, cols, box.row, box.col);
        if (!p.win) return;
        p.pan = new_panel(p.win);
        p.box = shown;
    }
    // An unchanged picture costs no drawing. A newly made window is blank, so p.grid must not
    // still hold the old picture after dropPane, or an equal one would be skipped.
    if (!(p.grid == pic.grid)) {
        blit(p.win, pic.grid, 0, 0);
        p.grid = pic.grid;
    }
    show_panel(p.pan);
}

void Screen::blit(WINDOW* win, const Grid& g, int fromCol, int fromRow) {
    int rows = 0, cols = 0;
    getmaxyx(win, rows, cols);
    // Both the window and the grid set the limit, as the window may have been cut smaller than its
    // picture.
    for (int r = 0; r < rows && fromRow + r < g.rows(); ++r) {
        for (int c = 0; c < cols && fromCol + c < g.cols(); ++c) {
            const Cell& cell = g.at(fromCol + c, fromRow + r);
            const attr_t a = attributes(cell.attrs);
            const int pair = look_.colour ? palette_.pairFor(cell.fg, cell.bg) : 0;
            if (const chtype line = lineChar(cell.ch)) {
                mvwaddch(win, r, c, line | a | COLOR_PAIR(pair));
                continue;
            }
            char32_t ch = cell.ch;
            // Line characters have already gone out above, so only other characters beyond ASCII
            // become question marks.
            if (!look_.utf8 && ch >= 0x80) ch = U'?';
            const wchar_t wide[2] = {static_cast<wchar_t>(ch), L'\0'};
            cchar_t cc;
            setcchar(&cc, wide, a, static_cast<short>(pair), nullptr);
            mvwadd_wch(win, r, c, &cc);
        }
    }
}

}  // namespace terminal
