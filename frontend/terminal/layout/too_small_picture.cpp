// The notice that takes the screen when the active window does not fit on it: what size it
// needs, and the one key that still reaches the form.
#include <algorithm>
#include <string>

#include "frontend/terminal/cells/text_wrap.hpp"
#include "frontend/terminal/layout/screen_picture.hpp"

namespace terminal {

std::string tooSmallText(CellSize needed, CellSize have) {
    return "terminal too small: needs " + std::to_string(needed.cols) + " x " +
           std::to_string(needed.rows) + ", have " + std::to_string(have.cols) + " x " +
           std::to_string(have.rows) + "; Esc cancels";
}

void drawTooSmall(Grid& g, CellSize needed) {
    const std::vector<std::string> lines =
        wrapText(tooSmallText(needed, {g.cols(), g.rows()}), g.cols());
    const int top = std::max(0, (g.rows() - int(lines.size())) / 2);
    for (int i = 0; i < int(lines.size()) && top + i < g.rows(); ++i) {
        const std::u32string chars = printableChars(lines[std::size_t(i)]);
        const int left = std::max(0, (g.cols() - int(chars.size())) / 2);
        for (int c = 0; c < int(chars.size()) && left + c < g.cols(); ++c)
            g.at(left + c, top + i).ch = chars[std::size_t(c)];
    }
}

}  // namespace terminal
