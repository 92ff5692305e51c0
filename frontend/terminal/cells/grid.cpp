#include "frontend/terminal/cells/grid.hpp"

#include "host/text/printable.hpp"
#include "host/text/utf8.hpp"

namespace terminal {

std::string Grid::rowText(int r) const {
    std::string out;
    for (int c = 0; c < cols_; ++c)
        if (at(c, r).ch != kWideTail) appendUtf8(out, at(c, r).ch);
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    host::utf8::append(out, c);
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const host::utf8::Decoded d = host::utf8::decode(text.substr(i));
        out += d.length > 0 ? d.ch : U'?';
        i += d.length > 0 ? d.length : 1;
    }
    return out;
}

std::u32string printableChars(std::string_view text) {
    return host::drawnChars(text, U' ', U'?');
}

}  // namespace terminal
