// The person's input as the windows' event handlers queue it, for the host's loop to deliver
// once Qt's event processing has returned.
#pragma once

#include <deque>

#include "host/runtime/input.hpp"

namespace qt {

using InputQueue = std::deque<host::Input>;

}  // namespace qt
