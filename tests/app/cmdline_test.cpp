// formhost refuses a hostile command line with one readable line on standard error and
// status 2; what came from outside is shown escaped, never sent raw.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/process.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// formhost --headless with args, no script input, standard error captured.
testing_support::Outcome formhost(const std::vector<std::string>& args,
                                  const std::string& windowsDir) {
    std::vector<std::string> argv = {std::string(BIN_DIR) + "/formhost", "--headless",
                                     "--windows-dir", windowsDir};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_support::run({.argv = argv, .out = testing_support::kNoStream},
                                testing_support::Captured::err);
}

bool rawControlIn(const std::string& line) {
    // Without the cast, a signed char makes bytes from 0x80 up negative and so below 0x20, and the
    // UTF-8 ellipsis of a cut argument would count as a control. A newline counts too, so callers
    // strip the final one.
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

struct Hostile {
    std::vector<std::string> args;
    const char* shown;  // what the line says of the hostile part
};

TEST(CommandLine, RefusesHostileValuesInOneEscapedLine) {
    const std::string rightToLeftOverride{'\xe2', '\x80', '\xae'};  // U+202E
    const Hostile cases[] = {
        {{"--date", "", "calendar"}, "not \"\""},
        {{"--date", std::string(40, '9'), "calendar"}, "not \"9999999999"},
        {{"--date", "2024-02-30", "calendar"}, "February 2024 has no day 30"},
        {{"--date", "0099-12-31", "calendar"}, "outside 01/01/0100 .. 12/31/9999"},
        {{"--date", "10000-01-01", "calendar"}, "outside 01/01/0100 .. 12/31/9999"},
        {{"--date", "\xff\xfe", "calendar"}, R"("\xff\xfe")"},
        {{"--date", "\x1b]2;X\a", "calendar"}, R"("\x1b]2;X\x07")"},
        {{"--date", "2024-03-05", "twindate"}, "form \"twindate\" takes no --date"},
        {{"cal\x1b[2Jendar"}, "cal\\x1b[2Jendar"},
        {{"--call", "\x1b[31m", "calendar"}, R"("\x1b[31m")"},
        {{"--call", "no\tsuch=1", "calendar"}, "no\\x09such"},
        {{"--date-format", "%Y\x1b%", "calendar"}, "lone %"},
        {{"--date-format", "%\x1b", "calendar"}, "%\\x1b"},
        {{"--date-format=", "calendar"}, "--date-format needs a pattern"},
        {{"--\x1b[2J", "calendar"}, "unknown option --\\x1b[2J"},
        {{"--date", std::string(120'000, '7'), "calendar"}, "7777\u20267777"},
        {{std::string(120'000, 'c')}, "cccc\u2026cccc"},
        {{"cal" + rightToLeftOverride + "endar"}, "cal\\u{202e}endar"},
        {{"--priv", "/nonexistent\x1b[2J", "calendar"},
         R"(the private directory "/nonexistent\x1b[2J" (--priv) does not exist)"},
        {{"--priv", "/dev/null", "calendar"}, R"("/dev/null" (--priv) is not a directory)"},
        {{"../calendar"}, "not a form name (a form name is letters, digits, '_' and '-'"},
    };
    const testing_support::TempDir dir("cmdline");
    ASSERT_FALSE(dir.path().empty());
    for (const Hostile& c : cases) {
        const testing_support::Outcome r = formhost(c.args, dir.path());
        const std::string what = c.args.front();
        EXPECT_EQ(r.status, 2) << what;
        ASSERT_FALSE(r.text.empty()) << what;
        EXPECT_EQ(r.text.find('\n'), r.text.size() - 1) << "one line: " << r.text;
        const std::string line = r.text.substr(0, r.text.size() - 1);
        EXPECT_FALSE(rawControlIn(line)) << line;
        EXPECT_NE(line.find(c.shown), std::string::npos) << line;
        EXPECT_TRUE(line.starts_with("formhost: ")) << line;
        EXPECT_LT(line.size(), 4096U) << "an overlong argument is cut";
    }
}

// A notice of the host's repeats a path from the command line: on standard error too, escaped.
TEST(CommandLine, ANoticeShowsThePathItNamesEscaped) {
    const testing_support::TempDir dir("cmdline");
    ASSERT_FALSE(dir.path().empty());
    const std::string notADirectory = dir.file("f\x1b]2;X\a");
    std::ofstream(notADirectory) << "";
    std::ofstream(dir.file("script")) << "click twindate @\"Get Date1\"\nclick Cal1 btDONE\n";
    const testing_support::Outcome r =
        formhost({"--script", dir.file("script"), "twindate"}, notADirectory);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.text.find(R"(f\x1b]2;X\x07)"), std::string::npos) << r.text;
    EXPECT_FALSE(rawControlIn(r.text.substr(0, r.text.size() - 1))) << r.text;
}

// A --script that names no readable file says so in one plain line, before the form opens.
TEST(CommandLine, AScriptThatCannotBeReadIsSaidPlainly) {
    const testing_support::TempDir dir("cmdline");
    ASSERT_FALSE(dir.path().empty());
    const struct {
        std::string script;
        const char* shown;
    } cases[] = {
        {dir.path(), "is a directory"},
        {dir.file("missing"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        const testing_support::Outcome r = formhost({"--script", c.script, "twindate"}, dir.path());
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.text,
                  "formhost: cannot read the script \"" + c.script + "\": " + c.shown + "\n");
    }
}

// A --marks file's line that cannot be a marked day is named with the file and its line, and
// one longer than the host reads of any file is refused there, not read on without end.
TEST(CommandLine, AMarksFileLineThatIsNoMarkedDayIsNamedWithItsLine) {
    const testing_support::TempDir dir("cmdline");
    ASSERT_FALSE(dir.path().empty());
    std::ofstream(dir.file("bad")) << "10/03/1994\tDelivery\n\n10/32/1994\n";
    std::ofstream(dir.file("long")) << "10/03/1994\n" << std::string(70'000, '1') << "\n";
    const struct {
        std::string file;
        std::string shown;
    } cases[] = {
        {dir.file("bad"), "\"" + dir.file("bad") + "\" line 3: "},
        {dir.file("long"), "\"" + dir.file("long") + "\" line 2: longer than 65536 bytes"},
        {"/dev/zero", "\"/dev/zero\" line 1: longer than 65536 bytes"},
    };
    for (const auto& c : cases) {
        const testing_support::Outcome r =
            formhost({"--today", "10/21/1994", "--marks", c.file, "calendar"}, dir.path());
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_TRUE(r.text.starts_with("formhost: --marks " + c.shown)) << r.text;
        EXPECT_EQ(r.text.find('\n'), r.text.size() - 1) << "one line: " << r.text;
    }
}

}  // namespace
