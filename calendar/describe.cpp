// How the calendar presents itself: the day cells by their dates (a blank one nameless and
// disabled), the selected one current, today's cell said to be today, the buttons by what they
// do, the default one marked; after a change, the chosen date in words.
#include "calendar/calendar.hpp"
#include "calendar/day_cell.hpp"
#include "host/date.hpp"
#include "host/text.hpp"

namespace calendar {

namespace {

// The buttons by what they do: their captions are arrows.
struct ButtonName {
    std::string_view button, name;
};
constexpr ButtonName kButtonNames[] = {
    {"btPREVMONTH", "Previous month"},
    {"btNEXTMONTH", "Next month"},
    {"btPREVYEAR", "Previous year"},
    {"btNEXTYEAR", "Next year"},
    {"btTODAY", "Today"},
    {"btDONE", "Done"},
    {"btCANCEL", "Cancel"},
};

// The weekday titles above the grid, "Sun" to "Sat", said in full.
std::string weekdayTitle(std::string_view shortName) {
    for (int d = 1; d <= 7; ++d)
        if (host::weekdayName(d).starts_with(shortName)) return std::string(host::weekdayName(d));
    return std::string(shortName);
}

}  // namespace

host::Description Calendar::describe(host::Object o) const {
    using host::Role;
    if (isDayCell(o.name())) {
        const std::optional<host::Date> d = cellDate(o.text());
        host::Description cell{Role::cell, d ? host::inWords(*d) : std::string(), {}, {}};
        cell.states.selected = d && o == attach(oldname.value());
        cell.states.disabled = !d;  // a blank cell stands for no day and picks nothing
        if (d && *d == today()) cell.description = "today";
        return cell;
    }
    for (const ButtonName& b : kButtonNames) {
        if (o != attach(b.button)) continue;
        host::Description button{Role::button, std::string(b.name), {}, {}};
        button.states.isDefault = o == attach(wkENTERKEY.value());
        return button;
    }
    if (o == dateBox()) return {Role::text, o.text(), {}, {}};
    if (o.name() == "#grid") return {Role::grid, shownMonth(), {}, {}};
    host::Description fromDesign = host::describeFromDesign(o);
    if (fromDesign.role == Role::label && o.container().name() == "#grid")
        fromDesign.name = weekdayTitle(o.text());
    return fromDesign;
}

host::Object Calendar::currentObject() const {
    const host::Object selected = attach(oldname.value());
    return selected.isAssigned() ? selected : Form::currentObject();
}

// The month the grid shows, with its year: "October 1994"; "" when the date text is no date.
std::string Calendar::shownMonth() const {
    try {
        const host::Date d = host::dateVal(dateBox().text());
        return host::format(d, "DM4O(%M)") + " " + std::to_string(host::year(d));
    } catch (const host::ConversionError&) {
        return {};
    }
}

std::string Calendar::announcement() const {
    try {
        const host::Date d = host::dateVal(dateBox().text());
        std::string words = host::inWords(d);
        if (d == today()) words += ", today";
        return words;
    } catch (const host::ConversionError&) {
        return {};
    }
}

}  // namespace calendar
