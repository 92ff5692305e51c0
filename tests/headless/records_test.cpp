// The driver's `log` and `ini`: a bounded log, and the exchange file read as safely as the
// forms read it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/profile.hpp"
#include "tests/headless/script_run.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

using testing_support::ScriptRun;

TEST(RecordsTest, TheLogKeepsTheLastEntriesAndSaysHowManyWentBefore) {
    // The log takes kLogLimit + 6 entries, the beeps with the five extra and then one message. It
    // keeps the newest kLogLimit, so six are dropped, which is extra + 1, and what prints is that
    // count, kLogLimit - 1 beeps and the message.
    ScriptRun run;
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < headless::Driver::kLogLimit + extra; ++i) run.driver.beep();
    run.driver.message("last");
    std::istringstream log(run.command("log"));
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, "dropped " + std::to_string(extra + 1) + " earlier entries");
    // The loop stops at the first line that is no beep and leaves it in line, so the check for the
    // message below needs no further read.
    std::size_t beeps = 0;
    while (std::getline(log, line) && line == "beep") ++beeps;
    EXPECT_EQ(beeps, headless::Driver::kLogLimit - 1);
    EXPECT_EQ(line, "message \"last\"");
    EXPECT_EQ(run.command("log"), "");  // the next log starts afresh

    // Printing also cleared the dropped count: this entry stands alone, without a "dropped" line.
    run.driver.notice("cannot write /x/cal.ini: Permission denied");
    EXPECT_EQ(run.command("log"), "notice \"cannot write /x/cal.ini: Permission denied\"\n");
}

class IniTest : public ::testing::Test {
  protected:
    std::string file() const { return dir_.file("cal.ini"); }
    testing_support::TempDir dir_{"formhost-ini"};
};

TEST_F(IniTest, WhatIsNoRegularFileIsNoFile) {
    const struct {
        const char* what;
        // The rows' lambdas capture nothing, so they convert to this plain pointer. They return
        // void, as ASSERT_EQ needs, and a failed assertion leaves just the lambda.
        void (*make)(const std::string& path);
    } cases[] = {
        {"nothing", [](const std::string&) {}},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a directory", [](const std::string& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(file());
        ScriptRun run(dir_.path());
        // Opening a FIFO that has no writer blocks, and /dev/zero never ends, so a reader that
        // simply opened and read the path would hang here.
        EXPECT_EQ(run.command("ini"), "<no file>\n");
        // Clears the path for the next row. A link is removed without touching its target, and a
        // missing file is no error.
        fs::remove_all(file());
    }
}

TEST_F(IniTest, EveryLineEndPrintsAsOneLine) {
    // One line ends in CR LF, one in LF and the last in nothing; each prints with a single LF.
    std::ofstream(file(), std::ios::binary) << "[Cal1]\r\ndate=x\nlast";
    ScriptRun run(dir_.path());
    EXPECT_EQ(run.command("ini"), "[Cal1]\ndate=x\nlast\n");
}

// The exchange file alone, the host's one, never the writers' hidden files or other profiles.
TEST_F(IniTest, OnlyTheExchangeFilePrints) {
    std::ofstream(file(), std::ios::binary) << "[Cal1]\r\ndate=x\r\n";
    std::ofstream(dir_.file(".cal.ini.lock"), std::ios::binary) << "1";
    std::ofstream(dir_.file("a.ini"), std::ios::binary) << "[S]\nk=v\n";
    EXPECT_EQ(ScriptRun(dir_.path()).command("ini"), "[Cal1]\ndate=x\n");
}

}  // namespace
