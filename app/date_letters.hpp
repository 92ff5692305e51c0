// The conversions of --date-format, one row each: what part of a date the letter stands for
// and how strftime writes it for a result. The same letters read --date back (date_input.cpp),
// so a date goes in as it comes out; "%%" is a plain % in both.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace app {

enum class DatePart : std::uint8_t {
    year,          // four digits
    month,         // two digits
    day,           // two digits
    yearDay,       // three digits
    monthName,     // in full
    monthShort,    // its first three letters
    weekdayName,   // in full
    weekdayShort,  // its first three letters
};

struct DateLetter {
    char letter;
    DatePart part;
    std::string_view strftime;
};

inline constexpr DateLetter kDateLetters[] = {
    {'Y', DatePart::year, "%4Y"},       {'m', DatePart::month, "%m"},
    {'d', DatePart::day, "%d"},         {'j', DatePart::yearDay, "%j"},
    {'B', DatePart::monthName, "%B"},   {'b', DatePart::monthShort, "%b"},
    {'A', DatePart::weekdayName, "%A"}, {'a', DatePart::weekdayShort, "%a"},
};

// The row of the letter after a %; nullptr for a letter that is no conversion.
constexpr const DateLetter* dateLetter(char c) {
    const auto* row = std::find_if(std::begin(kDateLetters), std::end(kDateLetters),
                                   [c](const DateLetter& l) { return l.letter == c; });
    return row == std::end(kDateLetters) ? nullptr : row;
}

}  // namespace app
