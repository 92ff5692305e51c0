#include "app/date_input.hpp"

#include "app/date_letters.hpp"

#include <array>
#include <vector>

#include "host/dates/civil.hpp"
#include "host/text/ascii.hpp"
#include "host/text/printable.hpp"

namespace app {

namespace {

// What a pattern read from the text; -1 for a part it did not read.
struct Fields {
    int year = -1, yearDigits = 0, month = -1, day = -1, yearDay = -1, weekday = -1;
};

// least to most digits at text[i].
bool number(std::string_view text, std::size_t& i, std::size_t least, std::size_t most, int& value,
            int* digits = nullptr) {
    std::size_t n = 0;
    value = 0;
    for (; n < most && i + n < text.size() && host::isDigit(text[i + n]); ++n)
        value = value * 10 + (text[i + n] - '0');
    if (n == 0 || n < least) return false;
    if (digits) *digits = static_cast<int>(n);
    i += n;
    return true;
}

// The longest of count names at text[i], in any case; named(k) gives name k's spellings.
template <class Named>
bool name(std::string_view text, std::size_t& i, int count, Named named, int& index) {
    std::size_t longest = 0;
    for (int k = 1; k <= count; ++k) {
        for (const std::string_view word : named(k)) {
            if (word.empty() || word.size() <= longest || text.size() - i < word.size()) continue;
            bool same = true;
            for (std::size_t c = 0; c < word.size() && same; ++c)
                same = host::foldCase(text[i + c]) == host::foldCase(word[c]);
            if (!same) continue;
            index = k;
            longest = word.size();
        }
    }
    i += longest;
    return longest > 0;
}

// The spellings of month m or weekday w that a conversion reads, from names.
std::array<std::string_view, 2> spellings(DatePart part, const host::DateNames& names, int k) {
    switch (part) {
        case DatePart::monthName:
            return {names.monthInDate(k), names.month(k)};
        case DatePart::monthShort:
            return {names.monthShort(k), {}};
        case DatePart::weekdayName:
            return {names.weekday(k), {}};
        default:
            return {names.weekdayShort(k), {}};
    }
}

// The conversion c of a pattern at text[i]. Beside another conversion, with nothing between
// to tell where one ends, a number takes its full width (a year four digits, so "%Y%m%d"
// reads 1994112 as no date rather than guess between 11/02 and 01/12); elsewhere a year takes
// every digit, so a five-digit year reads as one that lies out of range.
bool conversion(char c, bool packed, std::string_view text, std::size_t& i, Fields& f,
                const host::DateNames& names) {
    const auto width = [packed](std::size_t full) { return packed ? full : 1; };
    const DateLetter* letter = dateLetter(c);
    if (!letter) return false;
    switch (letter->part) {
        case DatePart::year:
            return number(text, i, 1, packed ? 4 : 9, f.year, &f.yearDigits);
        case DatePart::month:
            return number(text, i, width(2), 2, f.month);
        case DatePart::day:
            return number(text, i, width(2), 2, f.day);
        case DatePart::yearDay:
            return number(text, i, width(3), 3, f.yearDay);
        case DatePart::monthName:
        case DatePart::monthShort:
            return name(
                text, i, 12, [&](int k) { return spellings(letter->part, names, k); }, f.month);
        case DatePart::weekdayName:
        case DatePart::weekdayShort:
            return name(
                text, i, 7, [&](int k) { return spellings(letter->part, names, k); }, f.weekday);
    }
    return false;
}

// A pattern as its parts: a conversion's letter, or a character to match (a "%%" too).
struct Part {
    char c;
    bool conversion;
};

std::vector<Part> parts(std::string_view pattern) {
    std::vector<Part> out;
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == '%' && p + 1 < pattern.size()) {
            ++p;
            out.push_back({pattern[p], pattern[p] != '%'});
        } else {
            out.push_back({pattern[p], false});
        }
    }
    return out;
}

// False when text does not have the pattern's shape or the pattern names no whole date.
bool scan(std::string_view text, std::string_view pattern, Fields& f,
          const host::DateNames& names) {
    const std::vector<Part> ps = parts(pattern);
    std::size_t i = 0;
    for (std::size_t k = 0; k < ps.size(); ++k) {
        if (ps[k].conversion) {
            const bool packed =
                (k > 0 && ps[k - 1].conversion) || (k + 1 < ps.size() && ps[k + 1].conversion);
            if (!conversion(ps[k].c, packed, text, i, f, names)) return false;
        } else if (i < text.size() && text[i] == ps[k].c) {
            ++i;
        } else {
            return false;
        }
    }
    return i == text.size() && f.year >= 0 && ((f.month >= 0 && f.day >= 0) || f.yearDay >= 0);
}

// The day f names, or why there is none.
host::Result<host::Date> dateOf(const Fields& f) {
    using namespace host::civil;
    if (f.yearDigits > 0 && f.yearDigits < 4) return host::fail("the year needs four digits");
    if (!host::yearInRange(f.year)) {
        return host::fail("it lies outside " + host::format(host::Date::first(), "D8") + " .. " +
                          host::format(host::Date::last(), "D8"));
    }
    if (f.month >= 0 && (f.month < 1 || f.month > 12))
        return host::fail("there is no month " + std::to_string(f.month));
    if (f.month >= 0 && (f.day < 1 || f.day > daysInMonth(f.year, f.month))) {
        return host::fail(std::string(kMonthNames[f.month - 1]) + " " + std::to_string(f.year) +
                          " has no day " + std::to_string(f.day));
    }
    if (f.month < 0 && (f.yearDay < 1 || f.yearDay > (isLeapYear(f.year) ? 366 : 365))) {
        return host::fail("the year " + std::to_string(f.year) + " has no day " +
                          std::to_string(f.yearDay));
    }
    const host::Date d = f.month >= 0 ? host::Date::fromCivil(f.year, f.month, f.day)
                                      : host::Date::fromCivil(f.year, 1, 1) + (f.yearDay - 1);
    if (f.weekday >= 0 && host::doword(d) != f.weekday)
        return host::fail("that day is a " + std::string(kWeekdayNames[host::doword(d) - 1]));
    return d;
}

}  // namespace

host::Result<host::Date> readDateText(std::string_view text, std::string_view fmt,
                                      const host::DateNames& names) {
    const std::string_view patterns[] = {fmt, "%Y-%m-%d", "%m/%d/%Y"};
    std::string why;
    for (const std::string_view pattern : patterns) {
        Fields f;
        if (pattern.empty() || !scan(text, pattern, f, names)) continue;
        host::Result<host::Date> d = dateOf(f);
        if (d) return d;
        if (why.empty()) why = d.reason();
    }
    return host::fail(why);
}

host::Result<host::Date> parseDateArgument(std::string_view text, std::string_view fmt,
                                           std::string_view option) {
    return parseDateArgument(text, fmt, option, host::DateNames());
}

host::Result<host::Date> parseDateArgument(std::string_view text, std::string_view fmt,
                                           std::string_view option, host::Date today,
                                           const host::DateNames& names) {
    if (const std::optional<host::Date> d = host::relativeDate(text, today)) return *d;
    return parseDateArgument(text, fmt, option, names);
}

host::Result<host::Date> parseDateArgument(std::string_view text, std::string_view fmt,
                                           std::string_view option, const host::DateNames& names) {
    host::Result<host::Date> read = readDateText(text, fmt, names);
    if (read) return read;
    const std::string why = read.reason();
    const std::string shown = "\"" + host::shortened(host::printable(text)) + "\"";
    if (!why.empty()) return host::fail(std::string(option) + " " + shown + ": " + why);
    std::string problem = std::string(option) + " takes MM/DD/YYYY or YYYY-MM-DD";
    if (!fmt.empty()) problem += " or the --date-format \"" + host::printable(fmt) + "\"";
    return host::fail(problem + ", not " + shown);
}

}  // namespace app
