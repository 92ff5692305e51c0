/*
 * Passes notices on to the person while holding back repeats: for each file it remembers the last
 * wait announced and the last failure told, and a successful write clears both.
 */
#include "host/files/notice.hpp"

#include "host/files/lock_wait.hpp"

namespace host {

void Notices::tell(std::string_view text) const {
    if (sink_) sink_(text);
}

bool Notices::waiting(const std::string& file, std::string_view said, int ready, int timeoutMs) {
    auto [it, fresh] = waits_.try_emplace(file);
    if (it->second.failed) return false;
    if (fresh || it->second.said != said) {
        it->second.said = std::string(said);
        tell(said);
    }
    if (!wait_) {
        (void)files::waitReadable(ready, timeoutMs);
        return true;
    }
    return wait_(said, ready, timeoutMs);
}

void Notices::afterWrite(const std::string& file, const Result<void>& written) {
    if (written) {
        waits_.erase(file);
        told_.erase(file);
        return;
    }
    // Only a file that had to wait has an entry; once marked, waiting() refuses at once until a
    // success erases it.
    if (auto wait = waits_.find(file); wait != waits_.end()) wait->second.failed = true;
    auto [it, fresh] = told_.try_emplace(file, written.reason());
    if (!fresh && it->second == written.reason()) return;
    it->second = written.reason();
    tell(written.reason());
}

}  // namespace host
