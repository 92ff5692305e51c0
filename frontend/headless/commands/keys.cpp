// key: a key press to the active window, named as the host names keys.
#include "frontend/headless/commands/commands.hpp"
#include "host/ascii.hpp"

namespace headless {

std::string keyName(std::string_view word) {
    auto isUpperOrDigit = [](char c) { return (c >= 'A' && c <= 'Z') || host::isDigit(c); };
    if (word.size() > 3 && word.starts_with("VK_")) {
        for (char c : word.substr(3))
            if (!isUpperOrDigit(c) && c != '_') return {};
        return std::string(word);
    }
    if (word.size() != 1) return {};
    const char c = host::upperCase(word[0]);
    if (isUpperOrDigit(c)) return "VK_" + std::string(1, c);
    return std::string(word);
}

void key(Driver& s, host::Desktop& d, const Args& a) {
    const std::string name = keyName(a[0].text);
    if (name.empty()) return s.error("not a key: " + quote(a[0].text));
    if (a.size() == 2 && a[1].text != "shift") return s.error("usage: key KEY [shift]");
    if (!d.active()) return s.error("no active window");
    d.key({name, a.size() == 2});
}

}  // namespace headless
