#include "app/windows.hpp"

#include <dlfcn.h>

#include "frontend/window/session.hpp"
#include "host/module_files.hpp"

namespace app {

host::Result<std::unique_ptr<host::Frontend>> openWindows(int scale, bool designColours) {
    const host::Result<std::string> path = host::ownModule("formhost_window.so");
    if (!path) return host::fail("windows are not available (" + path.reason() + ")");
    // Kept loaded to the end of the process: Qt's own clean-up runs at exit.
    void* module = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        return host::fail("windows are not available (cannot load formhost_window.so: " +
                          std::string(::dlerror()) + ")");
    }
    auto create = reinterpret_cast<window::CreateSession>(::dlsym(module, window::kCreateSession));
    if (!create) return host::fail("formhost_window.so is damaged");
    // The module's entry point is C: a pointer, or null with a reason in a string it fills.
    std::string why;
    std::unique_ptr<host::Frontend> windows(create(scale, designColours, &why));
    if (!windows) return host::fail(why);
    return windows;
}

}  // namespace app
