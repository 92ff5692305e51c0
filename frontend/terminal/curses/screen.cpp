/*
 * Keeps the last picture sent and brings the terminal from it to the next one. paint() draws a
 * whole new picture, paintBare() redraws the status lines on a copy of the last, and both end in
 * send(), which compares cell by cell and then stores the new picture. hitAt() reads that stored
 * picture, so a click is matched against what was last painted. Curses must be running before
 * start() is called.
 */
#include "frontend/terminal/curses/screen.hpp"

#include <curses.h>
#include <langinfo.h>

#include <cstdlib>
#include <cwchar>

#include "host/runtime/desktop_view.hpp"
#include "host/runtime/window.hpp"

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
            return 0;
    }
}

attr_t attributes(std::uint8_t a) {
    attr_t out = A_NORMAL;
    if (a & kBold) out |= A_BOLD;
    if (a & kReverse) out |= A_REVERSE;
    if (a & kUnderline) out |= A_UNDERLINE;
    if (a & kDim) out |= A_DIM;
    return out;
}

// Where curses leaves the cursor after the next update; (-1, -1) leaves it where it falls.
// setsyx is a macro: wrapped here, it expands in one place only.
void moveCursor(int row, int col) {
    setsyx(row, col);
}

}  // namespace

void Screen::start() {
    const char* noColor = std::getenv("NO_COLOR");
    // NO_COLOR counts only when it is set and not empty.
    look_.colour = has_colors() && !(noColor && *noColor);
    look_.utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    if (look_.colour) {
        start_color();
        // COLORS and COLOR_PAIRS have their values only after start_color(), and
        // use_default_colors() tells whether -1 may stand for the terminal's own colours.
        palette_.start(COLORS, COLOR_PAIRS, use_default_colors() == OK);
    }
    // Neither 0 nor 1, so the first placeCursor() sets the cursor whatever its state.
    cursorShown_ = -1;
    shown_ = false;
}

void Screen::stop() {
    box_.reset();
    shown_ = false;
}

void Screen::invalidate() {
    shown_ = false;
    // Handing over every cell is not enough, since curses would find them unchanged; this makes
    // the next doupdate() clear the terminal and redraw it.
    clearok(curscr, TRUE);
}

void Screen::paint(const host::DesktopView& desktop, const StatusText& status) {
    send(drawScreen(desktop, look_, status, box_, COLS, LINES));
}

void Screen::paintBare(const StatusText& status) {
    ScreenPicture next = picture_;
    // After a resize or the notice for a small screen there are no windows worth keeping, so the
    // status lines go on an empty grid.
    if (next.grid.cols() != COLS || next.grid.rows() != LINES || next.tooSmall)
        next = ScreenPicture{Grid(COLS, LINES), std::nullopt, {}, {}, false};
    redrawLines(next, status, box_);
    send(std::move(next));
}

void Screen::send(ScreenPicture&& p) {
    const Grid& old = picture_.grid;
    // A change of size sends everything, which also keeps the comparison below from reading
    // outside the old grid.
    const bool whole = !shown_ || old.cols() != p.grid.cols() || old.rows() != p.grid.rows();
    for (int r = 0; r < p.grid.rows(); ++r)
        for (int c = 0; c < p.grid.cols(); ++c)
            if (whole || !(old.at(c, r) == p.grid.at(c, r))) sendCell(c, r, p.grid.at(c, r));
    // Only after the loop, because old refers to the grid replaced here.
    picture_ = std::move(p);
    shown_ = true;
    wnoutrefresh(stdscr);
    placeCursor(picture_.cursor);  // after stdscr, whose own cursor would stand in for it
    doupdate();
}

void Screen::sendCell(int col, int row, const Cell& cell) {
    const attr_t a = attributes(cell.attrs);
    const int pair = look_.colour ? palette_.pairFor(cell.fg, cell.bg) : 0;
    // Tried before the fallback to '?', so box lines survive a locale without UTF-8.
    if (const chtype line = lineChar(cell.ch)) {
        mvwaddch(stdscr, row, col, line | a | COLOR_PAIR(pair));
        return;
    }
    char32_t ch = cell.ch;
    if (!look_.utf8 && ch >= 0x80) ch = U'?';
    const wchar_t wide[2] = {static_cast<wchar_t>(ch), L'\0'};
    cchar_t cc;
    setcchar(&cc, wide, a, static_cast<short>(pair), nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
}

void Screen::placeCursor(std::optional<CellPos> at) {
    const int want = at ? 1 : 0;
    // curs_set() is called only when the visibility changes, not at every paint.
    if (want != cursorShown_) {
        curs_set(want);
        cursorShown_ = want;
    }
    moveCursor(at ? at->row : -1, at ? at->col : -1);
}

Hit Screen::hitAt(int col, int row) const {
    if (picture_.tooSmall) return {};
    return hitTest(picture_.placed, picture_.icons, col, row);
}

void Screen::showBox(const std::string& title, const std::string& text) {
    box_ = BoxText{title, text};
}

void Screen::closeBox() {
    box_.reset();
}

}  // namespace terminal
