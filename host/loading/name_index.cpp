/*
 * Folds names on adding and on lookup alike, so that the map compares folded keys alone.
 */
#include "host/loading/name_index.hpp"

#include <algorithm>

#include "host/text/ascii.hpp"

namespace host {

std::optional<std::size_t> NameIndex::find(std::string_view name) const {
    // No key is longer than longest_, so a longer name misses before any folding.
    if (name.size() > longest_) return std::nullopt;
    constexpr std::size_t kShort = 64;
    char shortName[kShort] = {};
    std::string longName;
    char* folded = shortName;
    if (name.size() > kShort) {
        longName.resize(name.size());
        folded = longName.data();
    }
    for (std::size_t i = 0; i < name.size(); ++i) folded[i] = foldCase(name[i]);
    // The view carries its length: a name of exactly 64 bytes fills shortName with no terminator.
    const auto it = places_.find(std::string_view(folded, name.size()));
    return it == places_.end() ? std::nullopt : std::optional(it->second);
}

bool NameIndex::add(std::string_view name, std::size_t at) {
    std::string key(name);
    for (char& c : key) c = foldCase(c);
    longest_ = std::max(longest_, key.size());
    return places_.emplace(std::move(key), at).second;
}

}  // namespace host
