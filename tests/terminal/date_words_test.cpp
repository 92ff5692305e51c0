// The chosen date in words on the status line.
#include <gtest/gtest.h>

#include "frontend/terminal/date_words.hpp"

namespace {

TEST(DateWords, SaysTheDateWithItsWeekday) {
    // Fixing the day decides which rows end in ", today": the two that spell 21 October 1994, once
    // in digits and once with the month's name.
    const host::Date today = host::Date::fromCivil(1994, 10, 21);
    // Day and year lose their leading zeros: 10/01/1994 gives "1 October" and 01/01/0100 gives
    // "January 100".
    const std::pair<const char*, const char*> cases[] = {
        {"10/14/1994", "Friday 14 October 1994"},
        {"10/21/1994", "Friday 21 October 1994, today"},
        {"10/01/1994", "Saturday 1 October 1994"},
        {"05/01/1994", "Sunday 1 May 1994"},
        {"02/29/2000", "Tuesday 29 February 2000"},
        {"01/01/0100", "Friday 1 January 100"},
        {"12/31/9999", "Friday 31 December 9999"},
        {"October 21,1994", "Friday 21 October 1994, today"},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(terminal::dateInWords(text, today), words) << text;
}

TEST(DateWords, SaysNothingForATextThatIsNoDate) {
    const host::Date today = host::Date::fromCivil(1994, 10, 21);
    // 02/30 has a real month but no such day, and 13/01 no such month.
    for (const char* text : {"", " ", "No Date", "02/30/1994", "13/01/1994"})
        EXPECT_EQ(terminal::dateInWords(text, today), "") << text;
}

}  // namespace
