// What the driver prints that came from outside (script words, file bytes, paths) reaches a
// terminal or a log escaped, one entry a line, and an overlong piece of it cut.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/text/printable.hpp"
#include "tests/headless/script_run.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using testing_support::ScriptRun;

TEST(OutsideTextTest, IsEscapedAndCutInEveryLineTheDriverPrints) {
    const testing_support::TempDir dir("formhost-outside");
    ASSERT_FALSE(dir.path().empty()) << dir.error();
    std::ofstream(dir.file("cal.ini"), std::ios::binary)
        << "[Cal1]\r\ndate=\x1b]2;owned\x07\r\nname=\xe2\x80\xae"
           "cba\xc2\x85\r\n";
    // "close" and a title: the longest line carried out, and one byte more.
    const std::string longest = "close " + std::string(headless::Driver::kLineLimit - 6, 'a');
    const struct {
        const char* what;
        std::string script;
        bool echo;
        std::string shown;
    } cases[] = {
        {"an unknown verb", "frob\x1b[2Jnicate\n", false,
         "error: unknown command \"frob\\x1b[2Jnicate\"\n"},
        {"a window title",
         "close \"a\xe2\x80\xae"
         "b\xe2\x81\xa6\"\n",
         false, "error: no window \"a\\u{202e}b\\u{2066}\"\n"},
        {"a word outside quotes", "close w\x1bx\n", false, "error: no window \"w\\x1bx\"\n"},
        {"a quote left open", "click \"\x07\n", false, "error: unclosed quote in: click \"\\x07\n"},
        {"a clock setting",
         "today 1\xc2\x9b"
         "5\n",
         false, "error: not a date: \"1\\xc2\\x9b5\"\n"},
        {"the echo", "frob\x1b\n", true, "> frob\\x1b\nerror: unknown command \"frob\\x1b\"\n"},
        {"the exchange file", "ini\n", false,
         "[Cal1]\ndate=\\x1b]2;owned\\x07\nname=\\u{202e}cba\\xc2\\x85\n"},
        {"an overlong title, cut in the message", longest + "\n", false,
         "error: no window \"" + std::string(989, 'a') + "\u2026" + std::string(999, 'a') + "\"\n"},
        {"a line too long, then the next", longest + "a\nfrob\n", false,
         "error: a script line longer than 65536 bytes\nerror: unknown command \"frob\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run(dir.path());
        run.driver.echoCommands(c.echo);
        EXPECT_EQ(run.run(c.script), c.shown);
    }
}

// A notice repeats a path, which may hold anything but NUL: its log entry stays one line.
TEST(OutsideTextTest, ANoticeIsOneLogLine) {
    ScriptRun run;
    run.driver.notice("cannot write /tmp/a\x1b]0;x\x07\nb/cal.ini: File too large");
    EXPECT_EQ(run.command("log"),
              "notice \"cannot write /tmp/a\\x1b]0;x\\x07\\x0ab/cal.ini: File too large\"\n");
}

// A message that repeats a path of 3,000 bytes of control characters (a snapshot's file, a
// notice's) is cut after it is escaped: each line keeps the message limit, and no escape is
// cut in two.
TEST(OutsideTextTest, AnOverlongMessageIsCutAfterItIsEscaped) {
    const std::string rightToLeftOverride{'\xe2', '\x80', '\xae'};  // U+202E
    std::string path = "/tmp/";
    while (path.size() < 3000) path += "\x1b[2J" + rightToLeftOverride;
    ScriptRun run;
    run.driver.error("snapshot: cannot write \"" + path + ".png\"");
    const std::string error = run.out.str();
    run.driver.notice("cannot write " + path + "/cal.ini: File too large");
    const std::string notice = run.command("log");
    for (const std::string& line : {error, notice}) {
        SCOPED_TRACE(line.substr(0, 40));
        EXPECT_LE(line.size(), std::string_view("notice \"\"\n").size() + host::kMessageLimit +
                                   std::string_view("\u2026").size());
        for (std::size_t at = line.find('\\'); at != std::string::npos;
             at = line.find('\\', at + 1)) {
            const std::string_view rest = std::string_view(line).substr(at);
            EXPECT_TRUE(rest.starts_with("\\x1b") || rest.starts_with("\\u{202e}") ||
                        rest.starts_with("\\\""))
                << rest.substr(0, 10);
            if (rest.starts_with("\\\"")) ++at;
        }
    }
}

}  // namespace
