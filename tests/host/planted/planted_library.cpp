// A library planted in an install that others may write, named as one the program or the
// system needs (libgcc_s.so.1, libfhost.so.1): were it ever loaded, its constructor would leave
// a mark and end the process with status 42.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((constructor)) void planted() {
    if (const char* mark = std::getenv("FORMHOST_PLANTED_MARK")) {
        const int fd = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    ::_exit(42);
}

}  // namespace
