// A fatal signal still leaves the terminal as it was found: its modes, the normal screen,
// no mouse reports; and the process ends as that signal, as it would without the terminal.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/terminal/e2e/tmux_session.hpp"

namespace {

using e2e::TmuxSession;

// The pane's alternate screen and mouse modes, all off when the terminal is sane.
constexpr const char* kModes =
    "#{alternate_on}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_any_flag}#{mouse_sgr_flag}";

void expectTerminalAsFound(TmuxSession& t) {
    EXPECT_TRUE(t.terminalRestored());
    EXPECT_EQ(t.paneFormat(kModes), "00000");
    EXPECT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("after formhost") != std::string::npos && s.find("│") == std::string::npos;
    })) << t.lastScreen();
}

class FatalSignal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(FatalSignal, SigquitRestoresTheTerminalAndEndsAsSigquit) {
    TmuxSession t(80, 24, {"--today", "10/21/1994", "--windows-dir", ".", "calendar"});
    ASSERT_TRUE(t.waitForText("Sat")) << t.lastScreen();
    ASSERT_EQ(t.paneFormat("#{alternate_on}"), "1");
    ASSERT_GT(t.pid(), 0);
    ::kill(t.pid(), SIGQUIT);
    EXPECT_EQ(t.waitExit(), 128 + SIGQUIT);
    expectTerminalAsFound(t);
}

// Every signal whose default action ends the process, the three the input loop answers too
// (whose statuses, 129, 130 and 143, are documented).
TEST_F(FatalSignal, EveryEndingSignalRestoresTheTerminalAndEndsAsThatSignal) {
    const struct {
        int signo;
        const char* name;
    } cases[] = {
        {SIGTRAP, "TRAP"},
        {SIGSYS, "SYS"},
        {SIGXCPU, "XCPU"},
        {SIGUSR1, "USR1"},
        {SIGUSR2, "USR2"},
        {SIGALRM, "ALRM"},
        {SIGPIPE, "PIPE"},
        {SIGVTALRM, "VTALRM"},
        {SIGPROF, "PROF"},
        {SIGIO, "IO"},
        {SIGSTKFLT, "STKFLT"},
        {SIGPWR, "PWR"},
        {SIGABRT, "ABRT"},
        {SIGINT, "INT"},
        {SIGTERM, "TERM"},
        {SIGHUP, "HUP"},
        {SIGRTMIN, "RTMIN"},
        {SIGRTMIN + 1, "RTMIN+1"},
        {(SIGRTMIN + SIGRTMAX) / 2, "RT middle"},
        {SIGRTMAX, "RTMAX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TmuxSession t(80, 24, {"--today", "10/21/1994", "--windows-dir", ".", "calendar"});
        ASSERT_TRUE(t.waitForText("Sat")) << t.lastScreen();
        ASSERT_EQ(t.paneFormat("#{alternate_on}"), "1");
        ASSERT_GT(t.pid(), 0);
        ::kill(t.pid(), c.signo);
        EXPECT_EQ(t.waitExit(), 128 + c.signo);
        expectTerminalAsFound(t);
    }
}

// A signal ignored when formhost started (a shell's trap '', nohup) stays ignored: it ends
// nothing, the three the input loop answers too.
TEST_F(FatalSignal, ASignalIgnoredAtTheStartStaysIgnored) {
    const struct {
        int signo;
        const char* name;
    } cases[] = {{SIGUSR1, "USR1"}, {SIGHUP, "HUP"}, {SIGINT, "INT"}, {SIGTERM, "TERM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TmuxSession t(80, 24, {"--today", "10/21/1994", "--windows-dir", ".", "calendar"}, {},
                      std::string("trap '' ") + c.name);
        ASSERT_TRUE(t.waitForText("Sat")) << t.lastScreen();
        ASSERT_GT(t.pid(), 0);
        ::kill(t.pid(), c.signo);
        t.keys({"Escape"});  // sent after the signal: the calendar is still there to cancel
        EXPECT_EQ(t.waitExit(), 1);
        expectTerminalAsFound(t);
    }
}

// A module cut short is refused before the loader maps the missing part (which would fault
// with SIGBUS): formhost ends with its usual failure, the terminal as it was found.
TEST_F(FatalSignal, ATruncatedModuleLeavesTheTerminalSane) {
    const std::string setup = "mkdir priv && head -c 20000 " +
                              e2e::shellQuote(FORM_DIR "/calendar.so") + " > priv/calendar.so";
    TmuxSession t(80, 24, {"--windows-dir", ".", "--priv", "priv", "calendar"}, {}, setup);
    EXPECT_EQ(t.waitExit(), 2);
    expectTerminalAsFound(t);
}

}  // namespace
