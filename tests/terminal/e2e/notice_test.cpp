// The host's notices on the terminal: a write of the exchange file that fails is said on the
// status line with its reason, and the run goes on.
#include <gtest/gtest.h>

#include "tests/terminal/e2e/tmux_session.hpp"

namespace {

using e2e::TmuxSession;

// Get Date1 writes the exchange file for the calendar it opens: the notice said must stand on
// the status line beside that calendar, and Cancel, then Ctrl+Q, end the run as usual.
void expectNoticeAndNormalEnd(const std::string& windowsDir, const std::string& said,
                              const std::string& setup = "") {
    TmuxSession t(100, 30, {"--today", "10/21/1994", "--windows-dir", windowsDir, "twindate"}, {},
                  setup);
    ASSERT_TRUE(t.waitForText("[Get Date1]")) << t.lastScreen();
    t.keys({"Enter"});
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

TEST(TerminalNotice, AnExchangeFileThatCannotBeWrittenIsSaidOnTheStatusLine) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    expectNoticeAndNormalEnd(
        "/dev/null/forms",
        "cannot write /dev/null/forms/cal.ini: \"/dev/null\" is not a directory");
}

// SIGXFSZ never ends formhost half way through a write.
TEST(TerminalNotice, AWritePastTheFileSizeLimitFailsAndTheRunGoesOn) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    // An exchange file of 6,000 bytes, then a limit of 2 KiB (bash counts blocks of 1,024 bytes)
    // for the shell and formhost: rewriting the file goes past it.
    const std::string setup = R"(printf '[Pad]\r\npad=%06000d\r\n' 0 > cal.ini && ulimit -f 2)";
    expectNoticeAndNormalEnd(".", "cal.ini: File too large", setup);
}

}  // namespace
