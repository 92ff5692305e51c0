// The profile target's other mode: cal.ini as something other than a plain file (links that
// may or may not be followed, a FIFO, a directory, a read-only file, a dangling link, a link
// to a device), written in a scratch directory whose every other entry must stay as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// shape 1 to 7 picks what cal.ini is; dir is a scratch directory of the target's own.
void writeThroughShape(std::uint8_t shape, const std::string& dir, const std::string& section,
                       const std::string& key, const std::string& value, std::string_view before);

}  // namespace fuzz
