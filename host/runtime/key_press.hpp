// One key as a front end hands it to the host (Desktop::key): a name of host/keys.hpp and
// whether Shift is held.
#pragma once

#include <string>

namespace host {

struct KeyPress {
    std::string vchar;  // a name of host/keys.hpp: "VK_LEFT", "VK_A", ...
    bool shift = false;
};

}  // namespace host
