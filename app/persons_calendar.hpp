// The person's calendar as the command line asks for it: --locale, --first-day,
// --week-numbers, --min, --max, --mark, --marks and --only-marked, made into the desktop's
// date preferences (host/date_preferences.hpp).
#pragma once

#include <cstdio>
#include <string_view>

#include "app/options.hpp"
#include "host/date_preferences.hpp"
#include "host/result.hpp"

namespace app {

// The preferences, with every date read as --date reads it (relative ones from today), and the
// starting date o.date checked against the bounds; else the first problem, in one line.
// stdin is what "--marks -" reads.
host::Result<host::DatePreferences> personsCalendar(const Options& o, host::Date today,
                                                    std::FILE* stdin);

// The weekday (Sunday = 1) --first-day names: sun .. sat, or the full English names, in any
// case; 0 for any other text.
int weekdayNamed(std::string_view text);

}  // namespace app
