#include "host/files/load_name.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// Whether name leads to the file open as fd (tested by a stat, as a system without /proc, or
// a /proc of another process's numbering, shows).
bool sameFile(const std::string& name, int fd) {
    struct stat named {
    }, opened{};
    return ::stat(name.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace

std::string loadName(int fd, const std::string& path) {
    const std::string number = std::to_string(fd);
    char self[32];
    const ssize_t n = ::readlink("/proc/self", self, sizeof self);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof self) {
        std::string name = "/proc/";
        name.append(self, static_cast<std::size_t>(n)).append("/fd/").append(number);
        if (sameFile(name, fd)) return name;
    }
    std::string own = "/proc/self/fd/" + number;
    return sameFile(own, fd) ? own : path;
}

}  // namespace host
