// How the calendar presents itself: the day cells by their dates (a blank one nameless and
// disabled, a day the rules refuse disabled and said to be unavailable, a marked one with its
// note), the selected one current, today's cell said to be today, the week numbers as the
// weeks they are, the buttons by what they do, the default one marked; after a change, the
// chosen date in words.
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

// What more there is to say of a day: today, unavailable, its mark and note.
std::string aboutDay(bool isToday, bool allowed, bool marked, const std::string& note) {
    std::string about = isToday ? "today" : "";
    const auto add = [&about](std::string_view part) {
        if (!about.empty()) about += ", ";
        about += part;
    };
    if (!allowed) add("unavailable");
    if (marked) add(note.empty() ? std::string("marked") : "marked: " + note);
    return about;
}

}  // namespace

// Asked for every object at every drawing, so made without a description or a lookup: beside
// the day cells only a button has a state, whether Enter pushes it.
host::States Calendar::states(host::Object o) const {
    host::States s;
    const int cell = cellNumber(o.name());
    if (cell == 0) {
        s.isDefault = o.cls() == host::ObjClass::Button && o == attach(wkENTERKEY.value());
        return s;
    }
    const bool selected = oldname.isAssigned() && cell == cellNumber(oldname.value());
    if (rules().none()) {  // without rules a day is never refused
        s.selected = selected;
        s.disabled = !dayShown(o.text());
        return s;
    }
    const std::optional<host::Date> d = cellDate(o.text());
    s.selected = d && selected;
    s.disabled = !d || !rules().allows(*d);  // a blank cell stands for no day and picks nothing
    s.marked = d && rules().marked(*d);
    return s;
}

host::Description Calendar::describe(host::Object o) const {
    using host::Role;
    if (isDayCell(o.name())) {
        const std::optional<host::Date> d = cellDate(o.text());
        host::Description cell{Role::cell, d ? inWords(*d) : std::string(), states(o), {}};
        if (d)
            cell.description =
                aboutDay(*d == today(), rules().allows(*d), rules().marked(*d), rules().note(*d));
        return cell;
    }
    for (const ButtonName& b : kButtonNames) {
        if (o != attach(b.button)) continue;
        return {Role::button, std::string(b.name), states(o), {}};
    }
    if (o == dateBox()) return {Role::text, o.text(), {}, {}};
    if (o.name() == "#grid") return {Role::grid, shownMonth(), {}, {}};
    host::Description fromDesign = host::describeFromDesign(o);
    // The weekday titles are said in full, the person's first weekday in the first column.
    if (const int column = weekdayTitleColumn(o.name()); column != 0) {
        const host::DateNames& names = datePreferences().names;
        fromDesign.name = std::string(names.weekday(names.weekdayInColumn(column)));
    }
    // A week number heads its row of days: "Week 42".
    if (isWeekNumber(o.name()) && !o.text().empty()) fromDesign.name = "Week " + o.text();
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
        return format(d, "DM4O(%M)") + " " + std::to_string(host::year(d));
    } catch (const host::ConversionError&) {
        return {};
    }
}

// The chosen day in words, with ", today" on today and a marked day's note.
std::string Calendar::announcement() const {
    try {
        const host::Date d = host::dateVal(dateBox().text());
        std::string words = inWords(d);
        if (d == today()) words += ", today";
        if (rules().marked(d) && !rules().note(d).empty()) words += ": " + rules().note(d);
        return words;
    } catch (const host::ConversionError&) {
        return {};
    }
}

}  // namespace calendar
