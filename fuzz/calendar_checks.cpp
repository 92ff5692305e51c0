#include "fuzz/calendar_checks.hpp"

#include <optional>

#include "calendar/calendar.hpp"
#include "host/ascii.hpp"
#include "host/date.hpp"

namespace fuzzing {
namespace {

std::string cellName(int n) {
    return "wkDATE" + std::to_string(n);
}

// Exactly one Yellow cell, and oldname names it as the cell's own name gives it; at most one
// dotted cell, and oldtoday names it (or is blank when none is dotted).
std::string marksViolation(const host::Window& w, const calendar::Calendar& cal) {
    int yellow = 0, dotted = 0;
    for (int n = 1; n <= 37; ++n) {
        const host::Object c = w.find(cellName(n));
        if (c.color() == host::Yellow) {
            ++yellow;
            if (c.name() != cal.oldname.value()) return "oldname does not name the Yellow cell";
        }
        if (c.patternStyle() == host::MediumDotPattern) {
            ++dotted;
            if (!host::equalsNoCase(c.name(), cal.oldtoday.value()))
                return "oldtoday does not name the dotted cell";
        }
    }
    if (yellow != 1) return std::to_string(yellow) + " Yellow cells";
    if (dotted != (host::trimBlanks(cal.oldtoday.value()).empty() ? 0 : 1))
        return std::to_string(dotted) + " dotted cells with oldtoday \"" + cal.oldtoday.value() +
               "\"";
    return "";
}

// Exactly one box framed Black: the box of the button that wkENTERKEY names.
std::string frameViolation(const host::Window& w, const calendar::Calendar& cal) {
    int black = 0;
    for (host::Object o : w.objects())
        if (o.cls() == host::ObjClass::Box && o.frameColor() == host::Black) ++black;
    if (black != 1) return std::to_string(black) + " boxes framed Black";
    const host::Object button = w.find(cal.wkENTERKEY.value());
    if (button.cls() != host::ObjClass::Button) return "wkENTERKEY names no button";
    if (button.container().frameColor() != host::Black)
        return "the framed box is not that of " + cal.wkENTERKEY.value();
    return "";
}

// The cells, the month name and the selection show the month of date.
std::string gridViolation(const host::Window& w, host::Date date) {
    const int first = host::doword(host::Date::fromCivil(host::year(date), host::month(date), 1));
    const int length = host::daysInMonth(date);
    for (int n = 1; n <= 37; ++n) {
        const int day = n - first + 1;
        const std::string want = day >= 1 && day <= length ? std::to_string(day) : "";
        if (w.find(cellName(n)).text() != want) return cellName(n) + " does not show " + want;
    }
    if (w.find("wkMonthDisplay").text() != host::format(date, "DM4O(%M)"))
        return "wkMonthDisplay shows another month";
    if (w.find(cellName(host::day(date) + first - 1)).color() != host::Yellow)
        return "the day of the date text is not selected";
    return "";
}

}  // namespace

std::string calendarViolation(const host::Window& w, bool gridMayLag) {
    const auto& cal = static_cast<const calendar::Calendar&>(w.form());
    std::optional<host::Date> date;
    try {
        date = host::dateVal(w.find("wkDATE").text());
    } catch (const host::ConversionError&) {
        return "wkDATE holds no date: " + w.find("wkDATE").text();
    }
    std::string v = marksViolation(w, cal);
    if (v.empty()) v = frameViolation(w, cal);
    if (v.empty() && !gridMayLag) v = gridViolation(w, *date);
    return v;
}

}  // namespace fuzzing
