// The notice that takes the screen when the active window does not fit on it.
#include <curses.h>
#include <panel.h>

#include <algorithm>
#include <string_view>

#include "frontend/terminal/curses/screen.hpp"

namespace terminal {

namespace {

constexpr std::string_view kTooSmall = "terminal too small";

}  // namespace

void Screen::paintTooSmall(const ScreenLayout& s) {
    for (auto& [id, pane] : panes_)
        if (pane.pan) hide_panel(pane.pan);
    if (box_.pan) hide_panel(box_.pan);
    placed_.clear();
    icons_.clear();
    werase(stdscr);
    const int width = std::min<int>(int(kTooSmall.size()), s.cols);
    mvwaddnstr(stdscr, std::max(0, (s.lines - 1) / 2), std::max(0, (s.cols - width) / 2),
               kTooSmall.data(), width);
    update_panels();
    placeCursor(std::nullopt);
    doupdate();
}

}  // namespace terminal
