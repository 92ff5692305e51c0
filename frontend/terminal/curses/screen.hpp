// The curses painter: one panel for each window of the desktop (panels.cpp), the help,
// status and icon lines around them (lines.cpp), the modal box of view and errorShow
// (modal_box.cpp), and the notice that the terminal is too small (too_small.cpp). It paints
// the cell pictures of cells/ where layout/ places them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/terminal/cells/window_picture.hpp"
#include "frontend/terminal/curses/palette.hpp"
#include "frontend/terminal/layout/line_text.hpp"
#include "frontend/terminal/layout/screen_layout.hpp"

// curses' own name for WINDOW, declared here so this header needs no curses.h.
struct _win_st;  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
struct panel;

namespace host {
class Desktop;
}

namespace terminal {

class Screen {
  public:
    Screen() = default;
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // After curses has started: picks colours or attributes (NO_COLOR, the terminal's
    // colours) and the dot.
    void start();
    void stop();
    const Look& look() const { return look_; }

    // Paints the desktop; curses sends only the cells that changed.
    void paint(const host::Desktop& desktop, const StatusText& status);
    // Only the help and status lines: before the desktop has shown anything.
    void paintBare(const StatusText& status);
    // The whole screen again at the next paint (a resize, a return from the shell, Ctrl+L).
    void invalidate();

    // What the last paint put under a screen cell.
    Hit hitAt(int col, int row) const;
    bool tooSmall() const { return tooSmall_; }

    // The modal box over everything from the next paint on, until closeBox().
    void showBox(const std::string& title, const std::string& text);
    void closeBox();

  private:
    struct Pane {
        _win_st* win = nullptr;
        panel* pan = nullptr;
        CellRect box;
        Grid grid;
    };
    void paintTooSmall(const ScreenLayout& s);
    void paintLines(const host::Desktop& desktop, const ScreenLayout& s, const StatusText& status);
    std::optional<CellPos> paintWindows(const host::Desktop& desktop, const ScreenLayout& s);
    void showPane(Pane& p, const WindowPicture& pic, CellRect box);
    void blit(_win_st* win, const Grid& g, int fromCol, int fromRow);
    void dropPane(Pane& p);
    void dropUnused(const host::Desktop& desktop);
    void placeCursor(std::optional<CellPos> at);
    void paintBox();

    Look look_;
    Palette palette_;
    std::map<std::uint64_t, Pane> panes_;
    std::vector<PlacedWindow> placed_;  // front to back, visible ones
    std::vector<Icon> icons_;
    bool tooSmall_ = false;
    int cursorShown_ = -1;
    Pane box_;
    std::string boxTitle_, boxText_;
    bool boxOpen_ = false;
};

}  // namespace terminal
