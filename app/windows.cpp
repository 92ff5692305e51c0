#include "app/windows.hpp"

#include <dlfcn.h>

#include "frontend/window/session.hpp"
#include "host/module_files.hpp"

namespace app {

std::unique_ptr<host::Frontend> openWindows(int scale, std::string& error) {
    const host::Result<std::string> path = host::ownModule("formhost_window.so");
    if (!path) {
        error = "windows are not available (" + path.reason() + ")";
        return nullptr;
    }
    // Kept loaded to the end of the process: Qt's own clean-up runs at exit.
    void* module = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = "windows are not available (cannot load formhost_window.so: " +
                std::string(::dlerror()) + ")";
        return nullptr;
    }
    auto create = reinterpret_cast<window::CreateSession>(::dlsym(module, window::kCreateSession));
    if (!create) {
        error = "formhost_window.so is damaged";
        return nullptr;
    }
    return std::unique_ptr<host::Frontend>(create(scale, &error));
}

}  // namespace app
