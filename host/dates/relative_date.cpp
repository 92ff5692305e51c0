// Dates counted from today, as a person writes them on a command line.
#include <charconv>

#include "host/date.hpp"

namespace host {

// Reads a sign, a count and a unit letter, so "+2w" is 14 days after today; a text that does not
// fit gives nullopt.
std::optional<Date> relativeDate(std::string_view text, Date today) {
    if (text == "today") return today;
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    long long n = 0;
    const char* end = text.data() + text.size() - 1;
    // The range stops before the unit letter, so the count must fill everything between sign and
    // unit.
    const auto [at, ec] = std::from_chars(text.data() + 1, end, n);
    if (ec != std::errc() || at != end) return std::nullopt;
    if (text[0] == '-') n = -n;
    try {
        switch (text.back()) {
            case 'd':
                return today + n;
            case 'w':
                // The limit keeps n * 7 far from overflow; the year case does the same for n * 12.
                if (n > 1'000'000 || n < -1'000'000) return std::nullopt;
                return today + n * 7;
            case 'm':
                return addMonths(today, n);
            case 'y':
                if (n > 100'000 || n < -100'000) return std::nullopt;
                return addMonths(today, n * 12);
            default:
                return std::nullopt;
        }
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace host
