// Profile files on disk: where a name leads, reading without blocking, and crash-safe,
// serialised replacement.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/files/trusted_path.hpp"
#include "host/result.hpp"

namespace host::files {

// Where a profile file is read and written: its directory opened by openTrustedDirectory()
// (made where missing, when create allows), and its name there. A symbolic link is followed
// only where the user could be the only one to have made it: the link belongs to the user or
// root and lies in a directory the walk passed. Otherwise anyone who can write that directory
// could turn a write of the file into a write of any file of the user's, or a read into
// whatever they chose. The link's target is reached by a walk of its own directory, for which
// no directory is ever made. Each link of a chain is checked; a loop fails.
struct Located {
    TrustedDirectory windows;  // the directory of the path as given
    TrustedDirectory linked;   // where the last link led, when the path is a link
    std::string name;          // the file's own name in dir()
    std::string shown;         // the file's own path, for messages

    bool throughLink() const { return static_cast<bool>(linked.fd); }
    int dir() const { return throughLink() ? linked.fd.get() : windows.fd.get(); }
};
Result<Located> locate(const std::string& path, const WalkCreation& create = {});

enum class ReadStatus { ok, missing, failed };

// Reads a regular file whole, where locate() leads. Never blocks: a FIFO, device or directory is
// a failure, and so is a path that is empty or holds a NUL.
ReadStatus readWhole(const std::string& path, std::string& text);

// The longest line the host reads as a line of the file: a longer one is no section and no key
// for readers and writers alike (a writer copies it through as it is), so that no line,
// however long, costs more memory than this.
inline constexpr std::size_t kLongestLine = std::size_t{64} * 1024;

// Reads a file as readWhole() does, in pieces that each end at a line end (or at the end of
// the file), so a reader can stop early and needs memory for a piece only. The content of a
// line longer than kLongestLine is left out: the piece after it starts with its line end.
class LineStream {
  public:
    explicit LineStream(const std::string& path);
    // The file open at fd, from its start; the stream reads through a descriptor of its own.
    explicit LineStream(int fd);
    ~LineStream();
    LineStream(const LineStream&) = delete;
    LineStream& operator=(const LineStream&) = delete;

    ReadStatus status() const { return status_; }
    // The next piece of whole lines; empty at the end of the file or after a failure.
    std::string_view next();
    // Where in the file the piece next() gave last starts; after the last piece, the file's
    // size.
    std::size_t offset() const { return offset_; }
    // Whether the piece next() gave last starts the file (where a byte-order mark may be).
    bool firstPiece() const { return offset_ == 0; }
    // Whether the last byte read is a line end (at the end: whether the file ends with one).
    bool endsWithLineEnd() const { return lastByte_ == '\n' || lastByte_ == '\r'; }

  private:
    std::size_t wholeLines();
    void dropLongLine();
    bool readMore();

    int fd_ = -1;
    ReadStatus status_ = ReadStatus::failed;
    std::string buf_;
    std::size_t piece_ = 0;     // bytes asked of each read
    std::size_t given_ = 0;     // bytes of buf_ handed out by the last next()
    std::size_t offset_ = 0;    // where in the file buf_ starts
    std::size_t searched_ = 0;  // bytes of buf_ searched for line ends
    std::size_t ends_ = 0;      // bytes of buf_ up to its last line end found
    bool end_ = false;
    bool skipping_ = false;  // buf_ starts inside a line longer than kLongestLine
    char lastByte_ = 0;
};

// Replaces the file at path with its old text changed by change(). The file is where locate()
// leads (its windows directory made, 0700 whatever the umask, where missing, but never
// neverCreate, the home directory). Every step is relative to its directory's descriptor: a
// temporary file, synced, then renamed over the old one, so a crash leaves the old file or the
// new one. Writers in any process are serialised by WriterLock beside the file written (a
// link's target, not the link), however they reach it, held for this call only; readers never
// wait. Temporaries that killed writers left beside it are removed. A new file is 0600; an
// existing file keeps its mode and, where allowed, its owner. A file nobody may write is not
// replaced. On failure the old file is untouched, and directories made for the write are
// removed again. A change as one splice: the old file's bytes [from, to) give way to insert.
struct Splice {
    std::size_t from = 0, to = 0;
    std::string insert;
};
// Reads the old file as far as it needs and says the splice; only the splice and a buffer of
// the file are held in memory, however large the file.
using Change = std::function<Splice(LineStream& old)>;
Result<void> write(const std::string& path, const Change& change, std::string_view neverCreate,
                   const std::function<bool(std::string_view, int, int)>& waiting);

}  // namespace host::files
