#include "host/files/profile_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "host/files/lock_wait.hpp"

namespace host::files {
namespace {

using Clock = std::chrono::steady_clock;
constexpr mode_t kLockMode = 0600;
constexpr int kHandOverMs = 1000;  // a lock passing between holders: far less on any machine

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

// Whether the process the lock file names still runs. One that is gone has let the lock go to
// a writer that has not written its own ID yet, or to a wait of this process given up before,
// which lets go of it at once.
bool holderRuns(int fd) {
    const long pid = holderOf(fd);
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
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

std::string holdsIt(const std::string& shown, int fd) {
    std::string why = "cannot write ";
    return why.append(shown).append(": ").append(whoHolds(fd)).append(" holds it locked");
}

timespec modified(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_mtim : timespec{};
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

int millisecondsUntil(Clock::time_point end) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, kLockPatience.count() * 10));
}

// Waits for the lock, once: in the kernel's queue, on a helper, until it is taken, waiting()
// gives up, or patience has passed since the lock file last changed (each holder writes its
// process ID in it, and a long write touches it as it goes).
Result<void> wait(int fd, const std::string& shown, const Waiting& waiting,
                  std::chrono::milliseconds patience) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
    if (errno != EWOULDBLOCK && errno != EINTR)
        return fail("cannot lock " + shown + ": " + std::strerror(errno));
    LockWait request(fd);
    if (request.failed()) return fail("cannot lock " + shown + ": no thread to wait for it");
    timespec seen = modified(fd);
    Clock::time_point deadline = Clock::now() + patience;
    while (!request.taken() && !request.refused()) {
        if (Clock::now() >= deadline) {
            const timespec latest = modified(fd);
            if (sameTime(latest, seen)) break;
            seen = latest;
            deadline = Clock::now() + patience;
        }
        std::string said = "waiting for ";
        said.append(whoHolds(fd))
            .append(", which is writing ")
            .append(shown)
            .append(" (Esc gives up)");
        const int left = millisecondsUntil(deadline);
        if (!waiting) {
            (void)waitReadable(request.ready(), left);
        } else if (!waiting(said, request.ready(), left)) {
            break;
        }
    }
    // A lock between holders is worth the moment it takes to pass, even to a writer that does
    // not wait: else a write fails naming a holder that has ended.
    if (!request.taken() && !request.refused() && !holderRuns(fd))
        (void)waitReadable(request.ready(), kHandOverMs);
    if (request.refused()) return fail("cannot lock " + shown + ": the system refused the lock");
    if (request.taken() || !request.giveUp()) return {};
    return fail(holdsIt(shown, fd));
}

}  // namespace

Result<WriterLock> WriterLock::take(int dir, const std::string& name, const std::string& shown,
                                    const Waiting& waiting, std::chrono::milliseconds patience) {
    const std::string file = "." + name + ".lock";
    Result<FileDescriptor> fd = openLockFile(dir, file, shown);
    if (!fd) return fail(fd.reason());
    if (Result<void> got = wait(fd->get(), shown, waiting, patience); !got)
        return fail(got.reason());
    sayHolder(fd->get());
    return WriterLock(std::move(fd).value(), dir, file);
}

void WriterLock::stillWriting() const {
    ::futimens(fd_.get(), nullptr);
}

void WriterLock::removeFile() {
    ::unlinkat(dir_, file_.c_str(), 0);
}

}  // namespace host::files
