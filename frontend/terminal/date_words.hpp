// A date text said in words, for the status line that follows the selection.
#pragma once

#include <string>
#include <string_view>

#include "host/date.hpp"

namespace terminal {

// "Friday 14 October 1994" for "10/14/1994", with ", today" when it is today; "" when the
// text is no date.
std::string dateInWords(std::string_view dateText, host::Date today);

}  // namespace terminal
