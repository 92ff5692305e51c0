// Picking a day: a click on a day cell, the arrow keys by a day or a week (into the next
// month when the step leaves the grid's days), Page Up and Page Down by a month, and the keys
// that push buttons. A double-click on a day accepts it through Done.
#include "calendar/calendar.hpp"
#include "host/date.hpp"
#include "host/text.hpp"

namespace calendar {

using host::Object;

void Calendar::updatedate(std::string_view objValue, std::string_view objName) {
    // 1. An empty cell holds no day.
    if (host::isBlank(objValue)) return;

    // 4. and 5. worked out first: after setdate the grid may show another month than the date
    // text, and a day that month lacks must leave everything as it was.
    Object date = attach("wkDATE");
    std::string picked;
    try {
        const host::Date current = host::dateVal(date.text());
        picked = host::format(
            host::dateVal(host::strval(host::month(current)) + "/" + std::string(objValue) + "/" +
                          host::strval(host::year(current))),
            "D8");
    } catch (const host::ConversionError&) {
        beep();
        return;
    }

    // 2. and 3. The highlight moves; the rest of the grid stays.
    if (oldname.isAssigned() && !host::isBlank(oldname.value()))
        attach(oldname.value()).setColor(host::Transparent);
    oldname = std::string(objName);
    attach(objName).setColor(host::Yellow);
    date.setText(picked);
}

void Calendar::cellMouseClick(host::Event& e) {
    Object self = e.self();
    updatedate(self.text(), self.name());
}

void Calendar::keyPhysical(host::Event& e) {
    // 1. and 2. The current cell number stands behind the six characters of "wkDATE".
    const std::string_view key = e.vchar();
    const double num = host::numval(host::substr(oldname.value(), 7, 2));

    // 3.
    if (key == "VK_LEFT") {
        check_out_month(-1, num);
    } else if (key == "VK_RIGHT") {
        check_out_month(1, num);
    } else if (key == "VK_UP") {
        check_out_month(-7, num);
    } else if (key == "VK_DOWN") {
        check_out_month(7, num);
    } else if (key == "VK_PRIOR" || key == "VK_NEXT") {
        Object date = attach("wkDATE");
        date.setText(addmonth(date.text(), key == "VK_PRIOR" ? -1 : 1));
        updatemap();
    } else if (key == "VK_RETURN") {
        attach(wkENTERKEY.value()).pushButton();
    } else if (key == "VK_ESCAPE") {
        attach("btCANCEL").pushButton();
    } else if (key == "VK_TAB") {
        tabRing(e.isShiftKeyDown());
    } else {
        beep();
    }
}

// Moves the selection by y cells: inside the month by the highlight alone, out of it by days.
void Calendar::check_out_month(std::int16_t y, double num) {
    const double target = num + y;
    if (target > 37 || target < 1) return move_to_new_month(y);
    Object next = cell(host::int_(target));  // the cell named "wkDATE" and that number
    if (!next.isAssigned() || host::isBlank(next.text())) return move_to_new_month(y);
    updatedate(next.text(), next.name());
}

void Calendar::move_to_new_month(std::int16_t x) {
    Object date = attach("wkDATE");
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
    // 1. and 2. Only a day cell that shows a day passes, tested in this order.
    Object target = e.getTarget();
    if (target.name() == "wkDATE") return;
    if (target.className() != "Text") return;
    if (host::substr(target.name(), 1, 6) != "wkDATE") return;
    if (!target.isAssigned()) return;
    if (host::isBlank(host::rtrim(host::ltrim(target.text())))) return;

    // 3. The click before this one has already selected the day.
    attach("btDONE").pushButton();
}

}  // namespace calendar
