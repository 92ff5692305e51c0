#include "frontend/terminal/keys.hpp"

#include <array>

#include "frontend/keys/key_names.hpp"

namespace terminal {

namespace {

constexpr int ctrl(char c) {
    // Keeps the low five bits, as a terminal does for Ctrl: 'W' is 0x57 and becomes 0x17, or 23.
    return c & 0x1f;
}

namespace key = host::key;

// One terminal code and the key it stands for, with Shift where the terminal has a separate code
// for it.
struct Code {
    int code;
    key::Name name;
    bool shift;
};

// Keys whose codes have names of their own, and the characters that stand for keys.
constexpr std::array kNamedKeys{
    Code{kKeyLeft, key::left, false},      Code{kKeyRight, key::right, false},
    Code{kKeyUp, key::up, false},          Code{kKeyDown, key::down, false},
    Code{kKeyPageUp, key::pageUp, false},  Code{kKeyPageDown, key::pageDown, false},
    Code{kKeyHome, key::home, false},      Code{kKeyEnd, key::end, false},
    Code{kKeyInsert, key::insert, false},  Code{kKeyDelete, key::del, false},
    Code{kKeyBackspace, key::back, false}, Code{kKeyEnter, key::enter, false},
    Code{kKeyBackTab, key::tab, true},     Code{'\n', key::enter, false},
    Code{'\r', key::enter, false},         Code{'\t', key::tab, false},
    Code{27, key::escape, false},          Code{127, key::back, false},
    Code{ctrl('H'), key::back, false},
};

std::optional<host::KeyPress> character(int code) {
    if (auto k = keys::characterKey(char(code))) return k;
    // Other control characters stand for their letter, with Ctrl.
    if (code >= 1 && code <= 26) {
        host::KeyPress press = keys::press(key::letterKeys[static_cast<std::size_t>(code - 1)]);
        press.ctrl = true;
        return press;
    }
    return std::nullopt;
}

}  // namespace

Command commandFor(int code) {
    for (const WindowKey& k : kWindowKeys)
        if (code == ctrl(k.ctrlLetter)) return k.command;
    return Command::none;
}

std::optional<host::KeyPress> keyPressFor(int code) {
    const bool shift = code >= kKeyLeft && (code & kShifted) != 0;
    const bool ctrlHeld = code >= kKeyLeft && (code & kCtrl) != 0;
    const int base = code >= kKeyLeft ? code & ~(kShifted | kCtrl) : code;
    if (ctrlHeld) {  // only the keys that name a place: a text entry's moves by words
        for (const Code& k : kNamedKeys) {
            if (k.code != base) continue;
            host::KeyPress press = keys::press(k.name, k.shift || shift);
            press.ctrl = true;
            return press;
        }
        return std::nullopt;
    }
    // F1 to F12, with Shift as terminals send it (some as F13 to F24).
    if (base >= kKeyF1 && base < functionKey(13))
        return keys::functionKey(base - kKeyF1 + 1, shift);
    for (const Code& k : kNamedKeys)
        if (k.code == base) return keys::press(k.name, k.shift || shift);
    if (code > 0 && code < 128) return character(code);
    return std::nullopt;
}

}  // namespace terminal
