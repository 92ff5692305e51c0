/*
 * Checks an open calendar window by reading its objects and comparing them with the variables the
 * form keeps about them. calendarViolation parses the date text, then runs the selection, dot,
 * frame and grid checks in turn and stops at the first that fails. Each check returns an empty
 * string when its rule holds and a description of the mismatch otherwise. Nothing here changes the
 * window, so a check can run between any two events.
 */
#include "tests/support/calendar_checks.hpp"

#include "calendar/calendar.hpp"
#include "host/text/ascii.hpp"

namespace testing_support {
namespace {

// Enough for the longest case: a 31-day month whose day 1 sits in cell 7 ends in cell 7 + 31 - 1 =
// 37.
constexpr int kCells = 37;

std::string cellName(int n) {
    return "wkDATE" + std::to_string(n);
}

// Every cell Yellow or Transparent, exactly one Yellow, and oldname names it.
std::string selectionViolation(const host::Window& w, const calendar::Calendar& cal) {
    int yellow = 0;
    for (int n = 1; n <= kCells; ++n) {
        const host::Object c = w.find(cellName(n));
        if (c.color() != host::Yellow && c.color() != host::Transparent)
            return cellName(n) + " has a colour of its own";
        if (c.color() != host::Yellow) continue;
        ++yellow;
        // Compared exactly, case included, unlike oldtoday in dotViolation. A second Yellow cell
        // with another name already fails here.
        if (c.name() != cal.oldname.value()) return "oldname does not name the Yellow cell";
    }
    return yellow == 1 ? "" : std::to_string(yellow) + " Yellow cells";
}

// At most one dotted cell, and oldtoday names it (blank when none is dotted).
std::string dotViolation(const host::Window& w, const calendar::Calendar& cal) {
    int dotted = 0;
    for (int n = 1; n <= kCells; ++n) {
        if (w.find(cellName(n)).patternStyle() != host::MediumDotPattern) continue;
        ++dotted;
        if (!host::equalsNoCase(cellName(n), cal.oldtoday.value()))
            return "oldtoday does not name the dotted cell";
    }
    // Catches an oldtoday that still names a cell when none is dotted. The trim makes a value of
    // blanks count as no name.
    if (dotted != (host::trimBlanks(cal.oldtoday.value()).empty() ? 0 : 1))
        return std::to_string(dotted) + " dotted cells with oldtoday \"" + cal.oldtoday.value() +
               "\"";
    return "";
}

// Exactly one box framed Black, the others Transparent: the box of the button that
// wkENTERKEY names.
std::string frameViolation(const host::Window& w, const calendar::Calendar& cal) {
    int black = 0;
    for (host::Object o : w.objects()) {
        if (o.cls() != host::ObjClass::Box) continue;
        if (o.frameColor() == host::Black)
            ++black;
        else if (o.frameColor() != host::Transparent)
            return "odd frame on " + std::string(o.name());
    }
    if (black != 1) return std::to_string(black) + " boxes framed Black";
    const host::Object button = w.find(cal.wkENTERKEY.value());
    if (button.cls() != host::ObjClass::Button) return "wkENTERKEY names no button";
    // Counting Black boxes does not say whose box it is; this ties the frame to the default
    // button.
    if (button.container().frameColor() != host::Black)
        return "the framed box is not that of " + cal.wkENTERKEY.value();
    return "";
}

// The cells and the month name show the month of date, its day selected; today's cell is
// dotted when that month holds it.
std::string gridViolation(const host::Window& w, host::Date date, std::optional<host::Date> today) {
    // The cell of day 1. With first = 4, day 1 is in cell 4, day 10 in cell 13, and cells 1 to 3
    // must be empty.
    const int first = host::doword(host::Date::fromCivil(host::year(date), host::month(date), 1));
    const int length = host::daysInMonth(date);
    for (int n = 1; n <= kCells; ++n) {
        const int day = n - first + 1;
        const std::string want = day >= 1 && day <= length ? std::to_string(day) : "";
        if (w.find(cellName(n)).text() != want) return cellName(n) + " does not show " + want;
    }
    if (w.find("wkMonthDisplay").text() != host::format(date, "DM4O(%M)"))
        return "wkMonthDisplay shows another month";
    // Testing this one cell is enough, because selectionViolation has already found exactly one
    // Yellow cell.
    if (w.find(cellName(host::day(date) + first - 1)).color() != host::Yellow)
        return "the day of the date text is not selected";
    if (!today) return "";
    const bool shown =
        host::month(*today) == host::month(date) && host::year(*today) == host::year(date);
    for (int n = 1; n <= kCells; ++n) {
        const bool dotted = w.find(cellName(n)).patternStyle() == host::MediumDotPattern;
        // When today lies in another month, shown is false and any dotted cell fails.
        if (dotted != (shown && n == host::day(*today) + first - 1))
            return cellName(n) + (dotted ? " is dotted" : " is not dotted");
    }
    return "";
}

}  // namespace

std::string calendarViolation(const host::Window& w, const CalendarCheck& check) {
    // The cast is unchecked: the caller must pass a window whose form is a calendar.
    const auto& cal = static_cast<const calendar::Calendar&>(w.form());
    std::optional<host::Date> date;
    try {
        date = host::dateVal(w.find("wkDATE").text());
    } catch (const host::ConversionError&) {
        return "wkDATE holds no date: " + w.find("wkDATE").text();
    }
    std::string v = selectionViolation(w, cal);
    if (v.empty()) v = dotViolation(w, cal);
    if (v.empty()) v = frameViolation(w, cal);
    if (v.empty() && !check.gridMayLag) v = gridViolation(w, *date, check.today);
    // The date text in front tells which date was showing when the rule broke.
    return v.empty() ? v : w.find("wkDATE").text() + ": " + v;
}

}  // namespace testing_support
