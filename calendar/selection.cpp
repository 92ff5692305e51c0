// Picking a day: a click on a day cell, the arrow keys by a day or a week (into the next
// month when the step leaves the grid's days), Page Up and Page Down by a month, and the keys
// that push buttons. A double-click on a day accepts it through Done.
#include "calendar/calendar.hpp"
#include "calendar/day_cell.hpp"
#include "host/date.hpp"
#include "host/keys.hpp"
#include "host/text.hpp"

namespace calendar {

using host::Object;

Object Calendar::cellNamed(std::string_view name) {
    const int n = cellNumber(name);
    return n != 0 ? cell(n) : attach(name);
}

void Calendar::updatedate(std::string_view objValue, std::string_view objName) {
    // An empty cell holds no day.
    if (host::isBlank(objValue)) return;

    // The new date is worked out before anything changes: after setdate the grid may show
    // another month than the date text, and a day that month lacks must leave everything as
    // it was.
    // A day the rules refuse (outside the bounds, or unmarked where only marked days may be
    // picked) is not picked either.
    const std::optional<host::Date> picked = cellDate(objValue);
    if (!picked || !rules().allows(*picked)) {
        beep();
        return;
    }

    // The highlight moves; the rest of the grid stays.
    if (oldname.isAssigned() && !host::isBlank(oldname.value()))
        cellNamed(oldname.value()).setColor(host::Transparent);
    oldname = std::string(objName);
    cellNamed(objName).setColor(host::Yellow);
    dateBox().setText(host::format(*picked, "D8"));
}

// The date a day cell's text stands for, in the month the date text shows; none for a text
// that shows no day, or a day that month lacks.
std::optional<host::Date> Calendar::cellDate(std::string_view cellText) const {
    const std::optional<int> day = dayShown(cellText);
    if (!day) return std::nullopt;
    try {
        const host::Date shown = host::dateVal(dateBox().text());
        return host::Date::fromCivil(host::year(shown), host::month(shown), *day);
    } catch (const host::ConversionError&) {
        return std::nullopt;
    }
}

void Calendar::cellMouseClick(host::Event& e) {
    Object self = e.self();
    updatedate(self.text(), self.name());
}

void Calendar::keyPhysical(host::Event& e) {
    // The selected cell's number, read back from its name.
    const std::string_view key = e.vchar();
    const int num = cellNumber(oldname.value());

    if (key == host::key::left) {
        check_out_month(-1, num);
    } else if (key == host::key::right) {
        check_out_month(1, num);
    } else if (key == host::key::up) {
        check_out_month(-7, num);
    } else if (key == host::key::down) {
        check_out_month(7, num);
    } else if (key == host::key::pageUp || key == host::key::pageDown) {
        Object date = dateBox();
        date.setText(addmonth(date.text(), key == host::key::pageUp ? -1 : 1));
        updatemap();
    } else if (key == host::key::enter) {
        attach(wkENTERKEY.value()).pushButton();
    } else if (key == host::key::escape) {
        attach("btCANCEL").pushButton();
    } else if (key == host::key::tab) {
        tabRing(e.isShiftKeyDown());
    } else {
        beep();
    }
}

// Moves the selection by y cells: inside the month by the highlight alone, out of it by days.
// Where the rules refuse the day a step lands on, the selection goes on by the same step to the
// next day they allow (the next marked day), and stops at a bound.
void Calendar::check_out_month(std::int16_t y, int num) {
    int steps = y;
    if (!rules().none()) {
        const host::Date from = host::dateVal(dateBox().text());
        const std::optional<host::Date> to = rules().step(from, y);
        if (!to) {
            beep();
            return;
        }
        steps = static_cast<int>(*to - from);
    }
    const int target = num + steps;
    if (target > 37 || target < 1) return move_to_new_month(steps);
    Object next = cell(target);
    if (!next.isAssigned() || host::isBlank(next.text())) return move_to_new_month(steps);
    updatedate(next.text(), next.name());
}

void Calendar::move_to_new_month(int x) {
    Object date = dateBox();
    const host::Date current = host::dateVal(date.text());
    try {
        date.setText(host::format(current + x, "D8"));
    } catch (const host::ConversionError&) {
        beep();  // past the first or last day of the date range: the date stays
        return;
    }
    updatemap();
}

void Calendar::mouseDouble(host::Event& e) {
    // Only a day cell that shows a day passes, tested in this order.
    Object target = e.getTarget();
    if (target.name() == "wkDATE") return;
    if (target.className() != "Text") return;
    if (!isDayCell(target.name())) return;
    if (!target.isAssigned()) return;
    if (host::isBlank(host::rtrim(host::ltrim(target.text())))) return;

    // The click before this one has already selected the day.
    attach("btDONE").pushButton();
}

}  // namespace calendar
