/*
 * Translates both ways between characters and named keys of a US keyboard: characterKey() finds
 * the key press for a character, typedBy() the character for a key press. Both read the same two
 * tables, so an edit there changes both directions together.
 */
#include "frontend/keys/key_names.hpp"

#include <array>
#include <string>

#include "host/text/ascii.hpp"

namespace keys {

namespace {

namespace key = host::key;

// Punctuation of a US keyboard: the unshifted character, the shifted one, the key.
struct Punct {
    char plain, shifted;
    key::Name name;
};
constexpr std::array kPunctuation{
    Punct{';', ':', key::semicolon},  Punct{'=', '+', key::plus},
    Punct{',', '<', key::comma},      Punct{'-', '_', key::minus},
    Punct{'.', '>', key::period},     Punct{'/', '?', key::slash},
    Punct{'`', '~', key::backquote},  Punct{'[', '{', key::openBracket},
    Punct{'\\', '|', key::backslash}, Punct{']', '}', key::closeBracket},
    Punct{'\'', '"', key::quote},
};

// The shifted digits of a US keyboard, from 0 to 9.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

}  // namespace

host::KeyPress press(key::Name name, bool shift) {
    return host::KeyPress{std::string(name), shift, false, {}};
}

host::KeyPress functionKey(int n, bool shift) {
    // The table counts from 0, so F1 is at index 0. An n outside it makes at() throw; 0 does too,
    // as -1 becomes a huge index.
    return press(key::functionKeys.at(static_cast<std::size_t>(n - 1)), shift);
}

namespace {

std::optional<host::KeyPress> namedCharacter(char c) {
    // Relies on letterKeys being in alphabetical order: c is at index 2.
    if (c >= 'a' && c <= 'z') return press(key::letterKeys[static_cast<std::size_t>(c - 'a')]);
    if (c >= 'A' && c <= 'Z')
        return press(key::letterKeys[static_cast<std::size_t>(c - 'A')], true);
    if (host::isDigit(c)) return press(key::digitKeys[static_cast<std::size_t>(c - '0')]);
    if (c == ' ') return press(key::space);
    // The position in the string is the digit itself: @ is at index 2, so it is Shift with the 2
    // key.
    if (const auto at = kShiftedDigits.find(c); c != '\0' && at != std::string_view::npos)
        return press(key::digitKeys[at], true);
    for (const Punct& p : kPunctuation) {
        if (c == p.plain) return press(p.name);
        if (c == p.shifted) return press(p.name, true);
    }
    return std::nullopt;
}

}  // namespace

// The key carries the character it types, for an entry with the focus.
std::optional<host::KeyPress> characterKey(char c) {
    std::optional<host::KeyPress> k = namedCharacter(c);
    // press() leaves text empty; it is filled only here.
    if (k) k->text.assign(1, c);
    return k;
}

std::string typedBy(const host::KeyPress& k) {
    // Checked first, so that Ctrl with a letter types nothing.
    if (k.ctrl) return {};
    if (k.vchar == key::space) return " ";
    // The index is the distance from the first letter: 2 gives c, or C with Shift.
    for (std::size_t i = 0; i < key::letterKeys.size(); ++i)
        if (k.vchar == key::letterKeys[i]) return std::string(1, char((k.shift ? 'A' : 'a') + i));
    // Index 7 gives 7, or & with Shift.
    for (std::size_t i = 0; i < key::digitKeys.size(); ++i)
        if (k.vchar == key::digitKeys[i])
            return std::string(1, k.shift ? kShiftedDigits[i] : char('0' + i));
    for (const Punct& p : kPunctuation)
        if (k.vchar == p.name) return std::string(1, k.shift ? p.shifted : p.plain);
    return {};
}

}  // namespace keys
