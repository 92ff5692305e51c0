// --date-format: a result that is a date, rewritten for shell scripts.
#pragma once

#include <string>
#include <string_view>

#include "host/date_names.hpp"

// The result with its date written by fmt, strftime-style: %Y (four digits), %m, %d (two
// digits), %B and %b (month name as in a date, and its short form), %A and %a (weekday name,
// full and short), %j (day of the year, three digits) and %%; the names are those of names
// (the design's English ones: "October", "Oct", "Friday", "Fri"). Any other character, or %
// before another character, stands as it is. An empty result, or one that is no date, comes
// back unchanged.
std::string formatResult(std::string_view result, std::string_view fmt,
                         const host::DateNames& names = host::DateNames());

// Why fmt is no date format ("" when it is one): % before a character it does not know, or
// at the end.
std::string dateFormatProblem(std::string_view fmt);
