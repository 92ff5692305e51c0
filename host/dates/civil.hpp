// Exact day arithmetic on the proleptic Gregorian calendar; day 0 is 01/01/0001. The work is
// done by <chrono>'s calendar types: integer arithmetic, no time zone or locale.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "host/date.hpp"

namespace host::civil {

struct Ymd {
    int year;
    int month;  // 1 .. 12
    int day;    // 1 .. 31
};

namespace chr = std::chrono;

// sys_days counts from 01/01/1970; the host's day numbers from 01/01/0001.
inline constexpr std::int32_t kUnixEpoch = 719'162;

constexpr bool isLeapYear(int y) {
    return chr::year{y}.is_leap();
}

constexpr int daysInMonth(int y, int m) {
    return static_cast<int>(static_cast<unsigned>(
        (chr::year{y} / chr::month(static_cast<unsigned>(m)) / chr::last).day()));
}

// The day number of a valid date.
constexpr std::int32_t daysFromCivil(int y, int m, int d) {
    const chr::sys_days days{chr::year{y} / chr::month(static_cast<unsigned>(m)) /
                             chr::day(static_cast<unsigned>(d))};
    return days.time_since_epoch().count() + kUnixEpoch;
}

constexpr Ymd civilFromDays(std::int32_t days) {
    const chr::year_month_day ymd{chr::sys_days{chr::days{days - kUnixEpoch}}};
    return Ymd{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Sunday = 1 .. Saturday = 7.
constexpr int weekdayOf(std::int32_t days) {
    return static_cast<int>(
               chr::weekday{chr::sys_days{chr::days{days - kUnixEpoch}}}.c_encoding()) +
           1;
}

inline constexpr std::string_view kMonthNames[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Sunday first, as doword counts them.
inline constexpr std::string_view kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// Whether y, m, d name a day of the supported range.
constexpr bool isDay(int y, int m, int d) {
    return yearInRange(y) && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

constexpr std::int32_t kFirstDay = daysFromCivil(kFirstYear, 1, 1);
constexpr std::int32_t kLastDay = daysFromCivil(kLastYear, 12, 31);

static_assert(daysFromCivil(1, 1, 1) == 0);
static_assert(daysFromCivil(1970, 1, 1) == kUnixEpoch);
static_assert(weekdayOf(0) == 2);  // 01/01/0001 was a Monday
static_assert(Date().dayNumber() == kFirstDay);

}  // namespace host::civil
