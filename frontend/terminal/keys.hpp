// What a key read from the terminal means: a key for the active form, with its Windows
// virtual-key name, or a command of the window manager that the forms never see.
#pragma once

#include <optional>
#include <string_view>

#include "frontend/terminal/writer/key_codes.hpp"
#include "host/runtime/key_press.hpp"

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

// The window-manager command of a key code, or Command::none.
Command commandFor(int code);

// The key press a key code stands for; nullopt for codes that are no key of the forms (a
// character past ASCII, which a text entry will take, or a key with Ctrl or Alt).
std::optional<host::KeyPress> keyPressFor(int code);

}  // namespace terminal
