// A group that is not the running user's own, to make a file group-writable by people other
// than the user: nobody's group, or the one below it for a user whose group that is. Only root
// may give a file to it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace testing_support {

inline gid_t sharedGroup() {
    constexpr gid_t kNogroup = 65534;
    return ::getegid() == kNogroup ? kNogroup - 1 : kNogroup;
}

// Whether the group may change what has this mode (only its own entries of a sticky directory).
// A test that makes it so needs root: the group must not be the user's private one, which may
// write what only the user may.
inline bool groupWrites(mode_t mode) {
    return (mode & S_IWGRP) != 0 && (mode & S_ISVTX) == 0;
}

}  // namespace testing_support
