// Outside text with escape sequences in it reaches the person escaped, on the screen and on
// standard error alike, so it can neither retitle nor repaint their terminal.
#include <gtest/gtest.h>

#include "tests/terminal/e2e/tmux_session.hpp"

namespace {

using e2e::TmuxSession;

constexpr char kTitleChange[] = "\x1b]2;X\a";
constexpr char kShown[] = R"(\x1b]2;X\x07)";

TEST(TerminalEscaping, AHostileTermIsNamedEscaped) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession t(80, 24, {"--windows-dir", ".", "calendar"},
                  {std::string("TERM=xterm") + kTitleChange});
    EXPECT_EQ(t.waitExit(), 2);
    const std::string err = t.errors();
    EXPECT_NE(err.find(std::string("xterm") + kShown), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    // One line; a sanitizer build may add its own report after it.
    EXPECT_EQ(err.substr(0, err.find('\n')).find("formhost: the terminal type"), 0u) << err;
    EXPECT_TRUE(t.terminalRestored());
}

// The test form puts what --call hands it on the status line, or in the error box; neither
// control bytes nor bidirectional controls reach the terminal raw.
TEST(TerminalEscaping, MessagesAndErrorBoxesShowControlBytesEscaped) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    const std::string rightToLeftOverride{'\xe2', '\x80', '\xae'};  // U+202E, shown by number
    const std::pair<std::string, std::string> cases[] = {
        {std::string("act=") + kTitleChange, std::string(kShown) + " failed"},
        {"act=a" + rightToLeftOverride + "b", R"(a\u{202e}b failed)"},
        {std::string("openName=:priv:a") + kTitleChange, std::string("\":priv:a") + kShown + "\""},
    };
    for (const auto& [call, shown] : cases) {
        TmuxSession t(80, 24,
                      {"--windows-dir", ".", "--priv", TEST_MODULE_DIR, "--call", call, "probe"});
        ASSERT_TRUE(t.waitForText(shown)) << call << "\n" << t.lastScreen();
        EXPECT_EQ(t.screen(true).find("^["), std::string::npos) << t.lastScreen();
        EXPECT_EQ(t.lastScreen().find(rightToLeftOverride), std::string::npos) << t.lastScreen();
        t.keys({"C-c"});
        EXPECT_EQ(t.waitExit(), 130);
    }
}

}  // namespace
