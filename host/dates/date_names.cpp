// Month and weekday names: the design's English ones, or a locale's from the C library.
#include "host/date_names.hpp"

#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "host/dates/civil.hpp"
#include "host/text/printable.hpp"
#include "host/text/utf8.hpp"

namespace host {

namespace {

// Used for the short month names when no locale has been read.
constexpr std::string_view kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Lets the unique_ptr release the locale on each way out of ofLocale, early failures included.
struct LocaleFree {
    void operator()(locale_t l) const { ::freelocale(l); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFree>;

// The variable that names the person's locale for dates, and its value; "" when none is set.
std::pair<std::string_view, std::string> personsLocale() {
    // This is the precedence POSIX gives these variables: LC_ALL overrides LC_TIME, which
    // overrides LANG. An empty variable counts as unset and the search goes on.
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return {var, value};
    }
    return {"", ""};
}

// The weekday (Sunday = 1) a locale's weeks start on: its first_weekday counts from the day
// its week_1stday names (YYYYMMDD, a Sunday in every locale glibc ships, a Monday in some).
int firstWeekdayOf(locale_t l) {
    // glibc stores this item as a single byte holding the number itself, not as a text of digits.
    const int first = static_cast<unsigned char>(*::nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, l));
    // Here glibc returns the number in place of the pointer, so the value is converted and must
    // not be dereferenced.
    const auto base =
        static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_TIME_WEEK_1STDAY, l)));
    int baseWeekday = 1;
    if (base > 10'000'000) {
        try {
            // 19971201 splits into 1997, 12 and 1, a Monday, so baseWeekday is 2. If the digits
            // are no date, the base stays Sunday.
            baseWeekday = doword(Date::fromCivil(base / 10'000, base / 100 % 100, base % 100));
        } catch (const ConversionError&) {
        }
    }
    // Both numbers count from 1, hence the shifts: base Monday (2) with first 1 gives (1 + 0) % 7
    // + 1 = 2, Monday. A first outside 1 .. 7 falls back to Sunday.
    return first >= 1 && first <= 7 ? (baseWeekday - 1 + first - 1) % 7 + 1 : 1;
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = utf8::decode(text).length;
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

// The locale's own way of writing a date puts the year first ("%Y年%m月%d日").
bool startsWithYear(std::string_view pattern) {
    // Just the start of the pattern counts, so "%d.%m.%Y" is not year first.
    return pattern.starts_with("%Y") || pattern.starts_with("%y") || pattern.starts_with("%C");
}

// Name i (1 .. N) of a locale's names, else of the design's; "" for any other i.
template <std::size_t N, class Design>
std::string_view nameAt(const std::array<std::string, N>* names, int i, Design design) {
    if (i < 1 || i > static_cast<int>(N)) return {};
    // A null array means that no locale was read; design then takes an index from 0, while i
    // counts from 1.
    return names ? std::string_view((*names)[i - 1]) : design(i - 1);
}

}  // namespace

struct DateNames::Names {
    bool yearFirst = false;
    std::string yearFirstPattern;  // with the year first: the locale's date, %Y %m %d
    std::array<std::string, 12> months, monthsShort, monthsInDate;
    std::array<std::string, 7> weekdays, weekdaysShort;
};

// An empty name asks for the locale of the environment, or "C" when no variable names one. why is
// the start of both failure messages, and names the variable when the locale came from one.
Result<DateNames> DateNames::ofLocale(std::string_view name) {
    std::string wanted(name);
    std::string why = "the locale " + quotedText(shortened(wanted));
    if (wanted.empty()) {
        const auto [var, value] = personsLocale();
        wanted = value.empty() ? "C" : value;
        if (!var.empty())
            why = "the locale " + quotedText(shortened(wanted)) + " that " + std::string(var) +
                  " names";
    }
    // newlocale builds a separate locale object, so the global locale of the process stays
    // untouched.
    const LocaleHandle l(::newlocale(LC_TIME_MASK, wanted.c_str(), locale_t{}));
    if (!l) return fail(why + " is not installed on this machine (locale -a lists those that are)");
    auto read = std::make_shared<Names>();
    bool utf8 = true;
    // Copies each text out of the locale, which is freed when this function returns, and remembers
    // in utf8 whether one of them was not valid UTF-8.
    const auto take = [&](nl_item item) {
        std::string text = ::nl_langinfo_l(item, l.get());
        utf8 = utf8 && isUtf8(text);
        return text;
    };
    for (int m = 0; m < 12; ++m) {
        // In glibc, ALTMON is the month name standing alone and MON the form used beside a day;
        // languages with grammatical cases need both.
        read->months[m] = take(ALTMON_1 + m);
        read->monthsInDate[m] = take(MON_1 + m);
        read->monthsShort[m] = take(ABMON_1 + m);
    }
    for (int w = 0; w < 7; ++w) {
        read->weekdays[w] = take(DAY_1 + w);
        read->weekdaysShort[w] = take(ABDAY_1 + w);
    }
    const std::string pattern = take(D_FMT);
    read->yearFirst = startsWithYear(pattern);
    if (read->yearFirst) read->yearFirstPattern = pattern;
    // Tested after the last take, so the date pattern is covered as well as the names.
    if (!utf8) return fail(why + " does not write its names in UTF-8 (try its .UTF-8 form)");
    DateNames names;
    names.locale_ = wanted;
    names.first_ = firstWeekdayOf(l.get());
    names.names_ = std::move(read);
    return names;
}

// A number outside 1 .. 7 is ignored and the earlier setting stays.
void DateNames::setFirstWeekday(int w) {
    if (w >= 1 && w <= 7) first_ = w;
}

std::string_view DateNames::month(int m) const {
    return nameAt(names_ ? &names_->months : nullptr, m,
                  [](int i) { return civil::kMonthNames[i]; });
}
std::string_view DateNames::monthInDate(int m) const {
    return nameAt(names_ ? &names_->monthsInDate : nullptr, m,
                  [](int i) { return civil::kMonthNames[i]; });
}
std::string_view DateNames::monthShort(int m) const {
    return nameAt(names_ ? &names_->monthsShort : nullptr, m,
                  [](int i) { return kShortMonths[i]; });
}
std::string_view DateNames::weekday(int w) const {
    return nameAt(names_ ? &names_->weekdays : nullptr, w,
                  [](int i) { return civil::kWeekdayNames[i]; });
}
std::string_view DateNames::weekdayShort(int w) const {
    return nameAt(names_ ? &names_->weekdaysShort : nullptr, w,
                  [](int i) { return civil::kWeekdayNames[i].substr(0, 3); });
}

// Without locale names this is the design's English text. With them, the order follows the
// locale's date pattern: year first, or else weekday, day, month, year.
std::string DateNames::inWords(Date d) const {
    if (!names_) return host::inWords(d);
    const std::string dayText = std::to_string(host::day(d));
    const std::string yearText = std::to_string(host::year(d));
    const std::string_view weekdayText = weekday(doword(d));
    if (!names_->yearFirst) {
        std::string words(weekdayText);
        return words.append(" ")
            .append(dayText)
            .append(" ")
            .append(monthInDate(host::month(d)))
            .append(" ")
            .append(yearText);
    }
    // The locale's own date with its numbers unpadded, then the weekday: "1994年10月21日 金曜日".
    std::string words;
    // Literal characters are copied and each % pair is replaced: "%Y-%m-%d" for 03/05/1994 gives
    // "1994-3-5", then the weekday. A lone % at the end is copied as it is.
    for (std::size_t i = 0; i < names_->yearFirstPattern.size(); ++i) {
        const char c = names_->yearFirstPattern[i];
        if (c != '%' || i + 1 == names_->yearFirstPattern.size()) {
            words += c;
            continue;
        }
        switch (names_->yearFirstPattern[++i]) {
            case 'Y':
            // The short year and the century are also written as the full year.
            case 'y':
            case 'C':
                words += yearText;
                break;
            case 'm':
                words += std::to_string(host::month(d));
                break;
            case 'd':
            case 'e':
                words += dayText;
                break;
            default:
                break;
        }
    }
    return words.append(" ").append(weekdayText);
}

}  // namespace host
