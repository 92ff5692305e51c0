// Writing dates and times of day as texts.
#include "host/date.hpp"
#include "host/dates/civil.hpp"
#include "host/text/conversion.hpp"

namespace host {
namespace {

// Writes value as exactly `width` digits, zero padded, and returns the end.
char* putDigits(char* out, int value, int width) {
    // Filled from the right, so digits beyond width would be dropped; callers pass values that
    // fit.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

std::string shortForm(const civil::Ymd& p) {
    // Exactly the ten characters of "MM/DD/YYYY" with no terminating zero, which is why the string
    // is built with an explicit length.
    char buf[10];
    char* out = putDigits(buf, p.month, 2);
    *out++ = '/';
    out = putDigits(out, p.day, 2);
    *out++ = '/';
    putDigits(out, p.year, 4);
    return std::string(buf, sizeof buf);
}

std::string longForm(const civil::Ymd& p) {
    const std::string_view name = civil::kMonthNames[p.month - 1];
    char tail[8];  // " dd,yyyy"
    tail[0] = ' ';
    putDigits(tail + 1, p.day, 2);
    tail[3] = ',';
    putDigits(tail + 4, p.year, 4);
    std::string out;
    out.reserve(name.size() + sizeof tail);
    out.append(name).append(tail, sizeof tail);
    return out;
}

}  // namespace

// Format names are matched exactly: "D8" is accepted in either case, the others only as written
// here, and anything else throws ConversionError.
std::string format(Date d, std::string_view fmt) {
    const civil::Ymd p = civil::civilFromDays(d.dayNumber());
    if (fmt == "D8" || fmt == "d8") return shortForm(p);
    if (fmt == "D2") return longForm(p);
    if (fmt == "DM4O(%M)") return std::string(civil::kMonthNames[p.month - 1]);
    failConversion("unknown date format", fmt);
}

std::string string(Date d) {
    return format(d, "D8");
}

// A number outside 1 .. 7 gives an empty view instead of reading past the table.
std::string_view weekdayName(int weekday) {
    return weekday >= 1 && weekday <= 7 ? civil::kWeekdayNames[weekday - 1] : std::string_view();
}

// The day is not padded: 10/21/1994 gives "Friday 21 October 1994".
std::string inWords(Date d) {
    const civil::Ymd p = civil::civilFromDays(d.dayNumber());
    std::string words(weekdayName(doword(d)));
    words.append(" ").append(std::to_string(p.day)).append(" ");
    words.append(civil::kMonthNames[p.month - 1]).append(" ").append(std::to_string(p.year));
    return words;
}

// A value outside one day is taken modulo a day, so any value gives a well-formed text.
std::string string(TimeOfDay t) {
    // The remainder of a negative value is negative in C++, so a day is added and the remainder
    // taken again: -1 ms becomes the last millisecond of a day, "23:59:59.999".
    const int ms = (t.ms % kMsPerDay + kMsPerDay) % kMsPerDay;
    char buf[12];
    char* out = putDigits(buf, ms / 3'600'000, 2);
    *out++ = ':';
    out = putDigits(out, ms / 60'000 % 60, 2);
    *out++ = ':';
    out = putDigits(out, ms / 1000 % 60, 2);
    *out++ = '.';
    putDigits(out, ms % 1000, 3);
    return std::string(buf, sizeof buf);
}

}  // namespace host
