#include "app/qt_frontend.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include "frontend/qt/session.hpp"
#include "host/loading/loader.hpp"
#include "host/loading/module_files.hpp"

namespace app {

host::Result<std::unique_ptr<host::Frontend>> openWindows(int scale, bool designColours) {
    // Kept loaded to the end of the process: Qt's own clean-up runs at exit.
    const host::Result<void*> loaded = host::loadOwnModule("formhost_window.so");
    if (!loaded) {
        // Installed from Debian's packages, the window front end is a package of its own.
        const host::Result<std::string> dir = host::ModuleLoader::defaultPrivDir();
        const bool absent = dir && ::access((*dir + "/formhost_window.so").c_str(), F_OK) != 0;
        return host::fail("windows are not available (" + loaded.reason() + ")" +
                          (absent ? "; the package formhost-window brings them" : ""));
    }
    void* module = *loaded;
    auto create = reinterpret_cast<qt::CreateSession>(::dlsym(module, qt::kCreateSession));
    if (!create) return host::fail("formhost_window.so is damaged");
    // The module's entry point is C: a pointer, or null with a reason in a string it fills.
    std::string why;
    std::unique_ptr<host::Frontend> windows(create(scale, designColours, &why));
    if (!windows) return host::fail(why);
    return windows;
}

}  // namespace app
