// The window front end, from the module beside formhost, loaded only when a window is wanted.
#pragma once

#include <memory>
#include <string>

#include "host/result.hpp"
#include "host/runtime/frontend.hpp"

namespace app {

// A window front end drawing at scale, in the design's exact colours or readable shades of
// them, or a one-line reason when the module is missing or no window can be opened.
host::Result<std::unique_ptr<host::Frontend>> openWindows(int scale, bool designColours);

}  // namespace app
