// UTF-8 as every part of the host reads and writes it: only well-formed sequences count (no
// overlong forms, no surrogates, nothing above U+10FFFF).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::utf8 {

struct Decoded {
    char32_t ch = 0;
    std::size_t length = 0;  // 1 to 4; 0 when the text starts with no well-formed sequence
};

// The character at the start of text (which must not be empty).
Decoded decode(std::string_view text);

// Appends the UTF-8 form of one character.
void append(std::string& out, char32_t ch);

// The character cells ch takes on a terminal: 2 for a wide (East Asian) one, 0 for a
// combining mark, else 1 (host::textWidth adds them up).
int cells(char32_t ch);

// The bytes of the longest start of text that takes at most cells cells, ending between
// characters (a byte that starts no character takes one cell).
std::size_t bytesWithin(std::string_view text, int cells);

}  // namespace host::utf8
