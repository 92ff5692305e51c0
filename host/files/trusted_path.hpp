// A directory opened by a walk from "/" down that only the user and root could have steered:
// the one rule for the directories of modules and of the exchange file. The walk opens each
// directory relative to the one before, never by a path again, so what it checked is what the
// caller then uses.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/result.hpp"

namespace host {

// A file descriptor closed with its owner.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Gives the descriptor up: it stays open, no longer closed here.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_ = -1;
};

// What a walk may do where a directory is missing.
struct WalkCreation {
    bool allowed = false;
    // A directory never made (the home directory), however its path is spelled: a directory
    // the walk would make that turns out to be it fails the walk.
    std::string_view never;
};

// Directories a walk made in a row, each in the one before: the first in base, by its name.
struct MadeDirectories {
    FileDescriptor base;
    std::vector<std::string> names;
};

// The directory at the end of a walk, and those the walk made on its way (outermost first),
// so that they can be taken away again.
struct TrustedDirectory {
    FileDescriptor fd;
    std::string path;  // as given, for messages
    std::string real;  // from "/", its links followed and ".." taken, as realpath() gives it
    std::vector<MadeDirectories> made;

    // Removes the directories the walk made, innermost first, where they are still empty.
    void removeMade();
};

// Walks path (absolute, or relative to the current directory) from "/": every directory is
// the user's or root's, and no one else may write it (othersWriting(): a sticky one passes,
// and the group's write counts only from the user's private group). A symbolic link on the way
// is followed only where it is the user's or root's (its directory was checked already); a
// chain of more than 40 fails. With creation allowed, a missing directory of the path itself
// (never one named by a link) is made 0700. The reason names the directory at fault. The walk
// holds one directory open at a time, however deep the path: ".." walks the way down again.
Result<TrustedDirectory> openTrustedDirectory(const std::string& path,
                                              const WalkCreation& create = {});
// The same walk from a directory walked already, down the relative path.
Result<TrustedDirectory> openTrustedDirectory(const TrustedDirectory& from,
                                              const std::string& relative,
                                              const WalkCreation& create = {});

}  // namespace host
