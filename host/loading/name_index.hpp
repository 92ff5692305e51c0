// Where each name of a design stands, names matched without regard to case: each is kept
// folded to lower case, and a lookup folds the name it is given into a buffer on the stack,
// so finding a name allocates nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace host {

class NameIndex {
  public:
    // The place of name, or none.
    std::optional<std::size_t> find(std::string_view name) const;
    // Gives name the place at; false, and nothing changes, when the name has a place already.
    bool add(std::string_view name, std::size_t at);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> places_;
    std::size_t longest_ = 0;
};

}  // namespace host
