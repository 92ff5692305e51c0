// No keyboard dead end: the window-switch key reaches every window that is not hidden, and a
// key for a form that waits brings the window it waits on to the front.
#include <gtest/gtest.h>

#include "tests/terminal/e2e/tmux_session.hpp"

namespace {

using e2e::TmuxSession;

std::vector<std::string> twinDateArgs() {
    return {"--today", "10/21/1994", "--windows-dir", ".", "twindate"};
}

bool has(const std::string& s, const std::string& text) {
    return s.find(text) != std::string::npos;
}

// The bottom line of the 24-line pane, where minimised windows lie as icons.
std::string iconLine(const std::string& s) {
    std::size_t at = 0;
    for (int row = 0; row < 23 && at != std::string::npos; ++row) {
        at = s.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? "" : s.substr(at, s.find('\n', at) - at);
}

// Cal2 in front and whole: its frame, grid and buttons, and no icon of it left.
bool cal2InFront(const std::string& s) {
    return has(s, "┌─ Cal2") && has(s, "Sun Mon Tue Wed Thu Fri Sat") && has(s, "[Done]") &&
           !has(iconLine(s), "[Cal2]");
}

bool cal2Minimised(const std::string& s) {
    return !has(s, "┌─ Cal2") && iconLine(s).starts_with("[Cal2]") && has(s, "Get Date2");
}

// twindate waiting on Cal2, which the person has minimised.
void waitOnMinimisedCal2(TmuxSession& t) {
    ASSERT_TRUE(t.waitForText("Get Date2")) << t.lastScreen();
    t.keys({"Tab", "Enter"});  // from Get Date1, where the focus opens, to Get Date2
    ASSERT_TRUE(t.waitFor(cal2InFront)) << t.lastScreen();
    t.keys({"C-n"});
    ASSERT_TRUE(t.waitFor(cal2Minimised)) << t.lastScreen();
}

void takeTheNextDay(TmuxSession& t) {
    t.keys({"Right", "Enter"});
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return !has(s, "┌─ Cal2") && has(s, "October 22,1994");
    })) << t.lastScreen();
}

TEST(TerminalReach, TheSwitchKeyRestoresTheMinimisedCalendarAFormWaitsOn) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession t(80, 24, twinDateArgs());
    waitOnMinimisedCal2(t);
    t.keys({"C-w"});
    ASSERT_TRUE(t.waitFor(cal2InFront)) << t.lastScreen();
    takeTheNextDay(t);
}

TEST(TerminalReach, AKeyForTheWaitingFormBringsTheCalendarBack) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession t(80, 24, twinDateArgs());
    waitOnMinimisedCal2(t);
    t.keys({"Enter"});  // reaches twindate, which waits: a beep, and Cal2 comes back
    ASSERT_TRUE(t.waitFor(cal2InFront)) << t.lastScreen();
    takeTheNextDay(t);
}

TEST(TerminalReach, TheSwitchKeyTakesTurnsAmongTheWindows) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession t(80, 24, twinDateArgs());
    ASSERT_TRUE(t.waitFor(cal2Minimised)) << t.lastScreen();
    for (int turn = 0; turn < 2; ++turn) {
        t.keys({"C-w"});
        ASSERT_TRUE(t.waitFor(cal2InFront)) << turn << "\n" << t.lastScreen();
        t.keys({"C-w"});  // twindate in front again, over Cal2, which stays restored
        ASSERT_TRUE(t.waitFor([](const std::string& s) {
            return !has(s, "┌─ Cal2") && !has(iconLine(s), "[Cal2]") && has(s, "Get Date2");
        })) << turn
            << "\n"
            << t.lastScreen();
    }
    EXPECT_FALSE(has(t.lastScreen(), "Cal1"));  // hidden: out of reach
}

}  // namespace
