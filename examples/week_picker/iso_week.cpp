#include "iso_week.hpp"

#include <iomanip>
#include <sstream>

namespace week_picker {

int isoWeekday(host::Date d) {
    // host::doword counts from Sunday = 1.
    return (host::doword(d) + 5) % 7 + 1;
}

IsoWeek isoWeek(host::Date d) {
    const host::Date monday = d - (isoWeekday(d) - 1);
    // The Thursday of the week decides the year it belongs to.
    const host::Date thursday = monday + 3;
    const int year = host::year(thursday);
    const host::Date january1 = host::Date::fromCivil(year, 1, 1);
    const int week = static_cast<int>((thursday - january1) / 7) + 1;
    return IsoWeek{year, week, monday, monday + 6};
}

std::string designation(const IsoWeek& w) {
    std::ostringstream out;
    out << std::setfill('0') << std::setw(4) << w.year << "-W" << std::setw(2) << w.week;
    return out.str();
}

}  // namespace week_picker
