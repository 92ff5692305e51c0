#include "host/files/profile_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/files/profile_path.hpp"

namespace host::files {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's limit: a loop of links fails
// Pieces are read at most this large; a small file is read in one piece of its own size.
constexpr std::size_t kLargestPiece = std::size_t{64} * 1024;

std::string readLinkAt(int dir, const std::string& name, std::size_t size) {
    std::string link(size + 1 < 256 ? 256 : size + 1, '\0');
    const ssize_t n = ::readlinkat(dir, name.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return {};
    link.resize(static_cast<std::size_t>(n));
    return link;
}

// Opens a regular file for reading without ever blocking, or says why not.
int openRegular(const std::string& path, ReadStatus& status, std::size_t& size) {
    status = ReadStatus::failed;
    const Result<Located> at = locate(path);
    if (!at) return -1;
    const int fd = ::openat(at->dir(), at->name.c_str(),
                            O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) status = ReadStatus::missing;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    status = ReadStatus::ok;
    size = static_cast<std::size_t>(st.st_size);
    return fd;
}

// One past the last CR or LF of text[from, to), or 0 when there is none.
std::size_t lastLineEnd(const std::string& text, std::size_t from, std::size_t to) {
    if (to <= from) return 0;
    const char* begin = text.data() + from;
    const void* lf = ::memrchr(begin, '\n', to - from);
    const void* cr = ::memrchr(begin, '\r', to - from);
    const char* last = std::max(static_cast<const char*>(lf), static_cast<const char*>(cr));
    return last ? static_cast<std::size_t>(last - text.data()) + 1 : 0;
}

}  // namespace

Result<Located> locate(const std::string& path, const WalkCreation& create) {
    if (!usablePath(path)) return fail("not a usable file name");
    Result<TrustedDirectory> windows = openTrustedDirectory(dirOf(path), create);
    if (!windows) return fail(windows.reason());
    Located at{std::move(windows).value(), {}, baseOf(path), path};
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::fstatat(at.dir(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(st.st_mode))
            return at;
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            return fail("the link " + at.shown + " belongs to another user");
        const std::string link =
            readLinkAt(at.dir(), at.name, static_cast<std::size_t>(st.st_size));
        if (link.empty()) return fail("the link " + at.shown + " cannot be read");
        const std::string& from = at.throughLink() ? at.linked.real : at.windows.real;
        const std::string target = link[0] == '/' ? link : filePathIn(from, link);
        Result<TrustedDirectory> next = openTrustedDirectory(dirOf(target));
        if (!next) return fail(next.reason());
        at.linked = std::move(next).value();
        at.name = baseOf(target);
        at.shown = target;
    }
    return fail("too many links from " + path);
}

ReadStatus readWhole(const std::string& path, std::string& text) {
    text.clear();
    ReadStatus status = ReadStatus::failed;
    std::size_t size = 0;
    const FileDescriptor fd(openRegular(path, status, size));
    if (!fd) return status;
    text.resize(std::max<std::size_t>(size, 512));
    std::size_t have = 0;
    for (;;) {
        if (have == text.size()) text.resize(text.size() * 2);
        const ssize_t n = ::read(fd.get(), text.data() + have, text.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            text.clear();
            return ReadStatus::failed;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    text.resize(have);
    return ReadStatus::ok;
}

LineStream::LineStream(const std::string& path) {
    std::size_t size = 0;
    fd_ = openRegular(path, status_, size);
    piece_ = std::clamp<std::size_t>(size + 1, 512, kLargestPiece);  // + 1 to see the end
}

LineStream::LineStream(int fd) : fd_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return;
    status_ = ReadStatus::ok;
    piece_ = std::clamp<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 512, kLargestPiece);
}

LineStream::~LineStream() {
    if (fd_ >= 0) ::close(fd_);
}

std::string_view LineStream::next() {
    offset_ += given_;
    buf_.erase(0, given_);
    searched_ -= std::min(searched_, given_);
    ends_ = 0;
    given_ = 0;
    while (fd_ >= 0) {
        if (skipping_) dropLongLine();
        if (!skipping_) {
            given_ = wholeLines();
            if (given_ > 0 || end_) return {buf_.data(), given_};
            // No line end yet: the buffer holds the start of one line, too long to be one.
            skipping_ = buf_.size() > kLongestLine;
            if (skipping_) continue;
        } else if (end_) {
            return {};
        }
        if (!readMore()) break;
    }
    return {};
}

// Leaves out the content of a line too long to read, up to its line end, which stays.
void LineStream::dropLongLine() {
    const char* begin = buf_.data();
    const void* cr = std::memchr(begin, '\r', buf_.size());
    const void* lf = std::memchr(begin, '\n', buf_.size());
    const char* end = begin + buf_.size();
    if (cr) end = static_cast<const char*>(cr);
    if (lf) end = std::min(end, static_cast<const char*>(lf));
    const auto dropped = static_cast<std::size_t>(end - begin);
    skipping_ = dropped == buf_.size();
    offset_ += dropped;
    buf_.erase(0, dropped);
    searched_ = 0;
}

// Up to the last line end in the buffer; a CR at its very end may yet be part of CR LF. Only
// the bytes read since the last search are searched, so a line of any length costs one pass.
std::size_t LineStream::wholeLines() {
    if (end_) return buf_.size();
    std::size_t to = buf_.size();
    if (to > searched_ && buf_[to - 1] == '\r') --to;
    if (const std::size_t last = lastLineEnd(buf_, searched_, to); last > 0) ends_ = last;
    searched_ = to;
    return ends_;
}

bool LineStream::readMore() {
    const std::size_t had = buf_.size();
    buf_.resize(had + piece_);
    ssize_t n;
    do {
        n = ::read(fd_, buf_.data() + had, piece_);
    } while (n < 0 && errno == EINTR);
    buf_.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n > 0) lastByte_ = buf_.back();
    if (n < 0) {
        status_ = ReadStatus::failed;
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    end_ = n == 0;
    return true;
}

}  // namespace host::files
