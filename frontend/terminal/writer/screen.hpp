// The terminal's screen: it sends the screen picture (layout/screen_picture.hpp) to the
// terminal, each cell in the terminal's colours or attributes, and puts the cursor on the
// chosen day. Only the cells that differ from the last picture sent go out, in one write.
#pragma once

#include <optional>
#include <string>

#include "frontend/terminal/layout/screen_picture.hpp"
#include "frontend/terminal/writer/capabilities.hpp"
#include "frontend/terminal/writer/painter.hpp"
#include "frontend/terminal/writer/palette.hpp"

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

    // Writes to fd with caps: picks colours or attributes (NO_COLOR, the terminal's colours)
    // and the dot, and takes the terminal's size.
    void start(int fd, const Capabilities& caps);
    void stop();
    const Look& look() const { return look_; }

    // Paints the desktop.
    void paint(const host::DesktopView& desktop, const StatusText& status);
    // Only the help and status lines: while the desktop holds its screen, or before it has
    // shown anything. The windows stay as last painted.
    void paintBare(const StatusText& status);
    // The whole screen again at the next paint, at the terminal's size then (a resize, a
    // return from the shell, Ctrl+L).
    void invalidate();
    void beep();

    // What the last paint put under a screen cell.
    Hit hitAt(int col, int row) const;
    bool tooSmall() const { return picture_.tooSmall; }

    // The modal box over everything from the next paint on, until closeBox().
    void showBox(const std::string& title, const std::string& text);
    void closeBox();

  private:
    // Sends the cells of p that differ from the last picture, and keeps p as that.
    void send(ScreenPicture&& p);
    void takeSize();

    int fd_ = -1;
    const Capabilities* caps_ = nullptr;
    Look look_;
    Palette palette_;
    Painter painter_;
    CellSize size_{80, 24};
    ScreenPicture picture_;  // the last one painted: what the terminal shows, when shown_
    bool shown_ = false;     // false after invalidate(): the next paint sends the whole screen
    std::optional<BoxText> box_;
    std::string out_;  // the bytes of one update, kept for the next
};

}  // namespace terminal
