// The calendar's picture: the whole path of a snapshot, from the window's objects to the file
// on disk, as PNG at scales 1 and 2 and as SVG; and the first step alone, the drawing list with
// its text measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "frontend/image/render.hpp"
#include "frontend/image/scene.hpp"
#include "host/date.hpp"
#include "host/dates/clock.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/null_frontend.hpp"
#include "tests/support/project_forms.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using testing_support::NullFrontend;

// The calendar as the README shows it: opened on 10/08/1994 with today 10/21/1994.
struct CalendarWindow {
    testing_support::TempDir scratch{"image-bench"};
    const std::string& dir = scratch.path();
    NullFrontend frontend;
    host::Desktop desktop{frontend, testing_support::projectForms()};
    host::Window* win = nullptr;

    CalendarWindow() {
        desktop.services().windowsDirSetting = dir;
        host::writeProfileString(host::filePath(dir, "cal.ini"), "Calendar V3.1", "date",
                                 "10/08/1994");
        desktop.services().clock.simulate(host::dateVal("10/21/1994"),
                                          host::clock::parseTime("12:00:00"));
        win = desktop.open("calendar");
    }
};

void renderLoop(benchmark::State& state, const char* name, int scale) {
    CalendarWindow c;
    if (!c.win || c.dir.empty()) return state.SkipWithError("the calendar did not open");
    const std::string file = c.dir + "/" + name;
    for (auto _ : state) {
        const host::Result<void> drawn = image::renderWindow(*c.win, file, scale);
        if (!drawn) return state.SkipWithError(drawn.reason().c_str());
    }
}

void BM_ImageCalendarPng(benchmark::State& state) {
    renderLoop(state, "calendar.png", static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ImageCalendarPng)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ImageCalendarSvg(benchmark::State& state) {
    renderLoop(state, "calendar.svg", 1);
}
BENCHMARK(BM_ImageCalendarSvg)->Unit(benchmark::kMillisecond);

void BM_ImageCalendarScene(benchmark::State& state) {
    CalendarWindow c;
    if (!c.win) return state.SkipWithError("the calendar did not open");
    for (auto _ : state) benchmark::DoNotOptimize(image::buildScene(*c.win, 1));
}
BENCHMARK(BM_ImageCalendarScene)->Unit(benchmark::kMillisecond);

}  // namespace
