#include "frontend/headless/words.hpp"

#include "host/text/printable.hpp"

namespace headless {

namespace {

bool isBlank(char c) {
    // The carriage return counts as a blank so that a line ending in CRLF leaves none on its last
    // word.
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads a quoted part starting at line[i] == '"' into out, a run between escapes at a time;
// advances i past the closing quote. false when the quote is not closed.
bool readQuoted(std::string_view line, std::size_t& i, std::string& out) {
    out.clear();
    for (++i; i < line.size();) {
        const std::size_t stop = line.find_first_of("\"\\", i);
        if (stop == std::string_view::npos) return false;
        out.append(line, i, stop - i);
        if (line[stop] == '"') {
            i = stop + 1;
            return true;
        }
        const bool escape =
            stop + 1 < line.size() && (line[stop + 1] == '"' || line[stop + 1] == '\\');
        out += line[escape ? stop + 1 : stop];
        i = stop + (escape ? 2 : 1);
    }
    return false;
}

}  // namespace

bool splitWords(std::string_view line, std::vector<Word>& words) {
    std::size_t n = 0;  // the words of words in use; the rest keep their strings for later lines
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        if (n == words.size()) words.emplace_back();
        Word& w = words[n++];
        w.byText = line[i] == '@' && i + 1 < line.size() && line[i + 1] == '"';
        if (w.byText) ++i;
        if (line[i] == '"') {
            if (!readQuoted(line, i, w.text)) {
                words.resize(n);
                return false;
            }
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        w.text.assign(line, start, i - start);
    }
    words.resize(n);
    return true;
}

std::optional<std::vector<Word>> splitWords(std::string_view line) {
    std::vector<Word> words;
    if (!splitWords(line, words)) return std::nullopt;
    return words;
}

std::string quote(std::string_view text) {
    return host::quotedText(text);
}

}  // namespace headless
