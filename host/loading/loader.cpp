#include "host/loading/loader.hpp"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "host/loading/load_reason.hpp"
#include "host/loading/module_build.hpp"
#include "host/loading/module_files.hpp"
#include "host/loading/own_install.hpp"
#include "host/text/ascii.hpp"
#include "host/text/printable.hpp"

namespace host {

namespace {

bool isModuleChar(char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '-';
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The form class a loaded module exports, or which of the ways not to be a form module of this
// host it took. Its build record is read first: the form class may be laid out otherwise.
Result<const FormClass*> formClassOf(void* lib) {
    using Entry = const FormClass* (*)();
    using Build = const ModuleBuild* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(lib, "formhost_form_class"));
    if (!entry)
        return fail(
            "is not a form module: it exports no formhost_form_class "
            "(end the module with FORMHOST_FORM_MODULE)");
    auto build = reinterpret_cast<Build>(::dlsym(lib, "formhost_form_build"));
    if (!build || !build())
        return fail(
            "was built for an older formhost (it records no build of its own): "
            "rebuild against formhost " FORMHOST_HOST_VERSION);
    if (Result<void> same = sameBuild(*build()); !same) return fail(same.reason());
    const FormClass* cls = entry();
    if (!cls) return fail("is not a form module: its formhost_form_class gives no form class");
    if (!cls->create) return fail("has a form class without a create function");
    return cls;
}

}  // namespace

ModuleLoader::ModuleLoader(std::string privDir, std::string stockDir) {
    dirs_.push_back(std::move(privDir));
    if (!stockDir.empty() && stockDir != dirs_.front()) dirs_.push_back(std::move(stockDir));
}

// The same layout in the build tree and installed: bin/formhost, lib/formhost/NAME.so.
Result<std::string> ModuleLoader::defaultPrivDir() {
    const Result<std::string>& bin = executableDir();
    if (!bin) return bin;
    // The executable's directory has its links resolved, so "bin/.." is its parent.
    return joinReal(*bin, FORMHOST_PRIV_FROM_BIN);
}

Result<void> ModuleLoader::checkPrivDir(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return fail("the private directory " + quotedText(dir) + " (--priv) does not exist");
    if (!S_ISDIR(st.st_mode))
        return fail("the private directory " + quotedText(dir) + " (--priv) is not a directory");
    return {};
}

void ModuleLoader::registerForm(std::string name, const FormClass& cls) {
    forms_[std::move(name)] = &cls;
}

// ":priv:NAME" and NAME both stand for the module NAME of the priv alias. Anything that could
// reach outside that directory is refused.
Result<std::string> ModuleLoader::moduleName(std::string_view name) {
    const std::string what = "cannot open form " + quotedText(name) + ": ";
    std::string_view rest = name;
    if (!rest.empty() && rest.front() == ':') {
        const auto end = rest.find(':', 1);
        const std::string_view alias =
            end == std::string_view::npos ? rest.substr(1) : rest.substr(1, end - 1);
        if (end == std::string_view::npos || alias != "priv")
            return fail(what + "unknown alias " + quotedText(alias));
        rest = rest.substr(end + 1);
    }
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), isModuleChar))
        return fail(what +
                    "not a form name (a form name is letters, digits, '_' and '-', the module "
                    "NAME.so of the private directory)");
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
    const std::string what = "cannot open form " + quotedText(name) + ": ";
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

// The first search directory that holds the module's file, or why there is none. A file of that
// name that proves unsafe is refused when it is loaded, not passed over for the next directory.
Result<std::string> ModuleLoader::locate(const std::string& module) const {
    const std::string file = module + ".so";
    for (const std::string& dir : dirs_) {
        std::string path = dir;
        path.append("/").append(file);
        if (isRegularFile(path)) return path;
    }
    std::string where = "in the private directory " + quotedText(dirs_.front());
    if (!isDirectory(dirs_.front())) where += " (no such directory)";
    if (dirs_.size() > 1) where += " or formhost's forms directory " + quotedText(dirs_.back());
    return fail("no module " + quotedText(file) + " " + where);
}

Result<const FormClass*> ModuleLoader::load(const std::string& module) {
    const Result<std::string> path = locate(module);
    if (!path) return fail(path.reason());
    const std::string file = quotedText(module + ".so");
    const Result<void*> loaded = loadModule(*path, module + ".so");
    if (!loaded) return fail(loaded.reason());
    void* lib = *loaded;
    Result<const FormClass*> cls = formClassOf(lib);
    if (!cls) {
        ::dlclose(lib);
        return fail(file + " " + cls.reason());
    }
    return cls;
}

}  // namespace host
