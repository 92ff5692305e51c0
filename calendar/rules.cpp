// The days the person's rules allow (host/day_rules.hpp): every date the calendar takes from
// outside, and every jump to today, lands inside them, so Done hands back an allowed day.
#include "calendar/calendar.hpp"
#include "host/date.hpp"
#include "host/text.hpp"

namespace calendar {

host::Date Calendar::allowedNear(host::Date d, int direction) const {
    if (rules().allows(d)) return d;
    return rules().nearest(d, direction).value_or(d);
}

std::string Calendar::startingDate(const std::string& value) const {
    if (host::isBlank(value)) return host::format(allowedNear(today()), "D8");
    try {
        const host::Date d = host::dateVal(value);
        return rules().allows(d) ? value : host::format(allowedNear(d), "D8");
    } catch (const host::ConversionError&) {
        return host::format(allowedNear(today()), "D8");
    }
}

}  // namespace calendar
