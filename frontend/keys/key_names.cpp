#include "frontend/keys/key_names.hpp"

#include <array>
#include <string>

#include "host/ascii.hpp"

namespace keys {

namespace {

constexpr std::array<std::string_view, 15> kNames{
    "VK_LEFT",   "VK_RIGHT",  "VK_UP",   "VK_DOWN",   "VK_PRIOR", "VK_NEXT",   "VK_HOME",  "VK_END",
    "VK_INSERT", "VK_DELETE", "VK_BACK", "VK_RETURN", "VK_TAB",   "VK_ESCAPE", "VK_SPACE",
};

// Punctuation of a US keyboard: the unshifted character, the shifted one, the key's name.
struct Punct {
    char plain, shifted;
    std::string_view vchar;
};
constexpr std::array kPunctuation{
    Punct{';', ':', "VK_OEM_1"},      Punct{'=', '+', "VK_OEM_PLUS"},
    Punct{',', '<', "VK_OEM_COMMA"},  Punct{'-', '_', "VK_OEM_MINUS"},
    Punct{'.', '>', "VK_OEM_PERIOD"}, Punct{'/', '?', "VK_OEM_2"},
    Punct{'`', '~', "VK_OEM_3"},      Punct{'[', '{', "VK_OEM_4"},
    Punct{'\\', '|', "VK_OEM_5"},     Punct{']', '}', "VK_OEM_6"},
    Punct{'\'', '"', "VK_OEM_7"},
};

// The shifted digits of a US keyboard, from 0 to 9.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

}  // namespace

std::string_view vkName(Named key) {
    return kNames[static_cast<std::size_t>(key)];
}

host::KeyPress press(Named key, bool shift) {
    return host::KeyPress{std::string(vkName(key)), shift};
}

host::KeyPress functionKey(int n, bool shift) {
    return host::KeyPress{"VK_F" + std::to_string(n), shift};
}

std::optional<host::KeyPress> characterKey(char c) {
    if (c >= 'a' && c <= 'z') return host::KeyPress{"VK_" + std::string(1, host::upperCase(c))};
    if (c >= 'A' && c <= 'Z') return host::KeyPress{"VK_" + std::string(1, c), true};
    if (host::isDigit(c)) return host::KeyPress{"VK_" + std::string(1, c)};
    if (c == ' ') return press(Named::space);
    if (const auto at = kShiftedDigits.find(c); c != '\0' && at != std::string_view::npos)
        return host::KeyPress{"VK_" + std::to_string(at), true};
    for (const Punct& p : kPunctuation) {
        if (c == p.plain) return host::KeyPress{std::string(p.vchar)};
        if (c == p.shifted) return host::KeyPress{std::string(p.vchar), true};
    }
    return std::nullopt;
}

}  // namespace keys
