// A box's text: its lines, and the box drawn round them.
#include <gtest/gtest.h>

#include "frontend/terminal/cells/text_wrap.hpp"
#include "frontend/terminal/layout/screen_picture.hpp"
#include "host/text.hpp"

namespace {

using namespace terminal;

// Pins how wrapText breaks a text at a given width: the blank or newline at a break is dropped,
// and an empty text still gives one empty line.
TEST(TextWrap, BoxTextBreaksAtBlanks) {
    using V = std::vector<std::string>;
    // The first line fills the width of 16 exactly.
    EXPECT_EQ(wrapText("cannot open form \"x\": no such module", 16),
              (V{"cannot open form", "\"x\": no such", "module"}));
    EXPECT_EQ(wrapText("abcdefghij", 4), (V{"abcd", "efgh", "ij"}));
    EXPECT_EQ(wrapText("one\ntwo", 10), (V{"one", "two"}));
    EXPECT_EQ(wrapText("", 10), (V{""}));
}

// Widths count cells: a wide character takes two, and a word is broken between characters,
// never through one (a wide one alone on a line one cell wide).
TEST(TextWrap, WideAndAccentedTextBreaksByCells) {
    using V = std::vector<std::string>;
    EXPECT_EQ(wrapText("日本語のテキスト", 6), (V{"日本語", "のテキ", "スト"}));
    EXPECT_EQ(wrapText("日本 語", 5), (V{"日本", "語"}));
    EXPECT_EQ(wrapText("日本", 1), (V{"日", "本"}));
    EXPECT_EQ(wrapText("ééééé", 4), (V{"éééé", "é"}));
    EXPECT_EQ(wrapText("été chaud", 9), (V{"été chaud"}));
}

// A box sized and drawn by cells: its title and text whole, its right border in line, and
// no half of a wide character of what lay beneath at either of its edges.
TEST(TextWrap, ABoxOfWideTextKeepsItsBorderInLine) {
    const struct {
        BoxText box;
        const char* top;
        const char* line;
    } cases[] = {
        {{"Note", "abc"}, "  ┌─ Note ─┐  ", "  │ abc    │  "},
        {{"注意", "日本語"}, "  ┌─ 注意 ─┐  ", "  │ 日本語 │  "},
    };
    for (const auto& c : cases) {
        Grid g(14, 5);
        for (int row = 0; row < g.rows(); ++row)
            putChars(g, 1, row, U"日日日日日日日", Cell{}, g.cols());  // cut by the box
        drawBox(g, c.box);
        for (int row = 0; row < g.rows(); ++row)
            EXPECT_EQ(host::textWidth(g.rowText(row)), g.cols()) << c.box.text << " " << row;
        EXPECT_EQ(g.rowText(0), c.top) << c.box.text;
        EXPECT_EQ(g.rowText(1), c.line) << c.box.text;
    }
}

}  // namespace
