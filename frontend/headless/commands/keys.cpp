// key: a key press to the active window, named as the terminal and the window name keys.
#include "frontend/headless/commands/commands.hpp"
#include "frontend/keys/key_names.hpp"
#include "host/text/utf8.hpp"

namespace headless {

namespace {

namespace key = host::key;

// Every key name, for the message that refuses a word: runs of letters, digits and function
// keys by their ends.
std::string keyList() {
    std::string list = "one character of a US keyboard, or";
    auto run = [&list](const auto& table) {
        list.append(" ").append(table.front()).append("..").append(table.back());
    };
    run(key::letterKeys);
    run(key::digitKeys);
    run(key::functionKeys);
    for (key::Name n : key::namedKeys) list.append(" ").append(n);
    for (key::Name n : key::punctuationKeys) list.append(" ").append(n);
    return list;
}

}  // namespace

std::optional<host::KeyPress> keyPress(std::string_view word) {
    if (key::isKey(word)) return keys::press(word);
    if (word.size() == 1) return keys::characterKey(word[0]);
    return std::nullopt;
}

// Whether word is one character, in UTF-8.
bool oneCharacter(std::string_view word) {
    const auto [cp, n] = host::utf8::decode(word);
    return n > 0 && n == word.size();
}

// The word after the key names what is held with it: shift, ctrl, or both as ctrl+shift. With
// Ctrl the key types nothing, as on a keyboard.
void key(Driver& s, host::DesktopView& d, const Args& a) {
    std::optional<host::KeyPress> press = keyPress(a[0].text);
    if (!press && oneCharacter(a[0].text))  // such as "é", which no key of the keyboard types
        return s.error("no key types the character " + quote(a[0].text) + " (keys: " + keyList() +
                       ")");
    if (!press) return s.error("not a key: " + quote(a[0].text) + " (keys: " + keyList() + ")");
    if (a.size() == 2) {
        const std::string& held = a[1].text;
        const bool ctrl = held == "ctrl" || held == "ctrl+shift" || held == "shift+ctrl";
        if (!ctrl && held != "shift") return s.error("usage: key KEY [shift]");
        press->shift = press->shift || held != "ctrl";
        press->ctrl = ctrl;
    }
    if (!d.active()) return s.error("no active window");
    press->text = keys::typedBy(*press);
    d.deliver(host::KeyInput{std::move(*press)});
}

}  // namespace headless
