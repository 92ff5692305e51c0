// Where windows, title marks and icons go, and what a screen cell belongs to.
#include <gtest/gtest.h>

#include "frontend/terminal/layout/screen_layout.hpp"

namespace {

using namespace terminal;

TEST(Layout, TheFirstWindowSitsInTheMiddleAndLaterOnesCascade) {
    const ScreenLayout s{80, 24};
    // Row 0 and the last two rows are kept free, so 24 lines leave 21 for windows. The column is
    // (80 - 74) / 2 = 3 and the row 1 + (21 - 14) / 2 = 4.
    EXPECT_EQ(placeWindow({74, 14}, 0, s), (CellRect{3, 4, 74, 14}));
    // Each later window moves 3 columns right and 1 row down from its own middle place: 21 + 3 and
    // 5 + 1.
    EXPECT_EQ(placeWindow({37, 13}, 1, s), (CellRect{24, 6, 37, 13}));
    EXPECT_EQ(placeWindow({37, 13}, 2, s), (CellRect{27, 7, 37, 13}));
}

TEST(Layout, WindowsStayOnTheDesktopAsFarAsTheyFit) {
    const ScreenLayout s{40, 16};
    // The cascade would put the sixth window at column 16, row 6; it is pushed back until its
    // right and bottom edges fit, at 40 - 37 = 3 and row 1.
    EXPECT_EQ(placeWindow({37, 13}, 5, s), (CellRect{3, 1, 37, 13}));
    // Larger than the screen: at the top left, the rest cut off.
    EXPECT_EQ(placeWindow({74, 14}, 0, s), (CellRect{0, 1, 74, 14}));
    // 16 lines leave 13 rows, so this window just fits, and one more row or a width of 41 does
    // not.
    EXPECT_TRUE(fits({37, 13}, s));
    EXPECT_FALSE(fits({41, 13}, s));
    EXPECT_FALSE(fits({37, 14}, s));
    EXPECT_FALSE(fits({37, 13}, ScreenLayout{20, 10}));
}

TEST(Layout, HitsFindTheFrontWindowItsMarksAndThePageCell) {
    // The front window comes first in the list. The two overlap, so the order decides which one a
    // shared cell belongs to.
    const std::vector<PlacedWindow> windows{{2, {10, 5, 20, 8}}, {1, {0, 1, 40, 15}}};
    const std::vector<Icon> icons{{3, {0, 23, 6, 1}}};
    struct Case {
        int col, row;
        HitKind kind;
        std::uint64_t id;
        int pageCol, pageRow;
    };
    // A page cell is counted from inside the frame: (28, 11) in the window at (10, 5) is 28 - 10 -
    // 1 = 17 and 11 - 5 - 1 = 5. The + 1 after each mark's column aims at the middle of its three
    // characters.
    const Case cases[] = {
        {11, 6, HitKind::content, 2, 0, 0},
        {28, 11, HitKind::content, 2, 17, 5},
        {12, 5, HitKind::title, 2, 0, 0},
        {10 + minimizeMarkCol(20) + 1, 5, HitKind::minimize, 2, 0, 0},
        {10 + closeMarkCol(20) + 1, 5, HitKind::close, 2, 0, 0},
        {29, 5, HitKind::title, 2, 0, 0},  // the corner
        {10, 8, HitKind::frame, 2, 0, 0},
        {15, 12, HitKind::frame, 2, 0, 0},
        {5, 3, HitKind::content, 1, 4, 1},  // the window behind, where the front one is not
        {3, 23, HitKind::icon, 3, 0, 0},
        {60, 3, HitKind::none, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Hit h = hitTest(windows, icons, c.col, c.row);
        EXPECT_EQ(h.kind, c.kind) << c.col << "," << c.row;
        EXPECT_EQ(h.id, c.id) << c.col << "," << c.row;
        // The page cell is compared for hits on the content only.
        if (c.kind == HitKind::content) {
            EXPECT_EQ(h.col, c.pageCol) << c.col << "," << c.row;
            EXPECT_EQ(h.row, c.pageRow) << c.col << "," << c.row;
        }
    }
}

TEST(Layout, IconsLineUpAndStopAtTheEdge) {
    const std::vector<std::uint64_t> ids{4, 7, 9};
    const std::vector<std::string> titles{"Cal2", "Calendar V3.1", "x"};
    // An icon is its title in brackets, with one blank before the next: "[Cal2]" takes 0 to 5, and
    // the second starts at 7 and ends at 21. The third would start at 23, past the last column, so
    // it is left out.
    const auto icons = layoutIcons(ids, titles, 23, 24);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].rect, (CellRect{0, 23, 6, 1}));
    EXPECT_EQ(icons[1].rect, (CellRect{7, 23, 15, 1}));
    EXPECT_EQ(icons[1].id, 7u);
    // A title in wide characters takes two cells for each.
    const std::vector<std::string> wide{"日付", "x"};
    // Three ids but two titles: an icon needs both, so two are placed although there is room for
    // more.
    const auto placed = layoutIcons(ids, wide, 23, 24);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].rect, (CellRect{0, 23, 6, 1}));
    EXPECT_EQ(placed[1].rect, (CellRect{7, 23, 3, 1}));
}

}  // namespace
