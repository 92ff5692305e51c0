/*
 * Turns the name the program was started by into its directory, then into the modules directory by
 * joinReal(), and opens lib/ and the modules directory under it. A directory that does not exist
 * leaves an empty descriptor, while any other failed walk fails the whole result.
 */
#include "host/loading/own_install.hpp"

#include <sys/auxv.h>
#include <sys/stat.h>

#include <cerrno>

#include "host/files/profile_path.hpp"
#include "host/files/trusted_file.hpp"
#include "host/text/printable.hpp"

namespace host {
namespace {

// The directory at path walked, or left without a descriptor where it is missing.
Result<TrustedDirectory> walkIfThere(const std::string& path, const TrustedDirectory* from,
                                     const std::string& name) {
    Result<TrustedDirectory> dir =
        from ? openTrustedDirectory(*from, name) : openTrustedDirectory(path);
    struct stat st {};
    // Only ENOENT counts as missing; a directory that exists but fails the walk keeps its reason.
    if (!dir && ::stat(path.c_str(), &st) != 0 && errno == ENOENT) return TrustedDirectory{};
    return dir;
}

}  // namespace

std::string joinReal(const std::string& real, const std::string& path) {
    // The root becomes empty so that appending "/" and a name never doubles the slash. From
    // "/usr/bin", "../lib/formhost" drops "/bin", then adds "/lib" and "/formhost":
    // "/usr/lib/formhost".
    std::string joined = real == "/" ? "" : real;
    for (std::string_view rest = path; !rest.empty();) {
        const std::string_view name = rest.substr(0, rest.find('/'));
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
        if (name == "..")
            joined.resize(joined.empty() ? 0 : joined.rfind('/'));
        else if (!name.empty() && name != ".")
            joined.append("/").append(name);
    }
    return joined.empty() ? "/" : joined;
}

Result<OwnInstall> walkOwnInstall() {
    OwnInstall own;
    // The kernel hands AT_EXECFN over as a number that is a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    // Not a failure: the caller gets a value and must look at unknown before using the paths.
    if (!started || !*started) {
        own.unknown = "cannot tell where the formhost executable is; give --priv DIR";
        return own;
    }
    Result<TrustedFile> executable = openTrustedFile(started);
    if (!executable) return fail(executable.reason());
    own.bin = executable->dir;
    own.modulesPath = joinReal(own.bin, FORMHOST_PRIV_FROM_BIN);
    const std::string libPath = files::dirOf(own.modulesPath);
    Result<TrustedDirectory> lib = walkIfThere(libPath, nullptr, "");
    if (!lib) return fail(lib.reason());
    own.lib = std::move(lib).value();
    // Nothing can lie under a missing lib/, so modules keeps no descriptor either.
    if (!own.lib.fd) return own;
    Result<TrustedDirectory> modules =
        walkIfThere(own.modulesPath, &own.lib, files::baseOf(own.modulesPath));
    if (!modules) return fail(modules.reason());
    own.modules = std::move(modules).value();
    return own;
}

}  // namespace host
