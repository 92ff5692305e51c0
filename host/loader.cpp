#include "host/loader.hpp"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "host/ascii.hpp"
#include "host/module_files.hpp"

namespace host {

namespace {

bool isModuleChar(char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '-';
}

std::string quoted(std::string_view name) {
    std::string q(1, '"');
    q.append(name).push_back('"');
    return q;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

ModuleLoader::ModuleLoader(std::string privDir) : privDir_(std::move(privDir)) {}

// The same layout in the build tree and installed: bin/formhost, lib/formhost/NAME.so.
Result<std::string> ModuleLoader::defaultPrivDir() {
    const Result<std::string>& bin = executableDir();
    if (!bin) return bin;
    return *bin + "/" + FORMHOST_PRIV_FROM_BIN;
}

void ModuleLoader::registerForm(std::string name, const FormClass& cls) {
    forms_[std::move(name)] = &cls;
}

// ":priv:NAME" and NAME both stand for the module NAME of the priv alias. Anything that could
// reach outside that directory is refused.
Result<std::string> ModuleLoader::moduleName(std::string_view name) {
    const std::string what = "cannot open form " + quoted(name) + ": ";
    std::string_view rest = name;
    if (!rest.empty() && rest.front() == ':') {
        const auto end = rest.find(':', 1);
        const std::string_view alias =
            end == std::string_view::npos ? rest.substr(1) : rest.substr(1, end - 1);
        if (end == std::string_view::npos || alias != "priv")
            return fail(what + "unknown alias " + quoted(alias));
        rest = rest.substr(end + 1);
    }
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), isModuleChar))
        return fail(what + "not a form name");
    // formhost's own modules (picture renderer, window front end) share the directory.
    if (rest.starts_with("formhost_"))
        return fail(what + "a module of formhost itself, not a form");
    return std::string(rest);
}

Result<ModuleLoader::Found> ModuleLoader::find(std::string_view name) {
    Result<std::string> module = moduleName(name);
    if (!module) return fail(module.reason());
    if (auto it = forms_.find(*module); it != forms_.end())
        return Found{it->second, std::move(module).value()};
    const std::string what = "cannot open form " + quoted(name) + ": ";
    // A module that was refused once is not opened again: its constructors ran already.
    if (auto it = refused_.find(*module); it != refused_.end()) return fail(what + it->second);
    const Result<const FormClass*> cls = load(*module);
    if (!cls) {
        refused_.emplace(*module, cls.reason());
        return fail(what + cls.reason());
    }
    // Modules stay loaded for the life of the process: their form classes are used by open
    // windows and by later openings.
    forms_.emplace(*module, *cls);
    return Found{*cls, std::move(module).value()};
}

Result<const FormClass*> ModuleLoader::load(const std::string& module) {
    const std::string path = privDir_ + "/" + module + ".so";
    const std::string file = quoted(module + ".so");
    if (!isRegularFile(path)) return fail("no module " + file + " in the private directory");
    const Result<void*> loaded = loadModule(path, module + ".so");
    if (!loaded) return fail(loaded.reason());
    void* lib = *loaded;
    using Entry = const FormClass* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(lib, "formhost_form_class"));
    const FormClass* cls = entry ? entry() : nullptr;
    if (!cls || cls->abi != kFormAbi || !cls->create) {
        ::dlclose(lib);
        return fail(file + " is not a form module of this host");
    }
    return cls;
}

}  // namespace host
