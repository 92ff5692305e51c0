// The one parser of profile files: a line scanner, and the search for a section and key
// that both reading and writing use. Works on the file's bytes as they are; offsets point
// into the scanned text, so a writer can splice a change and keep every other byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace host::ini {

enum class LineKind {
    other,    // blank, comment (";"), without "=", or with nothing before "="
    section,  // "[name]", blanks around allowed, anything after "]" ignored
    key,      // "key=value"
};

struct Line {
    std::size_t begin = 0;  // the line's first byte
    std::size_t end = 0;    // where its content ends and its line end starts
    std::size_t next = 0;   // the next line's first byte (== end at a last line without end)
    LineKind kind = LineKind::other;
    std::string_view name;       // section name or key, without blanks around
    std::size_t valueBegin = 0;  // key lines: the value's first byte after the blanks after "="
};

// Splits text at CR LF, LF and lone CR; a UTF-8 byte-order mark at the start of a file is
// skipped (fileStart is false for a later piece of one). Time is linear in the size of the text.
class LineScanner {
  public:
    explicit LineScanner(std::string_view text, bool fileStart = true);
    bool next(Line& line);  // false after the last line

  private:
    std::size_t findLineEnd();
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t nextCr_ = 0;  // cached searches, so no byte is searched twice
    std::size_t nextLf_ = 0;
};

// The line end that new lines get: that of the file's first line, CR LF when it has none.
std::string_view lineEndStyle(std::string_view text);

// Where a key stands, or would go, in the first section of that name.
struct Place {
    bool sectionFound = false;
    bool keyFound = false;
    Line keyLine;                     // the first line of the key, when found
    std::size_t insertAt = 0;         // after the section's last key line, else its header
    bool insertNeedsLineEnd = false;  // the line before insertAt ends the file without a line end
};

// section and key compare without regard to ASCII case; both are given without blanks around.
Place locate(std::string_view text, std::string_view section, std::string_view key);

// A key line's value without blanks around, and without one pair of matching quotes
// (" or ') round the whole of it.
std::string_view valueOf(std::string_view text, const Line& keyLine);

}  // namespace host::ini
