// Dates and times of day as the forms see them.
//
// A Date is an exact day count on the proleptic Gregorian calendar, limited to
// 01/01/0100 .. 12/31/9999; a TimeOfDay is milliseconds since midnight. No time
// zone, locale or mktime is involved anywhere: arithmetic is integer arithmetic.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

// A text that does not convert (to a date, a number, ...). The message names the text.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The supported range is whole years, 01/01/0100 .. 12/31/9999: these two bounds are the only
// definition of it, and yearInRange the only test of a year against it.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;
constexpr bool yearInRange(long long year) {
    return year >= kFirstYear && year <= kLastYear;
}

class Date {
  public:
    // The first day of the supported range, 01/01/0100, so that a std::vector<Date> can be
    // resized and a Date member needs no initialiser.
    constexpr Date() = default;
    // Day 0 is 01/01/0001; only days of the supported range can be built.
    static Date fromDayNumber(std::int32_t days);  // throws ConversionError outside the range
    static Date fromCivil(int year, int month, int day);  // throws ConversionError if no such day
    static Date first();                                  // 01/01/0100
    static Date last();                                   // 12/31/9999
    constexpr std::int32_t dayNumber() const { return days_; }
    // NOLINTNEXTLINE(modernize-use-nullptr): the 0 is the defaulted comparison's own
    auto operator<=>(const Date&) const = default;

  private:
    explicit Date(std::int32_t days) : days_(days) {}
    // The days of the years before kFirstYear, leap days included.
    static constexpr std::int32_t kFirstDay = (kFirstYear - 1) * 365 + (kFirstYear - 1) / 4 -
                                              (kFirstYear - 1) / 100 + (kFirstYear - 1) / 400;
    std::int32_t days_ = kFirstDay;
};

inline constexpr std::int32_t kMsPerDay = 86'400'000;

struct TimeOfDay {
    std::int32_t ms = 0;  // 0 .. kMsPerDay - 1
    auto operator<=>(const TimeOfDay&) const = default;
};

// Conversions. Each throws ConversionError naming the text when it fails.
Date dateVal(std::string_view text);  // M/D/Y ("2/3/1995", "02/03/1995") or the "D2" form
Date date(std::string_view text);     // same as dateVal
// Today and the time of day come from the desktop's clock: Form::today(), Form::time().

// "D8" and "d8": "10/08/1994"; "D2": "October 01,1997"; "DM4O(%M)": "October".
std::string format(Date d, std::string_view fmt);  // unknown format: ConversionError
std::string string(Date d);                        // default conversion: the "D8" form
std::string string(TimeOfDay t);                   // "HH:MM:SS.mmm"
std::string inWords(Date d);                       // "Friday 21 October 1994"
std::string_view weekdayName(int weekday);         // Sunday = 1 .. Saturday = 7; "" otherwise

int day(Date d);
int month(Date d);
int year(Date d);
int day(std::string_view dateText);  // convert first (dateVal), then take the part
int month(std::string_view dateText);
int year(std::string_view dateText);
int doword(Date d);       // Sunday = 1 .. Saturday = 7
int daysInMonth(Date d);  // 28 .. 31

// The ISO 8601 week of a date: weeks start on Monday, and week 1 is the one that holds the
// year's first Thursday, so the last days of December can lie in week 1 of the next year and
// the first days of January in week 52 or 53 of the one before.
struct IsoWeek {
    int year;
    int week;  // 1 .. 53
    bool operator==(const IsoWeek&) const = default;
};
IsoWeek isoWeek(Date d);

// The date months later (earlier for a negative count) on the same day, or on the month's
// last day where that month is shorter; leaving the range throws ConversionError.
Date addMonths(Date d, long long months);

// A date counted from today: "today", or a sign, a whole number and one of d (days), w
// (weeks), m (months, as addMonths counts them) and y (years): "+3d", "-2w", "+1m", "+1y".
// None for a text of another shape or a date outside the range.
std::optional<Date> relativeDate(std::string_view text, Date today);

// Date plus or minus days; leaving the range throws ConversionError.
Date operator+(Date d, long long days);
Date operator-(Date d, long long days);
long long operator-(Date a, Date b);

}  // namespace host

#endif  // FORMHOST_CXX20
