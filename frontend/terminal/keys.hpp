// What a key read from the terminal means: a key for the active form, with its Windows
// virtual-key name, or a command of the window manager that the forms never see.
#pragma once

#include <optional>
#include <string_view>

#include "host/runtime/key_press.hpp"

namespace terminal {

// The code of a key as the terminal's input decoder gives it: a character is its Unicode code
// point (Ctrl+A is 1, Esc 27, Delete 127); the keys that arrive as sequences have codes past
// every character, with kShifted added when Shift was held.
enum KeyCode : int {
    kKeyLeft = 0x110000,
    kKeyRight,
    kKeyUp,
    kKeyDown,
    kKeyPageUp,
    kKeyPageDown,
    kKeyHome,
    kKeyEnd,
    kKeyInsert,
    kKeyDelete,
    kKeyBackspace,
    kKeyEnter,    // the keypad's Enter
    kKeyBackTab,  // Shift+Tab as its own code
    kKeyF1,       // to kKeyF1 + 11 for F12
    kShifted = 1 << 22,
};

constexpr int functionKey(int n) {
    return kKeyF1 + n - 1;
}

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

// Enter, Esc: the keys that close a message box.
bool closesBox(int code);

// The key press a key code stands for; nullopt for codes that are no key of the forms (a
// character past ASCII, which a text entry will take, or a key with Ctrl or Alt).
std::optional<host::KeyPress> keyPressFor(int code);

}  // namespace terminal
