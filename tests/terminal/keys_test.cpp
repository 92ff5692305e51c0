// Keys from the terminal as the forms read them, and the keys the window manager keeps.
// (What bytes make which key code: decoder_test.cpp.)
#include <gtest/gtest.h>

#include "frontend/terminal/keys.hpp"
#include "frontend/terminal/layout/line_text.hpp"

namespace {

using namespace terminal;

// One row of the table below: the code as the terminal side delivers it, and the name and Shift
// state that keyPressFor must make of it.
struct KeyCase {
    int code;
    const char* vchar;
    bool shift;
};

TEST(Keys, TerminalCodesGiveVirtualKeyNames) {
    // Shift comes from the code itself: from the kShifted bit, from back-tab, or from a character
    // that needs Shift to type. So 'a' and 'Q' differ in shift, and '!' is the 1 key with Shift.
    // Several codes may share one name, as '\r', '\n' and kKeyEnter do.
    const KeyCase cases[] = {
        {kKeyLeft, "VK_LEFT", false},
        {kKeyRight, "VK_RIGHT", false},
        {kKeyUp, "VK_UP", false},
        {kKeyDown, "VK_DOWN", false},
        {kKeyLeft | kShifted, "VK_LEFT", true},
        {kKeyUp | kShifted, "VK_UP", true},
        {kKeyPageUp, "VK_PRIOR", false},
        {kKeyPageDown, "VK_NEXT", false},
        {'\r', "VK_RETURN", false},
        {'\n', "VK_RETURN", false},
        {kKeyEnter, "VK_RETURN", false},
        {27, "VK_ESCAPE", false},
        {'\t', "VK_TAB", false},
        {kKeyBackTab, "VK_TAB", true},
        {kKeyHome, "VK_HOME", false},
        {kKeyEnd, "VK_END", false},
        {functionKey(1), "VK_F1", false},
        {functionKey(12), "VK_F12", false},
        {functionKey(1) | kShifted, "VK_F1", true},
        {functionKey(12) | kShifted, "VK_F12", true},
        {'a', "VK_A", false},
        {'z', "VK_Z", false},
        {'Q', "VK_Q", true},
        {'0', "VK_0", false},
        {'9', "VK_9", false},
        {'!', "VK_1", true},
        {')', "VK_0", true},
        {' ', "VK_SPACE", false},
        {kKeyBackspace, "VK_BACK", false},
        {127, "VK_BACK", false},
        {kKeyDelete, "VK_DELETE", false},
        {',', "VK_OEM_COMMA", false},
        {'+', "VK_OEM_PLUS", true},
        {'?', "VK_OEM_2", true},
        {1, "VK_A", false},  // Ctrl+A: the forms read no Ctrl, so it is the letter
    };
    for (const KeyCase& c : cases) {
        const auto k = terminal::keyPressFor(c.code);
        // This has to stop the test, as the next lines read through k.
        ASSERT_TRUE(k.has_value()) << c.code;
        EXPECT_EQ(k->vchar, c.vchar) << c.code;
        EXPECT_EQ(k->shift, c.shift) << c.code;
    }
}

TEST(Keys, CodesThatAreNoKeyGiveNone) {
    // 28 lies just past Escape (27) and the Ctrl letters (1 to 26), 0xE9 is a letter outside
    // ASCII, and kShifted alone is a modifier with no key under it.
    for (int code : {0, 200, -1, 28, 0xE9, kKeyF1 + 20, int(kShifted)})
        EXPECT_FALSE(terminal::keyPressFor(code).has_value()) << code;
}

TEST(Keys, WindowManagerKeysAreCtrlKeysTheFormsNeverRead) {
    using terminal::Command;
    // Masking with 0x1f gives the code a terminal sends for Ctrl and a letter: 'W' is 0x57, so
    // Ctrl+W is 0x17. Plain 'w', Escape, F10 and Tab must give none, or the forms would lose them.
    const std::pair<int, Command> cases[] = {
        {'W' & 0x1f, Command::nextWindow},
        {'N' & 0x1f, Command::minimize},
        {'X' & 0x1f, Command::close},
        {'Q' & 0x1f, Command::quit},
        {'C' & 0x1f, Command::interrupt},
        {'Z' & 0x1f, Command::suspend},
        {'L' & 0x1f, Command::redraw},
        {'w', Command::none},
        {27, Command::none},
        {functionKey(10), Command::none},
        {'\t', Command::none},
    };
    for (const auto& [code, command] : cases)
        EXPECT_EQ(terminal::commandFor(code), command) << code;
}

TEST(Keys, TheHelpLineNamesEveryWindowManagerKey) {
    // With no hint from a form the five items have the 80 columns to themselves, so none is
    // dropped for want of room.
    const std::string line = terminal::helpLine("", 80);
    for (const char* key : {"^W", "^N", "^X", "^Q", "^L"})
        EXPECT_NE(line.find(key), std::string::npos) << key;
}

}  // namespace
