// The writers' lock of a profile file: a file of the user's alone beside it (".NAME.lock", 0600),
// so that no one who may only read the file can hold its writers up. The holder's process ID
// is written in it, to say whom a writer waits for.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/files/trusted_path.hpp"
#include "host/result.hpp"

namespace host::files {

// Told while a writer waits, again and again, what it waits for; false gives the wait up. The
// caller keeps the person's screen alive meanwhile. Without one a writer waits a bounded time.
using Waiting = std::function<bool(std::string_view said)>;

class WriterLock {
  public:
    // Takes the lock of the file name in the directory dir (shown as shown), waiting for
    // another writer at most once: until waiting() gives up, and never past a deadline.
    static Result<WriterLock> take(int dir, const std::string& name, const std::string& shown,
                                   const Waiting& waiting);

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
