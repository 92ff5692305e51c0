// Date values: building them, taking them apart, and day arithmetic.
#include "host/date.hpp"

#include <algorithm>

#include "host/dates/civil.hpp"
#include "host/text/conversion.hpp"

namespace host {
namespace {

bool inRange(long long days) {
    return days >= civil::kFirstDay && days <= civil::kLastDay;
}

civil::Ymd partsOf(Date d) {
    return civil::civilFromDays(d.dayNumber());
}

}  // namespace

Date Date::fromDayNumber(std::int32_t days) {
    if (!inRange(days)) failConversion("date out of range", std::to_string(days));
    return Date(days);
}

Date Date::fromCivil(int year, int month, int day) {
    // The check must come before the conversion: <chrono> would carry a surplus day into the next
    // month, so 2/30/2023 would quietly become 03/02/2023.
    if (!civil::isDay(year, month, day)) {
        failConversion("not a date", std::to_string(month) + "/" + std::to_string(day) + "/" +
                                         std::to_string(year));
    }
    return Date(civil::daysFromCivil(year, month, day));
}

Date Date::first() {
    return Date(civil::kFirstDay);
}

Date Date::last() {
    return Date(civil::kLastDay);
}

int day(Date d) {
    return partsOf(d).day;
}
int month(Date d) {
    return partsOf(d).month;
}
int year(Date d) {
    return partsOf(d).year;
}
// The text overloads read through dateVal, so a text that is not a date throws ConversionError
// here too.
int day(std::string_view dateText) {
    return day(dateVal(dateText));
}
int month(std::string_view dateText) {
    return month(dateVal(dateText));
}
int year(std::string_view dateText) {
    return year(dateVal(dateText));
}

int doword(Date d) {
    return civil::weekdayOf(d.dayNumber());
}

int daysInMonth(Date d) {
    const civil::Ymd p = partsOf(d);
    return civil::daysInMonth(p.year, p.month);
}

// The bounds are compared before adding, so no count of days can overflow.
Date operator+(Date d, long long days) {
    if (days > civil::kLastDay - d.dayNumber() || days < civil::kFirstDay - d.dayNumber()) {
        failConversion("date out of range", format(d, "D8") + " + " + std::to_string(days));
    }
    return Date::fromDayNumber(static_cast<std::int32_t>(d.dayNumber() + days));
}

Date operator-(Date d, long long days) {
    // Same check as for +, with the bounds mirrored. Calling + with -days instead would overflow
    // for the lowest long long.
    if (days < d.dayNumber() - civil::kLastDay || days > d.dayNumber() - civil::kFirstDay) {
        failConversion("date out of range", format(d, "D8") + " - " + std::to_string(days));
    }
    return Date::fromDayNumber(static_cast<std::int32_t>(d.dayNumber() - days));
}

long long operator-(Date a, Date b) {
    return static_cast<long long>(a.dayNumber()) - b.dayNumber();
}

}  // namespace host

namespace host {

// ISO 8601 week: 01/01/2000 is a Saturday, so fromMonday is 5 and the Thursday is 12/30/1999. That
// is 363 days after 01/01/1999, and 363 / 7 + 1 gives week 52 of 1999.
IsoWeek isoWeek(Date d) {
    // The week's Thursday decides its year.
    const int fromMonday = (doword(d) + 5) % 7;  // Monday = 0 .. Sunday = 6
    const std::int32_t thursday = d.dayNumber() - fromMonday + 3;
    const int year = civil::civilFromDays(thursday).year;
    return {year, (thursday - civil::daysFromCivil(year, 1, 1)) / 7 + 1};
}

Date addMonths(Date d, long long months) {
    // Bounding months first keeps the month index below from overflowing; a larger shift would
    // leave the year range anyway.
    if (months > 12LL * kLastYear || months < -12LL * kLastYear)
        failConversion("date out of range", format(d, "D8") + " + " + std::to_string(months) + "m");
    const civil::Ymd p = partsOf(d);
    const long long index = static_cast<long long>(p.year) * 12 + (p.month - 1) + months;
    // Division rounds towards minus infinity so that m stays in 1 .. 12 below zero: index -1 gives
    // y = -1 and m = 12.
    const long long y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const int m = static_cast<int>(index - y * 12) + 1;
    if (y < kFirstYear || y > kLastYear)
        failConversion("date out of range", format(d, "D8") + " + " + std::to_string(months) + "m");
    const int yy = static_cast<int>(y);
    // The day is cut to the length of the target month: 01/31/2023 plus one month gives
    // 02/28/2023. Adding a month and taking it away again may therefore not return to the same
    // day.
    return Date::fromCivil(yy, m, std::min(p.day, civil::daysInMonth(yy, m)));
}

}  // namespace host
