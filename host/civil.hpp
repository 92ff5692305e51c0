// Exact day arithmetic on the proleptic Gregorian calendar; day 0 is 01/01/0001.
// Every function here is plain integer arithmetic, valid for every day from day 0 on.
#pragma once

#include <cstdint>
#include <string_view>

namespace host::civil {

struct Ymd {
    int year;
    int month;  // 1 .. 12
    int day;    // 1 .. 31
};

constexpr bool isLeapYear(int y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

constexpr int daysInMonth(int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

// Counting from 03/01 of year 0 puts the leap day at the end of each counted year, so the
// month lengths from March on follow the fixed pattern (153 * m + 2) / 5.
constexpr std::int32_t daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = y / 400;  // y >= 0 for every year from 1 on
    const int yoe = y - era * 400;
    const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 306: 03/01/0000 .. 01/01/0001
}

constexpr Ymd civilFromDays(std::int32_t days) {
    const std::int32_t z = days + 306;
    const int era = z / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return Ymd{yoe + era * 400 + (m <= 2), m, d};
}

inline constexpr std::string_view kMonthNames[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Sunday first, as doword counts them.
inline constexpr std::string_view kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

constexpr std::int32_t kFirstDay = daysFromCivil(100, 1, 1);
constexpr std::int32_t kLastDay = daysFromCivil(9999, 12, 31);

static_assert(daysFromCivil(1, 1, 1) == 0);
static_assert(civilFromDays(kLastDay).year == 9999 && civilFromDays(kLastDay).day == 31);

}  // namespace host::civil
