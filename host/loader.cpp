#include "host/loader.hpp"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace host {

namespace {

bool isModuleChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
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

std::string ModuleLoader::defaultPrivDir() {
    std::string exe(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (n <= 0) return ".";
    exe.resize(static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    // The same layout in the build tree and installed: bin/formhost, lib/formhost/NAME.so.
    return exe.substr(0, slash + 1) + FORMHOST_PRIV_FROM_BIN;
}

void ModuleLoader::registerForm(std::string name, const FormClass& cls) {
    forms_[std::move(name)] = &cls;
}

// ":priv:NAME" and NAME both stand for the module NAME of the priv alias. Anything that could
// reach outside that directory is refused.
std::string ModuleLoader::moduleName(std::string_view name, std::string& error) {
    std::string_view rest = name;
    if (!rest.empty() && rest.front() == ':') {
        const auto end = rest.find(':', 1);
        const std::string_view alias =
            end == std::string_view::npos ? rest.substr(1) : rest.substr(1, end - 1);
        if (end == std::string_view::npos || alias != "priv") {
            error = "cannot open form " + quoted(name) + ": unknown alias " + quoted(alias);
            return {};
        }
        rest = rest.substr(end + 1);
    }
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), isModuleChar)) {
        error = "cannot open form " + quoted(name) + ": not a form name";
        return {};
    }
    // formhost's own modules (picture renderer, window front end) share the directory.
    if (rest.starts_with("formhost_")) {
        error = "cannot open form " + quoted(name) + ": a module of formhost itself, not a form";
        return {};
    }
    return std::string(rest);
}

ModuleLoader::Found ModuleLoader::find(std::string_view name, std::string& error) {
    std::string module = moduleName(name, error);
    if (module.empty()) return {};
    if (auto it = forms_.find(module); it != forms_.end()) return {it->second, std::move(module)};
    const std::string path = privDir_ + "/" + module + ".so";
    const std::string what = "cannot open form " + quoted(name) + ": ";
    const std::string file = quoted(module + ".so");
    if (!isRegularFile(path)) {
        error = what + "no module " + file + " in the private directory";
        return {};
    }
    void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // dlerror says "PATH: REASON"; the reason is what the person needs.
        std::string why = ::dlerror();
        if (const auto colon = why.rfind(": "); colon != std::string::npos)
            why = why.substr(colon + 2);
        error = what + file + " is not a loadable module (" + why + ")";
        return {};
    }
    using Entry = const FormClass* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(lib, "formhost_form_class"));
    const FormClass* cls = entry ? entry() : nullptr;
    if (!cls || cls->abi != kFormAbi || !cls->create) {
        ::dlclose(lib);
        error = what + file + " is not a form module of this host";
        return {};
    }
    // Modules stay loaded for the life of the process: their form classes are used by open
    // windows and by later openings.
    forms_.emplace(module, cls);
    return {cls, std::move(module)};
}

}  // namespace host
