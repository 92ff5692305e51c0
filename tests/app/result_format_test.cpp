// --date-format: a date result rewritten for shell scripts, any other result as it is.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/date_input.hpp"
#include "app/result_format.hpp"

namespace {

struct FormatCase {
    const char* result;
    const char* fmt;
    const char* out;
};

TEST(ResultFormat, WritesADateByTheFormat) {
    // %j is padded to three digits: 03/01/1900 is day 31 + 28 + 1 = 60, written 060, as 1900 has
    // no 29 February.
    const FormatCase cases[] = {
        {"10/14/1994", "%Y-%m-%d", "1994-10-14"},
        {"10/14/1994", "%d.%m.%Y", "14.10.1994"},
        {"10/14/1994", "%A %d %B %Y", "Friday 14 October 1994"},
        {"10/14/1994", "%a %b", "Fri Oct"},
        {"01/01/1994", "%j", "001"},
        {"12/31/1996", "%j", "366"},
        {"03/01/1900", "%j", "060"},
        {"01/05/0100", "%Y/%m/%d", "0100/01/05"},
        {"10/14/1994", "100%% %Y", "100% 1994"},
        {"10/14/1994", "no conversions", "no conversions"},
        {"10/14/1994", "", ""},
        {"October 01,1997", "%Y-%m-%d", "1997-10-01"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatResult(c.result, c.fmt), c.out) << c.result << " " << c.fmt;
}

// In a locale's names (the test locales, built apart), as the C library's own date writes them:
// a date goes out in them and comes back in through --date.
TEST(ResultFormat, WritesAndReadsBackTheNamesOfALocale) {
    // glibc looks for locales in LOCPATH, so this has to be set before ofLocale loads the first
    // one.
    setenv("LOCPATH", TEST_LOCALE_DIR, 1);
    const struct {
        const char* locale;
        const char* fmt;
        const char* out;
    } cases[] = {
        {"de_DE.UTF-8", "%A %d %B %Y", "Freitag 14 Oktober 1994"},
        {"de_DE.UTF-8", "%a %d %b %Y", "Fr 14 Okt 1994"},
        {"fr_FR.UTF-8", "%a %d %b %Y", "ven. 14 oct. 1994"},
        {"ja_JP.UTF-8", "%Y %B %d %A", "1994 10月 14 金曜日"},
        {"he_IL.UTF-8", "%a %d %b %Y", "ו' 14 אוק 1994"},
    };
    for (const auto& c : cases) {
        const host::Result<host::DateNames> names = host::DateNames::ofLocale(c.locale);
        ASSERT_TRUE(names) << names.reason();
        EXPECT_EQ(formatResult("10/14/1994", c.fmt, *names), c.out) << c.locale;
        // The names that wrote the text also read it, since %A and %B alone do not say whose names
        // are meant.
        const auto back = app::parseDateArgument(c.out, c.fmt, "--date", *names);
        ASSERT_TRUE(back) << c.locale << ": " << back.reason();
        EXPECT_EQ(host::string(*back), "10/14/1994") << c.locale;
    }
}

TEST(ResultFormat, KeepsUnknownConversionsAsTheyStand) {
    // formatResult copies what it cannot convert, here %q and a % at the end; dateFormatProblem is
    // what reports both.
    EXPECT_EQ(formatResult("10/14/1994", "%Y %q %"), "1994 %q %");
}

TEST(ResultFormat, LeavesAResultThatIsNoDateUnchanged) {
    // 02/30/1994 has the shape of a date but names no day, and hello %Y shows that a result is not
    // itself read as a pattern.
    for (const char* result : {"", " ", "No Date", "02/30/1994", "hello %Y"})
        EXPECT_EQ(formatResult(result, "%Y-%m-%d"), result) << result;
}

TEST(ResultFormat, NamesWhatIsWrongWithAFormat) {
    // An empty answer means no problem. An empty format passes here, while parseOptions refuses an
    // empty --date-format.
    EXPECT_EQ(dateFormatProblem("%Y-%m-%d %A %a %B %b %j %%"), "");
    EXPECT_EQ(dateFormatProblem(""), "");
    // Only that something is reported is checked, not its wording.
    EXPECT_NE(dateFormatProblem("%Y-%q"), "");
    EXPECT_NE(dateFormatProblem("%Y%"), "");
}

}  // namespace
