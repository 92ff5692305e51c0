/*
 * Finds the executable's directory from the name it was started by, and decides by owner and mode
 * whether a module file may be loaded. ownModule() joins the default private directory with a file
 * name and returns that path only once trustedModuleFile() has accepted it.
 */
#include "host/module_files.hpp"

#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "host/loader.hpp"
#include "host/writers.hpp"

namespace host {

namespace {

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// "/usr/bin/formhost" gives "/usr/bin"; a slash at 0, as in "/formhost", gives "/" rather than an
// empty string.
std::string dirOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

Result<std::string> findExecutableDir() {
    // The kernel hands AT_EXECFN over as a number that is a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (!started || !*started)
        return fail("cannot tell where the formhost executable is; give --priv DIR");
    char real[PATH_MAX];
    if (!::realpath(started, real)) {
        return fail("cannot find the formhost executable (" + quoted(started) +
                    "); give --priv DIR");
    }
    return dirOf(real);
}

bool ownedByUserOrRoot(const struct stat& st) {
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

}  // namespace

const Result<std::string>& executableDir() {
    // The first call settles the answer for good, a failure included. realpath() takes a relative
    // name from the current directory of that moment, so this call must come before any change of
    // it.
    static const Result<std::string> dir = findExecutableDir();
    return dir;
}

Result<void> trustedModuleFile(const std::string& path) {
    char real[PATH_MAX];
    struct stat file {
    }, dir{};
    // stat() runs on the resolved path, so owner and mode belong to the file the links lead to; a
    // directory or device is reported as no module.
    if (!::realpath(path.c_str(), real) || ::stat(real, &file) != 0 || !S_ISREG(file.st_mode))
        return fail("no module " + quoted(path));
    const std::string dirPath = dirOf(real);
    if (::stat(dirPath.c_str(), &dir) != 0) return fail("no module " + quoted(path));
    if (!ownedByUserOrRoot(file)) return fail(quoted(real) + " belongs to another user");
    if (const std::string why = othersWriting(file); !why.empty())
        return fail(quoted(real) + " " + why);
    if (const std::string why = othersWriting(dir); !why.empty())
        return fail("the directory " + quoted(dirPath) + " " + why);
    return {};
}

Result<std::string> ownModule(std::string_view file) {
    Result<std::string> dir = ModuleLoader::defaultPrivDir();
    if (!dir) return dir;
    std::string path = *dir + "/" + std::string(file);
    if (Result<void> trusted = trustedModuleFile(path); !trusted) return fail(trusted.reason());
    return path;
}

}  // namespace host
