#include "frontend/terminal/keys.hpp"

#include <curses.h>

#include <array>
#include <string>

namespace terminal {

namespace {

constexpr int ctrl(char c) {
    return c & 0x1f;
}

struct Named {
    int code;
    std::string_view vchar;
    bool shift;
};

// Keys whose terminal codes have names of their own.
constexpr std::array kNamedKeys{
    Named{KEY_LEFT, "VK_LEFT", false},    Named{KEY_SLEFT, "VK_LEFT", true},
    Named{KEY_RIGHT, "VK_RIGHT", false},  Named{KEY_SRIGHT, "VK_RIGHT", true},
    Named{KEY_UP, "VK_UP", false},        Named{KEY_SR, "VK_UP", true},
    Named{KEY_DOWN, "VK_DOWN", false},    Named{KEY_SF, "VK_DOWN", true},
    Named{KEY_PPAGE, "VK_PRIOR", false},  Named{KEY_SPREVIOUS, "VK_PRIOR", true},
    Named{KEY_NPAGE, "VK_NEXT", false},   Named{KEY_SNEXT, "VK_NEXT", true},
    Named{KEY_HOME, "VK_HOME", false},    Named{KEY_SHOME, "VK_HOME", true},
    Named{KEY_END, "VK_END", false},      Named{KEY_SEND, "VK_END", true},
    Named{KEY_IC, "VK_INSERT", false},    Named{KEY_DC, "VK_DELETE", false},
    Named{KEY_SDC, "VK_DELETE", true},    Named{KEY_BACKSPACE, "VK_BACK", false},
    Named{KEY_ENTER, "VK_RETURN", false}, Named{KEY_BTAB, "VK_TAB", true},
    Named{'\n', "VK_RETURN", false},      Named{'\r', "VK_RETURN", false},
    Named{'\t', "VK_TAB", false},         Named{27, "VK_ESCAPE", false},
    Named{' ', "VK_SPACE", false},        Named{127, "VK_BACK", false},
    Named{ctrl('H'), "VK_BACK", false},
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

std::optional<host::KeyPress> character(int code) {
    if (code >= 'a' && code <= 'z') return host::KeyPress{"VK_" + std::string(1, char(code - 32))};
    if (code >= 'A' && code <= 'Z') return host::KeyPress{"VK_" + std::string(1, char(code)), true};
    if (code >= '0' && code <= '9') return host::KeyPress{"VK_" + std::string(1, char(code))};
    if (const auto at = kShiftedDigits.find(char(code)); code < 128 && at != std::string_view::npos)
        return host::KeyPress{"VK_" + std::to_string(at), true};
    for (const Punct& p : kPunctuation) {
        if (code == p.plain) return host::KeyPress{std::string(p.vchar)};
        if (code == p.shifted) return host::KeyPress{std::string(p.vchar), true};
    }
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
    for (const Named& k : kNamedKeys)
        if (k.code == code) return host::KeyPress{std::string(k.vchar), k.shift};
    // F1 to F12, and F13 to F24 as terminals send Shift+F1 to Shift+F12.
    if (code >= KEY_F(1) && code <= KEY_F(24)) {
        const int n = code - KEY_F(0);
        return host::KeyPress{"VK_F" + std::to_string(n > 12 ? n - 12 : n), n > 12};
    }
    if (code > 0 && code < 128) return character(code);
    return std::nullopt;
}

}  // namespace terminal
