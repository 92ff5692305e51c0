#include "host/profile_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace host::files {
namespace {

bool usablePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

std::string dirOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads to the end even if the file grew since fstat; one spare byte lets the final
// read that sees the end happen without growing the buffer.
bool readAll(int fd, std::size_t sizeHint, std::string& text) {
    text.resize(sizeHint + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) text.resize(text.size() * 2);
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return true;
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file beside the target, created with the usual 0666 less the umask.
int createTemporary(const std::string& path, std::string& tmp) {
    static unsigned counter = 0;
    const std::string stem =
        dirOf(path) + "/." + baseOf(path) + ".tmp" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = stem + std::to_string(counter++);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool keepAttributes(int fd, const struct stat& old) {
    if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only a privileged writer may give the file back to its owner; the mode is kept.
        }
    }
    return true;
}

bool fillAndSync(int fd, std::string_view content, const struct stat* old) {
    return (!old || keepAttributes(fd, *old)) && writeAll(fd, content) && ::fsync(fd) == 0;
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // the rename is done; this only hastens it to the disk
    ::close(fd);
}

}  // namespace

ReadStatus readWhole(const std::string& path, std::string& text) {
    text.clear();
    if (!usablePath(path)) return ReadStatus::failed;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? ReadStatus::missing : ReadStatus::failed;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    readAll(fd, static_cast<std::size_t>(st.st_size), text);
    ::close(fd);
    if (!ok) text.clear();
    return ok ? ReadStatus::ok : ReadStatus::failed;
}

bool resolveLinks(const std::string& path, std::string& target) {
    if (!usablePath(path)) return false;
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {  // a loop of links fails, like the kernel's limit
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            target = current;
            return errno == ENOENT;  // a file still to be made, at the end of the links
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        std::error_code ec;
        const std::string link = std::filesystem::read_symlink(current, ec).string();
        if (ec || link.empty()) return false;
        if (link[0] == '/') {
            current = link;
        } else {
            current = dirOf(current).append("/").append(link);
        }
    }
    return false;
}

bool replaceWhole(const std::string& path, std::string_view content) {
    if (!usablePath(path)) return false;
    std::error_code ec;
    std::filesystem::create_directories(dirOf(path), ec);
    if (ec) return false;
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) return false;
    std::string tmp;
    const int fd = createTemporary(path, tmp);
    if (fd < 0) return false;
    const bool filled = fillAndSync(fd, content, existed ? &old : nullptr);
    const bool closed = ::close(fd) == 0;
    if (!filled || !closed || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(dirOf(path));
    return true;
}

}  // namespace host::files
