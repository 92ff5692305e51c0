// formhost on a real terminal, inside tmux: what the screen shows, keys and clicks, the
// result on standard output, the exit status, and the terminal left as it was found.
#include <gtest/gtest.h>
#include <csignal>

#include <algorithm>
#include <cstdlib>

#include "host/date_preferences.hpp"

#include "tests/terminal/e2e/tmux_session.hpp"
#include "tests/terminal/screen_model.hpp"

namespace {

using e2e::TmuxSession;

std::vector<std::string> formArgs(const std::string& form, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--today", "10/21/1994", "--windows-dir", "."};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(form);
    return args;
}

int count(const std::string& s, const std::string& what) {
    int n = 0;
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

std::string line(const std::string& screen, int row) {
    std::size_t at = 0;
    for (int r = 0; r < row && at != std::string::npos; ++r) at = screen.find('\n', at) + 1;
    return at == std::string::npos ? "" : screen.substr(at, screen.find('\n', at) - at);
}

// The whole screen the terminal shows after these actions, drawn in process.
std::string expected(const std::string& form, const std::vector<std::string>& actions = {},
                     int cols = 80, int lines = 24) {
    return screen_model::text(screen_model::after(form, actions, false, cols, lines).grid);
}

class TerminalEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    }

    // Waits for exactly this screen, every row of it.
    static void waitForScreen(TmuxSession& t, const std::string& screen) {
        ASSERT_TRUE(t.waitFor([&](const std::string& s) { return s == screen; }))
            << "expected\n"
            << screen << "\ngot\n"
            << t.lastScreen();
    }

    // Clicks the middle of the first place where text shows.
    void clickOn(TmuxSession& t, const std::string& text, int times = 1) {
        const auto [col, row] = TmuxSession::find(t.lastScreen(), text);
        ASSERT_GE(col, 0) << "no \"" << text << "\" on\n" << t.lastScreen();
        t.click(col + int(text.size()) / 2, row, times);
    }

    // The two-date form with the first calendar up, from a click on Get Date1: the click
    // goes only on the whole form, and what follows only on the whole calendar.
    void openCal1(TmuxSession& t) {
        waitForScreen(t, expected("twindate"));
        clickOn(t, "Get Date1");
        waitForScreen(t, expected("twindate", {"click:Get Date1"}));
    }

    static bool shellIsBack(const std::string& s) {
        return s.find("before formhost") != std::string::npos &&
               s.find("after formhost") != std::string::npos && s.find("│") == std::string::npos;
    }
};

TEST_F(TerminalEndToEnd, TheTwoDateFormAfterOpening) {
    TmuxSession t(80, 24, formArgs("twindate"));
    waitForScreen(t, expected("twindate"));
    const std::string s = t.lastScreen();
    EXPECT_NE(s.find("┌─ twindate "), std::string::npos) << s;
    EXPECT_NE(s.find("Get Date1"), std::string::npos) << s;
    EXPECT_EQ(count(s, "No Date"), 2) << s;
    EXPECT_EQ(s.find("Cal1"), std::string::npos) << s;  // hidden
    EXPECT_EQ(line(s, 23).find("[Cal2]"), 0u) << s;     // minimised: an icon
    EXPECT_NE(line(s, 22).find("^Q quit"), std::string::npos) << s;
}

TEST_F(TerminalEndToEnd, GetDate1RoundTripByKeyboard) {
    TmuxSession t(80, 24, formArgs("twindate"));
    waitForScreen(t, expected("twindate"));
    // The focus is on Get Date1, the first button, from the start.
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        const std::string row = line(s, TmuxSession::find(s, "Get Date1").second);
        const auto caption = row.find("Get Date1");
        return caption != std::string::npos && row.rfind('[', caption) != std::string::npos &&
               row.find(']', caption) < row.find("Get Date2");
    })) << t.lastScreen();
    t.keys({"Enter"});
    waitForScreen(t, expected("twindate", {"VK_RETURN"}));
    EXPECT_NE(t.lastScreen().find("10/21/1994"), std::string::npos) << t.lastScreen();
    t.keys({"Right", "Down"});
    waitForScreen(t, expected("twindate", {"VK_RETURN", "VK_RIGHT", "VK_DOWN"}));
    t.keys({"Enter"});
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("Cal1") == std::string::npos && s.find("10/29/1994") != std::string::npos;
    })) << t.lastScreen();
    EXPECT_EQ(count(t.lastScreen(), "No Date"), 1) << t.lastScreen();
}

TEST_F(TerminalEndToEnd, GetDate1RoundTripByMouse) {
    TmuxSession t(80, 24, formArgs("twindate"));
    openCal1(t);
    clickOn(t, " 14 ");
    waitForScreen(t, expected("twindate", {"click:Get Date1", "click: 14 "}));
    EXPECT_NE(t.lastScreen().find("Friday 14 October 1994"), std::string::npos);
    clickOn(t, "Done");
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("Cal1") == std::string::npos && s.find("10/14/1994") != std::string::npos;
    })) << t.lastScreen();
}

TEST_F(TerminalEndToEnd, ADoubleClickOnADayTakesIt) {
    TmuxSession t(80, 24, formArgs("twindate"));
    openCal1(t);
    clickOn(t, " 25 ", 2);
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("Cal1") == std::string::npos && s.find("10/25/1994") != std::string::npos;
    })) << t.lastScreen();
}

TEST_F(TerminalEndToEnd, ShiftTabMovesTheDefaultButtonBack) {
    TmuxSession t(80, 24, formArgs("calendar"));
    waitForScreen(t, expected("calendar"));
    t.keys({"Right", "BTab"});
    waitForScreen(t, expected("calendar", {"VK_RIGHT", "VK_TAB+shift"}));
    EXPECT_NE(t.lastScreen().find("[Today]"), std::string::npos) << t.lastScreen();
    EXPECT_EQ(t.lastScreen().find("[Done]"), std::string::npos) << t.lastScreen();
    t.keys({"Enter"});  // pushes Today now
    waitForScreen(t, expected("calendar", {"VK_RIGHT", "VK_TAB+shift", "VK_RETURN"}));
    EXPECT_NE(t.lastScreen().find("Friday 21 October 1994, today"), std::string::npos);
}

TEST_F(TerminalEndToEnd, TheStandaloneCalendarPrintsItsDate) {
    TmuxSession t(80, 24, formArgs("calendar"));
    waitForScreen(t, expected("calendar"));
    t.keys({"Right", "Enter"});
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_EQ(t.output(), "10/22/1994\n");
    EXPECT_TRUE(t.terminalRestored());
    EXPECT_TRUE(t.waitFor(shellIsBack)) << t.lastScreen();
}

TEST_F(TerminalEndToEnd, EscEndsTheStandaloneCalendarWithStatusOne) {
    TmuxSession t(80, 24, formArgs("calendar"));
    waitForScreen(t, expected("calendar"));
    t.keys({"Escape"});
    EXPECT_EQ(t.waitExit(), 1);
    EXPECT_EQ(t.output(), "");
    EXPECT_TRUE(t.terminalRestored());
}

TEST_F(TerminalEndToEnd, TheDateFormatRewritesTheResult) {
    const std::pair<const char*, const char*> cases[] = {
        {"%Y-%m-%d", "1994-10-20\n"},
        {"%A %d %B %Y", "Thursday 20 October 1994\n"},
    };
    for (const auto& [format, printed] : cases) {
        TmuxSession t(80, 24, formArgs("calendar", {"--date-format", format}));
        waitForScreen(t, expected("calendar"));
        t.keys({"Left", "Enter"});
        EXPECT_EQ(t.waitExit(), 0) << format;
        EXPECT_EQ(t.output(), printed);
    }
}

// The person's calendar on the terminal: German names, the week from Monday, week numbers, and
// only the days from tomorrow (10/22/1994) to a month from today (11/21/1994).
TEST_F(TerminalEndToEnd, AGermanCalendarWithWeekNumbersTakesOnlyTheAllowedDays) {
    setenv("LOCPATH", TEST_LOCALE_DIR, 1);
    host::DatePreferences german;
    const host::Result<host::DateNames> names = host::DateNames::ofLocale("de_DE.UTF-8");
    ASSERT_TRUE(names) << names.reason();
    german.names = *names;
    german.weekNumbers = true;
    german.days.first = host::Date::fromCivil(1994, 10, 22);
    german.days.last = host::Date::fromCivil(1994, 11, 21);
    const auto shows = [&](const std::vector<std::string>& actions) {
        return screen_model::text(
            screen_model::after("calendar", actions, false, 80, 24, true, german).grid);
    };
    TmuxSession t(80, 24,
                  formArgs("calendar", {"--locale=de_DE.UTF-8", "--week-numbers", "--min", "+1d",
                                        "--max", "+1m"}),
                  {"LOCPATH=" TEST_LOCALE_DIR});
    waitForScreen(t, shows({}));
    const std::string s = t.lastScreen();
    EXPECT_NE(s.find("Oktober"), std::string::npos) << s;
    EXPECT_NE(s.find("Mo  Di  Mi  Do  Fr  Sa  So"), std::string::npos) << s;
    EXPECT_NE(s.find("42 "), std::string::npos) << s;  // the week of the 17th .. 23rd
    // The 14th is shown in parentheses, not to be picked: the click is refused, the arrow
    // goes on from the 22nd the calendar started on.
    clickOn(t, "(14)");
    t.keys({"Right"});
    waitForScreen(t, shows({"click:(14)", "VK_RIGHT"}));
    t.keys({"Enter"});
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_EQ(t.output(), "10/23/1994\n");
    EXPECT_TRUE(t.terminalRestored());
}

TEST_F(TerminalEndToEnd, CtrlCEndsWith130AndLeavesTheTerminalSane) {
    TmuxSession t(80, 24, formArgs("twindate"));
    openCal1(t);
    t.keys({"C-c"});
    EXPECT_EQ(t.waitExit(), 130);
    EXPECT_EQ(t.output(), "");
    EXPECT_TRUE(t.terminalRestored());
    EXPECT_TRUE(t.waitFor(shellIsBack)) << t.lastScreen();
}

TEST_F(TerminalEndToEnd, SigtermAndSighupEndCleanly) {
    for (const int signo : {SIGTERM, SIGHUP}) {
        TmuxSession t(80, 24, formArgs("calendar"));
        waitForScreen(t, expected("calendar"));
        ASSERT_GT(t.pid(), 0);
        ::kill(t.pid(), signo);
        EXPECT_EQ(t.waitExit(), 128 + signo);
        EXPECT_EQ(t.output(), "");
        EXPECT_TRUE(t.terminalRestored()) << signo;
        EXPECT_TRUE(t.waitFor(shellIsBack)) << t.lastScreen();
    }
}

TEST_F(TerminalEndToEnd, ErrorsShowInABoxThatEnterCloses) {
    // A private directory with the two-date form and a calendar.so that is no module, which
    // stands in front of formhost's own calendar.
    const std::string setup = "mkdir priv && ln -s " + e2e::shellQuote(FORM_DIR "/twindate.so") +
                              " priv/ && echo none >priv/calendar.so";
    TmuxSession t(80, 24, formArgs("twindate", {"--priv", "priv"}), {}, setup);
    const auto boxUp = [](const char* text) {
        return [text](const std::string& s) {
            return s.find("┌─ Error") != std::string::npos &&
                   s.find("[ OK ]") != std::string::npos && s.find(text) != std::string::npos;
        };
    };
    ASSERT_TRUE(t.waitFor(boxUp("calendar.so"))) << t.lastScreen();
    EXPECT_NE(t.lastScreen().find("calendar.so"), std::string::npos) << t.lastScreen();
    EXPECT_NE(t.lastScreen().find("[ OK ]"), std::string::npos) << t.lastScreen();
    t.keys({"Enter"});
    ASSERT_TRUE(t.waitFor(boxUp("ERROR ATTACHING"))) << t.lastScreen();
    t.keys({"Escape"});
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("ERROR ATTACHING 2") != std::string::npos &&
               s.find("┌─ Error") == std::string::npos && s.find("Get Date1") != std::string::npos;
    })) << t.lastScreen();
}

TEST_F(TerminalEndToEnd, CtrlZSuspendsAndTheFormComesBackWhole) {
    TmuxSession t(80, 24, formArgs("calendar"));
    waitForScreen(t, expected("calendar"));
    t.keys({"Right", "C-z"});
    ASSERT_TRUE(t.waitForFile("stopped")) << t.lastScreen();
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("before formhost") != std::string::npos && s.find("Sat") == std::string::npos;
    })) << t.lastScreen();
    t.touch("go");
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("Sun Mon Tue") != std::string::npos &&
               s.find("Saturday 22 October 1994") != std::string::npos;
    })) << t.lastScreen();
    t.keys({"Enter"});
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_EQ(t.output(), "10/22/1994\n");
    EXPECT_TRUE(t.terminalRestored());
}

TEST_F(TerminalEndToEnd, AResizeDrawsAtTheNewSize) {
    TmuxSession t(80, 24, formArgs("calendar"));
    waitForScreen(t, expected("calendar"));
    t.resize(100, 30);
    waitForScreen(t, expected("calendar", {}, 100, 30));
}

TEST_F(TerminalEndToEnd, ATwentyByTenTerminalShowsANoticeUntilItGrows) {
    TmuxSession t(20, 10, formArgs("calendar"));
    waitForScreen(t, expected("calendar", {}, 20, 10));
    EXPECT_NE(t.lastScreen().find("needs 31 x 16, have"), std::string::npos) << t.lastScreen();
    t.keys({"Right"});  // does not reach the form
    t.resize(80, 24);
    waitForScreen(t, expected("calendar"));
    t.resize(20, 10);
    waitForScreen(t, expected("calendar", {}, 20, 10));
    t.keys({"Escape"});
    EXPECT_EQ(t.waitExit(), 1);
    EXPECT_TRUE(t.terminalRestored());
}

TEST_F(TerminalEndToEnd, TheCursorFollowsTheChosenDay) {
    TmuxSession t(80, 24, formArgs("calendar"));
    waitForScreen(t, expected("calendar"));
    const auto [col, row] = TmuxSession::find(t.lastScreen(), "·21·");
    EXPECT_EQ(t.cursor(), std::make_pair(col + 1, row));
    t.keys({"Down"});
    waitForScreen(t, expected("calendar", {"VK_DOWN"}));
    const auto at = TmuxSession::find(t.lastScreen(), " 27  28 ");
    EXPECT_EQ(t.cursor(), std::make_pair(at.first + 5, at.second));
}

TEST_F(TerminalEndToEnd, WithoutColoursTheChoiceShowsByAttributes) {
    TmuxSession colour(80, 24, formArgs("calendar"));
    waitForScreen(colour, expected("calendar"));
    const std::string withColour = colour.screen(true);
    EXPECT_NE(withColour.find("\x1b[103m·21·"), std::string::npos) << withColour;  // yellow

    TmuxSession mono(80, 24, formArgs("calendar"), {"NO_COLOR=1"});
    waitForScreen(mono, expected("calendar"));
    const std::string plain = mono.screen(true);
    EXPECT_EQ(plain.find("48;5;"), std::string::npos);
    EXPECT_EQ(plain.find("38;5;"), std::string::npos);
    EXPECT_NE(plain.find("\x1b[1;7m·21·"), std::string::npos) << plain;
    EXPECT_NE(mono.lastScreen().find("[Done]"), std::string::npos) << mono.lastScreen();
}

TEST_F(TerminalEndToEnd, WindowManagerKeysMinimiseAndRestore) {
    TmuxSession t(80, 24, formArgs("twindate"));
    waitForScreen(t, expected("twindate"));
    t.keys({"C-w"});  // the window at the back: Cal2, restored from its icon
    ASSERT_TRUE(t.waitForText("┌─ Cal2")) << t.lastScreen();
    EXPECT_EQ(line(t.lastScreen(), 23).find("[Cal2]"), std::string::npos) << t.lastScreen();
    t.keys({"C-n"});
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("┌─ Cal2") == std::string::npos && line(s, 23).find("[Cal2]") == 0;
    })) << t.lastScreen();
    clickOn(t, "[Cal2]");
    // Cal2 whole, its title bar with the mark to click among it.
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("┌─ Cal2 ────────────────[_][x]┐") != std::string::npos &&
               s.find("Cancel    Today    [Done]") != std::string::npos;
    })) << t.lastScreen();
    // The minimise mark on Cal2's title bar.
    const auto [titleCol, titleRow] = TmuxSession::find(t.lastScreen(), "┌─ Cal2");
    const std::string bar = line(t.lastScreen(), titleRow);
    const auto mark = TmuxSession::find(bar.substr(bar.find("┌─ Cal2")), "[_]");
    ASSERT_GE(mark.first, 0) << t.lastScreen();
    t.click(titleCol + mark.first + 1, titleRow);
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("┌─ Cal2") == std::string::npos && line(s, 23).find("[Cal2]") == 0;
    })) << t.lastScreen();
    t.keys({"C-q"});
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_TRUE(t.terminalRestored());
}

TEST_F(TerminalEndToEnd, NoUsableTerminalEndsAtOnceWithStatusTwo) {
    for (const char* term : {"TERM=dumb", "TERM="}) {
        TmuxSession t(80, 24, formArgs("calendar"), {term});
        EXPECT_EQ(t.waitExit(), 2) << term;
        EXPECT_TRUE(t.terminalRestored()) << term;
    }
}

}  // namespace

namespace {

std::string wheel(int col, int row, bool down) {
    return std::string("\x1b[<") + (down ? "65;" : "64;") + std::to_string(col + 1) + ";" +
           std::to_string(row + 1) + "M";
}

TEST_F(TerminalEndToEnd, TheWheelOverACalendarStepsTheMonth) {
    TmuxSession t(80, 24, formArgs("calendar"));
    waitForScreen(t, expected("calendar"));
    const auto [col, row] = TmuxSession::find(t.lastScreen(), "Sun Mon");
    t.raw(wheel(col, row, true));
    waitForScreen(t, expected("calendar", {"VK_NEXT"}));
    t.raw(wheel(col, row, false) + wheel(col, row, false));
    waitForScreen(t, expected("calendar", {"VK_NEXT", "VK_PRIOR", "VK_PRIOR"}));
    // Off the calendar, and over a form that picks nothing, the wheel does nothing.
    t.raw(wheel(1, 2, true));
    TmuxSession two(80, 24, formArgs("twindate"));
    waitForScreen(two, expected("twindate"));
    const auto [c, r] = TmuxSession::find(two.lastScreen(), "Get Date1");
    two.raw(wheel(c, r, true));
    two.keys({"Tab"});
    waitForScreen(two, expected("twindate", {"VK_TAB"}));
    waitForScreen(t, expected("calendar", {"VK_NEXT", "VK_PRIOR", "VK_PRIOR"}));
}

// Esc then Tab in one burst is no key curses knows: it gives Esc and keeps the Tab, which must
// still be taken at once and not wait for the next key.
TEST_F(TerminalEndToEnd, AKeyCursesHeldBackAfterAnUnknownSequenceIsTaken) {
    TmuxSession t(80, 24, formArgs("twindate"));
    waitForScreen(t, expected("twindate"));
    t.raw("\x1b\t");
    waitForScreen(t, expected("twindate", {"VK_ESCAPE", "VK_TAB"}));
}

// Windows moved about (switched, minimised, restored over the two-date form) are drawn in
// their order front to back: the screen is the one a fresh redraw of the same state gives.
TEST_F(TerminalEndToEnd, EveryRepaintShowsTheWindowsInTheirOrder) {
    TmuxSession t(80, 24, formArgs("twindate"));
    openCal1(t);
    std::vector<std::string> done = {"click:Get Date1"};
    for (const char* move : {"C-w", "C-n", "C-w", "C-w", "C-n", "C-w", "C-w", "C-w"}) {
        t.keys({move});
        done.emplace_back(std::string(move) == "C-w" ? "^W" : "^N");
        // The whole screen of this state as a fresh drawing of it gives it, and again after
        // the terminal's own redraw of everything.
        const std::string screen = expected("twindate", done);
        waitForScreen(t, screen);
        t.keys({"C-l"});
        waitForScreen(t, screen);
    }
}

}  // namespace

namespace {

// An xterm-like terminal without an entry here is drawn with xterm's, said once on the status
// line; a terminal of another kind gets one line saying what to do.
TEST_F(TerminalEndToEnd, AnUnknownXtermLikeTerminalIsDrawnAsXterm) {
    TmuxSession t(80, 24, formArgs("calendar"), {"TERM=xterm-nosuchterminal"});
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find(
                   "drawn as xterm-256color: TERM=xterm-nosuchterminal has no terminfo entry "
                   "here") != std::string::npos &&
               s.find("Sun Mon Tue") != std::string::npos;
    })) << t.lastScreen();
    t.keys({"Escape"});
    EXPECT_EQ(t.waitExit(), 1);
    EXPECT_TRUE(t.terminalRestored());

    TmuxSession other(80, 24, formArgs("calendar"), {"TERM=nosuchterminal"});
    EXPECT_EQ(other.waitExit(), 2);
    EXPECT_NE(other.errors().find("install its terminfo entry, or run with TERM=xterm-256color"),
              std::string::npos)
        << other.errors();
}

}  // namespace

namespace {

// A write of the exchange file that fails is told on the status line, with the path and the
// reason, so the person knows why the calendar opened on today.
TEST_F(TerminalEndToEnd, AFailedWriteOfTheExchangeFileShowsOnTheStatusLine) {
    TmuxSession t(100, 24, formArgs("twindate"), {}, "mkdir cal.ini");
    waitForScreen(t, expected("twindate", {}, 100, 24));
    t.keys({"Enter"});
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        const std::string top = s.substr(0, s.find('\n'));
        return top.find("cannot write ") != std::string::npos &&
               top.find("/cal.ini: Is a directory") != std::string::npos &&
               s.find("┌─ Cal1") != std::string::npos;
    })) << t.lastScreen();
}

}  // namespace
