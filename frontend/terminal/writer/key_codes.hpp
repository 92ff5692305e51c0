// The codes the terminal's keys are read as, which its terminfo entry's key strings and the
// input decoder give.
#pragma once

namespace terminal {

// The code of a key as the terminal's input decoder gives it: a character is its Unicode code
// point (Ctrl+A is 1, Esc 27, Delete 127); the keys that arrive as sequences have codes past
// every character, with kShifted added when Shift was held and kCtrl when Ctrl was.
enum KeyCode : int {
    kKeyLeft = 0x110000,
    kKeyRight,
    kKeyUp,
    kKeyDown,
    kKeyPageUp,
    kKeyPageDown,
    kKeyHome,
    kKeyEnd,
    kKeyInsert,
    kKeyDelete,
    kKeyBackspace,
    kKeyEnter,    // the keypad's Enter
    kKeyBackTab,  // Shift+Tab as its own code
    kKeyF1,       // to kKeyF1 + 11 for F12
    kShifted = 1 << 22,
    kCtrl = 1 << 23,
};

constexpr int functionKey(int n) {
    return kKeyF1 + n - 1;
}

}  // namespace terminal
