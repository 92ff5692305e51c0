// --date: the dates a person writes, and one clear line for every text that is none.
#include <gtest/gtest.h>

#include <string>

#include "app/date_input.hpp"
#include "app/result_format.hpp"
#include "host/dates/clock.hpp"

namespace {

struct Accepted {
    const char* text;
    // Empty when the text is to be read without a pattern.
    const char* fmt;
    const char* date;  // MM/DD/YYYY
};

TEST(DateArgument, ReadsTheDatesAPersonWrites) {
    const Accepted cases[] = {
        {"03/05/2024", "", "03/05/2024"},
        {"3/5/2024", "", "03/05/2024"},
        {"2024-03-05", "", "03/05/2024"},
        {"2024-3-5", "", "03/05/2024"},
        {"02/29/2024", "", "02/29/2024"},
        {"0100-01-01", "", "01/01/0100"},
        {"9999-12-31", "", "12/31/9999"},
        {"05.03.2024", "%d.%m.%Y", "03/05/2024"},
        {"05/03/2024", "%d/%m/%Y", "03/05/2024"},  // the pattern goes first
        {"2024-03-05", "%d.%m.%Y", "03/05/2024"},  // ISO still goes with a pattern
        {"20240305", "%Y%m%d", "03/05/2024"},
        {"19941102", "%Y%m%d", "11/02/1994"},  // fields side by side take their full width
        {"19940112", "%Y%m%d", "01/12/1994"},
        {"2024065", "%Y%j", "03/05/2024"},
        {"05032024", "%d%m%Y", "03/05/2024"},
        {"2024-3-5", "%Y-%m-%d", "03/05/2024"},  // with separators, fewer digits do
        {"Tuesday 05 March 2024", "%A %d %B %Y", "03/05/2024"},
        {"tue 5 mar 2024", "%a %d %b %Y", "03/05/2024"},
        {"2024-065", "%Y-%j", "03/05/2024"},
        {"100% 2024-03-05", "100%% %Y-%m-%d", "03/05/2024"},
    };
    for (const Accepted& c : cases) {
        const auto d = app::parseDateArgument(c.text, c.fmt);
        // This has to stop the test on failure, since *d below needs a date to be there.
        ASSERT_TRUE(d) << c.text << " with \"" << c.fmt << "\": " << d.reason();
        // host::string writes a day in one fixed form, so 3/5/2024 and 2024-065 can both be
        // compared with 03/05/2024. Day 65 of 2024 is 31 + 29 + 5, the fifth of March.
        EXPECT_EQ(host::string(*d), c.date) << c.text;
    }
}

// A date goes back in as it came out: what --date-format writes for a result, --date with the
// same --date-format reads as the same day, for every pattern that names a whole day.
TEST(DateArgument, ReadsBackWhatTheDateFormatWrites) {
    // Each pattern settles the whole day, by day, month and year or by %Y with %j; one such as
    // %Y-%m would leave the day open. Literal text, %% and weekday names have to survive the trip
    // too.
    const char* patterns[] = {
        "%Y-%m-%d",     "%m/%d/%Y",
        "%d.%m.%Y",     "%d/%m/%Y",
        "%Y%m%d",       "%d%m%Y",
        "%Y%j",         "%Y-%j",
        "%j.%Y",        "%A %d %B %Y",
        "%a %d %b %Y",  "%B %d, %Y",
        "%a, %b %d %Y", "100%% %Y-%m-%d %%",
        "%A, %Y/%m/%d",
    };
    // The two ends of the range, a 29 February, day 366 of a leap year, 1 March of 2100, which has
    // no 29 February and so makes it day 060, and a year that needs a leading zero to fill four
    // digits.
    const char* dates[] = {"01/01/0100", "12/31/9999", "02/29/2024", "12/31/1996",
                           "10/08/1994", "03/01/2100", "01/09/0999"};
    for (const char* pattern : patterns) {
        for (const char* date : dates) {
            const std::string written = formatResult(date, pattern);
            // Reads with the very pattern that wrote: %Y%j turns 12/31/1996 into 1996366, which
            // has no separator and can be split only because both fields are written at full
            // width.
            const auto back = app::parseDateArgument(written, pattern);
            ASSERT_TRUE(back) << pattern << " wrote \"" << written << "\": " << back.reason();
            EXPECT_EQ(host::string(*back), date) << pattern << " wrote \"" << written << "\"";
        }
    }
}

struct Refused {
    // A std::string and not a const char*, so that the row with a zero byte after 2024-03-05 keeps
    // that byte.
    std::string text;
    const char* fmt;
    // The whole message expected, or empty when the loop is to build it from shape and text.
    const char* problem;
};

TEST(DateArgument, NamesWhatIsWrongInOneLine) {
    using namespace std::string_literals;
    // The start of the message for a text of no known form; the row of forty ones leaves its
    // problem empty and relies on it.
    const char* shape = "--date takes MM/DD/YYYY or YYYY-MM-DD, not ";
    const Refused cases[] = {
        {"", "", "--date takes MM/DD/YYYY or YYYY-MM-DD, not \"\""},
        {std::string(40, '1'), "", ""},
        {"2024-02-30", "", "--date \"2024-02-30\": February 2024 has no day 30"},
        {"02/30/2024", "", "--date \"02/30/2024\": February 2024 has no day 30"},
        {"2023-02-29", "", "--date \"2023-02-29\": February 2023 has no day 29"},
        {"13/01/2024", "", "--date \"13/01/2024\": there is no month 13"},
        {"2024-00-10", "", "--date \"2024-00-10\": there is no month 0"},
        {"0099-12-31", "", "--date \"0099-12-31\": it lies outside 01/01/0100 .. 12/31/9999"},
        {"10000-01-01", "", "--date \"10000-01-01\": it lies outside 01/01/0100 .. 12/31/9999"},
        {"3/5/24", "", "--date \"3/5/24\": the year needs four digits"},
        {"2024-03-05\0"s, "", R"(--date takes MM/DD/YYYY or YYYY-MM-DD, not "2024-03-05\x00")"},
        {"\xff\xfe", "", R"(--date takes MM/DD/YYYY or YYYY-MM-DD, not "\xff\xfe")"},
        {"\x1b[2J", "", R"(--date takes MM/DD/YYYY or YYYY-MM-DD, not "\x1b[2J")"},
        {" 2024-03-05", "", "--date takes MM/DD/YYYY or YYYY-MM-DD, not \" 2024-03-05\""},
        {"2024-03-05x", "", "--date takes MM/DD/YYYY or YYYY-MM-DD, not \"2024-03-05x\""},
        {"05.03.24", "%d.%m.%Y", "--date \"05.03.24\": the year needs four digits"},
        {"Monday 05 March 2024", "%A %d %B %Y",
         "--date \"Monday 05 March 2024\": that day is a Tuesday"},
        {"2023-366", "%Y-%j", "--date \"2023-366\": the year 2023 has no day 366"},
        {"1994112", "%Y%m%d",  // 11/02 or 01/12: no guess
         R"(--date takes MM/DD/YYYY or YYYY-MM-DD or the --date-format "%Y%m%d", not "1994112")"},
        {"202465", "%Y%j",
         R"(--date takes MM/DD/YYYY or YYYY-MM-DD or the --date-format "%Y%j", not "202465")"},
        {"5 Mars 2024", "%d %B %Y",
         "--date takes MM/DD/YYYY or YYYY-MM-DD or the --date-format \"%d %B %Y\", not "
         "\"5 Mars 2024\""},
    };
    for (const Refused& c : cases) {
        const auto d = app::parseDateArgument(c.text, c.fmt);
        EXPECT_FALSE(d) << c.text;
        // The inner parentheses make a std::string first, which shape, a plain pointer, can then
        // be joined to. This suits only rows with an empty fmt, as with a pattern the message
        // names the pattern as well.
        const std::string expected =
            *c.problem ? std::string(c.problem) : shape + ("\"" + c.text + "\"");
        EXPECT_EQ(d.reason(), expected);
        EXPECT_EQ(d.reason().find('\n'), std::string::npos);
    }
}

TEST(DateArgument, AnOverlongTextIsCutInTheMessage) {
    const std::string text(120'000, '7');
    const auto d = app::parseDateArgument(text, "");
    ASSERT_FALSE(d);
    // Of the 120,000 digits the message keeps the first 1,000 and the last 1,000, with one U+2026
    // in place of the 118,000 between.
    const std::string half(1000, '7');
    EXPECT_EQ(d.reason(),
              "--date takes MM/DD/YYYY or YYYY-MM-DD, not \"" + half + "\u2026" + half + "\"");
}

// Every way a date comes in agrees on the range: its first and last days are taken, the day
// before the first and the day after the last refused, whichever way they are written.
TEST(DateRange, EveryWayInAgreesOnTheFirstAndTheLastDay) {
    // One day written three ways: as numbers, as MM/DD/YYYY and as YYYY-MM-DD. taken says whether
    // the range holds it, and every check in the loop must give that same answer.
    struct Edge {
        int year, month, day;
        const char* d8;
        const char* iso;
        bool taken;
    };
    const Edge edges[] = {
        {99, 12, 31, "12/31/0099", "0099-12-31", false},
        {100, 1, 1, "01/01/0100", "0100-01-01", true},
        {9999, 12, 31, "12/31/9999", "9999-12-31", true},
        {10000, 1, 1, "01/01/10000", "10000-01-01", false},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.d8);
        // fromCivil reports a day outside the range by throwing; the lambda turns that into false,
        // so the row's other checks still run. The date itself is not needed.
        const bool built = [&] {
            try {
                host::Date::fromCivil(e.year, e.month, e.day);
                return true;
            } catch (const host::ConversionError&) {
                return false;
            }
        }();
        EXPECT_EQ(built, e.taken);
        // True only when the text is read and written back unchanged, so a text read as some other
        // day counts as refused too.
        const bool read = [&] {
            try {
                return host::format(host::dateVal(e.d8), "D8") == e.d8;
            } catch (const host::ConversionError&) {
                return false;
            }
        }();
        EXPECT_EQ(read, e.taken);
        EXPECT_EQ(bool(app::parseDateArgument(e.d8, "")), e.taken);
        EXPECT_EQ(bool(app::parseDateArgument(e.iso, "")), e.taken);
        EXPECT_EQ(bool(app::parseDateArgument(e.iso, "%Y-%m-%d")), e.taken);
        EXPECT_EQ(host::yearInRange(e.year), e.taken);
    }
    const host::Date first = host::Date::first(), last = host::Date::last();
    EXPECT_EQ(host::string(first), "01/01/0100");
    EXPECT_EQ(host::string(last), "12/31/9999");
    // A default Date is a real day, the first of the range, and not an empty value.
    EXPECT_EQ(host::Date(), first);
    EXPECT_THROW(first - 1, host::ConversionError);
    EXPECT_THROW(last + 1, host::ConversionError);
    EXPECT_THROW(host::Date::fromDayNumber(first.dayNumber() - 1), host::ConversionError);
    EXPECT_THROW(host::Date::fromDayNumber(last.dayNumber() + 1), host::ConversionError);
    // A simulated clock that sleeps past the last day stops on it.
    host::Clock clock;
    // One millisecond is left of 12/31/9999, so the sleep runs on to a day that no Date can hold.
    clock.simulate(last, host::clock::parseTime("23:59:59.999"));
    clock.sleep(1);
    EXPECT_EQ(clock.today(), last);
}

}  // namespace
