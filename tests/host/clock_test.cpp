// The simulated host clock.
#include <gtest/gtest.h>

#include "host/clock.hpp"

namespace {

using host::ConversionError;
using host::TimeOfDay;
namespace clk = host::clock;

host::Date d(const char* text) {
    return host::dateVal(text);
}

TimeOfDay t(const char* text) {
    return clk::parseTime(text);
}

class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { clk::useMachineClock(); }
    void TearDown() override { clk::useMachineClock(); }
};

TEST_F(ClockTest, MachineClockByDefault) {
    EXPECT_FALSE(clk::isSimulated());
    const host::Date now = host::today();
    EXPECT_GE(host::year(now), 2020);
    EXPECT_EQ(host::date(), now);  // the test would have to straddle midnight to fail
    const TimeOfDay tod = host::time();
    EXPECT_GE(tod.ms, 0);
    EXPECT_LT(tod.ms, 86'400'000);
}

TEST_F(ClockTest, SimulatedClockMovesOnlyWhenTold) {
    clk::simulate(d("10/21/1994"), t("09:30:00"));
    EXPECT_TRUE(clk::isSimulated());
    EXPECT_EQ(host::today(), d("10/21/1994"));
    EXPECT_EQ(host::string(host::time()), "09:30:00.000");
    EXPECT_EQ(host::string(host::time()), "09:30:00.000");
    clk::sleep(1);
    EXPECT_EQ(host::string(host::time()), "09:30:00.001");
    clk::sleep(0);
    clk::sleep(-5);
    EXPECT_EQ(host::string(host::time()), "09:30:00.001");
}

TEST_F(ClockTest, PassingMidnightMovesTheDateOn) {
    clk::simulate(d("12/31/1994"), t("23:59:59.999"));
    clk::sleep(1);
    EXPECT_EQ(host::format(host::today(), "D8"), "01/01/1995");
    EXPECT_EQ(host::string(host::time()), "00:00:00.000");
    clk::sleep(2 * 86'400'000 + 5);
    EXPECT_EQ(host::format(host::date(), "D8"), "01/03/1995");
    EXPECT_EQ(host::string(host::time()), "00:00:00.005");
}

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
        clk::simulate(d(c.date), t(c.time));
        EXPECT_NO_THROW(clk::sleep(c.sleep));
        EXPECT_EQ(host::today(), d("12/31/9999"));
        EXPECT_EQ(host::string(host::time()), "23:59:59.999");
    }
    clk::simulate(d("12/31/9999"), t("23:59:59.000"));
    clk::sleep(998);
    EXPECT_EQ(host::string(host::time()), "23:59:59.998");  // short of the end: it moves as ever
}

TEST_F(ClockTest, SettingOnePartStartsTheOther) {
    clk::setToday(d("3/15/1997"));
    EXPECT_TRUE(clk::isSimulated());
    EXPECT_EQ(host::string(host::time()), "12:00:00.000");
    clk::setTime(t("08:00:00"));
    EXPECT_EQ(host::today(), d("3/15/1997"));  // already simulated: the date stays

    clk::useMachineClock();
    clk::setTime(t("07:15:00.250"));
    EXPECT_EQ(host::today(), d("1/1/2000"));
    EXPECT_EQ(host::string(host::time()), "07:15:00.250");
    clk::setToday(d("5/1/1994"));
    EXPECT_EQ(host::string(host::time()), "07:15:00.250");  // the time stays
}

TEST_F(ClockTest, ParseTime) {
    EXPECT_EQ(t("00:00:00").ms, 0);
    EXPECT_EQ(t("23:59:59.999").ms, 86'399'999);
    EXPECT_EQ(t("12:34:56.007").ms, ((12 * 60 + 34) * 60 + 56) * 1000 + 7);
    for (const char* bad :
         {"", "24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00", "12:00:00.", "12:00:00.1",
          "12:00:00.1234", " 12:00:00", "12:00:00 ", "12-00-00", "aa:bb:cc", "12:00:00:000"}) {
        EXPECT_THROW(clk::parseTime(bad), ConversionError) << bad;
    }
    EXPECT_THROW(clk::setTime(TimeOfDay{86'400'000}), ConversionError);
    EXPECT_THROW(clk::simulate(d("1/1/2000"), TimeOfDay{-1}), ConversionError);
}

}  // namespace
