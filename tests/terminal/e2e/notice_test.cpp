// The host's notices on the terminal: a windows directory that cannot be made is said once on
// the status line, and the run goes on.
#include <gtest/gtest.h>

#include "tests/terminal/e2e/tmux_session.hpp"

namespace {

using e2e::TmuxSession;

TEST(TerminalNotice, AnExchangeFileThatCannotBeWrittenIsSaidOnTheStatusLine) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession t(100, 30,
                  {"--today", "10/21/1994", "--windows-dir", "/dev/null/forms", "twindate"});
    ASSERT_TRUE(t.waitForText("[Get Date1]")) << t.lastScreen();
    t.keys({"Enter"});
    const std::string said =
        "cannot write /dev/null/forms/cal.ini: \"/dev/null\" is not a directory";
    ASSERT_TRUE(t.waitFor([&](const std::string& s) {
        return s.find(said) != std::string::npos && s.find("10/21/1994") != std::string::npos;
    })) << t.lastScreen();
    t.keys({"Escape"});  // Cancel: the run goes on with the two-date form
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("Get Date1") != std::string::npos && s.find("Cal1") == std::string::npos;
    })) << t.lastScreen();
    t.keys({"C-q"});
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_TRUE(t.terminalRestored());
}

}  // namespace
