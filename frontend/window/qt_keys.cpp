/*
 * Turns a Qt key code and its modifiers into the host's key press, trying named keys, function
 * keys, letters and other printable characters in that order; a key that fits none gives nullopt.
 */
#include "frontend/window/qt_keys.hpp"

#include <array>

#include "frontend/keys/key_names.hpp"

namespace window {

namespace {

using keys::Named;

struct Code {
    int key;
    Named named;
};

// Two Qt codes may share one name: Return and the keypad's Enter both give enter.
constexpr std::array kNamedKeys{
    Code{Qt::Key_Left, Named::left},      Code{Qt::Key_Right, Named::right},
    Code{Qt::Key_Up, Named::up},          Code{Qt::Key_Down, Named::down},
    Code{Qt::Key_PageUp, Named::pageUp},  Code{Qt::Key_PageDown, Named::pageDown},
    Code{Qt::Key_Home, Named::home},      Code{Qt::Key_End, Named::end},
    Code{Qt::Key_Insert, Named::insert},  Code{Qt::Key_Delete, Named::del},
    Code{Qt::Key_Backspace, Named::back}, Code{Qt::Key_Return, Named::enter},
    Code{Qt::Key_Enter, Named::enter},    Code{Qt::Key_Tab, Named::tab},
    Code{Qt::Key_Backtab, Named::tab},    Code{Qt::Key_Escape, Named::escape},
    Code{Qt::Key_Space, Named::space},
};

}  // namespace

std::optional<host::KeyPress> keyPressFor(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    for (const Code& c : kNamedKeys)
        if (c.key == qtKey) return keys::press(c.named, shift || qtKey == Qt::Key_Backtab);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return keys::functionKey(qtKey - Qt::Key_F1 + 1, shift);
    // Qt names a letter key by its capital whether or not Shift is down.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        // Key_C becomes 'c'; Shift is then recorded on the press instead of in the character.
        auto press = keys::characterKey(char(qtKey - Qt::Key_A + 'a'));
        press->shift = shift;
        return press;
    }
    // Other printable keys are named by the character they type, Shift already applied.
    if (qtKey > 0x20 && qtKey < 0x7F) return keys::characterKey(char(qtKey));
    return std::nullopt;
}

}  // namespace window
