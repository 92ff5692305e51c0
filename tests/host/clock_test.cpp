// The host clock, the machine's and a simulated one.
#include <gtest/gtest.h>

#include "host/dates/clock.hpp"

namespace {

using host::ConversionError;
using host::TimeOfDay;

host::Date d(const char* text) {
    return host::dateVal(text);
}

// Malformed text throws ConversionError instead of giving a time, which ParseTime relies on below.
TimeOfDay t(const char* text) {
    return host::clock::parseTime(text);
}

class ClockTest : public ::testing::Test {
  protected:
    host::Clock clock;  // each test's own, on the machine clock to begin with
};

// The machine's time cannot be predicted, so only ranges are checked: a plausible year, and a time
// of day from 0 up to but not including the 86,400,000 milliseconds of a day.
TEST_F(ClockTest, MachineClockByDefault) {
    const host::Date now = clock.today();
    EXPECT_GE(host::year(now), 2020);
    EXPECT_EQ(clock.today(), now);  // the test would have to straddle midnight to fail
    const TimeOfDay tod = clock.now();
    EXPECT_GE(tod.ms, 0);
    EXPECT_LT(tod.ms, 86'400'000);
}

TEST_F(ClockTest, SimulatedClockMovesOnlyWhenTold) {
    clock.simulate(d("10/21/1994"), t("09:30:00"));
    EXPECT_EQ(clock.today(), d("10/21/1994"));
    // Two reads in a row must agree, since reading a simulated clock does not advance it.
    EXPECT_EQ(host::string(clock.now()), "09:30:00.000");
    EXPECT_EQ(host::string(clock.now()), "09:30:00.000");
    clock.sleep(1);
    EXPECT_EQ(host::string(clock.now()), "09:30:00.001");
    // A pause of zero or less leaves the time alone; in particular, a negative one must not turn
    // it back.
    clock.sleep(0);
    clock.sleep(-5);
    EXPECT_EQ(host::string(clock.now()), "09:30:00.001");
}

TEST_F(ClockTest, PassingMidnightMovesTheDateOn) {
    clock.simulate(d("12/31/1994"), t("23:59:59.999"));
    clock.sleep(1);
    EXPECT_EQ(host::format(clock.today(), "D8"), "01/01/1995");
    EXPECT_EQ(host::string(clock.now()), "00:00:00.000");
    // Starting from midnight on 01/01, two whole days and 5 ms lead to 01/03 at 00:00:00.005, so
    // one sleep can carry over several dates.
    clock.sleep(2 * 86'400'000 + 5);
    EXPECT_EQ(host::format(clock.today(), "D8"), "01/03/1995");
    EXPECT_EQ(host::string(clock.now()), "00:00:00.005");
}

// The first case oversteps the end by a single millisecond, the last by days: noon on 12/30 plus
// three days would fall in the year 10000. Each must be clamped without an exception, date and
// time together.
TEST_F(ClockTest, AtTheEndOfTimeTheClockStopsAtTheLastMillisecond) {
    const struct {
        const char* date;
        const char* time;
        int sleep;
    } cases[] = {
        {"12/31/9999", "23:59:59.999", 1},
        {"12/31/9999", "23:59:59.000", 5000},
        {"12/30/9999", "12:00:00.000", 3 * 86'400'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time + " + " + std::to_string(c.sleep));
        clock.simulate(d(c.date), t(c.time));
        EXPECT_NO_THROW(clock.sleep(c.sleep));
        EXPECT_EQ(clock.today(), d("12/31/9999"));
        EXPECT_EQ(host::string(clock.now()), "23:59:59.999");
    }
    clock.simulate(d("12/31/9999"), t("23:59:59.000"));
    // 23:59:59.000 plus 998 ms is one millisecond short of the last one, so clamping must not set
    // in yet.
    clock.sleep(998);
    EXPECT_EQ(host::string(clock.now()), "23:59:59.998");  // short of the end: it moves as ever
}

// On a clock still following the machine, setting only the date starts the time at noon, and
// setting only the time starts the date at 1/1/2000. Once simulated, setting one part keeps the
// other.
TEST_F(ClockTest, SettingOnePartStartsTheOther) {
    clock.setToday(d("3/15/1997"));
    EXPECT_EQ(clock.today(), d("3/15/1997"));
    EXPECT_EQ(host::string(clock.now()), "12:00:00.000");
    clock.setTime(t("08:00:00"));
    EXPECT_EQ(clock.today(), d("3/15/1997"));  // already simulated: the date stays

    host::Clock machine;
    machine.setTime(t("07:15:00.250"));
    EXPECT_EQ(machine.today(), d("1/1/2000"));
    EXPECT_EQ(host::string(machine.now()), "07:15:00.250");
    machine.setToday(d("5/1/1994"));
    EXPECT_EQ(host::string(machine.now()), "07:15:00.250");  // the time stays
}

TEST_F(ClockTest, ParseTime) {
    EXPECT_EQ(t("00:00:00").ms, 0);
    EXPECT_EQ(t("23:59:59.999").ms, 86'399'999);
    EXPECT_EQ(t("12:34:56.007").ms, ((12 * 60 + 34) * 60 + 56) * 1000 + 7);
    // The accepted form is strict: two digits for each part, colons between them, seconds
    // required, and a fraction of exactly three digits if there is a point. Blanks at either end
    // are refused too.
    for (const char* bad :
         {"", "24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00", "12:00:00.", "12:00:00.1",
          "12:00:00.1234", " 12:00:00", "12:00:00 ", "12-00-00", "aa:bb:cc", "12:00:00:000"}) {
        EXPECT_THROW(host::clock::parseTime(bad), ConversionError) << bad;
    }
    // A TimeOfDay built directly bypasses parseTime, so the clock checks the range itself:
    // 86,400,000 is one past the last valid millisecond and -1 one before the first.
    EXPECT_THROW(clock.setTime(TimeOfDay{86'400'000}), ConversionError);
    EXPECT_THROW(clock.simulate(d("1/1/2000"), TimeOfDay{-1}), ConversionError);
}

}  // namespace
