/*
 * Compares the build record of a form module with the host's own and turns the first difference
 * into a reason that ends in how to rebuild. sameBuild() goes from the form ABI through the named
 * library settings to sameSizes(), so that a plain byte count is reported only when no named
 * setting accounts for the mismatch.
 */
#include "host/loading/module_build.hpp"

#include <string>

namespace host {

namespace {

std::string libraryName(int library) {
    switch (library) {
        case kLibstdcxx:
            return "libstdc++";
        case kLibcxx:
            return "libc++";
        default:
            return "another C++ standard library";
    }
}

std::string abiSetting(int on) {
    return "_GLIBCXX_USE_CXX11_ABI=" + std::to_string(on);
}

// A difference no named setting explains: the sizes of the types the host and a form share.
Result<void> sameSizes(const ModuleBuild& module, const ModuleBuild& host) {
    // Each row pairs a name for the message with the member holding its size, so one loop reads
    // the same field from both records.
    const struct {
        const char* type;
        unsigned ModuleBuild::*size;
    } types[] = {
        {"host::FormClass", &ModuleBuild::formClassSize},
        {"host::ObjectRow", &ModuleBuild::objectRowSize},
        {"host::MethodRow", &ModuleBuild::methodRowSize},
        {"std::string", &ModuleBuild::stringSize},
    };
    for (const auto& t : types) {
        if (module.*t.size == host.*t.size) continue;
        return fail("lays out " + std::string(t.type) + " in " + std::to_string(module.*t.size) +
                    " bytes, formhost in " + std::to_string(host.*t.size) +
                    ": a setting of its build changes the layout of the types they share; "
                    "rebuild it with the settings formhost was built with");
    }
    return {};
}

}  // namespace

const ModuleBuild& hostBuild() {
    // The macro expands in formhost's own compilation, so the record holds the settings of this
    // build; being static, it outlives each reference handed out.
    static const ModuleBuild build = FORMHOST_MODULE_BUILD;
    return build;
}

Result<void> sameBuild(const ModuleBuild& module) {
    const ModuleBuild& host = hostBuild();
    if (module.abi != host.abi)
        return fail("was built for another formhost (form ABI " + std::to_string(module.abi) +
                    ", this one has " + std::to_string(host.abi) +
                    "): rebuild against formhost " FORMHOST_HOST_VERSION);
    if (module.library != host.library)
        return fail("was built against " + libraryName(module.library) + ", formhost against " +
                    libraryName(host.library) + ": rebuild it against " +
                    libraryName(host.library));
    if (module.debugContainers != host.debugContainers) {
        // The two flags differ here, so the advice is the opposite of what the module has: a
        // module with 1 against a host with 0 reads "with", then "rebuild it without".
        const char* with = module.debugContainers ? "with" : "without";
        const char* rebuild = module.debugContainers ? "without" : "with";
        return fail(std::string("was built ") + with +
                    " _GLIBCXX_DEBUG, which lays out the standard library's containers "
                    "otherwise than formhost's build: rebuild it " +
                    rebuild + " _GLIBCXX_DEBUG");
    }
    if (module.cxx11Abi != host.cxx11Abi)
        return fail("was built with " + abiSetting(module.cxx11Abi) + ", formhost with " +
                    abiSetting(host.cxx11Abi) + ": rebuild it with " + abiSetting(host.cxx11Abi));
    return sameSizes(module, host);
}

}  // namespace host
