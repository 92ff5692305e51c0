// formhost: the launcher. The executable holds no run path and needs no library of its own
// install, so the dynamic loader looks for nothing in a directory of formhost's before this
// runs. It walks the install from "/" (every directory on the way, lib/ and lib/formhost the
// user's or root's and writable by no one else, as every module's), then loads the host
// library and the program from the very files it checked, and hands the walk over. An unsafe
// install ends here in one line, status 2, before any code of it runs.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "host/files/load_name.hpp"
#include "host/files/module_elf.hpp"
#include "host/files/profile_path.hpp"
#include "host/files/trusted_file.hpp"
#include "host/loading/own_install.hpp"
#include "host/result.hpp"
#include "host/text/printable.hpp"

namespace {

constexpr int kStartFailed = 2;

// The file name in dir, checked, loaded for everything that follows (RTLD_GLOBAL).
host::Result<void*> load(const host::TrustedDirectory& dir, const std::string& name) {
    if (!dir.fd) return host::fail("no directory " + host::quotedText(dir.path));
    host::Result<host::TrustedFile> file = host::openTrustedFileIn(dir, name);
    if (!file) return host::fail("refused: " + file.reason());
    if (host::Result<void> whole = host::wholeModule(file->fd.get()); !whole)
        return host::fail(host::quotedText(name) + " " + whole.reason());
    const std::string path = host::files::filePathIn(file->dir, file->name);
    const std::string opened = host::loadName(file->fd.get(), path);
    void* lib = ::dlopen(opened.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    if (!lib) return host::fail(host::quotedText(path) + " cannot be loaded: " + ::dlerror());
    file.value().fd.release();  // the loader knows it by that descriptor's name
    return lib;
}

template <typename Function>
Function* entry(void* lib, const char* name) {
    return reinterpret_cast<Function*>(::dlsym(lib, name));
}

int refuse(const std::string& why) {
    host::sayOnStderr(why);
    return kStartFailed;
}

}  // namespace

int main(int argc, char** argv) {
    host::Result<host::OwnInstall> own = host::walkOwnInstall();
    if (!own) return refuse("refused: " + own.reason());
    if (!own->unknown.empty()) return refuse(own->unknown);
    const host::Result<void*> fhost = load(own->lib, FORMHOST_HOST_LIBRARY);
    if (!fhost) return refuse(fhost.reason());
    const host::Result<void*> program = load(own->modules, "formhost_main.so");
    if (!program) return refuse(program.reason());
    auto* adopt = entry<void(host::OwnInstall*)>(*fhost, "formhost_adopt_install");
    auto* run = entry<int(int, char**)>(*program, "formhost_main");
    if (!adopt || !run) return refuse("formhost's own libraries do not match each other");
    adopt(&own.value());
    return run(argc, argv);
}
