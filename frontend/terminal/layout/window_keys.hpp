// The window manager's keys: the commands the terminal keeps for itself, and their items on
// the help line, which the layout draws and the terminal's input reads.
#pragma once

#include <string_view>

namespace terminal {

enum class Command {
    none,
    nextWindow,  // Ctrl+W: bring the window at the back of the desktop to the front
    minimize,    // Ctrl+N: minimise the active window
    close,       // Ctrl+X: close the active window
    quit,        // Ctrl+Q: end the run
    interrupt,   // Ctrl+C: end the run with status 130
    suspend,     // Ctrl+Z: stop the process until the shell continues it
    redraw,      // Ctrl+L: paint the whole screen again
};

// The window manager's keys, one row each: the key (Ctrl and a letter), its command, and its
// item on the help line ("" for none) with the rank at which the help line keeps it when not
// all fit (0 the longest). The help line shows the items in the order of the rows.
struct WindowKey {
    char ctrlLetter;
    Command command;
    std::string_view help;
    int keep;
};
inline constexpr WindowKey kWindowKeys[] = {
    {'W', Command::nextWindow, "^W next window", 1},
    {'N', Command::minimize, "^N minimise", 3},
    {'X', Command::close, "^X close", 2},
    {'Q', Command::quit, "^Q quit", 0},
    {'L', Command::redraw, "^L redraw", 4},
    {'C', Command::interrupt, "", 0},
    {'Z', Command::suspend, "", 0},
};

}  // namespace terminal
