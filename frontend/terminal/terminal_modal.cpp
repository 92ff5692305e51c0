// The modal box's own input loop: it holds a form's method until the person has read it.
#include <curses.h>

#include <csignal>
#include <iostream>

#include "frontend/terminal/terminal.hpp"

namespace terminal {

namespace {

bool closesBox(int code) {
    return code == '\r' || code == '\n' || code == KEY_ENTER || code == 27;
}

}  // namespace

// A box over the desktop that holds the form's method until the person has read it.
void Terminal::modal(const std::string& title, std::string_view text) {
    if (!started_) {
        std::cerr << "formhost: " << text << '\n';
        return;
    }
    if (ended_) return;
    screen_.showBox(title, std::string(text));
    for (bool first = true; !ended_; first = false) {
        if (first || dirty_) repaintUnderBox();
        const auto in = input_.next();
        if (in && modalInput(*in)) break;
    }
    screen_.closeBox();
    dirty_ = true;
}

// The desktop as far as it may show (not while the screen is held), with the box on top.
void Terminal::repaintUnderBox() {
    // While the screen is held the windows stay as they were: curses keeps them.
    if (desktop_ && !desktop_->screenHeld())
        paint(*desktop_);
    else
        screen_.paintBare(status_.current());
    dirty_ = false;
}

// True when the input closes the box.
bool Terminal::modalInput(const Input& in) {
    switch (in.kind) {
        case Input::Kind::click:
        case Input::Kind::doubleClick:
            return true;
        case Input::Kind::wheel:
            return false;
        case Input::Kind::signal:
            return handleSignals() == Outcome::ended;
        case Input::Kind::hangup:
            end(128 + SIGHUP);
            return true;
        case Input::Kind::key:
            break;
    }
    switch (commandFor(in.code)) {
        case Command::quit:
            end(0);
            return true;
        case Command::interrupt:
            end(kInterrupted);
            return true;
        case Command::suspend:
            tty_.suspend();
            redrawAll();
            return false;
        case Command::redraw:
            redrawAll();
            return false;
        default:
            break;
    }
    if (in.code == KEY_RESIZE) redrawAll();
    return closesBox(in.code);
}

}  // namespace terminal
