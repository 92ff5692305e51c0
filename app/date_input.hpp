// --date: the starting date a person names on the command line.
#pragma once

#include <string>
#include <string_view>

#include "host/date.hpp"
#include "host/result.hpp"

namespace app {

// The date text names: in the --date-format pattern fmt when fmt is not empty (tried first,
// so a date goes in as it comes out), else YYYY-MM-DD or MM/DD/YYYY, always with a four-digit
// year. Else the problem, in one line with the text shown escaped, when text names no day of
// 01/01/0100 .. 12/31/9999.
host::Result<host::Date> parseDateArgument(std::string_view text, std::string_view fmt);

// The same reading for a date a person types into a form: the date, or why the text that has
// a date's shape names no day ("February 1994 has no day 30"); "" for a text of no date's shape.
host::Result<host::Date> readDateText(std::string_view text, std::string_view fmt);

}  // namespace app
