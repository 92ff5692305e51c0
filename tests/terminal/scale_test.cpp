// The fixed scale: which cells an object covers, and that a click on any of them reaches it.
#include <gtest/gtest.h>

#include "frontend/terminal/cells/scale.hpp"

namespace {

using terminal::CellRect;
using terminal::toCells;

// Checks the mapping between twips and character cells in both directions: toCells gives the cells
// an object covers, and cellCentre the point a click on a cell stands for. The two must agree, or
// a click on a drawn cell would miss its object. A cell is 112 x 270 twips, and an object covers
// it when it holds the cell's centre.
struct CoverCase {
    const char* what;
    host::Rect place;
    CellRect cells;
};

TEST(Cells, ObjectsCoverTheCellsWhoseCentresTheyHold) {
    // Row 9 has its centre at 9 * 270 + 135 = 2565 and row 10 at 2835. btTODAY ends at 2805 and
    // gets one row; btDONE ends at 2865 and gets two. An object that holds no centre gets a size
    // of 0 but still a position.
    const CoverCase cases[] = {
        {"day cell, columns 2 to 7", {15 + 450, 540 + 270, 450, 270}, {4, 3, 4, 1}},
        {"day cell wkDATE1", {22, 810, 443, 270}, {0, 3, 4, 1}},
        {"day cell wkDATE29, 3 twips short", {15, 540 + 1350, 447, 270}, {0, 7, 4, 1}},
        {"day-name label reaching into row 1", {15 + 450, 540, 450, 300}, {4, 2, 4, 1}},
        {"wkDATE", {907, 15, 1425, 240}, {8, 0, 13, 1}},
        {"wkMonthDisplay, one row below wkDATE", {903, 269, 1425, 240}, {8, 1, 13, 1}},
        {"btTODAY, one row", {1185, 2535, 810, 270}, {11, 9, 7, 1}},
        {"btDONE, two rows", {2265, 2535, 810, 330}, {20, 9, 7, 2}},
        {"the caption \"<\": smaller than a cell", {742, 184, 60, 150}, {7, 1, 0, 0}},
        {"narrower than a cell, between centres", {100, 0, 30, 270}, {1, 0, 0, 1}},
        {"Get Date1 button", {810, 570, 1740, 1260}, {7, 2, 16, 5}},
        {"an empty rectangle", {500, 500, 0, 0}, {4, 2, 0, 0}},
    };
    for (const CoverCase& c : cases) EXPECT_EQ(toCells(c.place), c.cells) << c.what;
}

TEST(Cells, TheCentreOfEveryCoveredCellLiesInsideTheObject) {
    // The sweep starts below zero, where division that rounds towards zero would pick the wrong
    // cell, and includes empty rectangles.
    for (int x = -200; x < 400; x += 7) {
        for (int w = 0; w < 700; w += 13) {
            const host::Rect r{x, x / 3, w, w / 2};
            const CellRect c = toCells(r);
            // right() and bottom() lie one past the last cell, so the loops also try a ring of
            // cells around the object, which must not hold their centres.
            for (int col = c.col - 1; col <= c.right(); ++col) {
                for (int row = c.row - 1; row <= c.bottom(); ++row) {
                    const auto p = terminal::cellCentre(col, row);
                    EXPECT_EQ(c.contains(col, row), r.contains(p.x, p.y))
                        << "rect " << x << "," << x / 3 << " " << w << "x" << w / 2 << " cell "
                        << col << "," << row;
                }
            }
        }
    }
}

TEST(Cells, NeighboursOnThePageNeitherOverlapNorLeaveAGap) {
    // Seven day cells of one row, at the pitch of 450 twips.
    int nextCol = 0;
    for (int c = 0; c < 7; ++c) {
        // The pitch of 450 is a little more than four columns (448), so this also shows that the 2
        // twips gained per cell shift no column within a row.
        const CellRect r = toCells({15 + 450 * c, 810, 450, 270});
        EXPECT_EQ(r.col, nextCol);
        EXPECT_EQ(r.cols, 4);
        nextCol = r.right();
    }
}

TEST(Cells, AClickStandsForTheCentreOfItsCell) {
    EXPECT_EQ(terminal::cellCentre(0, 0), (terminal::TwipsPoint{56, 135}));
    EXPECT_EQ(terminal::cellCentre(12, 3), (terminal::TwipsPoint{1400, 945}));
}

}  // namespace
