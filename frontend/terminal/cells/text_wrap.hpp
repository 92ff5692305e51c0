// Breaking a text into lines of a width, for boxes and notices.
#pragma once

#include <string>
#include <vector>

namespace terminal {

// The lines of text, each at most width cells (a wide character takes two), broken at blanks; a
// word longer than the width is broken into pieces of it, between characters.
std::vector<std::string> wrapText(const std::string& text, int width);

}  // namespace terminal
