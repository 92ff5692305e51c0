// The curses painter: it sends the screen picture (layout/screen_picture.hpp) to the terminal,
// each cell in the terminal's colours or attributes, and puts the cursor on the chosen day.
// Only the cells that differ from the last picture are handed to curses, and curses sends
// only what differs from what the terminal shows.
#pragma once

#include <optional>
#include <string>

#include "frontend/terminal/curses/palette.hpp"
#include "frontend/terminal/layout/screen_picture.hpp"

namespace host {
class DesktopView;
}

namespace terminal {

class Screen {
  public:
    Screen() = default;
    ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // After curses has started: picks colours or attributes (NO_COLOR, the terminal's
    // colours) and the dot.
    void start();
    void stop();
    const Look& look() const { return look_; }

    // Paints the desktop.
    void paint(const host::DesktopView& desktop, const StatusText& status);
    // Only the help and status lines: while the desktop holds its screen, or before it has
    // shown anything. The windows stay as last painted.
    void paintBare(const StatusText& status);
    // The whole screen again at the next paint (a resize, a return from the shell, Ctrl+L).
    void invalidate();

    // What the last paint put under a screen cell.
    Hit hitAt(int col, int row) const;
    bool tooSmall() const { return picture_.tooSmall; }

    // The modal box over everything from the next paint on, until closeBox().
    void showBox(const std::string& title, const std::string& text);
    void closeBox();

  private:
    // Hands curses the cells of p that differ from the last picture, and keeps p as that.
    void send(ScreenPicture&& p);
    void sendCell(int col, int row, const Cell& cell);
    void placeCursor(std::optional<CellPos> at);

    Look look_;
    Palette palette_;
    ScreenPicture picture_;  // the last one painted: what curses holds, when shown_
    bool shown_ = false;     // false after invalidate(): the next paint sends every cell
    std::optional<BoxText> box_;
    int cursorShown_ = -1;
};

}  // namespace terminal
