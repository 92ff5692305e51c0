#include "frontend/terminal/cells/grid.hpp"

namespace terminal {

std::string Grid::rowText(int r) const {
    std::string out;
    for (int c = 0; c < cols_; ++c) appendUtf8(out, at(c, r).ch);
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

namespace {

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
int sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int n = sequenceLength(lead);
        bool ok = n > 0 && i + std::size_t(n) <= text.size();
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (int k = 1; ok && k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + std::size_t(k)]);
            ok = (b & 0xC0) == 0x80;
            c = (c << 6) | (b & 0x3F);
        }
        out += ok ? c : U'?';
        i += ok ? std::size_t(n) : 1;
    }
    return out;
}

std::u32string printableChars(std::string_view text) {
    std::u32string chars = decodeUtf8(text);
    for (char32_t& c : chars)
        if (c < U' ' || (c >= 0x7F && c < 0xA0)) c = U' ';
    return chars;
}

std::string printable(std::string_view text) {
    std::string out;
    for (char32_t c : printableChars(text)) appendUtf8(out, c);
    return out;
}

}  // namespace terminal
