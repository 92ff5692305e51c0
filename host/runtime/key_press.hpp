// One key as a front end hands it to the host (Desktop::key): a name of host/keys.hpp, whether
// Shift or Ctrl is held, and the characters the key types.
#pragma once

#include <string>

namespace host {

struct KeyPress {
    std::string vchar;  // a name of host/keys.hpp: "VK_LEFT", "VK_A", ...
    bool shift = false;
    bool ctrl = false;
    // What the key types, as UTF-8 ("a", "A", "/"; "" for Left, F1, Ctrl+A): an entry with the
    // focus takes it as typed text.
    std::string text = {};
};

}  // namespace host
