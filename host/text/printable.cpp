/*
 * Makes text fit to show by walking it character by character, with a single-byte step where the
 * decoder finds no UTF-8. Escaping comes first and cutting second, because shortened() recognises
 * the escapes that the other functions write and keeps them whole.
 */
#include "host/text/printable.hpp"

#include <cstdio>

#include "host/text/utf8.hpp"

namespace host {

namespace {

bool isBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Appends the character of n bytes at text[i..] as printable() shows it.
void appendShown(std::string& out, std::string_view text, std::size_t i, std::size_t n,
                 char32_t ch) {
    if (isBidiControl(ch)) {
        char hex[16];
        (void)std::snprintf(hex, sizeof hex, "\\u{%04x}", static_cast<unsigned>(ch));
        out += hex;
    } else if (isControl(ch)) {  // every byte escaped
        // U+0085, for example, is the two bytes c2 85 and comes out as \xc2\x85.
        for (std::size_t k = 0; k < n; ++k)
            appendEscapedByte(out, static_cast<unsigned char>(text[i + k]));
    } else {
        out.append(text.substr(i, n));
    }
}

}  // namespace

void appendEscapedByte(std::string& out, unsigned char byte) {
    // The high four bits give the first digit and the low four the second: 27 is 1 and 11, written
    // \x1b.
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, n] = utf8::decode(text.substr(i));
        if (n == 0) {  // no UTF-8 here
            appendEscapedByte(out, static_cast<unsigned char>(text[i++]));
            continue;
        }
        appendShown(out, text, i, n, cp);
        i += n;
    }
    return out;
}

std::u32string drawnChars(std::string_view text, char32_t control, char32_t invalid) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Decoded d = utf8::decode(text.substr(i));
        if (d.length == 0)
            out += invalid;
        else
            out += isControl(d.ch) ? control : d.ch;
        i += d.length > 0 ? d.length : 1;
    }
    return out;
}

std::string quotedText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Done before printable() adds its own escapes, whose backslashes would otherwise be
        // doubled.
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "\"" + printable(escaped) + "\"";
}

namespace {

// The bytes of the character or the escape (\xNN, \u{NNNN}, \\, \") that starts text[at].
std::size_t unitAt(std::string_view text, std::size_t at) {
    if (text[at] == '\\' && at + 1 < text.size()) {
        if (text[at + 1] == 'x') return std::min<std::size_t>(4, text.size() - at);
        if (text[at + 1] == 'u') {
            // The search covers ten bytes, the length of the longest such escape. Cutting from the
            // start of text keeps the position found absolute. Without a closing brace just the
            // backslash and the u count as a unit.
            const std::size_t close = text.substr(0, at + 10).find('}', at);  // \u{10ffff}
            return close == std::string_view::npos ? 2 : close - at + 1;
        }
        return 2;
    }
    std::size_t n = 1;
    while (at + n < text.size() && isContinuation(text[at + n])) ++n;
    return n;
}

}  // namespace

std::string shortened(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // With a limit of 10 and 20 plain letters, keep is 5 and tailFrom 15: the result is the first
    // 5, the ellipsis and the last 5. If a \x1b starts at byte 3, it would end at 7, so head stays
    // 3. The ellipsis comes on top of the limit.
    const std::size_t keep = limit / 2, tailFrom = text.size() - keep;
    std::size_t head = 0, at = 0;  // unit boundaries: the last within keep, the first past tailFrom
    while (at < tailFrom) {
        at += unitAt(text, at);
        if (at <= keep) head = at;
    }
    return std::string(text.substr(0, head)) + "\u2026" + std::string(text.substr(at));
}

void sayOnStderr(std::string_view text) {
    const std::string line = "formhost: " + shortened(printable(text)) + "\n";
    (void)std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace host
