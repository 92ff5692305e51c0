/*
 * Sorts the lines of profile text into sections, keys and others, and finds one key in the first
 * section of a given name. LineScanner counts offsets from the start of its piece; PlaceFinder
 * runs a new scanner over each piece and adds the piece's offset to get file positions. The
 * section found and the insert position carry over between pieces, so these must come in file
 * order. Names in a Line are views into the scanned text and must not outlive it.
 */
#include "host/files/profile_scan.hpp"

#include <cstring>

#include "host/text/ascii.hpp"

namespace host::ini {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t npos = std::string_view::npos;

std::size_t findByte(std::string_view text, std::size_t from, char c) {
    if (from >= text.size()) return npos;
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
}

void classify(std::string_view text, Line& line) {
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    std::size_t first = 0;
    while (first < content.size() && isBlankChar(content[first])) ++first;
    line.kind = LineKind::other;
    if (first == content.size() || content[first] == ';') return;
    if (content[first] == '[') {
        // A header without "]" stays other, so "[a" neither opens a section nor ends the one
        // before it.
        const std::size_t close = content.find(']', first + 1);
        if (close == npos) return;
        line.kind = LineKind::section;
        line.name = trimBlanks(content.substr(first + 1, close - first - 1));
        return;
    }
    const std::size_t eq = content.find('=', first);
    if (eq == npos) return;
    line.name = trimBlanks(content.substr(first, eq - first));
    if (line.name.empty()) return;
    line.kind = LineKind::key;
    std::size_t v = eq + 1;
    while (v < content.size() && isBlankChar(content[v])) ++v;
    // For "k = v" the "=" is at 2 and v stops at 4. With only blanks after "=", this equals
    // line.end.
    line.valueBegin = line.begin + v;
}

}  // namespace

LineScanner::LineScanner(std::string_view text, bool fileStart) : text_(text) {
    // Left in, the mark would hide a "[" in the first line from classify().
    if (fileStart && text_.substr(0, kBom.size()) == kBom) pos_ = kBom.size();
    nextCr_ = findByte(text_, pos_, '\r');
    nextLf_ = findByte(text_, pos_, '\n');
}

// A cached hit is searched again only once pos_ has passed it, as with the LF of a CR LF just
// consumed. npos is the largest value, so a missing byte loses the comparison.
std::size_t LineScanner::findLineEnd() {
    if (nextCr_ != npos && nextCr_ < pos_) nextCr_ = findByte(text_, pos_, '\r');
    if (nextLf_ != npos && nextLf_ < pos_) nextLf_ = findByte(text_, pos_, '\n');
    const std::size_t end = nextCr_ < nextLf_ ? nextCr_ : nextLf_;
    return end == npos ? text_.size() : end;
}

bool LineScanner::next(Line& line) {
    if (pos_ >= text_.size()) return false;
    // Callers reuse one Line, so the name and valueBegin of the line before are cleared.
    line = Line{};
    line.begin = pos_;
    line.end = findLineEnd();
    std::size_t next = line.end;
    if (next < text_.size()) {
        next += (text_[next] == '\r' && next + 1 < text_.size() && text_[next + 1] == '\n') ? 2 : 1;
    }
    line.next = next;
    pos_ = next;
    classify(text_, line);
    return true;
}

namespace {

// The line end of text's first line; none when it has no line end.
std::string_view lineEndStyle(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == npos) return {};
    if (text[end] == '\n') return "\n";
    return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

void PlaceFinder::noteFileBytes(std::string_view piece, bool fileStart) {
    if (!lineEndKnown_) {
        const std::string_view style = lineEndStyle(piece);
        lineEndKnown_ = !style.empty();
        if (lineEndKnown_) place_.lineEnd = style;
    }
    if (fileStart) place_.onlyBom = piece == kBom;
}

bool PlaceFinder::take(std::string_view piece, std::size_t offset, bool fileStart) {
    if (piece.empty()) return true;
    base_ = offset;
    noteFileBytes(piece, fileStart);
    LineScanner scanner(piece, fileStart);
    for (Line line; scanner.next(line);) {
        if (!takeLine(piece, line)) return false;
    }
    return true;
}

void PlaceFinder::fileEnds(std::size_t size, bool endsWithLineEnd) {
    place_.size = size;
    place_.endsWithLineEnd = endsWithLineEnd;
}

// One line of the piece; false once the place is known.
bool PlaceFinder::takeLine(std::string_view piece, const Line& line) {
    const std::size_t begin = base_ + line.begin;
    // A blank line ended by LF follows the insert position: a new line ending in a lone CR there
    // would merge with that LF into one line end.
    if (place_.sectionFound && begin == anchorNext_) place_.lfAtInsert = piece[line.begin] == '\n';
    if (line.kind == LineKind::section) {
        if (place_.sectionFound) return false;  // a later section of the same name does not count
        place_.sectionFound = equalsNoCase(line.name, section_);
    } else if (!place_.sectionFound || line.kind != LineKind::key) {
        return true;
    } else if (equalsNoCase(line.name, key_)) {
        std::size_t from = line.valueBegin;
        // An empty value starts right after "=", so its blanks get replaced too: "k=  " gives 2 to
        // 4.
        if (from == line.end) from = piece.find('=', line.begin) + 1;
        place_.keyFound = true;
        place_.valueFrom = base_ + from;
        place_.valueTo = base_ + line.end;
        return false;
    }
    if (!place_.sectionFound) return true;
    // Headers and other keys move the insert position on; blank and comment lines do not. In
    // "[a]\nx=1\n\n[b]" it goes from 4 to 8, before the blank line.
    anchorNext_ = place_.insertAt = base_ + line.next;
    place_.insertNeedsLineEnd = line.next == line.end;
    place_.lfAtInsert = false;
    return true;
}

std::string_view valueOf(std::string_view text, const Line& keyLine) {
    std::string_view v =
        trimBlanks(text.substr(keyLine.valueBegin, keyLine.end - keyLine.valueBegin));
    // The size test keeps a lone quote as it is, since it is both front and back.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return v;
}

}  // namespace host::ini
