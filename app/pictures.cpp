#include "app/pictures.hpp"

#include <dlfcn.h>

#include "host/module_files.hpp"
namespace app {

namespace {

using Render = bool (*)(const host::Window*, const char*, int, std::string*);
using Release = void (*)();

struct Renderer {
    void* module = nullptr;
    Render render = nullptr;
    Release release = nullptr;
    std::string problem;
};

Renderer& renderer() {
    static Renderer r = [] {
        Renderer loaded;
        const host::Result<std::string> path = host::ownModule("formhost_image.so");
        if (!path) {
            loaded.problem = "pictures are not available (" + path.reason() + ")";
            return loaded;
        }
        loaded.module = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!loaded.module) {
            loaded.problem = "pictures are not available (formhost_image.so does not load)";
            return loaded;
        }
        loaded.render = reinterpret_cast<Render>(::dlsym(loaded.module, "formhost_render_window"));
        loaded.release =
            reinterpret_cast<Release>(::dlsym(loaded.module, "formhost_release_pictures"));
        if (!loaded.render || !loaded.release) loaded.problem = "formhost_image.so is damaged";
        return loaded;
    }();
    return r;
}

bool loaded = false;

}  // namespace

headless::Driver::Snapshot pictures(int scale) {
    return [scale](const host::Window& w, const std::string& file, std::string& error) {
        Renderer& r = renderer();
        loaded = true;
        if (!r.problem.empty()) {
            error = r.problem;
            return false;
        }
        return r.render(&w, file.c_str(), scale, &error);
    };
}

void releasePictures() {
    if (loaded && renderer().release) renderer().release();
}

}  // namespace app
