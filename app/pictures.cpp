#include "app/pictures.hpp"

#include <dlfcn.h>

#include "host/loading/module_files.hpp"

namespace app {

bool Pictures::load() {
    if (tried_) return problem_.empty();
    tried_ = true;
    // Never closed: the renderer's libraries keep state of their own until the process ends.
    const host::Result<void*> loaded = host::loadOwnModule("formhost_image.so");
    if (!loaded) {
        problem_ = "pictures are not available (" + loaded.reason() + ")";
        return false;
    }
    void* module = *loaded;
    render_ = reinterpret_cast<Render>(::dlsym(module, "formhost_render_window"));
    release_ = reinterpret_cast<Release>(::dlsym(module, "formhost_release_pictures"));
    if (!render_ || !release_) problem_ = "formhost_image.so is damaged";
    return problem_.empty();
}

Pictures::~Pictures() {
    if (release_) release_();
}

headless::Driver::Snapshot Pictures::snapshot() {
    return [this](const host::Window& w, const std::string& file) -> host::Result<void> {
        if (!load()) return host::fail(problem_);
        // The renderer's entry point is C: a flag and a reason in a string it fills.
        std::string why;
        if (!render_(&w, file.c_str(), scale_, designColours_, &why)) return host::fail(why);
        return {};
    };
}

}  // namespace app
