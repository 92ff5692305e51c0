// The typed-date field and the text entry on a real terminal, inside tmux: typing, a paste
// between the terminal's brackets, the calendar its button opens, the result on standard
// output; timers and work from a thread that wake the terminal's wait.
#include <gtest/gtest.h>

#include "tests/terminal/e2e/tmux_session.hpp"

namespace {

using e2e::TmuxSession;

std::vector<std::string> args(const std::vector<std::string>& more) {
    std::vector<std::string> a{"--today", "10/21/1994", "--windows-dir", "."};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

class DateFieldOnTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(DateFieldOnTerminal, ATypedDateIsCheckedAsTypedAndHandedBackByEnter) {
    TmuxSession t(80, 24, args({"datefield"}));
    ASSERT_TRUE(t.waitForText("Type a date")) << t.lastScreen();
    t.raw("1994-02-30");
    ASSERT_TRUE(t.waitForText("Not a date: February 1994 has no day 30")) << t.lastScreen();
    t.keys({"Enter"});  // OK is greyed out: a beep, and the field stays
    t.keys({"BSpace", "BSpace"});
    t.raw("28");
    ASSERT_TRUE(t.waitForText("Monday 28 February 1994")) << t.lastScreen();
    t.keys({"Enter"});
    ASSERT_EQ(t.waitExit(), 0) << t.lastScreen();
    EXPECT_EQ(t.output(), "02/28/1994\n");
    EXPECT_TRUE(t.terminalRestored());
}

TEST_F(DateFieldOnTerminal, APasteGoesInWholeAndThePickOfTheCalendarComesBack) {
    TmuxSession t(80, 24, args({"--date-format", "%Y-%m-%d", "datefield"}));
    ASSERT_TRUE(t.waitForText("Type a date")) << t.lastScreen();
    t.raw("\x1b[200~1994-12-25\x1b[201~");
    ASSERT_TRUE(t.waitForText("Sunday 25 December 1994")) << t.lastScreen();
    t.keys({"Tab", "Enter"});  // the Calendar button
    ASSERT_TRUE(t.waitForText("Pick a date")) << t.lastScreen();
    t.keys({"Right", "Enter"});  // the next day, Done
    ASSERT_TRUE(t.waitForText("Monday 26 December 1994")) << t.lastScreen();
    t.keys({"Enter"});
    ASSERT_EQ(t.waitExit(), 0) << t.lastScreen();
    EXPECT_EQ(t.output(), "1994-12-26\n");
}

TEST_F(DateFieldOnTerminal, EscapeHandsBackNothing) {
    TmuxSession t(80, 24, args({"datefield"}));
    ASSERT_TRUE(t.waitForText("Type a date")) << t.lastScreen();
    t.raw("12/25/1994");
    ASSERT_TRUE(t.waitForText("Sunday 25 December 1994")) << t.lastScreen();
    t.keys({"Escape"});
    ASSERT_EQ(t.waitExit(), 1) << t.lastScreen();
    EXPECT_EQ(t.output(), "");
}

// The terminal's wait ends for a timer that falls due and for work a thread posts, with no
// key pressed.
TEST_F(DateFieldOnTerminal, TimersAndPostedWorkRunWithoutInput) {
    TmuxSession ticking(80, 24,
                        args({"--priv", TEST_MODULE_DIR, "--call", "every=100", "entries"}));
    ASSERT_TRUE(ticking.waitForText("tick 3 ")) << ticking.lastScreen();
    TmuxSession posting(80, 24, args({"--priv", TEST_MODULE_DIR, "--call", "work=3", "entries"}));
    ASSERT_TRUE(posting.waitForText("posted 3")) << posting.lastScreen();
}

}  // namespace
