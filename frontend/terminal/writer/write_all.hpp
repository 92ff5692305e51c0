// Bytes for the terminal, written whole: a write cut short or interrupted goes on with the rest;
// one that fails (the terminal gone) gives up.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace terminal {

inline void writeAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; fd >= 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0 && errno != EINTR) return;
        if (n > 0) done += std::size_t(n);
    }
}

}  // namespace terminal
