// The person's calendar: the calendar in a table of locales (built by localedef into the build
// tree, reached through LOCPATH) on a terminal screen and in a picture, every first weekday
// against a month worked out apart, ISO weeks at the year's edges, and the rules for days.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/image/scene.hpp"
#include "frontend/terminal/cells/framed_page.hpp"
#include "host/date.hpp"
#include "host/runtime/desktop.hpp"
#include "host/text.hpp"
#include "tests/support/project_forms.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

// A calendar opened on 10/08/1994 (today 10/21/1994) with the preferences given.
struct Opened {
    // The clock and the preferences are set before the form opens, so whatever it reads while
    // opening already sees them. If opening fails, w stays null and no date is set, which is why
    // each test asserts on w first.
    explicit Opened(host::DatePreferences p) {
        desktop.services().windowsDirSetting = scratch.file("none");
        desktop.services().clock.simulate(host::Date::fromCivil(1994, 10, 21), {0});
        desktop.services().dates = std::move(p);
        w = desktop.open("calendar");
        if (w) desktop.call(*w, "setdatep", "10/08/1994");
    }
    // Dereferences w unchecked, so call it only once w is known not to be null.
    std::string text(std::string_view name) const { return w->find(name).text(); }
    testing_support::TempDir scratch{"world"};
    testing_support::TestFrontend frontend;
    // Declared after the frontend it is built on, so it is also destroyed before it.
    host::Desktop desktop{frontend, testing_support::projectForms()};
    host::Window* w = nullptr;
};

// LOCPATH has to be set before the names are looked up, and it stays set for the rest of the
// process. A locale that fails to load records a failure and leaves the default names in place, so
// the caller still runs.
host::DatePreferences inLocale(const std::string& name) {
    setenv("LOCPATH", TEST_LOCALE_DIR, 1);
    host::DatePreferences p;
    host::Result<host::DateNames> names = host::DateNames::ofLocale(name);
    EXPECT_TRUE(names) << names.reason();
    if (names) p.names = *names;
    return p;
}

struct LocaleCase {
    const char* locale;
    std::string_view titles;   // the weekday titles' row on the terminal, from the first column
    std::string_view month;    // October's caption
    std::string_view inWords;  // 10/21/1994 in words
    bool shaped;               // its names need Pango in a picture
};

// A title column is four cells wide, which explains the spacing: "Mo" takes two spaces after it,
// "lun." none, and "日", itself two cells wide, two. Each row begins with the locale's own first
// weekday.
const LocaleCase kLocales[] = {
    {"C", "Sun Mon Tue Wed Thu Fri Sat", "October", "Friday 21 October 1994", false},
    {"de_DE.UTF-8", "Mo  Di  Mi  Do  Fr  Sa  So", "Oktober", "Freitag 21 Oktober 1994", false},
    {"fr_FR.UTF-8", "lun.mar.mer.jeu.ven.sam.dim.", "octobre", "vendredi 21 octobre 1994", false},
    {"ja_JP.UTF-8", "日  月  火  水  木  金  土", "10月", "1994年10月21日 金曜日", true},
    {"he_IL.UTF-8", "א'  ב'  ג'  ד'  ה'  ו'  ש'", "אוקטובר", "שישי 21 אוקטובר 1994", true},
};

// Each locale's names stand over their columns, wide ones over two cells, the days under them
// line up, and a picture draws the same names (through Pango where the script needs it).
TEST(WorldTest, EachLocaleNamesItsMonthAndWeekdaysOnTheTerminalAndInAPicture) {
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.locale);
        Opened cal(inLocale(c.locale));
        ASSERT_NE(cal.w, nullptr) << cal.desktop.lastError();
        EXPECT_EQ(cal.text("wkMonthDisplay"), c.month);
        host::Window& w = *cal.w;
        const terminal::Grid g = terminal::drawWindow(w, {true, true}, true).grid;
        // The titles' row, and every day under the column of its weekday's title.
        const terminal::CellRect label = terminal::toCells(w.find("#day1").pageRect());
        // The rectangle counts cells of the page, while the grid has the frame around it, so the
        // page's rows sit one further down.
        std::string titles = g.rowText(label.row + 1);
        // The frame's bar is three bytes long in UTF-8, hence the 3 that steps past it.
        titles = titles.substr(titles.find("│") + 3);
        titles = titles.substr(titles.find_first_not_of(' '));
        // The search takes its argument as a set of single bytes, so it strips spaces and the
        // bar's bytes from the end alike. The last title must therefore end in a byte outside that
        // set, as "土" (E5 9C 9F) does.
        titles.resize(titles.find_last_not_of(" │") + 1);
        EXPECT_EQ(titles, c.titles);
        for (int n = 1; n <= 37; ++n) {
            const host::Object day = w.find("wkDATE" + std::to_string(n));
            // A cell outside the month has no text, so there is no day to line up.
            if (day.text().empty()) continue;
            const terminal::CellRect r = terminal::toCells(day.pageRect());
            // Cells run seven to a row: cell 27 gives 26 % 7 + 1 = 6, the sixth title.
            const terminal::CellRect t =
                terminal::toCells(w.find("#day" + std::to_string((n - 1) % 7 + 1)).pageRect());
            EXPECT_EQ(r.col, t.col) << day.name();
            EXPECT_EQ(r.cols, t.cols) << day.name();
        }
        const image::Scene scene = image::buildScene(w, 1);
        int shaped = 0, titlesDrawn = 0;
        for (const image::Op& op : scene.ops) {
            const auto* t = std::get_if<image::TextOp>(&op);
            if (!t) continue;
            shaped += t->shaped;
            // Compares each drawn text with all seven titles. As a locale's titles differ from one
            // another, a total of 7 goes with each being drawn once.
            for (int d = 1; d <= 7; ++d)
                titlesDrawn += t->text == w.find("#day" + std::to_string(d)).text();
        }
        EXPECT_EQ(titlesDrawn, 7);
        EXPECT_EQ(shaped > 0, c.shaped);
    }
}

TEST(WorldTest, EachLocaleSaysADayInItsOwnWords) {
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.locale);
        const host::DatePreferences p = inLocale(c.locale);
        EXPECT_EQ(p.names.inWords(host::Date::fromCivil(1994, 10, 21)), c.inWords);
    }
}

TEST(WorldTest, AnUnknownLocaleIsOneClearLine) {
    // Set here as well, because this test does not go through inLocale and may run on its own.
    setenv("LOCPATH", TEST_LOCALE_DIR, 1);
    const auto names = host::DateNames::ofLocale("xx_YY.UTF-8");
    ASSERT_FALSE(names);
    EXPECT_EQ(names.reason(),
              "the locale \"xx_YY.UTF-8\" is not installed on this machine (locale -a lists those "
              "that are)");
}

// The month apart from the calendar's code: Zeller's congruence for the 1st's weekday.
int weekdayOfFirst(int y, int m) {
    // The congruence counts January and February as months 13 and 14 of the year before, which
    // puts the leap day at the end of its year.
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    // October 1994 gives 1 + 28 + 1994 + 498 - 19 + 4 = 2506, which 7 divides, so h is 0, and the
    // next line turns that into 7, Saturday. The integer divisions must each round down on their
    // own.
    const int h = (1 + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 = Saturday
    return (h + 6) % 7 + 1;                                                    // Sunday = 1
}

int lengthOf(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The years tested include 2000, a leap year only through the rule for 400.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

TEST(WorldTest, EveryFirstWeekdayLaysOutEveryMonthAsAnIndependentCountDoes) {
    for (int first = 1; first <= 7; ++first) {
        host::DatePreferences p;
        p.names.setFirstWeekday(first);
        Opened cal(p);
        ASSERT_NE(cal.w, nullptr);
        // More than 28 years in a row, so each month comes up starting on each weekday, leap
        // Februaries included.
        for (int y = 1995; y <= 2030; ++y) {
            for (int m = 1; m <= 12; ++m) {
                SCOPED_TRACE(std::to_string(first) + " " + std::to_string(m) + "/" +
                             std::to_string(y));
                // A day that each month has, and never the simulated today, which lies in 1994.
                const int d = 15;
                cal.desktop.call(
                    *cal.w, "setdatep",
                    std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y));
                // Adding 7 keeps the difference from going negative before the remainder. January
                // 2005 starts on a Saturday (7), so with Monday (2) first it is 12 % 7 + 1 = 6.
                const int column = (weekdayOfFirst(y, m) - first + 7) % 7 + 1;
                for (int n = 1; n <= 37; ++n) {
                    // With column 6, cell 5 gives 0 and stays blank, cell 6 gives 1 and cell 36
                    // gives 31. A 31-day month starting in column 7 ends in cell 37, the last one.
                    const int day = n - column + 1;
                    const bool shows = day >= 1 && day <= lengthOf(y, m);
                    ASSERT_EQ(cal.text("wkDATE" + std::to_string(n)),
                              shows ? std::to_string(day) : "")
                        << n;
                }
                // The 15th was just set, so its cell must carry the selection's colour: with
                // column 6 that is cell 20.
                EXPECT_EQ(cal.w->find("wkDATE" + std::to_string(d + column - 1)).color(),
                          host::Yellow);
            }
        }
    }
}

TEST(WorldTest, IsoWeeksAtTheYearsEdges) {
    const struct {
        // An ISO week belongs to the year that holds its Thursday, so isoYear can differ from y:
        // Sunday 1/2/2005 goes with Thursday 12/30/2004, in week 53 of 2004.
        int y, m, d, isoYear, week;
    } cases[] = {
        {2004, 12, 27, 2004, 53}, {2005, 1, 2, 2004, 53},   {2005, 1, 3, 2005, 1},
        {2007, 12, 31, 2008, 1},  {2008, 12, 28, 2008, 52}, {2008, 12, 29, 2009, 1},
        {2009, 12, 31, 2009, 53}, {2010, 1, 3, 2009, 53},   {2010, 1, 4, 2010, 1},
        {2021, 1, 3, 2020, 53},   {2022, 1, 2, 2021, 52},   {1994, 10, 21, 1994, 42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::isoWeek(host::Date::fromCivil(c.y, c.m, c.d)),
                  (host::IsoWeek{c.isoYear, c.week}))
            << c.m << "/" << c.d << "/" << c.y;
    }
    // January 2005 Monday first: its first row is week 53 of 2004, its last week 5.
    host::DatePreferences p;
    p.names.setFirstWeekday(2);
    p.weekNumbers = true;
    Opened cal(p);
    ASSERT_NE(cal.w, nullptr);
    cal.desktop.call(*cal.w, "setdatep", "01/15/2005");
    EXPECT_EQ(cal.text("wkWEEK1"), "53");
    EXPECT_EQ(cal.text("wkWEEK2"), "1");
    // The sixth row holds only Monday the 31st, in cell 36.
    EXPECT_EQ(cal.text("wkWEEK6"), "5");
    EXPECT_EQ(host::describe(*cal.w, cal.w->find("wkWEEK1")).name, "Week 53");  // a row header
    cal.desktop.call(*cal.w, "setdatep", "12/15/2008");
    EXPECT_EQ(cal.text("wkWEEK5"), "1");  // Monday 12/29/2008 begins week 1 of 2009
}

TEST(WorldTest, AMarkedDayIsDrawnOutAndSaysItsNote) {
    host::DatePreferences p;
    // The mark goes in before the calendar is opened, since Opened takes the preferences by value.
    p.days.mark(host::Date::fromCivil(1994, 10, 14), "Delivery");
    Opened cal(p);
    ASSERT_NE(cal.w, nullptr);
    cal.desktop.call(*cal.w, "setdatep", "10/14/1994");
    // October 1994 starts in cell 7 with Sunday first, so the 14th is in cell 14 + 6 = 20.
    const host::Object cell = cal.w->find("wkDATE20");
    EXPECT_EQ(cal.w->form().announcement(), "Friday 14 October 1994: Delivery");
    EXPECT_EQ(host::describe(*cal.w, cell).description, "marked: Delivery");
    EXPECT_TRUE(host::states(*cal.w, cell).marked);
    const terminal::Grid g = terminal::drawWindow(*cal.w, {true, true}, true).grid;
    const terminal::CellRect r = terminal::toCells(cell.pageRect());
    // The row moves by one for the frame, as with the titles. The attributes are bits, so the mask
    // finds the underline whatever else the cell carries.
    EXPECT_TRUE(g.at(r.col + 2, r.row + 1).attrs & terminal::kUnderline);
}

}  // namespace
