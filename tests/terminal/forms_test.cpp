// The two forms at the terminal's scale: they fit an 80 x 24 terminal, every text shows in
// full, and a click on any letter reaches the object that shows it.
#include <gtest/gtest.h>

#include "frontend/terminal/cells/framed_page.hpp"
#include "frontend/terminal/layout/screen_layout.hpp"
#include "host/dates/clock.hpp"
#include "host/describe.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

using namespace terminal;

// Each test gets its own desktop with twindate open and the date fixed, so expectations about
// particular day cells don't depend on when the tests run. Cal1 is only looked up here, not shown;
// a test that needs it on screen calls show first.
class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Noon on 21 October 1994, set before the form opens so that code run while opening
        // already sees it.
        desktop.services().clock.simulate(host::Date::fromCivil(1994, 10, 21), {12 * 3600 * 1000});
        desktop.services().windowsDirSetting = scratch.path();
        twindate = desktop.open("twindate");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use both pointers
        // without checking them.
        ASSERT_NE(twindate, nullptr) << desktop.lastError();
        cal1 = desktop.findByTitle("Cal1");
        ASSERT_NE(cal1, nullptr);
    }
    testing_support::TempDir scratch{"terminal-forms"};
    testing_support::TestFrontend frontend;
    // Declared after scratch and frontend, so it is destroyed before them.
    host::Desktop desktop{frontend, host::ModuleLoader(FORM_DIR)};
    host::Window* twindate = nullptr;
    host::Window* cal1 = nullptr;
};

// Climbs from the hit object through its containers, so a click that lands on a button's caption
// counts as reaching the button. An unassigned hit gives false.
bool reaches(host::Object hit, host::Object target) {
    for (host::Object o = hit; o.isAssigned(); o = o.container())
        if (o == target) return true;
    return false;
}

// Every object the form presents with a text of its own (a label, a date box, a day, a button
// by its caption) shows that text in full, and a click on any of its letters reaches it.
void expectTextsShowAndReach(const host::Window& w) {
    const Grid g = drawWindow(w, {true, true}, true).grid;
    for (const host::Object o : w.objects()) {
        if (host::describe(w, o).role == host::Role::none) continue;
        const host::Object shows = o.caption();
        if (shows.text().empty()) continue;
        // Counts bytes and takes each as one cell, which holds only for single-byte characters.
        const int len = int(shows.text().size());
        const CellAnchor at = textAnchor(shows, len);
        std::string shown;
        // The grid includes the frame, hence the 1 added to column and row; cellCentre below takes
        // content cells and needs none. A letter outside the grid is left out, so the comparison
        // fails instead of reading out of bounds.
        for (int i = 0; i < len; ++i)
            if (g.inside(at.col + 1 + i, at.row + 1))
                shown += char(g.at(at.col + 1 + i, at.row + 1).ch);
        EXPECT_EQ(shown, shows.text()) << w.title() << ": " << o.name();
        for (int i = 0; i < len; ++i) {
            const TwipsPoint p = cellCentre(at.col + i, at.row);
            EXPECT_TRUE(reaches(w.objectAt(p.x, p.y), o))
                << w.title() << ": letter " << i << " of " << o.name() << " \"" << shows.text()
                << "\" reaches " << w.objectAt(p.x, p.y).name();
        }
    }
}

TEST_F(FormsTest, TheTwoDateFormWithACalendarOverItFitsEightyByTwentyFour) {
    const ScreenLayout s{80, 24};
    for (const host::Window* w : {twindate, cal1}) {
        const CellSize framed = framedSize(contentSize(*w));
        EXPECT_TRUE(fits(framed, s)) << w->title() << " " << framed.cols << "x" << framed.rows;
    }
    EXPECT_EQ(contentSize(*cal1), (CellSize{29, 11}));  // a blank column by the frame
}

TEST_F(FormsTest, EachFormSaysWhichKeysItReads) {
    EXPECT_EQ(cal1->keyHint(),
              "arrows: day  PgUp/PgDn: month  Enter: framed button  Tab: move frame  Esc: cancel");
    EXPECT_EQ(twindate->keyHint(), "Tab: next button  Enter: push");
}

TEST_F(FormsTest, EveryTextShowsInFullAndAClickOnItReachesIt) {
    ASSERT_TRUE(static_cast<host::FormServices&>(desktop).show(*cal1));
    expectTextsShowAndReach(*twindate);
    expectTextsShowAndReach(*cal1);
}

TEST_F(FormsTest, EveryDayCellIsFourByOneAndClickable) {
    // 37 cells hold the longest month at its latest start: 1 October 1994, a Saturday, falls in
    // cell 7 and the 31st in cell 37.
    for (int n = 1; n <= 37; ++n) {
        const host::Object cell = cal1->find("wkDATE" + std::to_string(n));
        const CellRect r = toCells(cell.pageRect());
        EXPECT_EQ(r.cols, 4) << n;
        EXPECT_EQ(r.rows, 1) << n;
        for (int c = r.col; c < r.right(); ++c) {
            const TwipsPoint p = cellCentre(c, r.row);
            // Stricter than reaches: the hit must be the cell itself, not something inside it.
            EXPECT_EQ(cal1->objectAt(p.x, p.y), cell) << n;
        }
    }
}

TEST_F(FormsTest, TheChosenDayHoldsTheCursorAndTodayIsDotted) {
    ASSERT_TRUE(static_cast<host::FormServices&>(desktop).show(*cal1));
    // In this month day d sits in cell d + 6, so the 14th is wkDATE20 and today, the 21st, is
    // wkDATE27.
    ASSERT_EQ(desktop.call(*cal1, "setdatep", "10/14/1994"), host::Called::ran);
    const WindowPicture pic = drawWindow(*cal1, {true, true}, true);
    const CellRect chosen = toCells(cal1->find("wkDATE20").pageRect());
    const CellRect today = toCells(cal1->find("wkDATE27").pageRect());
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(pic.cursor.has_value());
    EXPECT_EQ(pic.cursor->row, chosen.row + 1);
    // The first digit of 14; a cursor left on today's 21 would find a 2.
    EXPECT_EQ(pic.grid.at(pic.cursor->col, pic.cursor->row).ch, U'1');
    EXPECT_EQ(pic.grid.at(pic.cursor->col, pic.cursor->row).bg, host::Yellow);
    EXPECT_EQ(pic.grid.at(today.col + 1, today.row + 1).ch, dotChar({true, true}));
}

TEST_F(FormsTest, TheDefaultButtonIsBracketed) {
    ASSERT_TRUE(static_cast<host::FormServices&>(desktop).show(*cal1));
    // Drawn without colours, so the brackets alone must mark the default button.
    const Grid g = drawWindow(*cal1, {false, false}, true).grid;
    // On the caption's row only, around the caption, inside the button's own cells.
    const CellRect done = toCells(cal1->find("btDONE").pageRect());
    const std::string caption = g.rowText(done.row + 1);
    EXPECT_NE(caption.find("[Done]"), std::string::npos) << caption;
    EXPECT_EQ(caption.find("[ Today"), std::string::npos) << caption;
    const std::string below = g.rowText(done.row + 2);
    EXPECT_EQ(below.find_first_of("[]"), std::string::npos) << below;
}

}  // namespace
