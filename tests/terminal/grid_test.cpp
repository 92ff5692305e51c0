// Texts turned into cells: UTF-8 read leniently, control characters never reach the terminal.
#include <gtest/gtest.h>

#include "frontend/terminal/cells/grid.hpp"

namespace {

TEST(Grid, ReadsUtf8AndMarksBrokenBytes) {
    EXPECT_EQ(terminal::decodeUtf8("Sun"), U"Sun");
    // The literal is split because a hex escape takes in every hex digit after it: joined up, \xb7
    // and 21 would be read as one escape.
    EXPECT_EQ(terminal::decodeUtf8("\xc2\xb7"
                                   "21"),
              U"\u00B721");
    EXPECT_EQ(terminal::decodeUtf8("\xe2\x94\x80"), U"\u2500");
    EXPECT_EQ(terminal::decodeUtf8("a\xff"
                                   "b"),
              U"a?b");
    // Each byte of a broken sequence gives its own question mark, so the two bytes left of three
    // give two.
    EXPECT_EQ(terminal::decodeUtf8("\xe2\x94"), U"??");       // cut short
    EXPECT_EQ(terminal::decodeUtf8("\xc0\xaf"), U"??");       // overlong
    EXPECT_EQ(terminal::decodeUtf8("\xed\xa0\x80"), U"???");  // a surrogate
    std::string back;
    for (char32_t c : terminal::decodeUtf8("·21 ─ é")) terminal::appendUtf8(back, c);
    EXPECT_EQ(back, "·21 ─ é");
}

TEST(Grid, ControlCharactersBecomeBlanks) {
    // Escape turns into one blank and "[2J" stays as plain text; the delete byte and the two-byte
    // U+009B give one blank each, hence the two at the end.
    EXPECT_EQ(terminal::printableChars("line\none\ttab\x1b[2Jx\x7f\xc2\x9b"),
              U"line one tab [2Jx  ");
    EXPECT_EQ(terminal::printableChars("Friday 21 October 1994"), U"Friday 21 October 1994");
}

TEST(Grid, RowTextGivesTheCharacters) {
    terminal::Grid g(3, 2);
    // The column comes first, then the row.
    g.at(0, 1).ch = U'─';
    g.at(2, 1).ch = U'x';
    EXPECT_EQ(g.rowText(0), "   ");
    EXPECT_EQ(g.rowText(1), "─ x");
}

}  // namespace
