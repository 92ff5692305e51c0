// The virtual-key names that every interactive front end gives the forms: one table, so a key
// means the same on the terminal and in a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/desktop.hpp"

namespace keys {

// The keys that have a name of their own rather than a character.
enum class Named : std::uint8_t {
    left,
    right,
    up,
    down,
    pageUp,
    pageDown,
    home,
    end,
    insert,
    del,
    back,
    enter,
    tab,
    escape,
    space,
};

std::string_view vkName(Named key);  // "VK_LEFT", ...
host::KeyPress press(Named key, bool shift = false);

// The key F<n> (1 to 24).
host::KeyPress functionKey(int n, bool shift = false);

// The key that types c on a US keyboard, with Shift where c needs it: letters, digits and
// punctuation; nullopt for any other character.
std::optional<host::KeyPress> characterKey(char c);

}  // namespace keys
