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

// Where a key stands, or would go, in the first section of that name, with what a writer needs
// to know of the bytes around that place. Offsets count from the start of the file.
struct Place {
    bool sectionFound = false;
    bool keyFound = false;
    // keyFound: the old value's bytes, from after the blanks after "=" (or from right after "="
    // when nothing follows those blanks) to the end of the line's content.
    std::size_t valueFrom = 0, valueTo = 0;
    std::size_t insertAt = 0;         // after the section's last key line, else its header
    bool insertNeedsLineEnd = false;  // the line before insertAt ends the file without a line end
    bool lfAtInsert = false;          // the byte at insertAt is a LF
    // The line end that new lines get: that of the file's first line, CR LF when it has none.
    std::string_view lineEnd = "\r\n";
    // When the section was not found, the whole file was seen: its size, whether it ends with a
    // line end, and whether it is a byte-order mark alone.
    std::size_t size = 0;
    bool endsWithLineEnd = false;
    bool onlyBom = false;
};

// Finds the Place of a key in a file read piece by piece (each of whole lines, in order, at
// the offset where it starts in the file; what lies between two pieces is no line of the file's
// keys), and stops reading where it is known. section and key compare without regard to ASCII
// case; both are given without blanks around.
class PlaceFinder {
  public:
    PlaceFinder(std::string_view section, std::string_view key) : section_(section), key_(key) {}
    // Takes the next piece; false once the place is known and no more is needed.
    bool take(std::string_view piece, std::size_t offset, bool fileStart);
    // Where the whole file was taken: its size, and whether it ends with a line end.
    void fileEnds(std::size_t size, bool endsWithLineEnd);
    const Place& place() const { return place_; }

  private:
    bool takeLine(std::string_view piece, const Line& line);
    void noteFileBytes(std::string_view piece, bool fileStart);

    std::string_view section_, key_;
    Place place_;
    std::size_t base_ = 0;  // where the piece being taken starts in the file
    bool lineEndKnown_ = false;
    std::size_t anchorNext_ = 0;  // where the line after the one a new key follows starts
};

// A key line's value without blanks around, and without one pair of matching quotes
// (" or ') round the whole of it.
std::string_view valueOf(std::string_view text, const Line& keyLine);

}  // namespace host::ini
