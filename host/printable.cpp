/*
 * Turns text into a form that shows on one line, with control bytes and broken UTF-8 as \xNN
 * escapes and other valid UTF-8 kept.
 */
#include "host/printable.hpp"

#include <cstdio>

#include "host/utf8.hpp"

namespace host {

void appendEscapedByte(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    // The high four bits come first: 0x1b gives "\x1b".
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7f)
                appendEscapedByte(out, b);
            else
                out += static_cast<char>(b);
            ++i;
            continue;
        }
        const auto [cp, n] = utf8::decode(text.substr(i));
        if (n == 0 || cp <= 0x9f) {  // no UTF-8, or a C1 control: every byte escaped
            // A bad byte is skipped alone, so decoding resumes at the next; U+0085 is valid but a
            // control, so both its bytes are escaped: "\xc2\x85".
            const std::size_t bad = n == 0 ? 1 : n;
            for (std::size_t k = 0; k < bad; ++k)
                appendEscapedByte(out, static_cast<unsigned char>(text[i + k]));
            i += bad;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

void sayOnStderr(std::string_view text) {
    // The newline is added after printable(), which would turn it into "\x0a".
    const std::string line = "formhost: " + printable(text) + "\n";
    (void)std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace host
