// What must hold on an open calendar between any two events: the marks agree with the
// variables that record them, one default button is framed, and the grid shows the month of
// the date text.
#pragma once

#include <string>

#include "host/window.hpp"

namespace fuzzing {

// The first broken rule on the calendar in w, or "" when it is consistent. With gridMayLag
// (setdate ran: it changes the date text without a rebuild, by design) the grid is not
// compared with the date text.
std::string calendarViolation(const host::Window& w, bool gridMayLag);

}  // namespace fuzzing
