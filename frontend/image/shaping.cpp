/*
 * Loads the shaping module at the first call of shaping() and keeps the outcome, a failure
 * included, for the run. loadedShaping() reads the shared pointer and starts no load.
 */
#include "frontend/image/shaping.hpp"

#include <atomic>

#include "host/loading/module_files.hpp"
#include "host/text/printable.hpp"

namespace image {

namespace {

std::atomic<Shaping*> loaded{nullptr};

Shaping* load() {
    const host::Result<OpenShaping> open =
        host::ownModuleEntry<OpenShaping>(kShapingModule, kShapingEntry);
    if (!open) {
        host::sayOnStderr("texts that need shaping are drawn without it (" + open.reason() + ")");
        return nullptr;
    }
    Shaping* s = (*open)();
    // Reached only on success, so a failed load leaves loadedShaping() at null.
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
