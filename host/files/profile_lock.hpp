// The writers' lock of a profile file: a file of the user's alone beside it (".NAME.lock", 0600),
// so that no one who may only read the file can hold its writers up. The holder's process ID
// is written in it, to say whom a writer waits for; that it changes tells waiters the lock has
// changed hands.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "host/files/trusted_path.hpp"
#include "host/result.hpp"

namespace host::files {

// Told while a writer waits what it waits for (said), with a descriptor that becomes readable
// once the lock is free for it and the time left: it waits for that descriptor (and whatever
// else the caller waits for, such as the person's keys) for at most timeoutMs and returns true
// to go on waiting, false to give up. It is asked again until the wait is over; the caller
// keeps the person's screen alive meanwhile. Without one, a writer just waits.
using Waiting = std::function<bool(std::string_view said, int ready, int timeoutMs)>;

// How long a writer waits for a holder that makes no progress.
inline constexpr std::chrono::milliseconds kLockPatience{10'000};

class WriterLock {
  public:
    // Takes the lock of the file name in the directory dir (shown as shown), waiting for
    // other writers at most once: in turn behind the writers that came first, until waiting()
    // gives up, and no longer than patience after the lock last changed hands (or its holder
    // last said it is still writing).
    static Result<WriterLock> take(int dir, const std::string& name, const std::string& shown,
                                   const Waiting& waiting,
                                   std::chrono::milliseconds patience = kLockPatience);

    // Tells waiters that the holder is still at work (a long write), so none gives up on it.
    void stillWriting() const;
    // Removes the lock file, for a directory that is to be removed again.
    void removeFile();

  private:
    WriterLock(FileDescriptor fd, int dir, std::string file)
        : fd_(std::move(fd)), dir_(dir), file_(std::move(file)) {}
    FileDescriptor fd_;
    int dir_ = -1;
    std::string file_;
};

}  // namespace host::files
