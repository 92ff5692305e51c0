// The terminal's whole screen, every row, for the calendar and the two-date form, with and
// without colours. Each screen is the picture the terminal paints (layout/screen_picture.hpp);
// the looks literals say per cell how it is drawn (see screen_model::look).
#include <gtest/gtest.h>

#include "frontend/terminal/writer/palette.hpp"
#include "tests/terminal/screen_model.hpp"

namespace {

using screen_model::after;
using screen_model::looks;
using screen_model::text;

// Rows 0 to 23 as text gives them, so trailing blanks are left off and blank rows must stay. The
// line break after the opening bracket is part of the literal. Row 0 is the status line, row 22
// the help line and row 23 the icons. Dots mark today, the 21st, and the square brackets in the
// bottom row mark the framed button.
constexpr std::string_view kCalendarText = R"(
                                                  Tuesday 11 October 1994




                        ┌─ Calendar V3.1 ───────[_][x]┐
                        │  <<   <  10/11/1994  >  >>  │
                        │           October           │
                        │ Sun Mon Tue Wed Thu Fri Sat │
                        │                          1  │
                        │  2   3   4   5   6   7   8  │
                        │  9  10  11  12  13  14  15  │
                        │ 16  17  18  19  20 ·21· 22  │
                        │ 23  24  25  26  27  28  29  │
                        │ 30  31                      │
                        │  Cancel    Today    [Done]  │
                        │                             │
                        └─────────────────────────────┘




arrows: day  PgUp/PgDn: month  Enter: framed button  Tab: move frame  ^Q quit

)";

// The same screen, one letter a cell. Cancel is bold red on grey (E), Done is bold green between
// bold black brackets (G, K), and Today is plain black and so shows only its grey fill. The chosen
// day is four yellow cells round its two digits. Today's dots have no look of their own, so only
// the text literal shows them.
constexpr std::string_view kCalendarColours = R"(





                        XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
                        B  gg  gg  BBBBBBBBBB ggg ggg B
                        B  gg  gg   BBBBBBB   ggg ggg B
                        B                             B
                        B                             B
                        B                             B
                        B        yyyy                 B
                        B                             B
                        B                             B
                        B                             B
                        B gEEEEEE  gggggggg  gKGGGGKg B
                        B ggggggg            gggggggg B
                        BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB






)";

// Without colours the grey fills become reverse (R), and the red and green letters, the frame's
// brackets and the chosen day all become bold reverse (X). Cancel and Done can then be told apart
// by their words only.
constexpr std::string_view kCalendarMono = R"(





                        XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
                        B  RR  RR  BBBBBBBBBB RRR RRR B
                        B  RR  RR   BBBBBBB   RRR RRR B
                        B                             B
                        B                             B
                        B                             B
                        B        XXXX                 B
                        B                             B
                        B                             B
                        B                             B
                        B RXXXXXX  RRRRRRRR  RXXXXXXR B
                        B RRRRRRR            RRRRRRRR B
                        BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB






)";

// Cal1 lies over its parent, so the parent's rows break off at Cal1's frame and go on after it. It
// stands 3 columns right of and 1 row below where the calendar stands alone, being the second
// window in the cascade. Cal2 is an icon in the last row, and the status line carries a note on
// the left as well as the date.
constexpr std::string_view kTwoDateText = R"(
twindate waits for Cal1                           Tuesday 11 October 1994



          ┌─ twindate ─────────────────────────────────────────[_][x]┐
          │                                                          │
          │                ┌─ Cal1 ────────────────[_][x]┐           │
          │                │  <<   <  10/11/1994  >  >>  │           │
          │                │           October           │           │
          │          [Get D│ Sun Mon Tue Wed Thu Fri Sat │t Date2    │
          │                │                          1  │           │
          │                │  2   3   4   5   6   7   8  │           │
          │                │  9  10  11  12  13  14  15  │           │
          │                │ 16  17  18  19  20 ·21· 22  │           │
          │            No D│ 23  24  25  26  27  28  29  │Date       │
          │                │ 30  31                      │           │
          │                │  Cancel    Today    [Done]  │           │
          └────────────────│                             │───────────┘
                           └─────────────────────────────┘



arrows: day  PgUp/PgDn: month  Enter: framed button  Tab: move frame  ^Q quit
[Cal2]
)";

// Only the active window has a bold frame and a reversed title; the parent's frame is plain and so
// leaves blanks here. The single K is the bold bracket of the parent's framed button, still
// visible beside Cal1. The longer runs of B are the parent's bold "No Date" texts running into
// Cal1's frame.
constexpr std::string_view kTwoDateColours = R"(






                           XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
                  gggggggggB  gg  gg  BBBBBBBBBB ggg ggg Bgggggggggg
                  gggggggggB  gg  gg   BBBBBBB   ggg ggg Bgggggggggg
                  gggKgggggB                             Bgggggggggg
                  gggggggggB                             Bgggggggggg
                  gggggggggB                             Bgggggggggg
                           B        yyyy                 B
                           B                             B
                       BBBBB                             BBBBB
                           B                             B
                           B gEEEEEE  gggggggg  gKGGGGKg B
                           B ggggggg            gggggggg B
                           BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB





)";

// The parent's buttons show as reverse, and the bracket on its framed button as bold reverse, in
// the same cells as in the coloured picture.
constexpr std::string_view kTwoDateMono = R"(






                           XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
                  RRRRRRRRRB  RR  RR  BBBBBBBBBB RRR RRR BRRRRRRRRRR
                  RRRRRRRRRB  RR  RR   BBBBBBB   RRR RRR BRRRRRRRRRR
                  RRRXRRRRRB                             BRRRRRRRRRR
                  RRRRRRRRRB                             BRRRRRRRRRR
                  RRRRRRRRRB                             BRRRRRRRRRR
                           B        XXXX                 B
                           B                             B
                       BBBBB                             BBBBB
                           B                             B
                           B RXXXXXX  RRRRRRRR  RXXXXXXR B
                           B RRRRRRR            RRRRRRRR B
                           BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB





)";

// Runs the same keys twice, with and without colours. The characters and the cursor must come out
// the same both times and only the looks may differ, so one text literal serves both runs while
// the looks need two. The cursor is given as column, then row.
void expectScreen(const std::string& form, const std::vector<std::string>& keys,
                  std::string_view rows, std::string_view colours, std::string_view mono,
                  terminal::CellPos cursor) {
    const terminal::ScreenPicture coloured = after(form, keys, true);
    const terminal::ScreenPicture plain = after(form, keys, false);
    // The line break is put in front because the raw literals begin with one.
    EXPECT_EQ("\n" + text(coloured.grid), rows);
    EXPECT_EQ("\n" + text(plain.grid), rows);
    EXPECT_EQ("\n" + looks(coloured.grid, true), colours);
    EXPECT_EQ("\n" + looks(plain.grid, false), mono);
    EXPECT_EQ(coloured.cursor, cursor);
    EXPECT_EQ(plain.cursor, cursor);
}

// The calendar on its own, after Left three times and Up: the 11th chosen, today dotted, the
// frame on Done.
TEST(WholeScreen, TheCalendarOnItsOwn) {
    // From the 21st, three days back is the 18th and a week up is the 11th. The cursor stands on
    // the first digit of 11, in the second of the four filled cells.
    expectScreen("calendar", {"VK_LEFT", "VK_LEFT", "VK_LEFT", "VK_UP"}, kCalendarText,
                 kCalendarColours, kCalendarMono, {34, 11});
}

// The two-date form after Tab and Enter on Get Date1, then the same moves in Cal1.
TEST(WholeScreen, TheTwoDateFormWithItsFirstCalendar) {
    // Return pushes the button framed at the start, which opens Cal1; the other four keys go to
    // Cal1. The cursor is that of the calendar alone moved by the cascade's step: 34 + 3 and 11 +
    // 1.
    expectScreen("twindate", {"VK_RETURN", "VK_LEFT", "VK_LEFT", "VK_LEFT", "VK_UP"}, kTwoDateText,
                 kTwoDateColours, kTwoDateMono, {37, 12});
}

// The chosen day in words belongs to its calendar: once Done has taken the date and the
// calendar has gone, the status line says nothing of it.
TEST(WholeScreen, TheDateInWordsGoesWithItsCalendar) {
    // One day right of the 21st. This first half shows that the words do reach row 0, without
    // which the empty row below would prove nothing.
    const terminal::Grid open = after("twindate", {"VK_RETURN", "VK_RIGHT"}).grid;
    EXPECT_NE(open.rowText(0).find("Saturday 22 October 1994"), std::string::npos)
        << open.rowText(0);
    // The second Return pushes Done, which has the frame in a calendar just opened.
    const terminal::Grid done = after("twindate", {"VK_RETURN", "VK_RIGHT", "VK_RETURN"}).grid;
    // The first row up to its line break; text has already taken the trailing blanks off, so a
    // blank row is an empty string.
    EXPECT_EQ(text(done).substr(0, text(done).find('\n')), "");
    // The date itself is not lost: it now stands in the two-date form in figures.
    EXPECT_NE(text(done).find("10/22/1994"), std::string::npos) << text(done);
}

// Every letter the terminal draws for the two forms, in every state above and with the frame
// and the focus moved about, reads against its fill at 4.5 : 1 or better in each palette.
TEST(WholeScreen, EveryLetterReadsAgainstItsFillInEachPalette) {
    // The Tabs bring the frame to other buttons, which changes the letters drawn bold and the
    // brackets. The last state has a calendar in front of its parent, so letters of both windows
    // are read.
    const std::vector<std::pair<std::string, std::vector<std::string>>> states = {
        {"calendar", {}},
        {"calendar", {"VK_TAB", "VK_TAB"}},
        {"calendar", {"VK_TAB", "VK_TAB", "VK_TAB", "VK_TAB"}},
        {"twindate", {}},
        {"twindate", {"VK_TAB"}},
        {"twindate", {"VK_RETURN", "VK_LEFT"}},
    };
    for (const auto& [form, keys] : states) {
        // Drawn once with colours: the cells hold the forms' own colours, and the palette is
        // chosen afterwards for each size, so the drawing need not be repeated.
        const terminal::Grid g = after(form, keys, true).grid;
        for (int r = 0; r < g.rows(); ++r) {
            for (int c = 0; c < g.cols(); ++c) {
                const terminal::Cell& cell = g.at(c, r);
                // Everything else is measured, the lines of the window frames and the button
                // brackets included.
                if (cell.ch == U' ' || cell.ch == U'\u00B7') continue;  // no letter to read
                for (const int colours : {8, 16, 256}) {
                    for (const bool defaults : {true, false}) {
                        // The same steps as in the palette's own test, but for the pairs that
                        // really occur on the screens, so a new pair in a form is caught here even
                        // if that test's table doesn't list it.
                        const auto [fg, bg] = terminal::shown(
                            terminal::choosePair(cell.fg, cell.bg, colours, defaults));
                        // A failure doesn't end the loops, so one run names each cell that reads
                        // badly, with its form, place, colours and palette size.
                        EXPECT_GE(terminal::contrast(fg, bg), terminal::kMinContrast)
                            << form << " " << c << "," << r << " " << host::colorName(cell.fg)
                            << " on " << host::colorName(cell.bg) << " in " << colours;
                    }
                }
            }
        }
    }
}

}  // namespace
