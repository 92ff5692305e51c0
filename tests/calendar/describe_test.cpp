// The calendar's description of itself, as every front end reads it: the day cells by their
// dates, the selection current, today's cell, the buttons and the default one.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "host/dates/clock.hpp"
#include "host/describe.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/project_forms.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_frontend.hpp"

namespace host {

void PrintTo(const Description& d, std::ostream* os) {
    *os << roleName(d.role) << " \"" << d.name << "\"" << (d.states.selected ? " selected" : "")
        << (d.states.isDefault ? " default" : "") << (d.states.disabled ? " disabled" : "")
        << (d.description.empty() ? "" : " (" + d.description + ")");
}

}  // namespace host

namespace {

using host::Role;

class CalendarDescriptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::Services& services = desktop.services();
        services.windowsDirSetting = scratch.file("no-exchange-file");
        services.clock.simulate(host::dateVal("10/21/1994"), host::clock::parseTime("12:00:00"));
        win = desktop.open("calendar");
        ASSERT_NE(win, nullptr) << desktop.lastError();
    }

    host::Description of(std::string_view name) { return host::describe(*win, win->find(name)); }
    std::string current() { return std::string(host::currentObject(*win).name()); }
    void show(std::string_view date) { desktop.call(*win, "setdatep", std::string(date)); }

    // The objects presented as buttons, in design order, and the names of the default ones.
    std::vector<host::Description> buttons() {
        std::vector<host::Description> found;
        for (const host::Object o : win->objects())
            if (const host::Description d = host::describe(*win, o); d.role == Role::button)
                found.push_back(d);
        return found;
    }
    std::vector<std::string> defaultButtons() {
        std::vector<std::string> names;
        for (const host::Description& d : buttons())
            if (d.states.isDefault) names.push_back(d.name);
        return names;
    }
    host::Object buttonNamed(std::string_view name) {
        for (const host::Object o : win->objects())
            if (const host::Description d = host::describe(*win, o);
                d.role == Role::button && d.name == name)
                return o;
        return host::Object();
    }

    // The day cells that say they are selected, and that they are today, by name.
    std::vector<std::string> cellsThat(bool (*test)(const host::Description&)) {
        std::vector<std::string> names;
        for (int n = 1; n <= 37; ++n) {
            const std::string name = "wkDATE" + std::to_string(n);
            if (test(of(name))) names.push_back(name);
        }
        return names;
    }

    testing_support::TempDir scratch{"calendar-describe"};
    testing_support::TestFrontend frontend;
    host::Desktop desktop{frontend, testing_support::projectForms()};
    host::Window* win = nullptr;
};

using Names = std::vector<std::string>;

bool isSelected(const host::Description& d) {
    return d.states.selected;
}
bool isToday(const host::Description& d) {
    return d.description == "today";
}

TEST_F(CalendarDescriptionTest, TheSelectedDayIsCurrentAndNamedInWords) {
    struct Case {
        const char* date;
        const char* cell;
        const char* name;
        const char* announcement;
    };
    const Case cases[] = {
        {"10/21/1994", "wkDATE27", "Friday 21 October 1994", "Friday 21 October 1994, today"},
        {"10/01/1994", "wkDATE7", "Saturday 1 October 1994", "Saturday 1 October 1994"},
        {"02/29/1996", "wkDATE33", "Thursday 29 February 1996", "Thursday 29 February 1996"},
        {"05/31/1998", "wkDATE36", "Sunday 31 May 1998", "Sunday 31 May 1998"},
        {"01/01/0100", "wkDATE6", "Friday 1 January 100", "Friday 1 January 100"},
        {"12/31/9999", "wkDATE34", "Friday 31 December 9999", "Friday 31 December 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        show(c.date);
        EXPECT_EQ(current(), c.cell);
        host::Description want{Role::cell, c.name, {}, ""};
        want.states.selected = true;
        if (c.date == std::string("10/21/1994")) want.description = "today";
        EXPECT_EQ(of(c.cell), want);
        EXPECT_EQ(cellsThat(isSelected), Names{c.cell});
        EXPECT_EQ(host::announcement(*win), c.announcement);
    }
}

// A blank cell stands for no day: nameless, and disabled, since it picks nothing. The cells
// on either side of the blanks are the month's first and last days, enabled.
TEST_F(CalendarDescriptionTest, BlankCellsAreDisabledCellsWithoutAName) {
    struct Case {
        const char* date;
        std::vector<const char*> blanks;
        const char* first;  // cell and name of the month's first day
        const char* firstName;
        const char* last;
        const char* lastName;
    };
    const Case cases[] = {
        // October 1994 starts on a Saturday, November on a Tuesday and ends in cell 32.
        {"10/21/1994",
         {"wkDATE1", "wkDATE6"},
         "wkDATE7",
         "Saturday 1 October 1994",
         "wkDATE37",
         "Monday 31 October 1994"},
        {"11/15/1994",
         {"wkDATE1", "wkDATE2", "wkDATE33", "wkDATE37"},
         "wkDATE3",
         "Tuesday 1 November 1994",
         "wkDATE32",
         "Wednesday 30 November 1994"},
        // February 2015 starts on a Sunday and fills four rows exactly.
        {"02/10/2015",
         {"wkDATE29", "wkDATE37"},
         "wkDATE1",
         "Sunday 1 February 2015",
         "wkDATE28",
         "Saturday 28 February 2015"},
    };
    const host::Description blank{Role::cell, "", {.disabled = true}, ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        show(c.date);
        for (const char* cell : c.blanks) EXPECT_EQ(of(cell), blank) << cell;
        for (const auto& [cell, name] : {std::pair{c.first, c.firstName}, {c.last, c.lastName}}) {
            const host::Description d = of(cell);
            EXPECT_EQ(d.name, name);
            EXPECT_FALSE(d.states.disabled) << cell;
        }
    }
}

TEST_F(CalendarDescriptionTest, OnlyTodaysCellSaysTodayAndOnlyInTodaysMonth) {
    EXPECT_EQ(cellsThat(isToday), Names{"wkDATE27"});
    show("10/03/1994");
    EXPECT_EQ(cellsThat(isToday), Names{"wkDATE27"});
    EXPECT_EQ(cellsThat(isSelected), Names{"wkDATE9"});
    show("10/21/1995");
    EXPECT_EQ(cellsThat(isToday), Names{});
}

// A button's name says what pushing it does: the test finds each button by the name it is
// presented with, pushes it and checks the outcome.
TEST_F(CalendarDescriptionTest, EachButtonDoesWhatItsNameSays) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
    } cases[] = {
        {"Previous month", "10/21/1994", "09/21/1994"}, {"Next month", "10/21/1994", "11/21/1994"},
        {"Previous year", "10/21/1994", "10/21/1993"},  {"Next year", "10/21/1994", "10/21/1995"},
        {"Today", "03/05/1990", "10/21/1994"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.from);
        const host::Object button = buttonNamed(c.name);
        ASSERT_TRUE(button.isAssigned());
        button.pushButton();
        EXPECT_EQ(win->find("wkDATE").text(), c.to);
        EXPECT_FALSE(desktop.ended());
    }
}

TEST_F(CalendarDescriptionTest, DoneHandsBackTheDateShown) {
    show("02/29/1996");
    buttonNamed("Done").pushButton();
    EXPECT_TRUE(desktop.ended());
    EXPECT_EQ(desktop.result(), "02/29/1996");
}

TEST_F(CalendarDescriptionTest, CancelHandsBackNoDate) {
    buttonNamed("Cancel").pushButton();
    EXPECT_TRUE(desktop.ended());
    EXPECT_EQ(desktop.result(), "");
}

// Seven buttons, each with a name of its own in words (the arrows' captions are no names),
// and exactly one of them the default, which is the one Enter pushes.
TEST_F(CalendarDescriptionTest, OneButtonIsTheDefaultAndEnterPushesIt) {
    std::set<std::string> names;
    for (const host::Description& d : buttons()) names.insert(d.name);
    EXPECT_EQ(buttons().size(), 7U);
    EXPECT_EQ(names.size(), 7U);
    for (const std::string& name : names)
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name.front()))) << name;

    EXPECT_EQ(defaultButtons(), Names{"Done"});
    for (int tabs = 0; tabs < 7 && defaultButtons() != Names{"Next month"}; ++tabs)
        desktop.deliver(host::KeyInput{{"VK_TAB", true}});
    ASSERT_EQ(defaultButtons(), Names{"Next month"});
    desktop.deliver(host::KeyInput{{"VK_RETURN", false}});
    EXPECT_EQ(win->find("wkDATE").text(), "11/21/1994");
    EXPECT_EQ(defaultButtons(), Names{"Next month"});
}

TEST_F(CalendarDescriptionTest, LabelsAndTheDateBox) {
    EXPECT_EQ(of("wkDATE"), (host::Description{Role::text, "10/21/1994", {}, ""}));
    EXPECT_EQ(of("wkMonthDisplay"), (host::Description{Role::label, "October", {}, ""}));
    EXPECT_EQ(of("#day1"), (host::Description{Role::label, "Sunday", {}, ""}));
    EXPECT_EQ(of("#day7"), (host::Description{Role::label, "Saturday", {}, ""}));
    // A button's caption, its box and the page are not presented on their own.
    for (const char* part : {"bxDONE", "#page", "Calendar"})
        EXPECT_EQ(of(part).role, Role::none) << part;
    const host::Object doneCaption = win->find("btDONE").caption();
    EXPECT_EQ(host::describe(*win, doneCaption).role, Role::none);
}

// The grid is named for the month it shows, and follows it into the next one.
TEST_F(CalendarDescriptionTest, TheGridIsNamedByItsMonthAndYear) {
    EXPECT_EQ(of("#grid"), (host::Description{Role::grid, "October 1994", {}, ""}));
    desktop.deliver(host::KeyInput{{"VK_NEXT", false}});
    EXPECT_EQ(of("#grid").name, "November 1994");
    win->find("wkDATE").setText("no date");
    EXPECT_EQ(of("#grid").name, "");
}

// The wheel pages a form whose current object is a cell, a Page Up or Page Down a notch, and
// leaves a hidden one alone.
TEST_F(CalendarDescriptionTest, TheWheelPagesAFormThatPicksACell) {
    EXPECT_TRUE(desktop.deliver(host::WheelInput{win->id(), 2}));
    EXPECT_EQ(of("#grid").name, "December 1994");
    EXPECT_TRUE(desktop.deliver(host::WheelInput{win->id(), -3}));
    EXPECT_EQ(of("#grid").name, "September 1994");
    EXPECT_FALSE(desktop.deliver(host::WheelInput{win->id(), 0}));
    ASSERT_TRUE(static_cast<host::FormServices&>(desktop).hide(*win));  // as a form would
    EXPECT_FALSE(desktop.deliver(host::WheelInput{win->id(), 1}));
    EXPECT_EQ(win->find("wkDATE").text(), "09/21/1994");
}

TEST_F(CalendarDescriptionTest, ArrowsMoveTheCurrentObjectAndTheAnnouncement) {
    desktop.deliver(host::KeyInput{{"VK_RIGHT", false}});
    EXPECT_EQ(current(), "wkDATE28");
    EXPECT_EQ(host::announcement(*win), "Saturday 22 October 1994");
    desktop.deliver(host::KeyInput{{"VK_DOWN", false}});
    EXPECT_EQ(current(), "wkDATE35");
    EXPECT_EQ(host::announcement(*win), "Saturday 29 October 1994");
    desktop.deliver(host::KeyInput{{"VK_DOWN", false}});  // past the grid's last day: into November
    EXPECT_EQ(current(), "wkDATE7");
    EXPECT_EQ(host::announcement(*win), "Saturday 5 November 1994");
}

}  // namespace
