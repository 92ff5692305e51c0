// Preloaded into formhost to show a system without /proc: every readlink or open of a path
// under /proc fails as if nothing were mounted there.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace {

bool underProc(const char* path) {
    return path && std::strncmp(path, "/proc/", 6) == 0;
}

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// The C library's own declarations name their parameters with reserved names.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" __attribute__((visibility("default"))) ssize_t readlink(const char* path, char* buf,
                                                                   size_t size) {
    if (underProc(path)) {
        errno = ENOENT;
        return -1;
    }
    return next<ssize_t (*)(const char*, char*, size_t)>("readlink")(path, buf, size);
}

// What a fortified build calls for readlink: the C library's name for it.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" __attribute__((visibility("default"))) ssize_t __readlink_chk(const char* path,
                                                                         char* buf, size_t size,
                                                                         size_t) {
    return readlink(path, buf, size);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" __attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    if (underProc(path)) {
        errno = ENOENT;
        return -1;
    }
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
    return next<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}
