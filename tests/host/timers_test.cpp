// Timers and work posted from threads: the order they run in, the paint before them, the wake
// of the front end, and posts after the form has gone.
#include <gtest/gtest.h>

#include <atomic>

#include "host/runtime/desktop.hpp"
#include "host/runtime/timers.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

TEST(Timers, TheEarliestRunsFirstAndARepeatingOneKeepsItsBeat) {
    host::Timers t;
    std::vector<std::string> ran;
    t.start(1, 100, 0, [&] { ran.emplace_back("once"); });
    const std::uint64_t beat = t.start(1, 50, 50, [&] { ran.emplace_back("beat"); });
    EXPECT_EQ(t.next(), 50);
    EXPECT_FALSE(t.take(49));
    // Far behind: the beat runs once for all the beats it missed, then at its next one.
    for (auto due = t.take(260); due; due = t.take(260)) due->work();
    EXPECT_EQ(ran, (std::vector<std::string>{"beat", "once"}));
    EXPECT_EQ(t.next(), 300);
    t.stop(beat);
    EXPECT_FALSE(t.next());
}

TEST(Timers, ATimerStartedDuringARunWaitsForTheNextTurn) {
    host::Timers t;
    t.start(1, 0, 0, [] {});
    const std::uint64_t before = t.nextStart();
    t.start(1, 0, 0, [] {});
    EXPECT_TRUE(t.take(0, before));
    EXPECT_FALSE(t.take(0, before));
    EXPECT_TRUE(t.take(0));
}

TEST(Timers, TheWindowsTimersEndWithIt) {
    host::Timers t;
    t.start(1, 10, 0, [] {});
    t.start(2, 20, 0, [] {});
    t.stopAllOf(1);
    EXPECT_EQ(t.next(), 20);
}

class Waking : public testing_support::TestFrontend {
  public:
    std::atomic<int> wakes{0};
    void wake() override { ++wakes; }
};

class PostedWork : public ::testing::Test {
  protected:
    Waking frontend;
    host::Desktop desktop{frontend, host::ModuleLoader(TEST_MODULE_DIR)};
    host::Window* entries = desktop.open(":priv:entries");
};

// The front end paints whenever it is asked for input: a text set before work left to a timer
// of 0 ms is what it sees first, the work's result after.
TEST_F(PostedWork, ATextSetBeforeATimerIsPaintedBeforeItRuns) {
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(desktop.call(*entries, "slow", ""), host::Called::ran);
    std::vector<std::string> painted;
    for (int i = 0; i < 2; ++i)
        frontend.input.emplace_back([&](host::DesktopView& d) {
            painted.push_back(d.windows().front()->find("note").text());
        });
    desktop.run();
    EXPECT_EQ(painted, (std::vector<std::string>{"Working", "Done"}));
}

TEST_F(PostedWork, WorkFromAThreadWakesTheFrontEndAndRunsInOrder) {
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(desktop.call(*entries, "work", "3"), host::Called::ran);
    ASSERT_EQ(desktop.call(*entries, "join", ""), host::Called::ran);
    EXPECT_GE(frontend.wakes.load(), 1);
    EXPECT_EQ(desktop.nextTimerIn(), 0);  // due now: the front end's wait ends at once
    frontend.input.emplace_back([](host::DesktopView&) {});
    desktop.run();
    const std::vector<std::string> want{"message posted 1", "message posted 2", "message posted 3"};
    EXPECT_EQ(std::vector<std::string>(frontend.log.end() - 3, frontend.log.end()), want);
}

TEST_F(PostedWork, APostAfterTheFormClosedIsRefused) {
    ASSERT_NE(entries, nullptr);
    const host::Poster post = entries->poster();
    EXPECT_TRUE(post.isOpen());
    desktop.closeAll();
    EXPECT_FALSE(post.isOpen());
    EXPECT_FALSE(post.post([] { FAIL() << "ran after its form closed"; }));
    EXPECT_FALSE(host::Poster().post([] {}));
}

}  // namespace
