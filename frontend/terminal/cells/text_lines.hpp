// A text as the terminal draws it: its lines, each cut to the room it has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// The lines of a text (split at its line breaks), fit to draw.
std::vector<std::u32string> textLines(std::string_view utf8);

// chars when they fit in width cells (a wide character takes two); else cut at the end with an
// ellipsis ("…", or "..." without UTF-8), so a reader sees that the text goes on.
std::u32string cutToWidth(std::u32string chars, int width, bool utf8);

// The cells chars take: two for a wide (East Asian) character, none for a combining mark.
int cellWidth(const std::u32string& chars);

}  // namespace terminal
