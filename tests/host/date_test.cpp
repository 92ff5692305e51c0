// Date texts, date arithmetic and the date formats.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "host/date.hpp"

namespace {

using host::ConversionError;
using host::Date;
using host::dateVal;
using host::format;

// The expected parts as plain numbers, so the table does not depend on the Date code under test.
struct Civil {
    int year, month, day;
};

struct ValidText {
    std::string_view text;
    Civil expected;
};

// A year of one or two digits counts from 1900, so 5 and 05 both give 1905 and 94 gives 1994; a
// longer one is taken as written. Blanks and tabs around the text are dropped, and month names
// match in either case.
const ValidText kValid[] = {
    {"10/08/1994", {1994, 10, 8}},
    {"1/5/1994", {1994, 1, 5}},
    {"2/3/1995", {1995, 2, 3}},
    {"02/03/1995", {1995, 2, 3}},
    {"2/29/1996", {1996, 2, 29}},
    {"2/29/2000", {2000, 2, 29}},
    {" 10/08/1994 ", {1994, 10, 8}},
    {"\t10/8/1994\t ", {1994, 10, 8}},
    {"10/8/94", {1994, 10, 8}},
    {"10/8/5", {1905, 10, 8}},
    {"10/8/05", {1905, 10, 8}},
    {"12/31/99", {1999, 12, 31}},
    {"1/1/100", {100, 1, 1}},
    {"1/1/0100", {100, 1, 1}},
    {"01/01/0100", {100, 1, 1}},
    {"12/31/9999", {9999, 12, 31}},
    {"October 01,1997", {1997, 10, 1}},
    {"october 1,1997", {1997, 10, 1}},
    {"FEBRUARY 29,1996", {1996, 2, 29}},
    {" May 05,97 ", {1997, 5, 5}},
    {"December 31,9999", {9999, 12, 31}},
};

// Each row breaks one of the rules: the day must exist (1900 was no leap year), month and day have
// at most two digits, and no blank stands beside a slash. A month name is written in full, with
// one blank after it and none after the comma. A newline at the end is not trimmed as a blank or
// tab is.
const std::string_view kInvalid[] = {
    "",
    "   ",
    "2/29/1995",
    "2/29/1900",
    "0/1/1994",
    "13/1/1994",
    "12/32/1994",
    "4/31/1994",
    "12/0/1994",
    "10/08/1994x",
    "10 /08/1994",
    "10/ 08/1994",
    "10/08/ 1994",
    "10-08-1994",
    "10/08",
    "10/08/",
    "/08/1994",
    "10//1994",
    "10/08/1994/",
    "+10/08/1994",
    "-1/08/1994",
    "010/08/1994",
    "10/008/1994",
    "10/08/19940",
    "abc",
    "1/1/1994\n",
    "Octobe 01,1997",
    "October  01,1997",
    "October 01, 1997",
    "October 01 1997",
    "October 001,1997",
    "October 32,1997",
    "February 29,1995",
    "October01,1997",
    "Oct 01,1997",
    "October 01,1997x",
    "December 31,10000",
    "\xC3\xA9/1/1994",
    "\xff\xfe",
};

TEST(DateValTest, ReadsTheAcceptedForms) {
    for (const ValidText& c : kValid) {
        SCOPED_TRACE(std::string(c.text));
        const Date d = dateVal(c.text);
        EXPECT_EQ(host::year(d), c.expected.year);
        EXPECT_EQ(host::month(d), c.expected.month);
        EXPECT_EQ(host::day(d), c.expected.day);
        // host::date must read a text just as dateVal does.
        EXPECT_EQ(host::date(c.text), d);
    }
}

TEST(DateValTest, RefusesEverythingElse) {
    for (std::string_view text : kInvalid) {
        SCOPED_TRACE(std::string(text));
        EXPECT_THROW(dateVal(text), ConversionError);
    }
}

TEST(DateValTest, RefusesHugeNumbersEmbeddedNulAndTheRangeEnds) {
    // Ninety-nine digits overflow every built-in integer type, so the parser must refuse them and
    // not wrap round to a number that looks valid.
    const std::string nines(99, '9');
    // The lengths are given because a string built from a bare literal ends at the first NUL:
    // "10/08/1994\0" would shrink to a valid date. In "10/0\08/1994" the escape is just \0, as 8
    // is no octal digit. The years 0099 and 099 show that the number of digits, not the value,
    // decides whether 1900 is added.
    const std::string cases[] = {
        nines + "/1/1994",    "1/" + nines + "/1994",          "1/1/" + nines,
        std::string("\0", 1), std::string("10/08/1994\0", 11), std::string("10/0\08/1994", 11),
        "12/31/0099",  // the day before the first day
        "12/31/099",
        "1/1/10000",  // the day after the last day
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(dateVal(text), ConversionError);
    }
}

TEST(DateValTest, TheMessageNamesTheText) {
    try {
        dateVal("2/29/1995");
        // Reached only when dateVal did not throw; without it the test would pass having checked
        // nothing.
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "not a date: \"2/29/1995\"");
    }
    try {
        // Five bytes: a, NUL, a quote, b and 0xff. The message must escape the NUL, or what(), a C
        // string, would end there.
        dateVal(std::string("a\0\"b\xff", 5));
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "not a date: \"a\\x00\\\"b\\xff\"");
    }
}

TEST(DateFormatTest, WritesEachForm) {
    // A day of one digit, so the zero that D8 and D2 put before it shows.
    const Date d = Date::fromCivil(1997, 10, 1);
    EXPECT_EQ(format(d, "D8"), "10/01/1997");
    EXPECT_EQ(format(d, "d8"), "10/01/1997");
    EXPECT_EQ(format(d, "D2"), "October 01,1997");
    EXPECT_EQ(format(d, "DM4O(%M)"), "October");
    EXPECT_EQ(host::string(d), "10/01/1997");
    // The year is filled up to four digits, and 0100 reads back as the year 100.
    EXPECT_EQ(format(Date::fromCivil(100, 1, 1), "D8"), "01/01/0100");
    EXPECT_EQ(format(Date::fromCivil(100, 1, 1), "D2"), "January 01,0100");
    EXPECT_EQ(format(Date::fromCivil(1994, 9, 30), "D2"), "September 30,1994");
}

TEST(DateFormatTest, UnknownFormatFails) {
    const Date d = Date::fromCivil(1997, 10, 1);
    // Names must match exactly: d8 is accepted beside D8, but d2 and a D8 followed by a blank are
    // not.
    for (std::string_view fmt : {"", "D9", "d2", "dm4o(%m)", "D8 ", "%M"}) {
        EXPECT_THROW(format(d, fmt), ConversionError) << fmt;
    }
}

TEST(DateFormatTest, TimeOfDayText) {
    EXPECT_EQ(host::string(host::TimeOfDay{0}), "00:00:00.000");
    EXPECT_EQ(host::string(host::TimeOfDay{86'399'999}), "23:59:59.999");
    // 13:05:09 is 47,109 seconds, so the value is 47,109,042 ms.
    EXPECT_EQ(host::string(host::TimeOfDay{((13 * 60 + 5) * 60 + 9) * 1000 + 42}), "13:05:09.042");
}

TEST(DateFormatTest, LongFormRoundTripsForEveryMonth) {
    for (int m = 1; m <= 12; ++m) {
        // Day 28 exists in every month, so one day number serves to try all twelve month names.
        const Date d = Date::fromCivil(1997, m, 28);
        EXPECT_EQ(dateVal(format(d, "D2")), d) << format(d, "D2");
    }
}

TEST(DateTest, WeekdayNumbers) {
    // Days count from Sunday as 1 to Saturday as 7: 05/01/1994 was a Sunday. Both ends of the
    // range are among the rows.
    const struct {
        const char* text;
        int weekday;
    } cases[] = {
        {"10/01/1994", 7}, {"05/01/1994", 1}, {"02/01/1996", 5}, {"01/01/2000", 7},
        {"01/01/0100", 6}, {"12/31/9999", 6}, {"10/08/1994", 7}, {"10/21/1994", 6},
    };
    for (const auto& c : cases) EXPECT_EQ(host::doword(dateVal(c.text)), c.weekday) << c.text;
}

TEST(DateTest, MonthLengths) {
    // 1900 divides by 100 but not by 400, so its February has 28 days, while that of 2000 has 29.
    // December 9999 must work although the month after it lies outside the range.
    const struct {
        const char* text;
        int days;
    } cases[] = {{"1/15/1995", 31}, {"2/1/1995", 28},  {"2/1/1996", 29},  {"2/1/1900", 28},
                 {"2/1/2000", 29},  {"4/30/1994", 30}, {"12/31/9999", 31}};
    for (const auto& c : cases) EXPECT_EQ(host::daysInMonth(dateVal(c.text)), c.days) << c.text;
}

TEST(DateTest, PartsOfADateText) {
    EXPECT_EQ(host::day("1/5/1994"), 5);
    EXPECT_EQ(host::month("1/5/1994"), 1);
    EXPECT_EQ(host::year("1/5/1994"), 1994);
    // A text that is no date throws here as it does in dateVal; no part is made up for it.
    EXPECT_THROW(host::month("No Date"), ConversionError);
}

TEST(DateTest, ArithmeticAndItsBounds) {
    const Date d = dateVal("12/31/1994");
    EXPECT_EQ(format(d + 1, "D8"), "01/01/1995");
    EXPECT_EQ(format(d - 365, "D8"), "12/31/1993");
    // 1996 is a leap year, so the day before March 1 is the 29th.
    EXPECT_EQ(format(dateVal("3/1/1996") - 1, "D8"), "02/29/1996");
    EXPECT_EQ(dateVal("1/1/1995") - dateVal("1/1/1994"), 365);
    EXPECT_EQ(dateVal("1/1/1994") - dateVal("1/1/1995"), -365);

    const Date first = dateVal("01/01/0100");
    const Date last = dateVal("12/31/9999");
    EXPECT_THROW(first - 1, ConversionError);
    EXPECT_THROW(last + 1, ConversionError);
    EXPECT_THROW(first + (-1), ConversionError);
    // The whole span added to the first day lands exactly on the last, so the upper bound is
    // inclusive.
    EXPECT_EQ(first + (last - first), last);
    // LLONG_MIN has no positive counterpart, so subtraction cannot simply add the negated count.
    // The low 32 bits of 1LL << 40 are all zero: cut to 32 bits it would become 0 and give the
    // same date back, so the bound must be checked at full width.
    for (long long huge : {LLONG_MAX, LLONG_MIN, 1LL << 40, -(1LL << 40)}) {
        EXPECT_THROW(d + huge, ConversionError) << huge;
        EXPECT_THROW(d - huge, ConversionError) << huge;
    }
}

TEST(DateTest, BuildersRefuseDaysOutsideTheRange) {
    // fromCivil takes the year as it is: 99 is the year 99 and out of range, where the text
    // "12/31/99" means 1999.
    EXPECT_THROW(Date::fromCivil(99, 12, 31), ConversionError);
    EXPECT_THROW(Date::fromCivil(10000, 1, 1), ConversionError);
    EXPECT_THROW(Date::fromCivil(1995, 2, 29), ConversionError);
    EXPECT_THROW(Date::fromCivil(1995, 0, 1), ConversionError);
    const Date first = Date::fromCivil(100, 1, 1);
    EXPECT_THROW(Date::fromDayNumber(first.dayNumber() - 1), ConversionError);
    EXPECT_EQ(Date::fromDayNumber(first.dayNumber()), first);
}

// Every day of the range: the date text reads back to the same day, the parts agree with a
// plain calendar count, and day numbers are consecutive.
TEST(DateTest, EveryDayOfTheRangeRoundTrips) {
    // Only a starting value, since Date needs one; the first pass does not compare against it.
    Date prev = dateVal("12/31/9999");
    // A calendar count kept by hand beside the day numbers, to check the parts against something
    // other than the conversion itself.
    int y = 100, m = 1, d = 1;
    const Date first = dateVal("01/01/0100");
    const Date last = dateVal("12/31/9999");
    for (std::int32_t n = first.dayNumber(); n <= last.dayNumber(); ++n) {
        const Date day = Date::fromDayNumber(n);
        const std::string text = format(day, "D8");
        const bool partsAgree = dateVal(text) == day && host::year(day) == y &&
                                host::month(day) == m && host::day(day) == d;
        // The first day has none before it. After that the weekday goes up by one and wraps: 7 % 7
        // + 1 = 1.
        const bool follows = n == first.dayNumber() ||
                             (day - prev == 1 && host::doword(day) == host::doword(prev) % 7 + 1);
        // Some 3.6 million days pass through here, so the test stops at the first bad one and does
        // not report each.
        if (!partsAgree || !follows) FAIL() << text << " (day " << n << ")";
        prev = day;
        // day is still the date just checked, so its own month decides the carry: after 2/28/1995,
        // d becomes 29, which is over 28, and the count moves to 3/1.
        if (++d > host::daysInMonth(day)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    // The step after 12/31/9999 carries into the year 10000, which shows that the loop covered the
    // range to its end.
    EXPECT_EQ(y, 10000);
}

}  // namespace

// A default Date is a day of the range, so containers of dates can grow.
TEST(DateTest, ADefaultDateIsTheFirstDayOfTheRange) {
    EXPECT_EQ(host::Date{}, host::Date::fromCivil(100, 1, 1));
    std::vector<host::Date> days;
    // resize fills the vector with default dates, so each must be a day that can be formatted and
    // counted on from.
    days.resize(2);
    EXPECT_EQ(host::format(days[1], "d8"), "01/01/0100");
    EXPECT_EQ(host::string(days[0] + 1), "01/02/0100");
}
