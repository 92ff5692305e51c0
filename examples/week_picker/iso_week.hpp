// ISO 8601 weeks: weeks run Monday to Sunday, and week 1 of a year is the week that holds its
// first Thursday, so the days around New Year may belong to the week of the other year.
#pragma once

#include <string>

#include "host/date.hpp"

namespace week_picker {

struct IsoWeek {
    int year;  // the ISO year, which differs from the date's own year around New Year
    int week;  // 1 .. 53
    host::Date monday, sunday;
};

IsoWeek isoWeek(host::Date d);

// 1 for Monday .. 7 for Sunday.
int isoWeekday(host::Date d);

// "1994-W42", the ISO 8601 week designation.
std::string designation(const IsoWeek& w);

}  // namespace week_picker
