#include "host/loading/module_open.hpp"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "host/files/module_elf.hpp"
#include "host/files/module_needs.hpp"
#include "host/loading/load_reason.hpp"
#include "host/loading/module_files.hpp"
#include "host/text/printable.hpp"

namespace host {

namespace {

// Libraries that bring libraries of their own, each found by a run path: a chain longer than
// this is refused rather than followed.
constexpr int kMaxDepth = 16;

std::string dirOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool sameFile(const std::string& name, int fd) {
    struct stat named {
    }, opened{};
    return ::stat(name.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// The name the dynamic loader opens: the checked descriptor itself, so the file loaded is the
// file checked. It is named through this process's own entry of /proc (/proc/PID/fd/N, PID as
// that /proc numbers the process): the loader records the name for debuggers, profilers and
// symbolizers, which open it from processes of their own, where /proc/self is not this
// process. Where /proc has no entry of this process, /proc/self/fd/N; without /proc, the path.
std::string loadName(int fd, const std::string& path) {
    const std::string number = std::to_string(fd);
    char self[32];
    const ssize_t n = ::readlink("/proc/self", self, sizeof self);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof self) {
        std::string name = "/proc/";
        name.append(self, static_cast<std::size_t>(n)).append("/fd/").append(number);
        if (sameFile(name, fd)) return name;
    }
    const std::string own = "/proc/self/fd/" + number;
    return sameFile(own, fd) ? own : path;
}

// The directory that really holds the open file: $ORIGIN as the loader would have it.
std::string origin(int fd, const std::string& path) {
    char real[PATH_MAX];
    const std::string own = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(own.c_str(), real, sizeof real);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof real && real[0] == '/')
        return dirOf(std::string(real, static_cast<std::size_t>(n)));
    return ::realpath(path.c_str(), real) ? dirOf(real) : dirOf(path);
}

// A run path entry with $ORIGIN (or ${ORIGIN}) put in; "" for an entry relative to the
// current directory or naming another of the loader's tokens.
std::string expanded(std::string entry, const std::string& from) {
    for (const std::string token : {"${ORIGIN}", "$ORIGIN"})
        for (std::size_t at; (at = entry.find(token)) != std::string::npos;)
            entry.replace(at, token.size(), from);
    if (entry.empty() || entry.front() != '/' || entry.find('$') != std::string::npos) return {};
    return entry;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool loaded(const std::string& library) {
    void* lib = ::dlopen(library.c_str(), RTLD_NOLOAD | RTLD_LAZY);
    if (lib) ::dlclose(lib);
    return lib != nullptr;
}

Result<void*> open(FileDescriptor file, const std::string& path, const std::string& name,
                   int depth);

// The directories of the module's run path, each walked; or why the module is refused.
Result<std::vector<std::string>> runPathDirectories(const ModuleNeeds& needs,
                                                    const std::string& from) {
    std::vector<std::string> dirs;
    for (const std::string& entry : needs.runPath) {
        const std::string dir = expanded(entry, from);
        if (dir.empty())
            return fail("its run path holds " + quotedText(entry) +
                        ", which names no directory of its own");
        if (!exists(dir)) continue;
        if (Result<TrustedDirectory> walked = openTrustedDirectory(dir); !walked)
            return fail("its run path leads where others may change what loads: " +
                        walked.reason());
        dirs.push_back(dir);
    }
    return dirs;
}

// Loads what the module open as fd needs from the directories of its run path.
Result<void> loadOwnLibraries(int fd, const std::string& path, int depth) {
    const Result<ModuleNeeds> needs = moduleNeeds(fd);
    if (!needs) return fail(needs.reason());
    if (needs->runPath.empty()) return {};
    const Result<std::vector<std::string>> dirs = runPathDirectories(*needs, origin(fd, path));
    if (!dirs) return fail(dirs.reason());
    for (const std::string& library : needs->libraries) {
        if (loaded(library)) continue;
        const auto dir = std::find_if(dirs->begin(), dirs->end(), [&](std::string d) {
            return exists(d.append("/").append(library));
        });
        if (dir == dirs->end()) {
            // Not the project's own: where the system keeps it, as for formhost itself.
            if (!::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL))
                return fail("its library " + quotedText(library) +
                            " cannot be loaded: " + loadReason(::dlerror(), library));
            continue;
        }
        if (depth >= kMaxDepth) return fail("its libraries bring libraries too deep");
        const std::string file = *dir + "/" + library;
        Result<FileDescriptor> checked = trustedModuleFile(file);
        if (!checked) return fail("its library " + quotedText(library) + ": " + checked.reason());
        const Result<void*> lib = open(std::move(checked).value(), file, library, depth + 1);
        if (!lib) return fail("its library " + lib.reason());
    }
    return {};
}

Result<void*> open(FileDescriptor file, const std::string& path, const std::string& name,
                   int depth) {
    if (Result<void> whole = wholeModule(file.get()); !whole)
        return fail(quotedText(name) + " " + whole.reason());
    if (Result<void> own = loadOwnLibraries(file.get(), path, depth); !own)
        return fail(quotedText(name) + " refused: " + own.reason());
    const std::string opened = loadName(file.get(), path);
    void* lib = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return fail(quotedText(name) + " cannot be loaded: " + loadReason(::dlerror(), opened));
    // The loader knows the module by its descriptor's name: the number stays taken, so that
    // no later module is mistaken for this one.
    file.release();
    return lib;
}

}  // namespace

Result<void*> openModule(FileDescriptor file, const std::string& path, const std::string& name) {
    return open(std::move(file), path, name, 0);
}

}  // namespace host
