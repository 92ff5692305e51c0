// Reading date texts: "M/D/Y" with one or two digits for month and day, and the "D2" form
// "October 01,1997". Blanks may stand around the whole text, nowhere else.
#include "host/date.hpp"
#include "host/dates/civil.hpp"
#include "host/text/ascii.hpp"
#include "host/text/conversion.hpp"

namespace host {
namespace {

// Reads a run of digits at pos; fails when the run is shorter or longer than allowed, so
// the value never overflows however long the run is.
bool readNumber(std::string_view s, std::size_t& pos, std::size_t minLen, std::size_t maxLen,
                int& value) {
    std::size_t end = pos;
    while (end < s.size() && isDigit(s[end])) ++end;
    const std::size_t len = end - pos;
    if (len < minLen || len > maxLen) return false;
    value = 0;
    for (; pos < end; ++pos) value = value * 10 + (s[pos] - '0');
    return true;
}

// A year of one or two digits is read as 19xx; three or four digits as written.
bool readYear(std::string_view s, std::size_t& pos, int& year) {
    const std::size_t start = pos;
    if (!readNumber(s, pos, 1, 4, year)) return false;
    if (pos - start <= 2) year += 1900;
    return true;
}

bool expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

bool readMonthName(std::string_view s, std::size_t& pos, int& month) {
    std::size_t end = pos;
    while (end < s.size() && isLetter(s[end])) ++end;
    const std::string_view word = s.substr(pos, end - pos);
    for (int m = 0; m < 12; ++m) {
        if (equalsNoCase(word, civil::kMonthNames[m])) {
            month = m + 1;
            pos = end;
            return true;
        }
    }
    return false;
}

bool readSlashed(std::string_view s, civil::Ymd& ymd) {
    std::size_t pos = 0;
    return readNumber(s, pos, 1, 2, ymd.month) && expect(s, pos, '/') &&
           readNumber(s, pos, 1, 2, ymd.day) && expect(s, pos, '/') && readYear(s, pos, ymd.year) &&
           pos == s.size();
}

bool readLongForm(std::string_view s, civil::Ymd& ymd) {
    std::size_t pos = 0;
    if (!readMonthName(s, pos, ymd.month)) return false;
    if (pos >= s.size() || !isBlankChar(s[pos++])) return false;
    return readNumber(s, pos, 1, 2, ymd.day) && expect(s, pos, ',') && readYear(s, pos, ymd.year) &&
           pos == s.size();
}

}  // namespace

Date dateVal(std::string_view text) {
    const std::string_view s = trimBlanks(text);
    civil::Ymd ymd{0, 0, 0};
    const bool read = !s.empty() && (isDigit(s[0]) ? readSlashed(s, ymd) : readLongForm(s, ymd));
    if (!read || !civil::isDay(ymd.year, ymd.month, ymd.day)) failConversion("not a date", text);
    return Date::fromCivil(ymd.year, ymd.month, ymd.day);
}

Date date(std::string_view text) {
    return dateVal(text);
}

}  // namespace host
