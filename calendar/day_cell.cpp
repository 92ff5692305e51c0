/*
 * Turns day-cell names into cell numbers and back, recognises the other numbered texts around the
 * grid, and reads a cell's text as a day with the same whole-number parser that checks the names.
 */
#include "calendar/day_cell.hpp"

#include <charconv>

#include "host/text.hpp"

namespace calendar {

namespace {

// The whole text as a decimal number, or none.
std::optional<int> wholeNumber(std::string_view text) {
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return n;
}

}  // namespace

std::string cellName(int n) {
    return "wkDate" + host::strval(n);
}

int cellNumber(std::string_view name) {
    // The length test comes first so that name[6] exists. The date text "wkDATE" fails it, and
    // "wkDATE07" fails on its zero, so case aside each cell has one spelling.
    if (name.size() < 7 || name.size() > 8 || name[6] == '0') return 0;
    constexpr std::string_view kPrefix = "wkdate";
    for (std::size_t i = 0; i < kPrefix.size(); ++i)
        if ((name[i] | 0x20) != kPrefix[i]) return 0;
    const std::optional<int> n = wholeNumber(name.substr(6));
    return n && *n >= 1 && *n <= 37 ? *n : 0;
}

int weekdayTitleColumn(std::string_view name) {
    if (name.size() != 5 || !name.starts_with("#day")) return 0;
    const int c = name[4] - '0';
    return c >= 1 && c <= 7 ? c : 0;
}

bool isWeekNumber(std::string_view name) {
    return name.size() == 7 && name.starts_with("wkWEEK") && name[6] >= '1' && name[6] <= '6';
}

std::optional<int> dayShown(std::string_view text) {
    return wholeNumber(text);
}

}  // namespace calendar
