/*
 * Passes notices on, keeping each file's last reason so that repeats stay quiet.
 */
#include "host/notice.hpp"

namespace host {

void Notices::tell(std::string_view text) const {
    if (sink_) sink_(text);
}

void Notices::afterWrite(const std::string& file, const Result<void>& written) {
    if (written) {
        told_.erase(file);
        return;
    }
    // An older reason stays in place here, to be compared with the new one.
    auto [it, fresh] = told_.try_emplace(file, written.reason());
    if (!fresh && it->second == written.reason()) return;
    it->second = written.reason();
    tell(written.reason());
}

}  // namespace host
