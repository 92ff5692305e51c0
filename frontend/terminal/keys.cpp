#include "frontend/terminal/keys.hpp"

#include <curses.h>

#include <array>

#include "frontend/keys/key_names.hpp"

namespace terminal {

namespace {

constexpr int ctrl(char c) {
    return c & 0x1f;
}

namespace key = host::key;

struct Code {
    int code;
    key::Name name;
    bool shift;
};

// Keys whose terminal codes have names of their own.
constexpr std::array kNamedKeys{
    Code{KEY_LEFT, key::left, false},      Code{KEY_SLEFT, key::left, true},
    Code{KEY_RIGHT, key::right, false},    Code{KEY_SRIGHT, key::right, true},
    Code{KEY_UP, key::up, false},          Code{KEY_SR, key::up, true},
    Code{KEY_DOWN, key::down, false},      Code{KEY_SF, key::down, true},
    Code{KEY_PPAGE, key::pageUp, false},   Code{KEY_SPREVIOUS, key::pageUp, true},
    Code{KEY_NPAGE, key::pageDown, false}, Code{KEY_SNEXT, key::pageDown, true},
    Code{KEY_HOME, key::home, false},      Code{KEY_SHOME, key::home, true},
    Code{KEY_END, key::end, false},        Code{KEY_SEND, key::end, true},
    Code{KEY_IC, key::insert, false},      Code{KEY_DC, key::del, false},
    Code{KEY_SDC, key::del, true},         Code{KEY_BACKSPACE, key::back, false},
    Code{KEY_ENTER, key::enter, false},    Code{KEY_BTAB, key::tab, true},
    Code{'\n', key::enter, false},         Code{'\r', key::enter, false},
    Code{'\t', key::tab, false},           Code{27, key::escape, false},
    Code{127, key::back, false},           Code{ctrl('H'), key::back, false},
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
    switch (code) {
        case ctrl('W'):
            return Command::nextWindow;
        case ctrl('N'):
            return Command::minimize;
        case ctrl('X'):
            return Command::close;
        case ctrl('Q'):
            return Command::quit;
        case ctrl('C'):
            return Command::interrupt;
        case ctrl('Z'):
            return Command::suspend;
        case ctrl('L'):
            return Command::redraw;
        default:
            return Command::none;
    }
}

std::optional<host::KeyPress> keyPressFor(int code) {
    for (const Code& k : kNamedKeys)
        if (k.code == code) return keys::press(k.name, k.shift);
    // F1 to F12, and F13 to F24 as terminals send Shift+F1 to Shift+F12.
    if (code >= KEY_F(1) && code <= KEY_F(24)) {
        const int n = code - KEY_F(0);
        return keys::functionKey(n > 12 ? n - 12 : n, n > 12);
    }
    if (code > 0 && code < 128) return character(code);
    return std::nullopt;
}

}  // namespace terminal
