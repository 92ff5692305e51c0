#include "host/files/load_name.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace host {

std::string loadName(int fd, const std::string& path) {
    const int proc = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) return path;
    ::close(proc);
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace host
