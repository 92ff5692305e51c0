#include "frontend/terminal/curses/screen.hpp"

#include <curses.h>
#include <langinfo.h>
#include <panel.h>

#include <cstdlib>

#include "host/desktop.hpp"

namespace terminal {

namespace {

// Where curses leaves the cursor after the next update; (-1, -1) leaves it where it falls.
// setsyx is a macro of many branches, so it stands alone here.
void moveCursor(int row, int col) {
    setsyx(row, col);
}

}  // namespace

Screen::~Screen() {
    stop();
}

void Screen::start() {
    const char* noColor = std::getenv("NO_COLOR");
    look_.colour = has_colors() && !(noColor && *noColor);
    look_.utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    if (look_.colour) {
        start_color();
        palette_.start(COLORS, COLOR_PAIRS, use_default_colors() == OK);
    }
    cursorShown_ = -1;
}

void Screen::stop() {
    for (auto& [id, pane] : panes_) dropPane(pane);
    panes_.clear();
    dropPane(box_);
    boxOpen_ = false;
}

void Screen::invalidate() {
    for (auto& [id, pane] : panes_) dropPane(pane);
    panes_.clear();
    dropPane(box_);
    clearok(curscr, TRUE);
}

void Screen::dropPane(Pane& p) {
    if (p.pan) del_panel(p.pan);
    if (p.win) delwin(p.win);
    p = Pane{};
}

void Screen::paint(const host::Desktop& desktop, const StatusText& status) {
    const ScreenLayout s{COLS, LINES};
    const host::Window* active = desktop.active();
    tooSmall_ = s.deskRows() < 1 || (active && !fits(framedSize(contentSize(*active)), s));
    if (tooSmall_) return paintTooSmall(s);
    werase(stdscr);
    paintLines(desktop, s, status);
    const std::optional<CellPos> cursor = paintWindows(desktop, s);
    if (boxOpen_) paintBox();
    update_panels();
    placeCursor(boxOpen_ ? std::nullopt : cursor);
    doupdate();
}

void Screen::placeCursor(std::optional<CellPos> at) {
    const int want = at ? 1 : 0;
    if (want != cursorShown_) {
        curs_set(want);
        cursorShown_ = want;
    }
    moveCursor(at ? at->row : -1, at ? at->col : -1);
}

Hit Screen::hitAt(int col, int row) const {
    if (tooSmall_) return {};
    return hitTest(placed_, icons_, col, row);
}

}  // namespace terminal
