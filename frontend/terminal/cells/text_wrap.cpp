#include "frontend/terminal/cells/text_wrap.hpp"

#include <algorithm>

#include "host/text.hpp"
#include "host/text/utf8.hpp"

namespace terminal {

namespace {

// Appends word to lines, in pieces of width cells while it is longer than that (never a
// character cut in two, and at least one a piece); gives back what is left of it.
std::string splitLongWord(std::string word, int width, std::string& line,
                          std::vector<std::string>& lines) {
    while (host::textWidth(word) > width) {
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        std::size_t piece = host::utf8::bytesWithin(word, width);
        if (piece == 0)
            piece = host::utf8::bytesWithin(word, 2);  // a wide character in one cell's width
        lines.push_back(word.substr(0, piece));
        word.erase(0, piece);
    }
    return word;
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, int width) {
    std::vector<std::string> lines;
    width = std::max(width, 1);
    std::string line;
    auto flush = [&] {
        lines.push_back(line);
        line.clear();
    };
    std::size_t i = 0;
    while (i <= text.size()) {
        if (i == text.size() || text[i] == '\n') {
            flush();
            ++i;
            if (i > text.size()) break;
            continue;
        }
        const std::size_t end = text.find_first_of(" \n", i);
        std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? text.size() : end + (text[end] == ' ' ? 1 : 0);
        word = splitLongWord(std::move(word), width, line, lines);
        if (!line.empty() && host::textWidth(line) + 1 + host::textWidth(word) > width) flush();
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace terminal
