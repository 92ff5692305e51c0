// The names of the keys a form receives. Event::vchar() of a keyPhysical event is one of these,
// whichever front end delivered the key (terminal, window) or the scripted driver's `key`: the
// Windows virtual-key name of the key on a US keyboard. Shift is told by Event::isShiftKeyDown(),
// so "A" is key::a with Shift and "?" is key::slash with Shift; Ctrl+letter reaches a form as the
// letter with Event::isCtrlKeyDown(). Compare against these constants rather than string literals,
// so a typo fails to compile: `if (e.vchar() == host::key::left)`.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <algorithm>
#include <array>
#include <string_view>

namespace host::key {

using Name = std::string_view;

// Keys with a name of their own.
inline constexpr Name left = "VK_LEFT";      // Left arrow
inline constexpr Name right = "VK_RIGHT";    // Right arrow
inline constexpr Name up = "VK_UP";          // Up arrow
inline constexpr Name down = "VK_DOWN";      // Down arrow
inline constexpr Name pageUp = "VK_PRIOR";   // Page Up
inline constexpr Name pageDown = "VK_NEXT";  // Page Down
inline constexpr Name home = "VK_HOME";      // Home
inline constexpr Name end = "VK_END";        // End
inline constexpr Name insert = "VK_INSERT";  // Insert
inline constexpr Name del = "VK_DELETE";     // Delete
inline constexpr Name back = "VK_BACK";      // Backspace
inline constexpr Name enter = "VK_RETURN";   // Enter
inline constexpr Name tab = "VK_TAB";        // Tab; Shift+Tab is tab with Shift
inline constexpr Name escape = "VK_ESCAPE";  // Esc
inline constexpr Name space = "VK_SPACE";    // the space bar

// Punctuation keys, by the character they type without Shift.
inline constexpr Name semicolon = "VK_OEM_1";     // ;  (: with Shift)
inline constexpr Name plus = "VK_OEM_PLUS";       // =  (+ with Shift)
inline constexpr Name comma = "VK_OEM_COMMA";     // ,  (< with Shift)
inline constexpr Name minus = "VK_OEM_MINUS";     // -  (_ with Shift)
inline constexpr Name period = "VK_OEM_PERIOD";   // .  (> with Shift)
inline constexpr Name slash = "VK_OEM_2";         // /  (? with Shift)
inline constexpr Name backquote = "VK_OEM_3";     // `  (~ with Shift)
inline constexpr Name openBracket = "VK_OEM_4";   // [  ({ with Shift)
inline constexpr Name backslash = "VK_OEM_5";     // \  (| with Shift)
inline constexpr Name closeBracket = "VK_OEM_6";  // ]  (} with Shift)
inline constexpr Name quote = "VK_OEM_7";         // '  (" with Shift)

// Letter keys: key::a is "VK_A" (a; A with Shift).
inline constexpr Name a = "VK_A";
inline constexpr Name b = "VK_B";
inline constexpr Name c = "VK_C";
inline constexpr Name d = "VK_D";
inline constexpr Name e = "VK_E";
inline constexpr Name f = "VK_F";
inline constexpr Name g = "VK_G";
inline constexpr Name h = "VK_H";
inline constexpr Name i = "VK_I";
inline constexpr Name j = "VK_J";
inline constexpr Name k = "VK_K";
inline constexpr Name l = "VK_L";
inline constexpr Name m = "VK_M";
inline constexpr Name n = "VK_N";
inline constexpr Name o = "VK_O";
inline constexpr Name p = "VK_P";
inline constexpr Name q = "VK_Q";
inline constexpr Name r = "VK_R";
inline constexpr Name s = "VK_S";
inline constexpr Name t = "VK_T";
inline constexpr Name u = "VK_U";
inline constexpr Name v = "VK_V";
inline constexpr Name w = "VK_W";
inline constexpr Name x = "VK_X";
inline constexpr Name y = "VK_Y";
inline constexpr Name z = "VK_Z";

// Digit keys: key::digit0 is "VK_0" (0; ) with Shift, and so on along the top row).
inline constexpr Name digit0 = "VK_0";
inline constexpr Name digit1 = "VK_1";
inline constexpr Name digit2 = "VK_2";
inline constexpr Name digit3 = "VK_3";
inline constexpr Name digit4 = "VK_4";
inline constexpr Name digit5 = "VK_5";
inline constexpr Name digit6 = "VK_6";
inline constexpr Name digit7 = "VK_7";
inline constexpr Name digit8 = "VK_8";
inline constexpr Name digit9 = "VK_9";

// Function keys F1 to F24.
inline constexpr Name f1 = "VK_F1";
inline constexpr Name f2 = "VK_F2";
inline constexpr Name f3 = "VK_F3";
inline constexpr Name f4 = "VK_F4";
inline constexpr Name f5 = "VK_F5";
inline constexpr Name f6 = "VK_F6";
inline constexpr Name f7 = "VK_F7";
inline constexpr Name f8 = "VK_F8";
inline constexpr Name f9 = "VK_F9";
inline constexpr Name f10 = "VK_F10";
inline constexpr Name f11 = "VK_F11";
inline constexpr Name f12 = "VK_F12";
inline constexpr Name f13 = "VK_F13";
inline constexpr Name f14 = "VK_F14";
inline constexpr Name f15 = "VK_F15";
inline constexpr Name f16 = "VK_F16";
inline constexpr Name f17 = "VK_F17";
inline constexpr Name f18 = "VK_F18";
inline constexpr Name f19 = "VK_F19";
inline constexpr Name f20 = "VK_F20";
inline constexpr Name f21 = "VK_F21";
inline constexpr Name f22 = "VK_F22";
inline constexpr Name f23 = "VK_F23";
inline constexpr Name f24 = "VK_F24";

// The same names as tables, in the order above.
inline constexpr std::array namedKeys{
    left,   right, up,   down,  pageUp, pageDown, home,  end,
    insert, del,   back, enter, tab,    escape,   space,
};
inline constexpr std::array punctuationKeys{
    semicolon, plus,        comma,     minus,        period, slash,
    backquote, openBracket, backslash, closeBracket, quote,
};
inline constexpr std::array letterKeys{
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
};
inline constexpr std::array digitKeys{
    digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
};
inline constexpr std::array functionKeys{
    f1,  f2,  f3,  f4,  f5,  f6,  f7,  f8,  f9,  f10, f11, f12,
    f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24,
};

// Whether name is one of the names above: the only names a form is ever given.
constexpr bool isKey(std::string_view name) {
    const auto in = [name](const auto& table) {
        return std::find(table.begin(), table.end(), name) != table.end();
    };
    return in(namedKeys) || in(punctuationKeys) || in(letterKeys) || in(digitKeys) ||
           in(functionKeys);
}

}  // namespace host::key

#endif  // FORMHOST_CXX20
