// type, paste: text to the focused entry of the active window, typed or pasted.
#include <charconv>

#include "frontend/headless/commands/commands.hpp"
#include "host/runtime/window.hpp"
#include "host/text/utf8.hpp"

namespace headless {

std::optional<std::string> unescaped(std::string_view t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A lone backslash at the very end stands for itself.
        if (t[i] != '\\' || i + 1 == t.size()) {
            out += t[i];
            continue;
        }
        const char kind = t[++i];
        if (kind == '\\') {
            out += '\\';
            continue;
        }
        std::string_view digits;
        if (kind == 'x') {
            digits = t.substr(i + 1, 2);
            // This may step past the end, but then digits is shorter than two and the check below
            // returns first.
            i += 2;
        } else if (kind == 'u' && t.substr(i + 1, 1) == "{") {
            const std::size_t close = t.find('}', i);
            if (close == std::string_view::npos) return std::nullopt;
            digits = t.substr(i + 2, close - i - 2);
            i = close;
        } else {
            return std::nullopt;
        }
        unsigned value = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // Comparing end rejects a partly read number such as "4G".
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
            (kind == 'x' && digits.size() != 2) || value > 0x10FFFF)
            return std::nullopt;
        if (kind == 'x')
            out += static_cast<char>(value);
        else
            host::utf8::append(out, static_cast<char32_t>(value));
    }
    return out;
}

namespace {

void text(Driver& s, host::DesktopView& d, const Word& word, bool pasted) {
    std::optional<std::string> t = unescaped(word.text);
    if (!t) return s.error("a bad escape in " + quote(word.text) + R"( (\xHH, \u{HHHH}, \\))");
    host::Window* w = d.active();
    if (!w) return s.error("no active window");
    // Copied before delivery, so the error below does not touch w after the input has been
    // handled.
    const std::string title = w->title();
    const host::Input in = pasted ? host::Input(host::PasteInput{std::move(*t)})
                                  : host::Input(host::TextInput{std::move(*t)});
    if (!d.deliver(in)) s.error("no text entry has the focus in " + quote(title));
}

}  // namespace

void type(Driver& s, host::DesktopView& d, const Args& a) {
    text(s, d, a[0], false);
}

void paste(Driver& s, host::DesktopView& d, const Args& a) {
    text(s, d, a[0], true);
}

}  // namespace headless
