// What makes an object a day cell and what a day cell shows, decided here once for the whole
// form: a day cell is named "wkDATE" and its cell number (1 to 37), and names match without
// regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calendar {

// The name of day cell n as the form's methods build it: "wkDate" and n, "wkDate27".
std::string cellName(int n);

// The cell number (1 to 37) behind the six characters of "wkDATE", in any case, in a day
// cell's name; 0 for the name of any other object.
int cellNumber(std::string_view name);

inline bool isDayCell(std::string_view name) {
    return cellNumber(name) != 0;
}

// The column (1 to 7) of a weekday title over the grid, "#day" and the column in its name; 0
// for any other object.
int weekdayTitleColumn(std::string_view name);

// Whether an object is the week number beside a row of days ("wkWEEK1" .. "wkWEEK6").
bool isWeekNumber(std::string_view name);

// The day a cell's text shows: digits alone, as the month grid writes them; none for any other
// text, a blank one included.
std::optional<int> dayShown(std::string_view text);

}  // namespace calendar
