// The modal box of view and errorShow: a panel above every window.
#include <curses.h>
#include <panel.h>

#include <algorithm>

#include "frontend/terminal/cells/text_wrap.hpp"
#include "frontend/terminal/curses/screen.hpp"

namespace terminal {

// Nothing is drawn here: the texts are kept until paintBox reads them.
void Screen::showBox(const std::string& title, const std::string& text) {
    boxTitle_ = title;
    boxText_ = text;
    boxOpen_ = true;
}

void Screen::closeBox() {
    boxOpen_ = false;
    dropPane(box_);
    // This changes only curses' virtual screen; the terminal shows it after the next doupdate.
    update_panels();
}

// The box: its title in the top border, the text, and the one way out.
void Screen::paintBox() {
    constexpr std::string_view ok = "[ OK ]";
    const int maxWidth = std::max(8, COLS);
    // The 4 columns are a border and a blank on each side. As maxWidth is at least 8, the wrap
    // width never falls below 4.
    const std::vector<std::string> lines = wrapText(boxText_, std::min(maxWidth - 4, 60));
    int width = int(ok.size()) + 4;
    for (const std::string& l : lines) width = std::max(width, int(l.size()) + 4);
    // A title of 3 letters is written as 5 with its blanks, and the border print takes at most
    // width - 4, so it needs a width of 9.
    width = std::min(std::max(width, int(boxTitle_.size()) + 6), maxWidth);
    // Two lines of text give 6 rows: border, text, text, blank, button, border. On a short screen
    // the text is cut and the button keeps its row.
    const int height = std::min(int(lines.size()) + 4, std::max(3, LINES));
    dropPane(box_);
    box_.win =
        newwin(height, width, std::max(0, (LINES - height) / 2), std::max(0, (COLS - width) / 2));
    if (!box_.win) return;
    box_.pan = new_panel(box_.win);
    box(box_.win, 0, 0);
    mvwaddnstr(box_.win, 0, 2, printable(" " + boxTitle_ + " ").c_str(), width - 4);
    for (int i = 0; i < int(lines.size()) && i + 1 < height - 2; ++i)
        mvwaddnstr(box_.win, i + 1, 2, printable(lines[std::size_t(i)]).c_str(), width - 4);
    wattr_on(box_.win, A_REVERSE, nullptr);
    mvwaddstr(box_.win, height - 2, std::max(1, (width - int(ok.size())) / 2), ok.data());
    wattr_off(box_.win, A_REVERSE, nullptr);
    top_panel(box_.pan);
}

}  // namespace terminal
