// Profile (INI) files: reading and writing one key of one section.
//
// The rules this host keeps for the file's form:
// - Line ends: CR LF, LF and a lone CR all end a line. A new file is written with CR LF;
//   lines added to a file take the style of its first line end.
// - A UTF-8 byte-order mark is skipped when reading and kept when writing.
// - A line whose first non-blank is ";" is a comment. There are no inline comments:
//   "key=v ;x" reads as "v ;x". Lines without "=" are ignored, and so are key lines that
//   stand before any section: nothing can reach them.
// - Section names and keys compare without regard to ASCII case and without the blanks
//   around them, in the file and in the arguments alike.
// - Of duplicate sections the first one counts; of duplicate keys within it, the first one.
//   A write replaces that first key, or adds a missing key to that first section.
// - A value is read without blanks around it and then without one pair of matching quotes
//   (" or ') round the whole of it. A value is written exactly as given.
// - A replaced value keeps its line's bytes up to the value and the line's own line end. A new
//   key goes after the last key line of its section (or right after the header), before any
//   blank or comment lines that close the section. A new section goes at the end of the
//   file, after a line end added first if the file lacks a final one.
// - Refused, with the file untouched: CR, LF or NUL in any argument, an empty section or key,
//   "=" in a key, "]" in a section name, and a key starting with ";" or "[", which would be
//   read back as a comment or a section.
// - A file that cannot be read (missing, a directory, no permission) reads as empty; a write
//   over a file that exists but cannot be read fails, since its lines could not be kept.
// - The file's directory, and a link's, are trusted by the walk from "/" for reading and writing
//   alike, and a symbolic link is followed only where the user alone could have made it (see
//   files::locate); the file it leads to is rewritten in its own directory, so the link stays a
//   link. A refused link or directory reads as empty and is not written.
// - The file system's refusals (no permission, a read-only file, no space, a refused link)
//   fail the write with the reason, and the desktop's notices tell the person once.
#include "host/profile.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "host/files/notice.hpp"
#include "host/files/profile_file.hpp"
#include "host/files/profile_scan.hpp"
#include "host/text/ascii.hpp"

namespace host {
namespace {

std::string withoutTrailingSeparators(std::string dir) {
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

// A relative HOME counts as none, as a relative $XDG_CONFIG_HOME does: it would put the
// windows directory wherever the program happens to start.
std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

// Only an absolute $XDG_CONFIG_HOME counts, as the XDG rules say.
std::string defaultWindowsDir() {
    const char* own = std::getenv("FORMHOST_WINDOWS_DIR");
    if (own && *own) return withoutTrailingSeparators(own);
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return withoutTrailingSeparators(xdg) + "/formhost";
    return withoutTrailingSeparators(homeDir()) + "/.config/formhost";
}

bool holdsLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Whether section, key and value can be written so that they read back as they were meant.
bool writable(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || key.empty()) return false;
    if (holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key) || holdsLineBreakOrNul(value)) {
        return false;
    }
    // A line longer than a reader reads would be no line of the file's keys.
    if (section.size() + 2 > files::kLongestLine ||
        key.size() + 1 + value.size() > files::kLongestLine)
        return false;
    return section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
           key[0] != ';' && key[0] != '[';
}

std::string keyLine(std::string_view key, std::string_view value, std::string_view eol) {
    std::string line;
    line.reserve(key.size() + value.size() + 1 + eol.size());
    line.append(key).append("=").append(value).append(eol);
    return line;
}

// What sets the key to value at the place found, every other line kept byte for byte.
files::Splice spliceFor(const ini::Place& place, std::string_view section, std::string_view key,
                        std::string_view value) {
    const std::string_view eol = place.lineEnd;
    if (place.keyFound) {
        // Blanks after "=" stay as the line's style, unless nothing follows them: then they
        // were the old value (such as the single space of "no date") and go with it, so
        // rewriting a key never makes its line grow.
        return {place.valueFrom, place.valueTo, std::string(value)};
    }
    std::string insert;
    if (place.sectionFound) {
        // A new line ending in a lone CR would join the LF that follows it into one line end
        // and so swallow the blank line that LF ends: such a line ends with CR LF instead.
        const std::string_view end = eol == "\r" && place.lfAtInsert ? "\r\n" : eol;
        if (place.insertNeedsLineEnd) insert.append(eol);
        insert.append(keyLine(key, value, end));
        return {place.insertAt, place.insertAt, std::move(insert)};
    }
    if (place.size > 0 && !place.onlyBom && !place.endsWithLineEnd) insert.append(eol);
    insert.append("[").append(section).append("]").append(eol);
    insert.append(keyLine(key, value, eol));
    return {place.size, place.size, std::move(insert)};
}

// Reads the old file only as far as the place of the key.
files::Splice findSplice(files::LineStream& old, std::string_view section, std::string_view key,
                         std::string_view value) {
    ini::PlaceFinder finder(section, key);
    for (std::string_view piece = old.next();; piece = old.next()) {
        if (piece.empty()) {
            finder.fileEnds(old.offset(), old.endsWithLineEnd());
            break;
        }
        if (!finder.take(piece, old.offset(), old.firstPiece())) break;
    }
    return spliceFor(finder.place(), section, key, value);
}

}  // namespace

// An empty setting gives the default; "/" becomes "", whose files are "/name".
std::string windowsDirFor(std::string_view setting) {
    return setting.empty() ? defaultWindowsDir() : withoutTrailingSeparators(std::string(setting));
}

std::string filePath(std::string_view dir, std::string_view name) {
    std::string path;
    path.reserve(dir.size() + 1 + name.size());
    path.append(dir).append("/").append(name);
    return path;
}

namespace {

// The values of keys in the first section of that name, read piece by piece until they are
// all found or the section ends.
class SectionReader {
  public:
    SectionReader(std::string_view section, std::span<const std::string_view> keys)
        : section_(section), keys_(keys), values_(keys.size()), found_(keys.size(), false) {}

    // Takes the lines of one piece; false once nothing more is to be found.
    bool take(std::string_view piece, bool fileStart) {
        ini::LineScanner scanner(piece, fileStart);
        for (ini::Line line; scanner.next(line);) {
            if (line.kind == ini::LineKind::section) {
                if (inSection_) return false;  // a later section of the same name does not count
                inSection_ = equalsNoCase(line.name, section_);
            } else if (inSection_ && line.kind == ini::LineKind::key && !keep(piece, line)) {
                return false;
            }
        }
        return true;
    }
    std::vector<std::string> values() && { return std::move(values_); }

  private:
    // Keeps the value of a wanted key seen first here; false when every key has its value.
    bool keep(std::string_view piece, const ini::Line& line) {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (found_[i] || !equalsNoCase(line.name, keys_[i])) continue;
            values_[i] = ini::valueOf(piece, line);
            found_[i] = true;
            ++count_;
        }
        return count_ < keys_.size();
    }

    std::string_view section_;
    std::span<const std::string_view> keys_;
    std::vector<std::string> values_;
    std::vector<bool> found_;
    std::size_t count_ = 0;
    bool inSection_ = false;
};

}  // namespace

std::vector<std::string> readProfileStrings(const std::string& file, std::string_view section,
                                            std::span<const std::string_view> keys) {
    std::vector<std::string_view> wanted(keys.begin(), keys.end());
    for (std::string_view& k : wanted) k = trimBlanks(k);
    section = trimBlanks(section);
    SectionReader reader(section, wanted);
    if (section.empty()) return std::move(reader).values();
    files::LineStream in(file);
    for (std::string_view piece = in.next(); !piece.empty(); piece = in.next())
        if (!reader.take(piece, in.firstPiece())) break;
    return std::move(reader).values();
}

std::string readProfileString(const std::string& file, std::string_view section,
                              std::string_view key) {
    return std::move(readProfileStrings(file, section, {&key, 1}).front());
}

Result<std::string> readProfileFile(const std::string& file) {
    std::string text;
    if (files::readWhole(file, text) != files::ReadStatus::ok) return fail("cannot read " + file);
    return text;
}

Result<void> writeProfileString(const std::string& file, std::string_view section,
                                std::string_view key, std::string_view value, Notices& notices) {
    section = trimBlanks(section);
    key = trimBlanks(key);
    if (!writable(section, key, value))
        return fail("cannot write " + file + ": a section, key or value the file cannot hold");
    Result<void> written = files::write(
        file, [&](files::LineStream& old) { return findSplice(old, section, key, value); },
        withoutTrailingSeparators(homeDir()),
        [&](std::string_view said, int ready, int timeoutMs) {
            return notices.waiting(file, said, ready, timeoutMs);
        });
    notices.afterWrite(file, written);
    return written;
}

Result<void> writeProfileString(const std::string& file, std::string_view section,
                                std::string_view key, std::string_view value) {
    Notices none;
    return writeProfileString(file, section, key, value, none);
}

}  // namespace host
