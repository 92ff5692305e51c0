// The help and status lines fitted to the width: whole items and words, never wrapped.
#include <gtest/gtest.h>

#include "frontend/terminal/layout/line_text.hpp"
#include "host/text.hpp"

namespace {

using namespace terminal;

// The five items with two blanks between them come to 81 characters, one more than a screen of 80
// columns holds.
constexpr std::string_view kCalendarKeys =
    "arrows: day  PgUp/PgDn: month  Enter: framed button  Tab: move frame  Esc: cancel";

TEST(LineText, AHintSplitsIntoItsKeys) {
    using V = std::vector<std::string>;
    // Two or more blanks end an item, while a single blank belongs to it.
    EXPECT_EQ(hintItems("Tab: next button  Enter: push"), (V{"Tab: next button", "Enter: push"}));
    // Blanks at either end make no empty items.
    EXPECT_EQ(hintItems("  a b    c  "), (V{"a b", "c"}));
    EXPECT_EQ(hintItems(""), V{});
}

TEST(LineText, TheHelpLineKeepsTheFormsFirstKeysAndQuitLongest) {
    // The widths sit on the edges. At 100 the form's 81 characters, "^X close" and "^Q quit" with
    // their gaps fill the line exactly; at 20 "arrows: day" and "^Q quit" do (11 + 2 + 7). At 80
    // "Esc: cancel" gives way so that quit can stay, and at 12 only the form's first key is left.
    const std::pair<int, std::string_view> cases[] = {
        {200,
         "arrows: day  PgUp/PgDn: month  Enter: framed button  Tab: move frame  Esc: cancel  "
         "^W next window  ^N minimise  ^X close  ^Q quit  ^L redraw"},
        {100,
         "arrows: day  PgUp/PgDn: month  Enter: framed button  Tab: move frame  Esc: cancel  "
         "^X close  ^Q quit"},
        {80, "arrows: day  PgUp/PgDn: month  Enter: framed button  Tab: move frame  ^Q quit"},
        {40, "arrows: day  PgUp/PgDn: month  ^Q quit"},
        {20, "arrows: day  ^Q quit"},
        {12, "arrows: day"},
        {5, ""},
    };
    for (const auto& [width, line] : cases) {
        const std::string got = helpLine(kCalendarKeys, width);
        EXPECT_EQ(got, line) << width;
        // The texts here are plain ASCII, so bytes and cells are the same count.
        EXPECT_LE(int(got.size()), width);
    }
}

TEST(LineText, WithoutAFormTheHelpLineNamesTheWindowKeys) {
    EXPECT_EQ(helpLine("", 80), "^W next window  ^N minimise  ^X close  ^Q quit  ^L redraw");
    // The form's 29 characters, a gap and all five window keys (57) would need 88, so "^L redraw"
    // is the first to go, which leaves 77.
    EXPECT_EQ(helpLine("Tab: next button  Enter: push", 80),
              "Tab: next button  Enter: push  ^W next window  ^N minimise  ^X close  ^Q quit");
}

TEST(LineText, ALongNoteEndsAfterAWholeWord) {
    // The dots count towards the width, and so does a word's closing colon, even though it is not
    // shown before the dots. At 30 the path with its colon needs 28 + 3 = 31, so the path goes as
    // well; below three cells not even the dots fit.
    const std::pair<int, std::string_view> cases[] = {
        {60, "cannot write /tmp/x/cal.ini: read-only file system"},
        {40, "cannot write /tmp/x/cal.ini..."},
        {30, "cannot write..."},
        {12, "cannot..."},
        {6, "..."},
        {2, ""},
    };
    for (const auto& [width, text] : cases)
        EXPECT_EQ(fitWords("cannot write /tmp/x/cal.ini: read-only file system", width), text)
            << width;
    // Seven letters and three dots make ten cells, though the accented letters take two bytes
    // each.
    EXPECT_EQ(fitWords("ünïcödé words here", 10), "ünïcödé...");
}

TEST(LineText, TheDateKeepsItsPlaceWhateverItSays) {
    // The field is the last 34 cells, from column 46: 27 for the date, set to the right, then 7
    // for ", today" or blanks. "Friday 28 October 1994" has 22 letters and so gets 5 blanks before
    // it.
    const std::string a = statusLine({"", "Friday 28 October 1994", "today"}, 80);
    const std::string b = statusLine({"", "Saturday 29 October 1994", ""}, 80);
    EXPECT_EQ(a.size(), 80u);
    EXPECT_EQ(b.size(), 80u);
    EXPECT_EQ(a.substr(46), "     Friday 28 October 1994, today");
    EXPECT_EQ(b.substr(46), "   Saturday 29 October 1994       ");
    const std::string noted =
        statusLine({"twindate waits for Cal1", "Friday 28 October 1994", ""}, 80);
    EXPECT_EQ(noted.substr(0, 23), "twindate waits for Cal1");
    EXPECT_EQ(noted.substr(46), a.substr(46, 27) + "       ");
    // A fresh note too long for the room beside the date has the line to itself.
    const std::string notice = "no terminal description for TERM=xterm-kitty here: drawn as xterm";
    // The last member marks the note as fresh. The note's 65 characters don't fit the 46 beside
    // the date, so the date gives way; once the flag is false the date is back and the note is
    // cut.
    EXPECT_EQ(statusLine({notice, "Friday 28 October 1994", "", true}, 80), notice);
    EXPECT_EQ(statusLine({notice, "Friday 28 October 1994", "", false}, 80).substr(0, 30),
              "no terminal description for...");
    // Too narrow for the field: the note alone.
    EXPECT_EQ(statusLine({"a note", "Friday 28 October 1994", ""}, 20), "a note");
}

// The field and the note count cells: a date in wide characters or a note with accents keeps
// the field where it stands, and a note is cut by cells.
TEST(LineText, WideTextKeepsTheFieldInItsCells) {
    const std::string date = "1994年10月28日 金曜日";  // 21 cells
    // The date is 21 of its 27 cells wide, so 6 blanks stand before it, after the 46 of the empty
    // note.
    EXPECT_EQ(statusLine({"", date, ""}, 80), std::string(46 + 6, ' ') + date + "       ");
    const std::string noted = statusLine({"café ouvert", date, "today"}, 80);
    EXPECT_EQ(host::textWidth(noted), 80);
    // The position is looked up because the accent makes bytes and cells differ: column 46 is not
    // byte 46 here.
    EXPECT_EQ(noted.substr(noted.find("1994") - 6), "      " + date + ", today");
    EXPECT_EQ(fitWords("日本 語の 本", 9), "日本...");
    // The first item takes 8 cells, so with the gap and the 7 of "^Q quit" it needs exactly 17;
    // one cell less and quit goes.
    EXPECT_EQ(helpLine("矢印: 日  Esc: 取消", 17), "矢印: 日  ^Q quit");
    EXPECT_EQ(helpLine("矢印: 日  Esc: 取消", 16), "矢印: 日");
}

}  // namespace
