#include "frontend/terminal/keys.hpp"

#include <curses.h>

#include <array>
#include <string>

#include "frontend/keys/key_names.hpp"

namespace terminal {

namespace {

constexpr int ctrl(char c) {
    return c & 0x1f;
}

using keys::Named;

struct Code {
    int code;
    Named key;
    bool shift;
};

// Keys whose terminal codes have names of their own.
constexpr std::array kNamedKeys{
    Code{KEY_LEFT, Named::left, false},      Code{KEY_SLEFT, Named::left, true},
    Code{KEY_RIGHT, Named::right, false},    Code{KEY_SRIGHT, Named::right, true},
    Code{KEY_UP, Named::up, false},          Code{KEY_SR, Named::up, true},
    Code{KEY_DOWN, Named::down, false},      Code{KEY_SF, Named::down, true},
    Code{KEY_PPAGE, Named::pageUp, false},   Code{KEY_SPREVIOUS, Named::pageUp, true},
    Code{KEY_NPAGE, Named::pageDown, false}, Code{KEY_SNEXT, Named::pageDown, true},
    Code{KEY_HOME, Named::home, false},      Code{KEY_SHOME, Named::home, true},
    Code{KEY_END, Named::end, false},        Code{KEY_SEND, Named::end, true},
    Code{KEY_IC, Named::insert, false},      Code{KEY_DC, Named::del, false},
    Code{KEY_SDC, Named::del, true},         Code{KEY_BACKSPACE, Named::back, false},
    Code{KEY_ENTER, Named::enter, false},    Code{KEY_BTAB, Named::tab, true},
    Code{'\n', Named::enter, false},         Code{'\r', Named::enter, false},
    Code{'\t', Named::tab, false},           Code{27, Named::escape, false},
    Code{127, Named::back, false},           Code{ctrl('H'), Named::back, false},
};

std::optional<host::KeyPress> character(int code) {
    if (auto k = keys::characterKey(char(code))) return k;
    // Other control characters stand for their letter; the forms read no Ctrl.
    if (code >= 1 && code <= 26)
        return host::KeyPress{"VK_" + std::string(1, char('A' + code - 1))};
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
        if (k.code == code) return keys::press(k.key, k.shift);
    // F1 to F12, and F13 to F24 as terminals send Shift+F1 to Shift+F12.
    if (code >= KEY_F(1) && code <= KEY_F(24)) {
        const int n = code - KEY_F(0);
        return keys::functionKey(n > 12 ? n - 12 : n, n > 12);
    }
    if (code > 0 && code < 128) return character(code);
    return std::nullopt;
}

}  // namespace terminal
