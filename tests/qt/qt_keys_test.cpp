// Keys pressed in a window reach the forms with the names the terminal gives them.
#include <gtest/gtest.h>

#include "frontend/qt/qt_keys.hpp"

namespace {

// One key event and the press expected from it. When vchar is nullptr, shift is not compared.
struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* vchar;  // nullptr: no key for the forms
    bool shift;
};

// The expected shift is not simply the Shift modifier: Backtab counts as Tab with Shift even when
// no modifier is given. Shifted characters go back to their key, so Key_Exclam gives VK_1 and
// Key_Colon gives VK_OEM_1, the name Key_Semicolon has. Control and keypad modifiers leave the
// name as it is, as with T and 7.
TEST(QtKeys, EveryKeyTheFormsRead) {
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, "VK_LEFT", false},
        {Qt::Key_Right, Qt::ShiftModifier, "VK_RIGHT", true},
        {Qt::Key_Up, Qt::NoModifier, "VK_UP", false},
        {Qt::Key_Down, Qt::NoModifier, "VK_DOWN", false},
        {Qt::Key_PageUp, Qt::NoModifier, "VK_PRIOR", false},
        {Qt::Key_PageDown, Qt::NoModifier, "VK_NEXT", false},
        {Qt::Key_Home, Qt::NoModifier, "VK_HOME", false},
        {Qt::Key_End, Qt::NoModifier, "VK_END", false},
        {Qt::Key_Return, Qt::NoModifier, "VK_RETURN", false},
        {Qt::Key_Enter, Qt::KeypadModifier, "VK_RETURN", false},
        {Qt::Key_Escape, Qt::NoModifier, "VK_ESCAPE", false},
        {Qt::Key_Tab, Qt::NoModifier, "VK_TAB", false},
        {Qt::Key_Backtab, Qt::ShiftModifier, "VK_TAB", true},
        {Qt::Key_Backtab, Qt::NoModifier, "VK_TAB", true},
        {Qt::Key_Space, Qt::NoModifier, "VK_SPACE", false},
        {Qt::Key_F1, Qt::NoModifier, "VK_F1", false},
        {Qt::Key_F12, Qt::ShiftModifier, "VK_F12", true},
        {Qt::Key_A, Qt::NoModifier, "VK_A", false},
        {Qt::Key_Z, Qt::ShiftModifier, "VK_Z", true},
        {Qt::Key_T, Qt::ControlModifier, "VK_T", false},
        {Qt::Key_0, Qt::NoModifier, "VK_0", false},
        {Qt::Key_7, Qt::KeypadModifier, "VK_7", false},
        {Qt::Key_Exclam, Qt::ShiftModifier, "VK_1", true},
        {Qt::Key_Semicolon, Qt::NoModifier, "VK_OEM_1", false},
        {Qt::Key_Colon, Qt::ShiftModifier, "VK_OEM_1", true},
        {Qt::Key_Shift, Qt::ShiftModifier, nullptr, false},
        {Qt::Key_VolumeUp, Qt::NoModifier, nullptr, false},
        {Qt::Key_Adiaeresis, Qt::NoModifier, nullptr, false},
    };
    for (const Case& c : cases) {
        const auto press = qt::keyPressFor(c.key, c.modifiers);
        if (!c.vchar) {
            // With no press to look at, the loop goes on to the next case; the key's number
            // identifies a failure because there is no name to print.
            EXPECT_FALSE(press) << c.key;
            continue;
        }
        // A fatal check, because the lines below dereference press. A missing press ends the whole
        // test here, while a wrong name or shift lets the remaining cases run.
        ASSERT_TRUE(press) << c.vchar;
        EXPECT_EQ(press->vchar, c.vchar);
        EXPECT_EQ(press->shift, c.shift) << c.vchar;
    }
}

}  // namespace
