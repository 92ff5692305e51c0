#include "app/result_format.hpp"

#include <optional>

#include "host/civil.hpp"
#include "host/date.hpp"

namespace {

constexpr std::string_view kConversions = "YmdBbAaj%";

std::string padded(int n, std::size_t width) {
    std::string s = std::to_string(n);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

std::string_view weekday(int number) {
    return host::civil::kWeekdayNames[number - 1];
}

int dayOfYear(host::Date d) {
    return static_cast<int>(d - host::Date::fromCivil(host::year(d), 1, 1)) + 1;
}

// The text of one conversion; nullopt for a character that is none.
std::optional<std::string> conversion(host::Date d, char c) {
    switch (c) {
        case 'Y':
            return padded(host::year(d), 4);
        case 'm':
            return padded(host::month(d), 2);
        case 'd':
            return padded(host::day(d), 2);
        case 'B':
            return host::format(d, "DM4O(%M)");
        case 'b':
            return host::format(d, "DM4O(%M)").substr(0, 3);
        case 'A':
            return std::string(weekday(host::doword(d)));
        case 'a':
            return std::string(weekday(host::doword(d)).substr(0, 3));
        case 'j':
            return padded(dayOfYear(d), 3);
        case '%':
            return "%";
        default:
            return std::nullopt;
    }
}

std::optional<host::Date> asDate(std::string_view text) {
    try {
        return host::dateVal(text);
    } catch (const host::ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace

std::string formatResult(std::string_view result, std::string_view fmt) {
    const std::optional<host::Date> d = result.empty() ? std::nullopt : asDate(result);
    if (!d) return std::string(result);
    std::string out;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        std::optional<std::string> part;
        if (fmt[i] == '%' && i + 1 < fmt.size()) part = conversion(*d, fmt[i + 1]);
        if (part) {
            out += *part;
            ++i;
        } else {
            out += fmt[i];
        }
    }
    return out;
}

std::string dateFormatProblem(std::string_view fmt) {
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') continue;
        if (i + 1 == fmt.size()) return "the date format ends with a lone %";
        if (kConversions.find(fmt[i + 1]) == std::string_view::npos)
            return std::string("the date format has an unknown conversion %") + fmt[i + 1];
        ++i;
    }
    return {};
}
