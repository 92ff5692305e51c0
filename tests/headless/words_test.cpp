// The words of a script line, the quoted form of printed values, and the command text a
// transcript shows: one row a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/headless/driver.hpp"
#include "frontend/headless/words.hpp"

namespace {

// The words of a line, each in [brackets], @ in front of one written @"TEXT"; "unclosed" when a
// quote is not closed.
std::string split(const std::string& line) {
    const auto words = headless::splitWords(line);
    if (!words) return "unclosed";
    std::string out;
    for (const headless::Word& w : *words) out += (w.byText ? "@[" : "[") + w.text + "]";
    return out;
}

struct Row {
    const char* line;
    const char* words;
};

// clang-format off
const Row kSplits[] = {
    {"",                              ""},
    {" \t\r ",                        ""},
    {"windows",                       "[windows]"},
    {"  get  twindate\tdate1box text\r", "[get][twindate][date1box][text]"},
    {R"(get "Calendar V3.1" wkDATE text)", "[get][Calendar V3.1][wkDATE][text]"},
    {R"(click twindate @"Get Date1")", "[click][twindate]@[Get Date1]"},
    {R"(call x m "")",                "[call][x][m][]"},
    {R"(call x m "a \"b\" c")",       R"([call][x][m][a "b" c])"},
    {R"(call x m "back\\slash")",     R"([call][x][m][back\slash])"},
    {R"(call x m "a\nb")",            R"([call][x][m][a\nb])"},
    {R"(call x m "tail\")",           "unclosed"},
    {R"(call x m "open)",             "unclosed"},
    {R"(click w @"open)",             "unclosed"},
    {R"(a"b"c)",                      R"([a"b"c])"},
    {R"("ab"cd)",                     "[ab][cd]"},
    {"@name",                         "[@name]"},
    {"@",                             "[@]"},
    {"# a comment",                   "[#][a][comment]"},
};
// clang-format on

TEST(Words, EachLineSplitsIntoItsWords) {
    for (const Row& row : kSplits) EXPECT_EQ(split(row.line), row.words) << "line: " << row.line;
}

// clang-format off
const Row kQuotes[] = {
    {"",                 R"("")"},
    {"Calendar V3.1",    R"("Calendar V3.1")"},
    {R"(a "b")",         R"("a \"b\"")"},
    {R"(back\slash)",    R"("back\\slash")"},
};
// clang-format on

TEST(Words, QuotedValuesReadBackAsOneWord) {
    for (const Row& row : kQuotes) {
        EXPECT_EQ(headless::quote(row.line), row.words);
        EXPECT_EQ(split(headless::quote(row.line)), "[" + std::string(row.line) + "]");
    }
}

// clang-format off
const Row kCommands[] = {
    {"windows",                  "windows"},
    {"  key VK_TAB shift \t\r",  "key VK_TAB shift"},
    {R"(get "A  B" x text  )",   R"(get "A  B" x text)"},
    {" \t ",                     ""},
};
// clang-format on

TEST(Words, ATranscriptShowsTheCommandWithoutTheBlanksAroundIt) {
    for (const Row& row : kCommands) EXPECT_EQ(headless::commandText(row.line), row.words);
}

}  // namespace
