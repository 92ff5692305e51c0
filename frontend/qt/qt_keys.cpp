/*
 * Maps a Qt key code to a host key press: the table's keys come first, then function keys, letters
 * and other printable ASCII, and the first match wins.
 */
#include "frontend/qt/qt_keys.hpp"

#include <array>

#include "frontend/keys/key_names.hpp"

namespace qt {

namespace {

namespace key = host::key;

struct Code {
    int key;
    key::Name named;
};

constexpr std::array kNamedKeys{
    Code{Qt::Key_Left, key::left},      Code{Qt::Key_Right, key::right},
    Code{Qt::Key_Up, key::up},          Code{Qt::Key_Down, key::down},
    Code{Qt::Key_PageUp, key::pageUp},  Code{Qt::Key_PageDown, key::pageDown},
    Code{Qt::Key_Home, key::home},      Code{Qt::Key_End, key::end},
    Code{Qt::Key_Insert, key::insert},  Code{Qt::Key_Delete, key::del},
    Code{Qt::Key_Backspace, key::back}, Code{Qt::Key_Return, key::enter},
    Code{Qt::Key_Enter, key::enter},    Code{Qt::Key_Tab, key::tab},
    Code{Qt::Key_Backtab, key::tab},    Code{Qt::Key_Escape, key::escape},
    Code{Qt::Key_Space, key::space},
};

}  // namespace

std::optional<host::KeyPress> keyPressFor(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Only Shift is read: Ctrl or Alt held down gives the same press as the key without it.
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // Key_Backtab is what Qt sends for Shift+Tab, so it counts as shifted whatever the modifiers
    // say.
    for (const Code& c : kNamedKeys)
        if (c.key == qtKey) return keys::press(c.named, shift || qtKey == Qt::Key_Backtab);
    // Numbered from 1: Key_F5 - Key_F1 + 1 gives 5.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return keys::functionKey(qtKey - Qt::Key_F1 + 1, shift);
    // Qt names a letter key by its capital whether or not Shift is down.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        // Key_C becomes 'c', and Shift is set afterwards because the lower-case character cannot
        // carry it.
        auto press = keys::characterKey(char(qtKey - Qt::Key_A + 'a'));
        press->shift = shift;
        return press;
    }
    // Other printable keys are named by the character they type, Shift already applied.
    if (qtKey > 0x20 && qtKey < 0x7F) return keys::characterKey(char(qtKey));
    return std::nullopt;
}

}  // namespace qt
