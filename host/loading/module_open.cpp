#include "host/loading/module_open.hpp"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/files/load_name.hpp"
#include "host/files/module_elf.hpp"
#include "host/files/module_needs.hpp"
#include "host/files/profile_path.hpp"
#include "host/loading/load_reason.hpp"
#include "host/text/printable.hpp"

namespace host {

namespace {

// Libraries that bring libraries of their own, each found by a run path: a chain longer than
// this is refused rather than followed.
constexpr int kMaxDepth = 16;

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

Result<void*> open(TrustedFile file, const std::string& name, int depth);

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

// Loads what the module open as fd, in the directory dir, needs from the directories of its
// run path.
Result<void> loadOwnLibraries(int fd, const std::string& dir, int depth) {
    const Result<ModuleNeeds> needs = moduleNeeds(fd);
    if (!needs) return fail(needs.reason());
    if (needs->runPath.empty()) return {};
    const Result<std::vector<std::string>> dirs = runPathDirectories(*needs, dir);
    if (!dirs) return fail(dirs.reason());
    for (const std::string& library : needs->libraries) {
        if (loaded(library)) continue;
        const auto found = std::find_if(dirs->begin(), dirs->end(), [&](std::string d) {
            return exists(d.append("/").append(library));
        });
        if (found == dirs->end()) {
            // Not the project's own: where the system keeps it, as for formhost itself.
            if (!::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL))
                return fail("its library " + quotedText(library) +
                            " cannot be loaded: " + loadReason(::dlerror(), library));
            continue;
        }
        if (depth >= kMaxDepth) return fail("its libraries bring libraries too deep");
        Result<TrustedFile> checked = openTrustedFile(*found + "/" + library);
        if (!checked) return fail("its library " + quotedText(library) + ": " + checked.reason());
        const Result<void*> lib = open(std::move(checked).value(), library, depth + 1);
        if (!lib) return fail("its library " + lib.reason());
    }
    return {};
}

Result<void*> open(TrustedFile file, const std::string& name, int depth) {
    if (Result<void> whole = wholeModule(file.fd.get()); !whole)
        return fail(quotedText(name) + " " + whole.reason());
    if (Result<void> own = loadOwnLibraries(file.fd.get(), file.dir, depth); !own)
        return fail(quotedText(name) + " refused: " + own.reason());
    const std::string path = files::filePathIn(file.dir, file.name);
    const std::string opened = loadName(file.fd.get(), path);
    void* lib = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return fail(quotedText(name) + " cannot be loaded: " + loadReason(::dlerror(), opened));
    // The loader knows the module by its descriptor's name: the number stays taken, so that
    // no later module is mistaken for this one.
    file.fd.release();
    return lib;
}

}  // namespace

Result<void*> loadChecked(TrustedFile file, const std::string& name) {
    return open(std::move(file), name, 0);
}

}  // namespace host
