// Replacing a profile file: in its checked directory, under the writers' lock, through a synced
// temporary file and a rename, each step relative to the directory's descriptor.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include "host/files/profile_file.hpp"
#include "host/files/profile_lock.hpp"
#include "host/files/profile_path.hpp"

namespace host::files {
namespace {

constexpr mode_t kNewFile = 0600;

// The file being replaced: its name in its checked directory, and its path for messages.
struct Place {
    int dir = -1;
    std::string name;
    std::string shown;
    const WriterLock* lock = nullptr;  // held for the write
};

Failure failedTo(const std::string& what, const Place& at) {
    return fail("cannot " + what + " " + at.shown + ": " + std::strerror(errno));
}

std::string temporaryStem(const Place& at) {
    return "." + at.name + ".tmp";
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
void removeLeftovers(const Place& at) {
    const int fd = ::openat(at.dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!d) {
        if (fd >= 0) ::close(fd);
        return;
    }
    const std::string stem = temporaryStem(at);
    while (const dirent* e = ::readdir(d)) {
        const pid_t pid = writerOf(e->d_name, stem);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlinkat(at.dir, e->d_name, 0);
    }
    ::closedir(d);
}

// A new temporary file (0600) in the directory, its name in tmp.
int createTemporary(const Place& at, std::string& tmp) {
    thread_local std::mt19937_64 unique{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = temporaryStem(at) + std::to_string(::getpid()) + "-" + std::to_string(unique());
        const int fd = ::openat(at.dir, tmp.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFile);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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

// Copies the bytes of in from `from` up to `to` into out; to < 0: up to the end. Every 16 MiB
// the writers waiting are told that the write goes on.
bool copyBytes(int in, int out, off_t from, off_t to, const WriterLock& lock) {
    constexpr int kBuffersBetweenNews = 256;
    char buf[64 * 1024];
    for (int copied = 1; to < 0 || from < to; ++copied) {
        if (copied % kBuffersBetweenNews == 0) lock.stillWriting();
        const std::size_t want = to < 0 ? sizeof buf : std::min<std::size_t>(sizeof buf, to - from);
        const ssize_t n = ::pread(in, buf, want, from);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;  // the file became shorter than it was read
            return to < 0;
        }
        if (!writeAll(out, {buf, static_cast<std::size_t>(n)})) return false;
        from += n;
    }
    return true;
}

// The new file: the old one's bytes with the splice made, its mode, and its owner where this
// process may give it.
bool fill(int fd, int old, const Splice& splice, const struct stat& st, const WriterLock& lock) {
    if (::fchmod(fd, st.st_mode & 07777) != 0) return false;
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Only a privileged writer may give the file back to its owner; the mode is kept.
        }
    }
    return copyBytes(old, fd, 0, static_cast<off_t>(splice.from), lock) &&
           writeAll(fd, splice.insert) &&
           copyBytes(old, fd, static_cast<off_t>(splice.to), -1, lock) && ::fsync(fd) == 0;
}

Result<void> replaceLocked(const Place& at, int old, const Splice& splice, const struct stat& st) {
    std::string tmp;
    const int fd = createTemporary(at, tmp);
    if (fd < 0) return failedTo("write", at);
    const bool filled = fill(fd, old, splice, st, *at.lock);
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!filled || !closed || ::renameat(at.dir, tmp.c_str(), at.dir, at.name.c_str()) != 0) {
        errno = filled && closed ? errno : saved;
        Failure why = failedTo("write", at);
        ::unlinkat(at.dir, tmp.c_str(), 0);
        return why;
    }
    ::fsync(at.dir);  // the rename is done; this only hastens it to the disk
    return {};
}

// The file opened for reading and writing, made empty (0600) when missing. created tells which.
// Writers hold the lock, so no other writer makes it meanwhile.
int openForUpdate(const Place& at, bool& created) {
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    created = false;
    int fd = ::openat(at.dir, at.name.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::openat(at.dir, at.name.c_str(), kFlags | O_CREAT | O_EXCL, kNewFile);
        if (fd >= 0) ::fchmod(fd, kNewFile);
        created = fd >= 0;
    }
    return fd;
}

// A regular file that nobody may write (root may still open it, others may not).
bool readOnly(const Place& at) {
    struct stat st {};
    return ::fstatat(at.dir, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

Result<void> updateOpen(int fd, const Place& at, const Change& change) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failedTo("write", at);
    if (!S_ISREG(st.st_mode)) return fail("cannot write " + at.shown + ": not a regular file");
    if ((st.st_mode & 0222) == 0)
        return fail("cannot write " + at.shown + ": the file is read-only");
    LineStream old(fd);
    const Splice splice = change(old);
    if (old.status() != ReadStatus::ok) return failedTo("read", at);
    removeLeftovers(at);
    return replaceLocked(at, fd, splice, st);
}

// The whole write under the lock; created tells whether the file was made for it.
Result<void> updateLocked(const Place& at, const Change& change, bool& created) {
    const int fd = openForUpdate(at, created);
    if (fd < 0 && errno == ELOOP)
        return fail("cannot write " + at.shown + ": it became a link meanwhile");
    if (fd < 0 && errno == EACCES && readOnly(at))  // the same reason whoever runs it
        return fail("cannot write " + at.shown + ": the file is read-only");
    if (fd < 0) return failedTo("write", at);
    Result<void> done = updateOpen(fd, at, change);
    if (!done && created) ::unlinkat(at.dir, at.name.c_str(), 0);  // it stays missing
    ::close(fd);
    return done;
}

}  // namespace

Result<void> write(const std::string& path, const Change& change, std::string_view neverCreate,
                   const Waiting& waiting) {
    Result<Located> located = locate(path, {true, neverCreate});
    if (!located) return fail("cannot write " + path + ": " + located.reason());
    Located& file = located.value();
    // Nothing is made beside a device or a FIFO (a link to /dev/null), not even a lock.
    struct stat st {};
    if (::fstatat(file.dir(), file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return fail("cannot write " + file.shown + ": not a regular file");
    // The lock belongs to the file written, so every writer of it waits for every other,
    // whichever link or windows directory it came by.
    Result<WriterLock> lock = WriterLock::take(file.dir(), file.name, path, waiting);
    bool created = false;
    Result<void> done =
        lock ? updateLocked({file.dir(), file.name, file.shown, &*lock}, change, created)
             : Result<void>(fail(lock.reason()));
    if (!done && !file.windows.made.empty()) {
        if (lock) lock.value().removeFile();
        file.windows.removeMade();
    }
    return done;
}

}  // namespace host::files
