// The name under which the dynamic loader opens a library or module that was checked.
#pragma once

#include <string>

namespace host {

// The checked descriptor itself where /proc is there to name it (tested by an open, as a
// system without /proc shows), else the path again.
std::string loadName(int fd, const std::string& path);

}  // namespace host
