// What a key read from the terminal means: a key for the active form, with its Windows
// virtual-key name, or a command of the window manager that the forms never see.
#pragma once

#include <optional>

#include "frontend/terminal/layout/window_keys.hpp"
#include "frontend/terminal/writer/key_codes.hpp"
#include "host/runtime/key_press.hpp"

namespace terminal {

// The window-manager command of a key code, or Command::none.
Command commandFor(int code);

// The key press a key code stands for; nullopt for codes that are no key of the forms (a
// character past ASCII, which a text entry will take, or a key with Ctrl or Alt).
std::optional<host::KeyPress> keyPressFor(int code);

}  // namespace terminal
