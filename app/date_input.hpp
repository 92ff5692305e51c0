// --date: the starting date a person names on the command line.
#pragma once

#include <string>
#include <string_view>

#include "host/date.hpp"
#include "host/date_names.hpp"
#include "host/result.hpp"

namespace app {

// The date text names: in the --date-format pattern fmt when fmt is not empty (tried first,
// so a date goes in as it comes out, its %B %b %A %a in the design's English names), else
// YYYY-MM-DD or MM/DD/YYYY, always with a four-digit year. Else the problem, in one line with
// the text shown escaped, when text names no day of 01/01/0100 .. 12/31/9999.
host::Result<host::Date> parseDateArgument(std::string_view text, std::string_view fmt,
                                           std::string_view option = "--date");

// The same with the month and weekday names of names (a month as named in a date or alone).
host::Result<host::Date> parseDateArgument(std::string_view text, std::string_view fmt,
                                           std::string_view option, const host::DateNames& names);

// The same, or a date counted from today ("today", "+3d", "-2w", "+1m", "+1y"), tried first.
host::Result<host::Date> parseDateArgument(std::string_view text, std::string_view fmt,
                                           std::string_view option, host::Date today,
                                           const host::DateNames& names);

// The same reading for a date a person types into a form (in the person's names): the date, or
// why the text that has a date's shape names no day ("February 1994 has no day 30"); "" for a
// text of no date's shape.
host::Result<host::Date> readDateText(std::string_view text, std::string_view fmt,
                                      const host::DateNames& names = host::DateNames());

}  // namespace app
