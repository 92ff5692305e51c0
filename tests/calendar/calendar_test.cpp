// The calendar form driven in-process: the month step as a table, a refresh of every month of
// the date range, and random use that must keep the grid and the default button consistent.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "calendar/calendar.hpp"
#include "host/date.hpp"
#include "host/dates/clock.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "host/text.hpp"
#include "tests/support/calendar_checks.hpp"
#include "tests/support/project_forms.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

using host::Window;

// A form that opens nothing: opened first, it keeps the calendar from being the first form,
// so Done and Cancel hand back into the void instead of ending the run.
struct Bystander : host::Form {};

const host::FormClass& bystanderClass() {
    static const host::FormClass cls{
        .title = "bystander",
        .objects = {{host::ObjClass::Form, "#form", "", {0, 0, 100, 100}},
                    {host::ObjClass::Page, "#page", "#form", {0, 0, 100, 100}}},
        .methods = {},
        .customMethods = {},
        .variables = {},
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Bystander>(); },
    };
    return cls;
}

host::ModuleLoader loader() {
    host::ModuleLoader l = testing_support::projectForms();
    l.registerForm("bystander", bystanderClass());
    return l;
}

constexpr std::array<std::string_view, 7> kButtons = {
    "btPREVMONTH", "btNEXTMONTH", "btPREVYEAR", "btNEXTYEAR", "btTODAY", "btDONE", "btCANCEL"};

class CalendarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        desktop.services().windowsDirSetting = scratch.file("no-exchange-file");
        openCalendar();
    }

    void openCalendar() {
        desktop.services().clock.simulate(host::dateVal("10/21/1994"),
                                          host::clock::parseTime("12:00:00"));
        bystander = desktop.open("bystander");
        win = desktop.open(":priv:calendar");
        ASSERT_NE(win, nullptr) << desktop.lastError();
    }

    calendar::Calendar& cal() { return static_cast<calendar::Calendar&>(win->form()); }
    host::Object obj(std::string_view name) { return win->find(name); }
    std::string cellName(int n) { return "wkDATE" + std::to_string(n); }

    // The first broken invariant, or "" when the calendar is consistent.
    std::string violation() {
        return testing_support::calendarViolation(*win,
                                                  {.today = desktop.services().clock.today()});
    }

    testing_support::TempDir scratch{"calendar-test"};
    testing_support::TestFrontend frontend;
    host::Desktop desktop{frontend, loader()};
    Window* bystander = nullptr;
    Window* win = nullptr;
};

TEST_F(CalendarTest, OpensOnTodayWithDoneAsDefault) {
    EXPECT_EQ(obj("wkDATE").text(), "10/21/1994");
    EXPECT_EQ(violation(), "");
    EXPECT_EQ(cal().wkENTERKEY.value(), "btDONE");
    EXPECT_EQ(cal().oldtoday.value(), "wkDate27");
    EXPECT_EQ(obj("wkDATE27").patternStyle(), host::MediumDotPattern);
}

struct MonthStep {
    const char* from;
    int months;
    const char* to;
    bool beeps = false;  // the step would leave the date range
};

// The month step's worked results, and the edges of the date range, where the date stays.
TEST_F(CalendarTest, AddmonthTable) {
    const MonthStep cases[] = {
        {"01/15/1995", -1, "12/15/1994"},        {"12/15/1994", 1, "01/15/1995"},
        {"03/31/1995", -1, "02/28/1995"},        {"01/31/1996", 1, "02/29/1996"},
        {"10/31/1994", 1, "11/30/1994"},         {"02/29/1996", 12, "02/28/1997"},
        {"02/29/1996", -12, "02/28/1995"},       {"01/15/1995", -13, "12/15/1993"},
        {"12/15/1994", 25, "01/15/1997"},        {"05/15/1995", -5, "12/15/1994"},
        {"06/15/1995", 7, "01/15/1996"},         {"10/08/1994", 0, "10/08/1994"},
        {"03/15/1995", -1, "02/15/1995"},  // the remainder keeps the sign: not February 1996
        {"1/5/1994", 1, "02/05/1994"},           {"01/31/0100", 1, "02/28/0100"},
        {"12/31/9998", 12, "12/31/9999"},        {"12/15/9999", 1, "12/15/9999", true},
        {"06/15/9999", 12, "06/15/9999", true},  {"01/15/0100", -1, "01/15/0100", true},
        {"06/15/0100", -12, "06/15/0100", true},
    };
    for (const MonthStep& c : cases) {
        frontend.log.clear();
        EXPECT_EQ(cal().addmonth(c.from, c.months), c.to) << c.from << " " << c.months;
        EXPECT_EQ(frontend.log.size(), c.beeps ? 1u : 0u) << c.from << " " << c.months;
    }
}

TEST_F(CalendarTest, TwoStepsFromTheEndOfJanuary) {
    EXPECT_EQ(cal().addmonth(cal().addmonth("01/31/1995", 1), 1), "03/28/1995");
}

// Every month of the date range, each on a different day, refreshed in turn.
TEST_F(CalendarTest, EveryMonthOfTheRangeKeepsTheInvariants) {
    int refreshes = 0;
    for (int y = host::kFirstYear; y <= host::kLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const int length = host::daysInMonth(host::Date::fromCivil(y, m, 1));
            const int d = 1 + (refreshes % 31) % length;
            obj("wkDATE").setText(host::format(host::Date::fromCivil(y, m, d), "D8"));
            cal().updatemap();
            ++refreshes;
            const std::string broken = violation();
            ASSERT_EQ(broken, "");
        }
    }
}

// Random use from random dates: clicks anywhere, every kind of key, double-clicks, the
// buttons and dates set from outside.
TEST_F(CalendarTest, RandomUseKeepsTheInvariants) {
    std::mt19937 rng(19941008);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::array<std::string_view, 20> keys = {
        "VK_LEFT",   "VK_RIGHT", "VK_UP",  "VK_DOWN", "VK_PRIOR", "VK_NEXT", "VK_RETURN",
        "VK_ESCAPE", "VK_TAB",   "VK_F1",  "VK_HOME", "VK_END",   "VK_A",    "VK_7",
        "VK_SPACE",  "VK_SHIFT", "VK_TAB", "VK_LEFT", "VK_RIGHT", "VK_DOWN"};
    for (int run = 0; run < 40; ++run) {
        const int y = run % 4 == 0 ? (run % 8 == 0 ? host::kFirstYear : host::kLastYear)
                                   : pick(host::kFirstYear, host::kLastYear);
        const int m = pick(1, 12);
        const int d = pick(1, host::daysInMonth(host::Date::fromCivil(y, m, 1)));
        desktop.call(*win, "setdatep", host::format(host::Date::fromCivil(y, m, d), "D8"));
        for (int step = 0; step < 250; ++step) {
            switch (pick(0, 4)) {
                case 0:
                    desktop.deliver(host::ClickInput{win->id(), pick(0, 3171), pick(0, 2969)});
                    break;
                case 1:
                    desktop.deliver(
                        host::ClickInput{win->id(), pick(0, 3171), pick(0, 2969), true});
                    break;
                case 2:
                case 3:
                    desktop.deliver(host::KeyInput{
                        {std::string(keys[pick(0, keys.size() - 1)]), pick(0, 1) == 1}});
                    break;
                default:
                    obj(kButtons[pick(0, kButtons.size() - 1)]).pushButton();
            }
            const std::string broken = violation();
            ASSERT_EQ(broken, "") << "run " << run << " step " << step;
        }
    }
}

// A click in any cell that shows a day picks that day, with the yellow on that cell alone; a
// click in a blank cell changes nothing. October 1994 runs from cell 7 to the last, cell 37.
TEST_F(CalendarTest, AClickInEachDayCellPicksItsDay) {
    ASSERT_EQ(desktop.call(*win, "setdatep", "10/08/1994"), host::Called::ran);
    for (int n = 1; n <= 37; ++n) {
        const host::Rect r = obj(cellName(n)).pageRect();
        const std::string before = obj("wkDATE").text();
        desktop.deliver(host::ClickInput{win->id(), r.x + r.w / 2, r.y + r.h / 2});
        const std::string picked =
            n < 7 ? before : host::format(host::Date::fromCivil(1994, 10, n - 6), "D8");
        EXPECT_EQ(obj("wkDATE").text(), picked) << "cell " << n;
        EXPECT_EQ(violation(), "") << "cell " << n;
    }
}

// The exchange file from the calendar's side: what each focus event reads, and when.
class ExchangeTest : public CalendarTest {
  protected:
    void SetUp() override {
        dir = scratch.file("exchange");
        desktop.services().windowsDirSetting = dir;
        request("Calendar V3.1", "12/25/1994", "09:00:00.000");
        openCalendar();
    }
    void request(std::string_view section, std::string_view date, std::string_view signature) {
        const std::string file = host::filePath(dir, "cal.ini");
        host::writeProfileString(file, section, "date", date);
        host::writeProfileString(file, section, "Signature", signature);
    }
    // The calendar's window becomes the active window again.
    void focus() {
        desktop.deliver(host::ActivateInput{bystander->id()});
        desktop.deliver(host::ActivateInput{win->id()});
    }
    std::string state() {
        const bool leave = cal().normal_leave, first = cal().first_time;
        return leave ? (first ? "just opened" : "armed") : (first ? "impossible" : "idle");
    }
    std::string shown() { return obj("wkDATE").text() + " " + obj("wkMonthDisplay").text(); }

    std::string dir;
};

TEST_F(ExchangeTest, FocusEventsTakeOnlyNewRequests) {
    // Opening read the design title's section; the focus of opening found nothing new.
    EXPECT_EQ(shown(), "12/25/1994 December");
    EXPECT_EQ(cal().old_signature.value(), "09:00:00.000");
    EXPECT_EQ(state(), "armed");

    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shows;
        const char* after;
        bool gridMatches = true;  // setdate leaves the grid on the month before
    };
    const Step steps[] = {
        {"second focus takes a request under the new title",
         [&] {
             win->setTitle("Cal1");
             request("Cal1", "03/15/1997", "09:01:00.000");
             focus();
         },
         "03/15/1997 March", "idle"},
        {"idle: a new request waits",
         [&] {
             request("Cal1", "04/01/1997", "09:02:00.000");
             focus();
         },
         "03/15/1997 March", "idle"},
        {"Done arms", [&] { obj("btDONE").pushButton(); }, "03/15/1997 March", "armed"},
        {"the waiting request is taken", [&] { focus(); }, "04/01/1997 April", "idle"},
        {"the same signature again is no request",
         [&] {
             obj("btCANCEL").pushButton();
             request("Cal1", "05/05/1997", "09:02:00.000");
             focus();
         },
         "04/01/1997 April", "idle"},
        {"a date that is no date gives today",
         [&] {
             obj("btDONE").pushButton();
             request("Cal1", "abc", "09:03:00.000");
             focus();
         },
         "10/21/1994 October", "idle"},
        {"setdate changes no state", [&] { desktop.call(*win, "setdate", "06/06/1997"); },
         "06/06/1997 October", "idle", false},
        {"a blank date rebuilds on the date on show",
         [&] {
             obj("btCANCEL").pushButton();
             request("Cal1", " ", "09:04:00.000");
             focus();
         },
         "06/06/1997 June", "idle"},
        {"1/5/1994 stays as written",
         [&] {
             obj("btDONE").pushButton();
             request("Cal1", "1/5/1994", "09:05:00.000");
             focus();
         },
         "1/5/1994 January", "idle"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(shown(), step.shows) << step.what;
        EXPECT_EQ(state(), step.after) << step.what;
        if (step.gridMatches) {
            EXPECT_EQ(violation(), "") << step.what;
        }
    }
    EXPECT_EQ(cal().wtitle.value(), "Calendar V3.1");
    EXPECT_EQ(cal().winDir.value(), dir);
}

// Opening a calendar reads the exchange file once for its open event and once for the focus
// that follows, each time both keys in one reading: the opens of the file are counted (with
// the closes, so that the kernel merges no two events into one).
TEST_F(ExchangeTest, EachEventReadsTheFileOnce) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(
        ::inotify_add_watch(watch, host::filePath(dir, "cal.ini").c_str(), IN_OPEN | IN_CLOSE), 0);
    ASSERT_NE(desktop.open(":priv:calendar"), nullptr) << desktop.lastError();
    int opens = 0;
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = ::read(watch, buf, sizeof buf)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            opens += (e->mask & IN_OPEN) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    ::close(watch);
    EXPECT_EQ(opens, 2);
}

}  // namespace
