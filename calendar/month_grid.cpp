// The month grid and the month step: the whole month display is rebuilt from the date text in
// wkDATE, and a date text is moved by whole months.
#include <algorithm>
#include <array>

#include "calendar/calendar.hpp"
#include "host/date.hpp"
#include "host/date_preferences.hpp"
#include "host/text.hpp"

namespace calendar {

using host::Object;

namespace {

// The day numbers 1 to 31 as strval writes them, made once: a refresh writes 37 cell texts
// and should not spend most of its time making the same texts again.
const std::array<std::string, 32>& dayTexts() {
    static const std::array<std::string, 32> texts = [] {
        std::array<std::string, 32> t;
        for (int j = 1; j <= 31; ++j) t[j] = host::strval(j);
        return t;
    }();
    return texts;
}

// The month's name is fitted to the caption's width, the weekdays' to a column's.
constexpr int kMonthCells = 12;
constexpr int kWeekdayCells = 4;

}  // namespace

// The weekday titles over the columns, from the person's first weekday on.
void Calendar::nameweekdays() {
    const host::DateNames& names = datePreferences().names;
    for (int c = 1; c <= 7; ++c) {
        const std::string_view name = names.weekdayShort(names.weekdayInColumn(c));
        attach("#day" + host::strval(c)).setText(host::fitText(name, kWeekdayCells));
    }
}

// Beside each row that shows a day, the ISO week of its Thursday: the week that holds most of
// the row's days, whatever weekday the row starts on.
void Calendar::numberweeks(host::Date first, int firstCell) {
    const int thursday = datePreferences().names.column(5);
    const int lastCell = firstCell + host::daysInMonth(first) - 1;
    for (int r = 1; r <= 6; ++r) {
        host::Object number = attach("wkWEEK" + host::strval(r));
        const int rowFirst = 7 * (r - 1) + 1;
        if (rowFirst > lastCell || rowFirst + 6 < firstCell) {
            number.setText("");
            continue;
        }
        try {
            const host::Date day = first + (rowFirst + thursday - 1 - firstCell);
            number.setText(host::strval(host::isoWeek(day).week));
        } catch (const host::ConversionError&) {
            number.setText("");  // a Thursday before the first day of the date range
        }
    }
}

void Calendar::updatemap() {
    // The user sees one repaint at the end, and waits meanwhile.
    setMouseShape(host::MouseWait);
    delayScreenUpdates(host::Yes);

    // The month on show, worked out afresh from the date text, and its name (as "DM4O(%M)"
    // writes it) in the person's names: the design's all fit the caption, a locale's are fitted.
    const host::DatePreferences& preferences = datePreferences();
    const host::Date wkDaten = host::dateVal(dateBox().text());
    const std::int16_t wkyy = host::year(wkDaten);
    const std::int16_t wkmm = host::month(wkDaten);
    const std::string_view monthName = preferences.names.month(wkmm);
    if (preferences.names.locale().empty())
        attach("wkMonthDisplay").setText(monthName);
    else
        attach("wkMonthDisplay").setText(host::fitText(monthName, kMonthCells));
    const std::int16_t wkdd = host::day(wkDaten);
    const host::Date wkbg = host::Date::fromCivil(wkyy, wkmm, 1);
    const auto wkdow = static_cast<std::int16_t>(preferences.names.column(host::doword(wkbg)));
    const std::int16_t wknum = host::daysInMonth(wkDaten);

    // Both old marks go before either new one is set, so a mark that lands on the
    // cell it left ends up set.
    if (oldname.isAssigned() && !host::isBlank(oldname.value()))
        cellNamed(oldname.value()).setColor(host::Transparent);
    if (oldtoday.isAssigned() && !host::isBlank(oldtoday.value()))
        cellNamed(oldtoday.value()).setPatternStyle(host::EmptyPattern);

    // Today's mark, only when both the month and the year are today's.
    const host::Date now = today();
    if (wkmm == host::month(now) && wkyy == host::year(now)) {
        const int todayCell = host::day(now) + wkdow - 1;
        oldtoday = cellName(todayCell);
        cell(todayCell).setPatternStyle(host::MediumDotPattern);
    } else {
        oldtoday = "";
    }

    // The new cell texts: blanks before the 1st, the days, blanks after the last day.
    const std::array<std::string, 32>& strvalOf = dayTexts();
    std::array<std::string_view, 38> wkdate_array;  // entries 1 to 37
    if (wkdow > 1)
        for (std::int16_t i = 1; i <= wkdow - 1; ++i) wkdate_array[i] = "";
    std::int16_t j = 0;
    for (std::int16_t i = wkdow; i <= wknum + wkdow - 1; ++i) {
        ++j;
        wkdate_array[i] = strvalOf[j];
    }
    if (wknum + wkdow - 1 < 37)
        for (std::int16_t i = wknum + wkdow; i <= 37; ++i) wkdate_array[i] = "";

    // Every cell is written, changed or not.
    for (std::int16_t i = 1; i <= 37; ++i) cell(i).setText(wkdate_array[i]);
    if (preferences.weekNumbers) numberweeks(wkbg, wkdow);

    // The selection follows the day of the date text; oldname keeps the cell's own name.
    Object selected = cell(wkdd + wkdow - 1);
    selected.setColor(host::Yellow);
    oldname = std::string(selected.name());

    // The refresh is over: one repaint, and the user may go on.
    delayScreenUpdates(host::No);
    setMouseShape(host::MouseArrow);
}

std::string Calendar::addmonth(const std::string& CurrentDate, std::int16_t AdditionalMonth) {
    // Both offsets come from one division rounded toward zero, so they never have opposite
    // signs: -1 is no year back and one month back.
    const host::Date current = host::dateVal(CurrentDate);
    int dy = host::day(current);
    long long mnth = host::month(current) + host::int_(host::mod(AdditionalMonth, 12));
    long long yr = host::year(current) + host::int_(AdditionalMonth / 12.0);

    // One wrap brings the month into 1 to 12.
    if (mnth > 12) {
        mnth -= 12;
        yr += 1;
    }
    if (mnth < 1) {
        mnth += 12;
        yr -= 1;
    }

    // A year outside the date range has no day that converts; a short year would even be
    // read as 19xx. The date stays as it is, and the user hears that it did.
    if (!host::yearInRange(yr)) {
        beep();
        return CurrentDate;
    }

    // Back off the day to the last one the month has.
    const host::Date first = host::Date::fromCivil(static_cast<int>(yr), static_cast<int>(mnth), 1);
    const host::Date nd = host::Date::fromCivil(static_cast<int>(yr), static_cast<int>(mnth),
                                                std::min(dy, host::daysInMonth(first)));

    // A day the rules refuse gives the nearest one they allow in the step's direction; a step
    // that gets no further than the date already is stops there, and the user hears it.
    if (rules().allows(nd)) return host::format(nd, "D8");
    const host::Date allowed = allowedNear(nd, AdditionalMonth);
    if (AdditionalMonth > 0 ? allowed <= current : allowed >= current) {
        beep();
        return CurrentDate;
    }
    return host::format(allowed, "D8");
}

}  // namespace calendar
