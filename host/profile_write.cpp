// Replacing a profile file: under a lock, through a synced temporary file and a rename.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "host/profile_file.hpp"
#include "host/profile_path.hpp"

namespace host::files {
namespace {

constexpr mode_t kNewFile = 0600;
constexpr mode_t kNewDirectory = 0700;
using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);  // for the lock, against other writers
constexpr auto kLongestPause = std::chrono::milliseconds(8);

Failure failedTo(const std::string& what, const std::string& path) {
    return fail("cannot " + what + " " + path + ": " + std::strerror(errno));
}

// Makes the missing directories of dir, each 0700, outermost first; never neverCreate. The
// reason names the directory at fault.
Result<void> makeDirectories(const std::string& dir, std::string_view neverCreate) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {};
        return fail(dir + " is not a directory");
    }
    if (!neverCreate.empty() && dir == neverCreate)
        return fail("the home directory " + dir + " does not exist");
    const std::string parent = dirOf(dir);
    if (parent != dir) {
        if (Result<void> made = makeDirectories(parent, neverCreate); !made) return made;
    }
    if (::mkdir(dir.c_str(), kNewDirectory) != 0) {
        if (errno == EEXIST) return {};
        return fail("cannot make the directory " + dir + " (" + std::strerror(errno) + ")");
    }
    ::chmod(dir.c_str(), kNewDirectory);  // the umask may have taken bits away
    return {};
}

std::string temporaryStem(const std::string& path) {
    return "." + baseOf(path) + ".tmp";
}

// ".cal.ini.tmp<PID>-<unique>": the PID of the writer that made it, or 0.
pid_t writerOf(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem)) return 0;
    name.remove_prefix(stem.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos) return 0;
    pid_t pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 100'000'000) return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// A writer killed half way leaves its temporary file. Under the lock, any temporary of a
// process that no longer runs is such a leftover.
void removeLeftovers(const std::string& path) {
    const std::string dir = dirOf(path);
    const std::string stem = temporaryStem(path);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const pid_t pid = writerOf(e->d_name, stem);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

// The C library picks the unique part (mode 0600, as kNewFile), so no counter is kept.
int createTemporary(const std::string& path, std::string& tmp) {
    tmp = dirOf(path) + "/" + temporaryStem(path) + std::to_string(::getpid()) + "-XXXXXX";
    return ::mkostemp(tmp.data(), O_CLOEXEC);
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool readAll(int fd, std::string& text) {
    text.clear();
    char buf[64 * 1024];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
}

// The new file takes the old one's mode, and its owner where this process may give it.
bool fill(int fd, std::string_view content, const struct stat& old) {
    if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only a privileged writer may give the file back to its owner; the mode is kept.
        }
    }
    return writeAll(fd, content) && ::fsync(fd) == 0;
}

Result<void> replaceLocked(const std::string& path, std::string_view content,
                           const struct stat& old) {
    std::string tmp;
    const int fd = createTemporary(path, tmp);
    if (fd < 0) return failedTo("write", path);
    const bool filled = fill(fd, content, old);
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!filled || !closed || ::rename(tmp.c_str(), path.c_str()) != 0) {
        errno = filled && closed ? errno : saved;
        Failure why = failedTo("write", path);
        ::unlink(tmp.c_str());
        return why;
    }
    const int dir = ::open(dirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // the rename is done; this only hastens it to the disk
        ::close(dir);
    }
    return {};
}

// The file at path opened for the lock, made empty (0600) when missing. created tells which.
int openForUpdate(const std::string& path, bool& created) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        int fd = ::open(path.c_str(), kFlags);
        created = false;
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, kNewFile);
            if (fd < 0 && errno == EEXIST) continue;  // another writer made it meanwhile
            if (fd >= 0) ::fchmod(fd, kNewFile);
            created = fd >= 0;
        }
        return fd;
    }
    errno = EAGAIN;
    return -1;
}

// A regular file that nobody may write (root may still open it, others may not).
bool readOnly(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

// Waits for the lock, but not forever: whoever may read the file may also hold its lock.
bool lockExclusive(int fd, Clock::time_point deadline) {
    for (auto pause = std::chrono::milliseconds(1);; pause = std::min(pause * 2, kLongestPause)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (Clock::now() >= deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(pause);
    }
}

// Whether the locked file is still the one at path: a writer that held the lock before may
// have renamed a new file over it.
bool stillThere(int fd, const std::string& path) {
    struct stat held {
    }, now{};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

Result<void> updateLocked(int fd, const std::string& path, const Change& change) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failedTo("write", path);
    if (!S_ISREG(st.st_mode)) return fail("cannot write " + path + ": not a regular file");
    if ((st.st_mode & 0222) == 0) return fail("cannot write " + path + ": the file is read-only");
    std::string text;
    if (!readAll(fd, text)) return failedTo("read", path);
    removeLeftovers(path);
    return replaceLocked(path, change(text), st);
}

}  // namespace

Result<void> update(const Target& target, const Change& change, std::string_view neverCreate) {
    const std::string& path = target.path;
    if (!usablePath(path)) return fail("not a usable file name");
    if (!target.throughLink) {
        if (Result<void> made = makeDirectories(dirOf(path), neverCreate); !made)
            return fail("cannot write " + path + ": " + made.reason());
    }
    const Clock::time_point deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline) {
        bool created = false;
        const int fd = openForUpdate(path, created);
        if (fd < 0 && errno == ELOOP)
            return fail("cannot write " + path + ": it became a link meanwhile");
        if (fd < 0 && errno == EACCES && readOnly(path))  // the same reason whoever runs it
            return fail("cannot write " + path + ": the file is read-only");
        if (fd < 0) return failedTo("write", path);
        if (!lockExclusive(fd, deadline)) {
            Failure why = errno == EWOULDBLOCK
                              ? fail("cannot write " + path + ": another writer holds it locked")
                              : failedTo("lock", path);
            ::close(fd);
            return why;
        }
        // Each writer's rename sends the others waiting on the old file round again.
        if (!stillThere(fd, path)) {
            ::close(fd);
            continue;
        }
        Result<void> done = updateLocked(fd, path, change);
        if (!done && created) ::unlink(path.c_str());  // it was missing and stays missing
        ::close(fd);
        return done;
    }
    return fail("cannot write " + path + ": other writers keep replacing it");
}

}  // namespace host::files
