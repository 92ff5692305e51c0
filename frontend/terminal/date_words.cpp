#include "frontend/terminal/date_words.hpp"

#include <array>

namespace terminal {

std::string_view weekdayName(int weekday) {
    static constexpr std::array<std::string_view, 7> kNames{
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return weekday >= 1 && weekday <= 7 ? kNames[weekday - 1] : std::string_view();
}

std::string dateInWords(std::string_view dateText, host::Date today) {
    try {
        const host::Date d = host::dateVal(dateText);
        std::string words(weekdayName(host::doword(d)));
        words += ' ' + std::to_string(host::day(d)) + ' ' + host::format(d, "DM4O(%M)") + ' ' +
                 std::to_string(host::year(d));
        if (d == today) words += ", today";
        return words;
    } catch (const host::ConversionError&) {
        return {};
    }
}

}  // namespace terminal
