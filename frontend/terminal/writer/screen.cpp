/*
 * Draws the desktop into a picture of cells and writes the changes to the terminal. paint builds a
 * full picture, paintBare reworks a copy of the last one, and both end in send, which compares it
 * with picture_ and keeps it for the next comparison and for hitAt. A resize is noticed only
 * through invalidate or start.
 */
#include "frontend/terminal/writer/screen.hpp"

#include <langinfo.h>
#include <sys/ioctl.h>

#include <cstdlib>
#include <string_view>

#include "frontend/terminal/writer/write_all.hpp"
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/window.hpp"

namespace terminal {

void Screen::start(int fd, const Capabilities& caps) {
    fd_ = fd;
    // Only the address is kept, so caps must outlive its use in beep.
    caps_ = &caps;
    const char* noColor = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as unset.
    look_.colour = caps.colours >= 8 && !(noColor && *noColor);
    look_.utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    if (look_.colour) palette_.start(caps.colours, !caps.defaultColours.empty());
    painter_.start(caps, look_, palette_);
    takeSize();
    shown_ = false;
}

void Screen::stop() {
    box_.reset();
    shown_ = false;
    fd_ = -1;
}

void Screen::takeSize() {
    winsize ws{};
    // On failure or a zero size the former size stays, at first 80 by 24.
    if (fd_ >= 0 && ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        size_ = {ws.ws_col, ws.ws_row};
}

void Screen::invalidate() {
    shown_ = false;
    painter_.forget();
    takeSize();
}

void Screen::paint(const host::DesktopView& desktop, const StatusText& status) {
    send(drawScreen(desktop, look_, status, box_, size_.cols, size_.rows));
}

void Screen::paintBare(const StatusText& status) {
    ScreenPicture next = picture_;
    // After a resize the old cells no longer fit, so the lines go on a blank grid.
    if (next.grid.cols() != size_.cols || next.grid.rows() != size_.rows || next.tooSmall)
        next = ScreenPicture{Grid(size_.cols, size_.rows), std::nullopt, {}, {}, false};
    redrawLines(next, status, box_);
    send(std::move(next));
}

void Screen::send(ScreenPicture&& p) {
    const Grid& old = picture_.grid;
    const bool whole = !shown_ || old.cols() != p.grid.cols() || old.rows() != p.grid.rows();
    out_.clear();
    painter_.paint(whole ? nullptr : &old, p.grid, p.cursor, out_);
    writeAll(fd_, out_);
    // old refers to picture_.grid, so this move must follow the painter's comparison.
    picture_ = std::move(p);
    shown_ = true;
}

void Screen::beep() {
    writeAll(fd_, caps_ && !caps_->beep.empty() ? std::string_view(caps_->beep) : "\a");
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
