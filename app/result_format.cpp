#include "app/result_format.hpp"

#include <clocale>
#include <ctime>
#include <optional>

#include "app/date_letters.hpp"
#include "host/date.hpp"

namespace {

// The name a conversion stands for in names; "" for a number.
std::string_view nameOf(app::DatePart part, host::Date d, const host::DateNames& names) {
    switch (part) {
        case app::DatePart::monthName:
            return names.monthInDate(host::month(d));
        case app::DatePart::monthShort:
            return names.monthShort(host::month(d));
        case app::DatePart::weekdayName:
            return names.weekday(host::doword(d));
        case app::DatePart::weekdayShort:
            return names.weekdayShort(host::doword(d));
        default:
            return {};
    }
}

// The format as strftime reads it for d: the numbers formhost offers pass as their rows say
// (%Y at four digits, as the forms write years), the names stand written out from names (a %
// in one doubled), %% stays; every other % stands for itself.
std::string strftimeFormat(std::string_view fmt, host::Date d, const host::DateNames& names) {
    std::string out;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char next = i + 1 < fmt.size() ? fmt[i + 1] : '\0';
        const app::DateLetter* letter = fmt[i] == '%' ? app::dateLetter(next) : nullptr;
        if (fmt[i] != '%') {
            out += fmt[i];
        } else if (letter && !nameOf(letter->part, d, names).empty()) {
            for (const char c : nameOf(letter->part, d, names))
                out.append(c == '%' ? "%%" : std::string(1, c));
            ++i;
        } else if (letter) {
            out += letter->strftime;
            ++i;
        } else if (next == '%') {
            out += "%%";
            ++i;
        } else {
            out += "%%";
        }
    }
    return out;
}

std::tm calendarTime(host::Date d) {
    std::tm tm{};
    tm.tm_year = host::year(d) - 1900;
    tm.tm_mon = host::month(d) - 1;
    tm.tm_mday = host::day(d);
    tm.tm_wday = host::doword(d) - 1;
    tm.tm_yday = static_cast<int>(d - host::Date::fromCivil(host::year(d), 1, 1));
    return tm;
}

// ASCII digits whatever the process's locale.
locale_t cLocale() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

std::optional<host::Date> asDate(std::string_view text) {
    try {
        return host::dateVal(text);
    } catch (const host::ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace

std::string formatResult(std::string_view result, std::string_view fmt,
                         const host::DateNames& names) {
    const std::optional<host::Date> d = result.empty() ? std::nullopt : asDate(result);
    if (!d || !cLocale()) return std::string(result);
    const std::string pattern = strftimeFormat(fmt, *d, names);
    const std::tm tm = calendarTime(*d);
    // The names are written out already; no conversion left writes more than four characters.
    std::string out(pattern.size() * 4 + 1, '\0');
    out.resize(::strftime_l(out.data(), out.size(), pattern.c_str(), &tm, cLocale()));
    return out;
}

std::string dateFormatProblem(std::string_view fmt) {
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') continue;
        if (i + 1 == fmt.size()) return "the date format ends with a lone %";
        if (fmt[i + 1] != '%' && !app::dateLetter(fmt[i + 1]))
            return std::string("the date format has an unknown conversion %") + fmt[i + 1];
        ++i;
    }
    return {};
}
