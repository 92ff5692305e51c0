// Another writer holds the exchange file's lock: the terminal says whom it waits for on the
// status line, stays alive, and Esc gives the wait up; the run goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "tests/terminal/e2e/tmux_session.hpp"

namespace {

using e2e::TmuxSession;

TEST(TerminalLockWait, EscGivesUpWaitingForAnotherWriter) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    testing_support::TempDir windows("formhost-lock-wait");
    const std::string lockFile = windows.file(".cal.ini.lock");
    const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);  // this test is the other writer
    const std::string pid = std::to_string(::getpid());
    ASSERT_EQ(::write(lock, pid.data(), pid.size()), static_cast<ssize_t>(pid.size()));
    TmuxSession t(140, 30, {"--today", "10/21/1994", "--windows-dir", windows.path(), "twindate"});
    ASSERT_TRUE(t.waitForText("[Get Date1]")) << t.lastScreen();
    t.keys({"Enter"});
    const std::string file = windows.file("cal.ini");
    ASSERT_TRUE(t.waitForText("waiting for process " + pid + ", which is writing " + file))
        << t.lastScreen();
    t.keys({"Escape"});
    ASSERT_TRUE(t.waitFor([&](const std::string& s) {
        return s.find("cannot write " + file + ": process " + pid + " holds it locked") !=
                   std::string::npos &&
               s.find("10/21/1994") != std::string::npos;
    })) << t.lastScreen();
    t.keys({"Escape"});  // Cancel: the run goes on with the two-date form
    ASSERT_TRUE(t.waitFor([](const std::string& s) {
        return s.find("Get Date1") != std::string::npos && s.find("Cal1") == std::string::npos;
    })) << t.lastScreen();
    ::close(lock);
    t.keys({"C-q"});
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_TRUE(t.terminalRestored());
}

}  // namespace
