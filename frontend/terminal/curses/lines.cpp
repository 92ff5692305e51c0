// The lines around the desktop: help at the top, status and icons at the bottom.
#include <curses.h>
#include <panel.h>

#include <algorithm>

#include "frontend/terminal/curses/screen.hpp"
#include "host/desktop.hpp"

namespace terminal {

namespace {

// A line of stdscr: text from column 0, blanks to the end.
void writeLine(int row, std::string_view text, attr_t attrs) {
    wmove(stdscr, row, 0);
    wclrtoeol(stdscr);
    wattr_set(stdscr, attrs, 0, nullptr);
    // The view need not end in a zero byte, so its own size bounds the read as well as COLS.
    waddnstr(stdscr, text.data(), std::min<int>(int(text.size()), COLS));
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
}

}  // namespace

void Screen::paintBare(const StatusText& status) {
    const ScreenLayout s{COLS, LINES};
    werase(stdscr);
    if (s.deskRows() >= 1) {
        writeLine(s.helpRow(), helpLine("", s.cols), A_NORMAL);
        // printable blanks out line breaks, on which curses would move to the next row.
        writeLine(s.statusRow(), printable(statusLine(status, s.cols)), A_NORMAL);
    }
    if (boxOpen_) paintBox();
    update_panels();
    // Placed after update_panels, whose window refreshes can move the cursor, and before doupdate,
    // which sends the whole picture to the terminal at once.
    placeCursor(std::nullopt);
    doupdate();
}

// Writes into stdscr only: the terminal shows nothing of it until the panels are updated and
// doupdate runs.
void Screen::paintLines(const host::Desktop& desktop, const ScreenLayout& s,
                        const StatusText& status) {
    const host::Window* active = desktop.active();
    writeLine(s.helpRow(), helpLine(active ? active->keyHint() : "", s.cols), A_NORMAL);
    writeLine(s.statusRow(), printable(statusLine(status, s.cols)), A_NORMAL);
    std::vector<std::uint64_t> ids;
    std::vector<std::string> titles;
    std::vector<const host::Window*> minimised;
    for (const host::Window* w : desktop.windows())
        if (w->state() == host::WindowState::minimized) minimised.push_back(w);
    // Sorting by id keeps the icons in the same order however desktop.windows() is ordered.
    std::sort(minimised.begin(), minimised.end(),
              [](auto* a, auto* b) { return a->id() < b->id(); });
    for (const host::Window* w : minimised) {
        ids.push_back(w->id());
        titles.push_back(w->title());
    }
    // ids and titles run in parallel, and the loop below pairs icons_[i] with titles[i]:
    // layoutIcons must keep their order and may return fewer icons, but not more.
    icons_ = layoutIcons(ids, titles, s.iconRow(), s.cols);
    wmove(stdscr, s.iconRow(), 0);
    wclrtoeol(stdscr);
    for (std::size_t i = 0; i < icons_.size(); ++i)
        mvwaddstr(stdscr, s.iconRow(), icons_[i].rect.col, printable(iconLabel(titles[i])).c_str());
}

}  // namespace terminal
