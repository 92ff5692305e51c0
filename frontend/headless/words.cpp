#include "frontend/headless/words.hpp"

#include "host/text/printable.hpp"

namespace headless {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads a quoted part starting at line[i] == '"'; advances i past the closing quote.
std::optional<std::string> readQuoted(std::string_view line, std::size_t& i) {
    std::string out;
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        out += line[i];
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<Word>> splitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) return words;
        Word w;
        if (line[i] == '@' && i + 1 < line.size() && line[i + 1] == '"') {
            w.byText = true;
            ++i;
        }
        if (line[i] == '"') {
            auto q = readQuoted(line, i);
            if (!q) return std::nullopt;
            w.text = std::move(*q);
        } else {
            while (i < line.size() && !isBlank(line[i])) w.text += line[i++];
        }
        words.push_back(std::move(w));
    }
}

std::string quote(std::string_view text) {
    return host::quotedText(text);
}

}  // namespace headless
