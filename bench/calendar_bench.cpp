// The calendar form in-process: the month refresh against the writes it cannot avoid, an arrow
// key inside the month and a month step, both through the desktop's key delivery.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "calendar/calendar.hpp"
#include "host/date.hpp"
#include "host/dates/clock.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/null_frontend.hpp"
#include "tests/support/project_forms.hpp"

namespace {

using testing_support::NullFrontend;

struct OpenCalendar {
    NullFrontend frontend;
    host::Desktop desktop{frontend, testing_support::projectForms()};
    host::Window* win;

    OpenCalendar() {
        desktop.services().windowsDirSetting = "/nonexistent/calendar-bench";
        desktop.services().clock.simulate(host::dateVal("10/21/1994"),
                                          host::clock::parseTime("12:00:00"));
        win = desktop.open("calendar");
        win->find("wkDATE").setText("10/08/1994");
        calendar().updatemap();
    }
    calendar::Calendar& calendar() { return static_cast<calendar::Calendar&>(win->form()); }
};

void BM_CalendarUpdatemap(benchmark::State& state) {
    OpenCalendar c;
    for (auto _ : state) c.calendar().updatemap();
}
BENCHMARK(BM_CalendarUpdatemap);

// What any refresh must do, with the objects and texts in hand: the month name, 37 cell texts,
// the two old marks cleared and the two new ones set.
void BM_CalendarUpdatemapFloor(benchmark::State& state) {
    OpenCalendar c;
    std::array<host::Object, 37> cells;
    std::array<std::string, 37> texts;
    for (int n = 1; n <= 37; ++n) {
        cells[n - 1] = c.win->find("wkDATE" + std::to_string(n));
        texts[n - 1] = cells[n - 1].text();
    }
    host::Object month = c.win->find("wkMonthDisplay");
    const std::string name = "October";
    for (auto _ : state) {
        month.setText(name);
        cells[13].setColor(host::Transparent);
        cells[26].setPatternStyle(host::EmptyPattern);
        cells[26].setPatternStyle(host::MediumDotPattern);
        for (int i = 0; i < 37; ++i) cells[i].setText(texts[i]);
        cells[13].setColor(host::Yellow);
    }
}
BENCHMARK(BM_CalendarUpdatemapFloor);

// Right and Left in turn between the 8th and the 9th of October 1994: each key moves the
// highlight by one cell and rewrites the date text.
void BM_CalendarArrowKey(benchmark::State& state) {
    OpenCalendar c;
    const std::array<host::KeyPress, 2> keys = {host::KeyPress{"VK_RIGHT"},
                                                host::KeyPress{"VK_LEFT"}};
    std::size_t i = 0;
    for (auto _ : state) c.desktop.deliver(host::KeyInput{keys[i++ & 1]});
}
BENCHMARK(BM_CalendarArrowKey);

// What any arrow key inside the month must do, with the objects and the text in hand: the old
// cell's highlight cleared, the new one's set, the date text written.
void BM_CalendarArrowKeyFloor(benchmark::State& state) {
    OpenCalendar c;
    host::Object date = c.win->find("wkDATE");
    std::array<host::Object, 2> cells = {c.win->find("wkDATE14"), c.win->find("wkDATE15")};
    const std::array<std::string, 2> texts = {"10/08/1994", "10/09/1994"};
    std::size_t i = 0;
    for (auto _ : state) {
        cells[i & 1].setColor(host::Transparent);
        cells[~i & 1].setColor(host::Yellow);
        date.setText(texts[~i & 1]);
        ++i;
    }
}
BENCHMARK(BM_CalendarArrowKeyFloor);

// Page Down and Page Up in turn: a month step and a full refresh each.
void BM_CalendarMonthStep(benchmark::State& state) {
    OpenCalendar c;
    const std::array<host::KeyPress, 2> keys = {host::KeyPress{"VK_NEXT"},
                                                host::KeyPress{"VK_PRIOR"}};
    std::size_t i = 0;
    for (auto _ : state) c.desktop.deliver(host::KeyInput{keys[i++ & 1]});
}
BENCHMARK(BM_CalendarMonthStep);

}  // namespace
