/*
 * Paints the desktop with curses: the lines around it go straight to stdscr, while windows and the
 * modal box are panels stacked above it. paint checks the size, writes the lines, updates one
 * cached pane per window and then the box, and sends everything to the terminal in a single
 * doupdate. placed_ and icons_ record what was painted, and hitAt answers from them. curses must
 * be running before start is called, and start must come before the first paint.
 */
#include "frontend/terminal/screen.hpp"

#include <curses.h>
#include <langinfo.h>
#include <panel.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "frontend/terminal/keys.hpp"
#include "host/desktop.hpp"

namespace terminal {

namespace {

constexpr std::string_view kTooSmall = "terminal too small";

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
    return out;
}

// A line of stdscr: text from column 0, blanks to the end.
void writeLine(int row, std::string_view text, attr_t attrs) {
    wmove(stdscr, row, 0);
    wclrtoeol(stdscr);
    wattr_set(stdscr, attrs, 0, nullptr);
    // The length is passed because a string_view need not end in a zero byte; it also cuts the
    // text at the right edge.
    waddnstr(stdscr, text.data(), std::min<int>(int(text.size()), COLS));
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
}

}  // namespace

Screen::~Screen() {
    stop();
}

void Screen::start() {
    const char* noColor = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as not set.
    look_.colour = has_colors() && !(noColor && *noColor);
    // nl_langinfo reports the locale in force, so setlocale must have run before this.
    look_.utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    if (look_.colour) {
        // start_color sets COLORS and COLOR_PAIRS and must precede use_default_colors, so it comes
        // first.
        start_color();
        palette_.start(COLORS, COLOR_PAIRS, use_default_colors() == OK);
    }
    // -1 matches neither shown nor hidden, so the first placeCursor always sets the cursor's
    // state.
    cursorShown_ = -1;
}

void Screen::stop() {
    // dropPane leaves null pointers behind, so a second stop, as from the destructor, finds
    // nothing to free.
    for (auto& [id, pane] : panes_) dropPane(pane);
    panes_.clear();
    dropPane(box_);
    boxOpen_ = false;
}

// Only prepares a full repaint. The panes are dropped so that the next paint builds them anew, and
// clearok makes the next doupdate send the whole screen instead of the differences. boxOpen_ is
// kept, so an open box comes back too.
void Screen::invalidate() {
    for (auto& [id, pane] : panes_) dropPane(pane);
    panes_.clear();
    dropPane(box_);
    clearok(curscr, TRUE);
}

void Screen::dropPane(Pane& p) {
    // The panel goes before the window it refers to. Resetting the pane also forgets its kept
    // grid, which forces showPane to draw the next window in full.
    if (p.pan) del_panel(p.pan);
    if (p.win) delwin(p.win);
    p = Pane{};
}

void Screen::paint(const host::Desktop& desktop, const std::string& status) {
    const ScreenLayout s{COLS, LINES};
    const host::Window* active = desktop.active();
    // With no active window only the three lines and one desktop row are required.
    tooSmall_ = s.deskRows() < 1 || (active && !fits(framedSize(contentSize(*active)), s));
    if (tooSmall_) return paintTooSmall(s);
    werase(stdscr);
    paintLines(desktop, s, status);
    const std::optional<CellPos> cursor = paintWindows(desktop, s);
    // The box must follow paintWindows, which raises the window panels to the top.
    if (boxOpen_) paintBox();
    update_panels();
    // update_panels moves the cursor of the pending screen, so the cursor is placed after it and
    // before doupdate sends the result.
    placeCursor(boxOpen_ ? std::nullopt : cursor);
    doupdate();
}

// Paints without a desktop to read: the window panels stay as the last paint left them, and only
// the lines and the box are renewed.
void Screen::paintBare(const std::string& status) {
    const ScreenLayout s{COLS, LINES};
    werase(stdscr);
    if (s.deskRows() >= 1) {
        writeLine(s.helpRow(), kHelpLine, A_NORMAL);
        writeLine(s.statusRow(), printable(status), A_NORMAL);
    }
    if (boxOpen_) paintBox();
    update_panels();
    placeCursor(std::nullopt);
    doupdate();
}

void Screen::paintTooSmall(const ScreenLayout& s) {
    // The panels are hidden, not dropped, so their contents are still there when the terminal
    // grows again.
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

void Screen::paintLines(const host::Desktop& desktop, const ScreenLayout& s,
                        const std::string& status) {
    writeLine(s.helpRow(), kHelpLine, A_NORMAL);
    writeLine(s.statusRow(), printable(status), A_NORMAL);
    std::vector<std::uint64_t> ids;
    std::vector<std::string> titles;
    std::vector<const host::Window*> minimised;
    for (const host::Window* w : desktop.windows())
        if (w->state() == host::WindowState::minimized) minimised.push_back(w);
    // Icons follow the window ids, so restacking windows does not reorder them.
    std::sort(minimised.begin(), minimised.end(),
              [](auto* a, auto* b) { return a->id() < b->id(); });
    for (const host::Window* w : minimised) {
        ids.push_back(w->id());
        titles.push_back(w->title());
    }
    icons_ = layoutIcons(ids, titles, s.iconRow(), s.cols);
    wmove(stdscr, s.iconRow(), 0);
    wclrtoeol(stdscr);
    // layoutIcons drops icons only from the end, so titles[i] is still the title of icon i.
    for (std::size_t i = 0; i < icons_.size(); ++i)
        mvwaddstr(stdscr, s.iconRow(), icons_[i].rect.col, printable(iconLabel(titles[i])).c_str());
}

std::optional<CellPos> Screen::paintWindows(const host::Desktop& desktop, const ScreenLayout& s) {
    std::vector<std::uint64_t> byOpening;
    for (const host::Window* w : desktop.windows()) byOpening.push_back(w->id());
    std::sort(byOpening.begin(), byOpening.end());
    // Panes of closed windows go first, or their panels would stay on the screen.
    dropUnused(desktop);
    placed_.clear();
    std::optional<CellPos> cursor;
    for (const host::Window* w : desktop.windows()) {
        // Creates an empty pane the first time a window is seen; showPane fills it.
        Pane& pane = panes_[w->id()];
        if (!w->visible()) {
            if (pane.pan) hide_panel(pane.pan);
            continue;
        }
        const bool active = w == desktop.active();
        const WindowPicture pic = drawWindow(*w, look_, active);
        // The position among the sorted ids, hidden windows included, gives the cascade step, so
        // raising a window does not move it.
        const int cascade =
            int(std::find(byOpening.begin(), byOpening.end(), w->id()) - byOpening.begin());
        const CellRect box = placeWindow({pic.grid.cols(), pic.grid.rows()}, cascade, s);
        showPane(pane, pic, box);
        // desktop.windows() runs front to back, and placed_ keeps that order for hitTest.
        placed_.push_back({w->id(), box});
        if (active && pic.cursor)
            cursor = CellPos{box.col + pic.cursor->col, box.row + pic.cursor->row};
    }
    // Back to front, so the front window ends on top.
    const auto windows = desktop.windows();
    // show_panel raises what it shows, so the loop above leaves the rearmost window on top. For A,
    // B, C front to back, raising C, then B, then A puts this right.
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
        // erase gives back the next entry; the old iterator is no longer valid.
        it = panes_.erase(it);
    }
}

void Screen::showPane(Pane& p, const WindowPicture& pic, CellRect box) {
    const ScreenLayout s{COLS, LINES};
    // The pane is cut at the right edge and at the last desktop row, so it does not cover the help
    // and icon lines. A box 40 wide at column 50 of 80 gets 30 columns.
    const int cols = std::min(box.cols, s.cols - box.col);
    const int rows = std::min(box.rows, s.deskTop() + s.deskRows() - box.row);
    if (cols <= 0 || rows <= 0) {
        if (p.pan) hide_panel(p.pan);
        return;
    }
    const CellRect shown{box.col, box.row, cols, rows};
    // A new curses window is made only when the place or the visible size has changed; otherwise
    // the old one is reused.
    if (!p.win || !(p.box == shown)) {
        dropPane(p);
        p.win = newwin(rows, cols, box.row, box.col);
        // The pane is empty at this point, so the next paint tries again.
        if (!p.win) return;
        p.pan = new_panel(p.win);
        p.box = shown;
    }
    // An unchanged picture is not written again. After a rebuild the kept grid is empty, so the
    // new window is filled.
    if (!(p.grid == pic.grid)) {
        blit(p.win, pic.grid, 0, 0);
        p.grid = pic.grid;
    }
    show_panel(p.pan);
}

void Screen::blit(WINDOW* win, const Grid& g, int fromCol, int fromRow) {
    int rows = 0, cols = 0;
    // getmaxyx is a macro that assigns to its arguments, so rows and cols are passed without an
    // address.
    getmaxyx(win, rows, cols);
    for (int r = 0; r < rows && fromRow + r < g.rows(); ++r) {
        for (int c = 0; c < cols && fromCol + c < g.cols(); ++c) {
            const Cell& cell = g.at(fromCol + c, fromRow + r);
            const attr_t a = attributes(cell.attrs);
            const int pair = look_.colour ? palette_.pairFor(cell.fg, cell.bg) : 0;
            // Tested before the UTF-8 fallback below, so frames keep their lines in other locales
            // instead of turning into question marks.
            if (const chtype line = lineChar(cell.ch)) {
                mvwaddch(win, r, c, line | a | COLOR_PAIR(pair));
                continue;
            }
            char32_t ch = cell.ch;
            if (!look_.utf8 && ch >= 0x80) ch = U'?';
            // setcchar takes a string of wide characters and needs the closing zero.
            const wchar_t wide[2] = {static_cast<wchar_t>(ch), L'\0'};
            cchar_t cc;
            setcchar(&cc, wide, a, static_cast<short>(pair), nullptr);
            mvwadd_wch(win, r, c, &cc);
        }
    }
}

namespace {

// Where curses leaves the cursor after the next update; (-1, -1) leaves it where it falls.
// setsyx is a macro of many branches, so it stands alone here.
void moveCursor(int row, int col) {
    setsyx(row, col);
}

// Appends word to lines, in pieces of width characters while it is longer than that; gives
// back what is left of it.
std::string splitLongWord(std::string word, int width, std::string& line,
                          std::vector<std::string>& lines) {
    // width must be at least 1 or this would not end; wrapText sees to that. With width 3, line
    // "x" and word "abcdefgh", lines gains "x", "abc" and "def", and "gh" is returned.
    while (int(word.size()) > width) {
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        lines.push_back(word.substr(0, std::size_t(width)));
        word.erase(0, std::size_t(width));
    }
    return word;
}

}  // namespace

void Screen::placeCursor(std::optional<CellPos> at) {
    const int want = at ? 1 : 0;
    // curs_set is called only on a change, which spares the terminal a control sequence at every
    // paint.
    if (want != cursorShown_) {
        curs_set(want);
        cursorShown_ = want;
    }
    moveCursor(at ? at->row : -1, at ? at->col : -1);
}

Hit Screen::hitAt(int col, int row) const {
    // Nothing of the desktop is visible behind the notice, so no cell belongs to a window or icon.
    if (tooSmall_) return {};
    return hitTest(placed_, icons_, col, row);
}

std::vector<std::string> wrapText(const std::string& text, int width) {
    std::vector<std::string> lines;
    width = std::max(width, 1);
    std::string line;
    auto flush = [&] {
        lines.push_back(line);
        line.clear();
    };
    std::size_t i = 0;
    // The pass with i equal to the size flushes the last line, which has no newline after it.
    while (i <= text.size()) {
        if (i == text.size() || text[i] == '\n') {
            flush();
            ++i;
            if (i > text.size()) break;
            continue;
        }
        const std::size_t end = text.find_first_of(" \n", i);
        std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // A blank is consumed here, but a newline is left for the next pass, which ends the line.
        // With width 5, "one two\nthree" gives "one", "two" and "three".
        i = end == std::string::npos ? text.size() : end + (text[end] == ' ' ? 1 : 0);
        word = splitLongWord(std::move(word), width, line, lines);
        // The 1 is the blank that would join the word to the line.
        if (!line.empty() && int(line.size() + 1 + word.size()) > width) flush();
        if (!line.empty()) line += ' ';
        line += word;
    }
    // A newline at the very end adds no empty line, while empty text still gives one line, so the
    // result is never empty.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

// Only stores the texts; the box appears with the next paint or paintBare.
void Screen::showBox(const std::string& title, const std::string& text) {
    boxTitle_ = title;
    boxText_ = text;
    boxOpen_ = true;
}

void Screen::closeBox() {
    boxOpen_ = false;
    dropPane(box_);
    // Takes the box out of the pending screen; the terminal shows the change at the next doupdate.
    update_panels();
}

// The box: its title in the top border, the text, and the one way out.
void Screen::paintBox() {
    constexpr std::string_view ok = "[ OK ]";
    const int maxWidth = std::max(8, COLS);
    const std::vector<std::string> lines = wrapText(boxText_, std::min(maxWidth - 4, 60));
    int width = int(ok.size()) + 4;
    for (const std::string& l : lines) width = std::max(width, int(l.size()) + 4);
    // The title needs a blank on each side and two cells at each end of the border. A title of 5
    // and a longest line of 30 characters give width 34.
    width = std::min(std::max(width, int(boxTitle_.size()) + 6), maxWidth);
    const int height = std::min(int(lines.size()) + 4, std::max(3, LINES));
    // The box is rebuilt at every paint, since its size and place depend on the text and on the
    // terminal's present size.
    dropPane(box_);
    box_.win =
        newwin(height, width, std::max(0, (LINES - height) / 2), std::max(0, (COLS - width) / 2));
    if (!box_.win) return;
    box_.pan = new_panel(box_.win);
    box(box_.win, 0, 0);
    mvwaddnstr(box_.win, 0, 2, printable(" " + boxTitle_ + " ").c_str(), width - 4);
    // The text ends above row height - 2, which belongs to the button.
    for (int i = 0; i < int(lines.size()) && i + 1 < height - 2; ++i)
        mvwaddnstr(box_.win, i + 1, 2, printable(lines[std::size_t(i)]).c_str(), width - 4);
    wattr_on(box_.win, A_REVERSE, nullptr);
    mvwaddstr(box_.win, height - 2, std::max(1, (width - int(ok.size())) / 2), ok.data());
    wattr_off(box_.win, A_REVERSE, nullptr);
    top_panel(box_.pan);
}

}  // namespace terminal
