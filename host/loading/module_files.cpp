#include "host/loading/module_files.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/files/module_elf.hpp"
#include "host/files/others_writing.hpp"
#include "host/loading/load_reason.hpp"
#include "host/loading/loader.hpp"
#include "host/text/printable.hpp"

namespace host {

namespace {

constexpr int kMaxLinks = 40;

std::string dirOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Result<std::string> findExecutableDir() {
    // The kernel hands AT_EXECFN over as a number that is a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (!started || !*started)
        return fail("cannot tell where the formhost executable is; give --priv DIR");
    char real[PATH_MAX];
    if (!::realpath(started, real)) {
        return fail("cannot find the formhost executable (" + quotedText(started) +
                    "); give --priv DIR");
    }
    return dirOf(real);
}

bool ownedByUserOrRoot(const struct stat& st) {
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

Result<void> checkFile(int fd, const std::string& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail("no module " + quotedText(path));
    if (!ownedByUserOrRoot(st)) return fail(quotedText(path) + " belongs to another user");
    if (const std::string why = othersWriting(st); !why.empty())
        return fail(quotedText(path) + " " + why);
    return {};
}

// The file at path in its walked directory; a link is followed where it is the user's or
// root's, from the directory that holds it.
Result<FileDescriptor> openChecked(const std::string& path, int links) {
    const std::string dirPath = dirOf(path);
    const std::string name = baseOf(path);
    Result<TrustedDirectory> dir = openTrustedDirectory(dirPath);
    if (!dir) return fail(dir.reason());
    const int at = dir->fd.get();
    FileDescriptor fd(::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat link {};
    if (!fd && errno == ELOOP && ::fstatat(at, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!ownedByUserOrRoot(link))
            return fail("the link " + quotedText(path) + " belongs to another user");
        char text[PATH_MAX];
        const ssize_t n = ::readlinkat(at, name.c_str(), text, sizeof text);
        if (links >= kMaxLinks || n <= 0 || static_cast<std::size_t>(n) >= sizeof text)
            return fail("the link " + quotedText(path) + " cannot be followed");
        const std::string target(text, static_cast<std::size_t>(n));
        return openChecked(target[0] == '/' ? target : dirPath + "/" + target, links + 1);
    }
    if (!fd) return fail("no module " + quotedText(path));
    if (Result<void> ok = checkFile(fd.get(), path); !ok) return fail(ok.reason());
    return fd;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// What a module's RUNPATH may lead to: formhost's own module directory and the lib/ above it.
// Walking the module directory checks lib/ on its way; where it is missing, lib/ alone.
Result<void> checkOwnDirectories() {
    const Result<std::string> priv = ModuleLoader::defaultPrivDir();
    if (!priv) return {};  // no own directories known, none to trust
    for (const std::string& dir : {*priv, dirOf(*priv)}) {
        if (!exists(dir)) continue;
        Result<TrustedDirectory> walked = openTrustedDirectory(dir);
        if (!walked) return fail(walked.reason());
        return {};
    }
    return {};
}

const Result<void>& ownDirectoriesTrusted() {
    static const Result<void> trusted = checkOwnDirectories();
    return trusted;
}

// The name the dynamic loader opens: the checked descriptor itself where /proc is there to
// name it (tested by an open, as a system without /proc shows), else the path again.
std::string loadName(int fd, const std::string& path) {
    const int proc = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) return path;
    ::close(proc);
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

const Result<std::string>& executableDir() {
    static const Result<std::string> dir = findExecutableDir();
    return dir;
}

Result<FileDescriptor> trustedModuleFile(const std::string& path) {
    return openChecked(path, 0);
}

Result<void*> loadModule(const std::string& path, const std::string& name) {
    if (const Result<void>& own = ownDirectoriesTrusted(); !own)
        return fail("refused: " + own.reason());
    Result<FileDescriptor> file = trustedModuleFile(path);
    if (!file) return fail("refused: " + file.reason());
    if (Result<void> whole = wholeModule(file->get()); !whole)
        return fail(quotedText(name) + " " + whole.reason());
    const std::string opened = loadName(file->get(), path);
    void* lib = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return fail(quotedText(name) + " cannot be loaded: " + loadReason(::dlerror(), opened));
    // The loader knows the module by its descriptor's name: the number stays taken, so that
    // no later module is mistaken for this one.
    file.value().release();
    return lib;
}

Result<void*> loadOwnModule(std::string_view file) {
    const Result<std::string> dir = ModuleLoader::defaultPrivDir();
    if (!dir) return fail(dir.reason());
    return loadModule(*dir + "/" + std::string(file), std::string(file));
}

Result<void*> ownModuleSymbol(std::string_view file, const char* symbol) {
    const Result<void*> module = loadOwnModule(file);
    if (!module) return fail(module.reason());
    void* at = ::dlsym(*module, symbol);
    if (!at) return fail(std::string(file) + " is damaged");
    return at;
}

}  // namespace host
