#include "host/loading/module_files.hpp"

#include <dlfcn.h>

#include <optional>

#include "host/files/profile_path.hpp"
#include "host/files/trusted_file.hpp"
#include "host/loading/loader.hpp"
#include "host/loading/module_open.hpp"
#include "host/loading/own_install.hpp"

namespace host {

namespace {

// The launcher's walk of the install, handed over before anything else runs.
std::optional<OwnInstall>& adopted() {
    static std::optional<OwnInstall> install;
    return install;
}

// formhost's own install, walked once: by the launcher, else here on first use.
const Result<OwnInstall>& ownInstall() {
    static const Result<OwnInstall> own =
        adopted() ? Result<OwnInstall>(std::move(*adopted())) : walkOwnInstall();
    return own;
}

// The module file at path: from the own modules directory's descriptor when it lies there,
// else by a walk of its own.
Result<TrustedFile> openModule(const std::string& path) {
    const Result<OwnInstall>& own = ownInstall();
    if (own && own->modules.fd && files::dirOf(path) == own->modulesPath)
        return openTrustedFileIn(own->modules, files::baseOf(path));
    return openTrustedFile(path);
}

// What a module's libraries may be looked up beside, and the module directory itself, pass
// the walk before any module loads: the walk of the install checked them (or says why not).
Result<void> ownDirectoriesTrusted() {
    const Result<OwnInstall>& own = ownInstall();
    if (!own) return fail(own.reason());
    return {};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void formhost_adopt_install(OwnInstall* install) {
    adopted() = std::move(*install);
}

const Result<std::string>& executableDir() {
    static const Result<std::string> dir = []() -> Result<std::string> {
        const Result<OwnInstall>& own = ownInstall();
        if (!own) return fail(own.reason());
        if (!own->unknown.empty()) return fail(own->unknown);
        return own->bin;
    }();
    return dir;
}

Result<FileDescriptor> trustedModuleFile(const std::string& path) {
    Result<TrustedFile> file = openModule(path);
    if (!file) return fail(file.reason());
    return std::move(file.value().fd);
}

Result<void*> loadModule(const std::string& path, const std::string& name) {
    if (const Result<void> own = ownDirectoriesTrusted(); !own)
        return fail("refused: " + own.reason());
    Result<TrustedFile> file = openModule(path);
    if (!file) return fail("refused: " + file.reason());
    return loadChecked(std::move(file).value(), name);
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
