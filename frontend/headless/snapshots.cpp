/*
 * Loads the picture renderer when a snapshot is first asked for and passes later requests to the
 * same one.
 */
#include "frontend/headless/snapshots.hpp"

#include "host/loading/module_files.hpp"

namespace headless {

bool Snapshots::load() {
    // A failed load is not tried again; its reason is kept and returned each time.
    if (tried_) return problem_.empty();
    tried_ = true;
    const host::Result<image::OpenPictures> open =
        host::ownModuleEntry<image::OpenPictures>(image::kPicturesModule, image::kPicturesEntry);
    if (!open) {
        problem_ = "pictures are not available (" + open.reason() + ")";
        return false;
    }
    pictures_.reset((*open)(scale_, designColours_));
    return true;
}

Driver::Snapshot Snapshots::snapshot() {
    // Captures this, so the Snapshots must outlive every copy of the function.
    return [this](const host::Window& w, const std::string& file) -> host::Result<void> {
        if (!load()) return host::fail(problem_);
        return pictures_->render(w, file);
    };
}

}  // namespace headless
