#include "host/files/profile_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace host::files {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);  // the longest wait, without a Waiting
constexpr auto kLongestPause = std::chrono::milliseconds(20);
constexpr mode_t kLockMode = 0600;

// Whether a lock file of this status may be the writers' lock: a regular file of the user's
// that no one else may open and that is no other file's second name.
std::string lockFault(const struct stat& st) {
    if (st.st_uid != ::geteuid()) return "is not yours alone";
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return "is not a regular file with one link";
    return (st.st_mode & 077) != 0 ? "is not yours alone" : "";
}

// The lock file, opened without changing it: an existing one is opened as it is (never made
// empty), a missing one is made 0600. Only then is it checked, before anything is written in it.
Result<FileDescriptor> openLockFile(int dir, const std::string& file, const std::string& shown) {
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const std::string cannot = "cannot lock " + shown + ": ";
    FileDescriptor fd;
    for (int attempt = 0; !fd && attempt < 10; ++attempt) {
        fd = FileDescriptor(::openat(dir, file.c_str(), kFlags));
        if (!fd && errno == ENOENT)
            fd = FileDescriptor(::openat(dir, file.c_str(), kFlags | O_CREAT | O_EXCL, kLockMode));
        if (!fd && errno != ENOENT && errno != EEXIST) break;
    }
    struct stat st {};
    if (!fd) {
        const int why = errno;
        if (::fstatat(dir, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !lockFault(st).empty())
            return fail(cannot + "its lock file " + file + " " + lockFault(st));
        return fail(cannot + std::strerror(why));
    }
    if (::fstat(fd.get(), &st) != 0) return fail(cannot + std::strerror(errno));
    if (const std::string fault = lockFault(st); !fault.empty())
        return fail(cannot + "its lock file " + file + " " + fault);
    return fd;
}

// The process ID the holder wrote in the lock file, or 0 where it says none.
long holderOf(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    long pid = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9' && pid < 100'000'000; ++i)
        pid = pid * 10 + (text[i] - '0');
    return pid;
}

std::string whoHolds(int fd) {
    const long pid = holderOf(fd);
    return pid > 0 ? "process " + std::to_string(pid) : "another writer";
}

void sayHolder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Only a waiter's message needs it; the lock holds without it.
    }
}

// Waits for the lock, once: until it is free, the deadline passes or waiting() gives up.
Result<void> wait(int fd, const std::string& shown, const Waiting& waiting) {
    const Clock::time_point deadline = Clock::now() + kPatience;
    for (auto pause = std::chrono::milliseconds(1);; pause = std::min(pause * 2, kLongestPause)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
        if (errno != EWOULDBLOCK && errno != EINTR)
            return fail("cannot lock " + shown + ": " + std::strerror(errno));
        const std::string holder = whoHolds(fd);
        std::string said = "waiting for ";
        said.append(holder).append(", which is writing ").append(shown).append(" (Esc gives up)");
        if (Clock::now() >= deadline || (waiting && !waiting(said))) {
            std::string why = "cannot write ";
            return fail(why.append(shown).append(": ").append(holder).append(" holds it locked"));
        }
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace

Result<WriterLock> WriterLock::take(int dir, const std::string& name, const std::string& shown,
                                    const Waiting& waiting) {
    const std::string file = "." + name + ".lock";
    Result<FileDescriptor> fd = openLockFile(dir, file, shown);
    if (!fd) return fail(fd.reason());
    if (Result<void> got = wait(fd->get(), shown, waiting); !got) return fail(got.reason());
    sayHolder(fd->get());
    return WriterLock(std::move(fd).value(), dir, file);
}

void WriterLock::removeFile() {
    ::unlinkat(dir_, file_.c_str(), 0);
}

}  // namespace host::files
