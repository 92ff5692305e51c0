// One vocabulary of keys: every name the terminal or a window gives a form is in host/keys.hpp,
// every name there is given by one of them, and the scripted driver takes exactly those names
// and types a character as the terminal does.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/headless/commands/commands.hpp"
#include "frontend/qt/qt_keys.hpp"
#include "frontend/terminal/keys.hpp"
#include "host/keys.hpp"

namespace {

std::set<std::string> vocabulary() {
    std::set<std::string> all;
    auto add = [&all](const auto& table) { all.insert(table.begin(), table.end()); };
    add(host::key::namedKeys);
    add(host::key::punctuationKeys);
    add(host::key::letterKeys);
    add(host::key::digitKeys);
    add(host::key::functionKeys);
    return all;
}

// The names a decoder gives for every code it may be handed.
template <class Decode>
std::set<std::string> delivered(int from, int to, Decode decode) {
    std::set<std::string> names;
    for (int code = from; code < to; ++code)
        for (const auto& press : decode(code))
            if (press) names.insert(press->vchar);
    return names;
}

// Every character, every key code and every key code with Shift.
std::set<std::string> terminalNames() {
    const auto decode = [](int code) { return std::array{terminal::keyPressFor(code)}; };
    std::set<std::string> names = delivered(0, terminal::functionKey(13), decode);
    names.merge(delivered(terminal::kKeyLeft | terminal::kShifted,
                          terminal::functionKey(13) | terminal::kShifted, decode));
    return names;
}

std::set<std::string> windowNames() {
    auto decode = [](int key) {
        return std::array{qt::keyPressFor(key, Qt::NoModifier),
                          qt::keyPressFor(key, Qt::ShiftModifier)};
    };
    std::set<std::string> names = delivered(0, 0x10000, decode);
    names.merge(delivered(Qt::Key_Escape, Qt::Key_Escape + 0x10000, decode));
    return names;
}

TEST(KeyVocabulary, FrontEndsDeliverExactlyTheNamedKeys) {
    const std::set<std::string> all = vocabulary();
    std::set<std::string> both = terminalNames();
    for (const std::string& n : both) EXPECT_TRUE(all.contains(n)) << "terminal gives " << n;
    const std::set<std::string> window = windowNames();
    for (const std::string& n : window) EXPECT_TRUE(all.contains(n)) << "window gives " << n;
    both.insert(window.begin(), window.end());
    for (const std::string& n : all) EXPECT_TRUE(both.contains(n)) << "nobody gives " << n;
    for (const std::string& n : all) EXPECT_TRUE(host::key::isKey(n)) << n;
}

TEST(KeyVocabulary, DriverTakesTheNamesAndRefusesOthers) {
    for (const std::string& n : vocabulary()) {
        const auto press = headless::keyPress(n);
        ASSERT_TRUE(press) << n;
        EXPECT_EQ(press->vchar, n);
        EXPECT_FALSE(press->shift) << n;
    }
    for (const char* word :
         {"VK_NOSUCH", "VK_SHIFT", "VK_F0", "VK_F25", "vk_left", "VK_", "", "ab", "\x01", "\xc3"})
        EXPECT_FALSE(headless::keyPress(word)) << word;
}

// "/" or "A" in a script reaches a form as the same key and Shift as typed on the terminal.
TEST(KeyVocabulary, DriverTypesCharactersAsTheTerminal) {
    for (int c = 0x20; c < 0x7f; ++c) {
        const auto typed = terminal::keyPressFor(c);
        const auto scripted = headless::keyPress(std::string(1, char(c)));
        ASSERT_TRUE(typed && scripted) << char(c);
        EXPECT_EQ(scripted->vchar, typed->vchar) << char(c);
        EXPECT_EQ(scripted->shift, typed->shift) << char(c);
    }
    EXPECT_EQ(headless::keyPress("/")->vchar, host::key::slash);
    EXPECT_EQ(headless::keyPress("-")->vchar, host::key::minus);
}

}  // namespace
