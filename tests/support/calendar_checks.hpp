// What must hold on an open calendar between any two events, checked by the calendar's tests
// and by the fuzz target alike: the grid shows the month of the date text with its day
// selected, the marks agree with the variables that record them, and one default button is
// framed.
#pragma once

#include <optional>
#include <string>

#include "host/date.hpp"
#include "host/runtime/window.hpp"

namespace testing_support {

struct CalendarCheck {
    // The day the grid's dot must mark. Unknown (a script may move the clock, and the dot
    // stays until the next rebuild): the dot then need only agree with oldtoday.
    std::optional<host::Date> today;
    // setdate ran: it changes the date text without a rebuild, by design, so the grid is not
    // compared with the date text; the marks must still agree with the variables.
    bool gridMayLag = false;
};

// The first broken rule on the calendar in w, or "" when it is consistent.
std::string calendarViolation(const host::Window& w, const CalendarCheck& check = {});

}  // namespace testing_support
