/*
 * Turns UTF-8 bytes into characters and back: decode picks the form from the lead byte, gathers
 * six bits from each later byte and judges the finished value, while append picks the length from
 * the size of the character and writes the same layout.
 */
#include "host/text/utf8.hpp"

namespace host::utf8 {

Decoded decode(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    // Per lead byte: the sequence's length, the lead's bits of the character, and the least
    // character of that length (a smaller one would be an overlong form).
    struct Lead {
        std::size_t length;
        unsigned bits;
        char32_t least;
    };
    Lead form{};
    if (lead >= 0xC2 && lead <= 0xDF)
        form = {2, 0x1FU, 0x80};
    else if (lead >= 0xE0 && lead <= 0xEF)
        form = {3, 0x0FU, 0x800};
    else if (lead >= 0xF0 && lead <= 0xF4)
        form = {4, 0x07U, 0x10000};
    else
        return {};
    const std::size_t n = form.length;
    char32_t ch = lead & form.bits;
    // Keeps text[k] in the loop inside the view; a sequence cut short gives length 0.
    if (text.size() < n) return {};
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[k]);
        if ((b & 0xC0) != 0x80) return {};
        ch = (ch << 6) | (b & 0x3FU);
    }
    // E0 80 80 gathers to 0, below 0x800, and ED A0 80 to the surrogate 0xD800; both give length
    // 0.
    if (ch < form.least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {};
    return {ch, n};
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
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

}  // namespace host::utf8
