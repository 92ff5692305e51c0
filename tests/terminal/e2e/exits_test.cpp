// Every way out of the calendar on a terminal, and the status each leaves for a shell script:
// only a picked date is success.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/terminal/e2e/tmux_session.hpp"

namespace {

using e2e::TmuxSession;

// A fixed today makes the printed dates predictable. The "." is the session's scratch directory,
// since the pane's script changes into it first.
std::vector<std::string> calendarArgs() {
    return {"--today", "10/21/1994", "--windows-dir", ".", "calendar"};
}

// The calendar as it stands once opened: the grid drawn and today named on the status line.
bool calendarShown(const std::string& s) {
    // All three texts are required because a poll may catch the screen half drawn.
    return s.find("Sun Mon Tue Wed Thu Fri Sat") != std::string::npos &&
           s.find("[Done]") != std::string::npos &&
           s.find("Friday 21 October 1994, today") != std::string::npos;
}

// Looks in the screen kept by the last wait, not in a new capture, so a wait must come first. A
// failed ASSERT leaves only this helper; the caller goes on.
void clickOn(TmuxSession& t, const std::string& text) {
    const auto [col, row] = TmuxSession::find(t.lastScreen(), text);
    ASSERT_GE(col, 0) << "no \"" << text << "\" on\n" << t.lastScreen();
    // Aims at the middle of the text: "Done" has 4 characters, so the click lands 2 columns past
    // its start.
    t.click(col + static_cast<int>(text.size()) / 2, row);
}

struct WayOut {
    const char* name;
    std::function<void(TmuxSession&)> act;
    int status;
    const char* printed;
};

TEST(TerminalExits, EveryWayOutOfTheCalendarHasItsStatus) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    // The signal rows expect 128 plus the signal's number: SIGTERM is 15, giving 143, and SIGHUP
    // is 1, giving 129.
    const WayOut cases[] = {
        {"Done", [](TmuxSession& t) { clickOn(t, "Done"); }, 0, "10/21/1994\n"},
        {"Enter",
         [](TmuxSession& t) {
             // Right moves from the 21st to the 22nd, so the output shows that Enter takes the day
             // moved to.
             t.keys({"Right", "Enter"});
         },
         0, "10/22/1994\n"},
        {"Cancel", [](TmuxSession& t) { clickOn(t, "Cancel"); }, 1, ""},
        {"Esc", [](TmuxSession& t) { t.keys({"Escape"}); }, 1, ""},
        {"Ctrl+X", [](TmuxSession& t) { t.keys({"C-x"}); }, 1, ""},
        {"[x]", [](TmuxSession& t) { clickOn(t, "[x]"); }, 1, ""},
        {"Ctrl+Q", [](TmuxSession& t) { t.keys({"C-q"}); }, 1, ""},
        {"Ctrl+C", [](TmuxSession& t) { t.keys({"C-c"}); }, 130, ""},
        {"SIGTERM", [](TmuxSession& t) { ::kill(t.pid(), SIGTERM); }, 143, ""},
        {"SIGHUP", [](TmuxSession& t) { ::kill(t.pid(), SIGHUP); }, 129, ""},
    };
    for (const WayOut& c : cases) {
        TmuxSession t(80, 24, calendarArgs());
        ASSERT_TRUE(t.waitFor(calendarShown)) << c.name << "\n" << t.lastScreen();
        // pid() gives -1 when it finds none, and kill() with -1 would signal every process the
        // user may signal.
        ASSERT_GT(t.pid(), 0);
        c.act(t);
        // Must come before the two checks below: the output and the saved terminal settings are
        // complete only once the status is there.
        EXPECT_EQ(t.waitExit(), c.status) << c.name;
        EXPECT_EQ(t.output(), c.printed) << c.name;
        EXPECT_TRUE(t.terminalRestored()) << c.name;
    }
}

TEST(TerminalExits, TheTwoDateFormQuitsWithStatusZero) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    for (const char* key : {"C-q", "C-x"}) {
        TmuxSession t(80, 24, {"--today", "10/21/1994", "--windows-dir", ".", "twindate"});
        ASSERT_TRUE(t.waitForText("Get Date2")) << t.lastScreen();
        t.keys({key});
        EXPECT_EQ(t.waitExit(), 0) << key;
        EXPECT_EQ(t.output(), "") << key;
    }
}

}  // namespace
