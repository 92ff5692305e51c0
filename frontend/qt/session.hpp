// What formhost sees of the window front end, loaded from formhost_window.so only when a
// window is wanted: a host front end like the terminal.
#pragma once

#include <string>

#include "host/runtime/frontend.hpp"

namespace qt {

// The module's one entry point: a front end drawing at scale (1 to 16), in the design's exact
// colours or (designColours false) readable shades of them, or nullptr with a one-line reason
// in error when no window can be opened (no display, no platform plugin). A display that goes
// away later ends the process with one line and status 2.
using CreateSession = host::Frontend* (*)(int scale, bool designColours, std::string* error);
inline constexpr const char* kCreateSession = "formhost_window_session";

}  // namespace qt
