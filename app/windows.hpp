// The window front end, from the module beside formhost, loaded only when a window is wanted.
#pragma once

#include <memory>
#include <string>

#include "host/frontend.hpp"

namespace app {

// A window front end drawing at scale; nullptr with a one-line reason in error when the module
// is missing or no window can be opened.
std::unique_ptr<host::Frontend> openWindows(int scale, std::string& error);

}  // namespace app
