// --date-format: a result that is a date, rewritten for shell scripts.
#pragma once

#include <string>
#include <string_view>

// The result with its date written by fmt, strftime-style: %Y (four digits), %m, %d (two
// digits), %B and %b (month name, full and first three letters), %A and %a (weekday name,
// full and first three letters), %j (day of the year, three digits) and %%. Any other
// character, or % before another character, stands as it is. An empty result, or one that is
// no date, comes back unchanged.
std::string formatResult(std::string_view result, std::string_view fmt);

// Why fmt is no date format ("" when it is one): % before a character it does not know, or
// at the end.
std::string dateFormatProblem(std::string_view fmt);
