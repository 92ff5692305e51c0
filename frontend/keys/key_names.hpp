// How the interactive front ends and the scripted driver name a key to the forms: with the names
// of host/keys.hpp, so a key means the same on the terminal, in a window and in a script.
#pragma once

#include <optional>
#include <string>

#include "host/keys.hpp"
#include "host/runtime/key_press.hpp"

namespace keys {

host::KeyPress press(host::key::Name name, bool shift = false);

// The key F<n> (1 to 24).
host::KeyPress functionKey(int n, bool shift = false);

// The key that types c on a US keyboard, with Shift where c needs it: letters, digits, the space
// bar and punctuation; nullopt for any other character.
std::optional<host::KeyPress> characterKey(char c);

// The character a key types on a US keyboard, Shift applied ("a", "A", "?", " "); "" for a key
// that types none (Left, F1) and for any key with Ctrl.
std::string typedBy(const host::KeyPress& k);

}  // namespace keys
