#include "frontend/image/shaping.hpp"

#include <atomic>
#include <cstdio>

#include "host/loading/module_files.hpp"

namespace image {

namespace {

std::atomic<Shaping*> loaded{nullptr};

Shaping* load() {
    const host::Result<OpenShaping> open =
        host::ownModuleEntry<OpenShaping>(kShapingModule, kShapingEntry);
    if (!open) {
        std::fprintf(stderr, "formhost: texts that need shaping are drawn without it (%s)\n",
                     open.reason().c_str());
        return nullptr;
    }
    Shaping* s = (*open)();
    loaded = s;
    return s;
}

}  // namespace

Shaping* shaping() {
    static Shaping* const once = load();
    return once;
}

Shaping* loadedShaping() {
    return loaded;
}

}  // namespace image
