// The host's own costs: delivering a click (hit test and routing), attach by name, and
// opening a form from its module.
#include <benchmark/benchmark.h>

#include "host/loading/own_install.hpp"
#include "host/loading/plugin_dirs.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

// A form shaped like the calendar: a page, a grid of 37 cells and 31 other objects.
class Grid : public host::Form {
  public:
    void clicked(host::Event&) { ++clicks; }
    long clicks = 0;
};

const host::FormClass& gridClass() {
    static const host::FormClass cls = [] {
        host::FormClass c;
        c.objects.push_back({host::ObjClass::Form, "#form", "", {0, 0, 3172, 2970}});
        c.objects.push_back({host::ObjClass::Page, "#page", "#form", {0, 0, 3172, 2970}});
        c.objects.push_back({host::ObjClass::Group, "#grid", "#page", {15, 540, 3150, 1890}});
        static std::vector<std::string> names;
        for (int n = 1; n <= 68; ++n) names.push_back("cell" + std::to_string(n));
        for (int n = 1; n <= 37; ++n) {
            const int r = (n - 1) / 7 + 1, col = (n - 1) % 7;
            c.objects.push_back(
                {host::ObjClass::Text, names[n - 1], "#grid", {450 * col, 270 * r, 450, 270}});
        }
        for (int n = 38; n <= 68; ++n)
            c.objects.push_back({host::ObjClass::Text, names[n - 1], "#page", {0, 2500, 100, 100}});
        c.methods.emplace_back("cell", host::On::mouseClick, &Grid::clicked, 1, 37);
        c.create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Grid>(); };
        return c;
    }();
    return cls;
}

struct GridDesktop {
    testing_support::TestFrontend frontend;
    host::Desktop desktop{frontend, [] {
                              host::ModuleLoader l(MODULE_DIR);
                              l.registerForm("grid", gridClass());
                              return l;
                          }()};
    host::Window* window = desktop.open("grid");
};

void BM_ClickOnADayCell(benchmark::State& state) {
    GridDesktop g;
    for (auto _ : state)
        g.desktop.deliver(
            host::ClickInput{g.window->id(), 15 + 450 * 3 + 200, 540 + 270 * 3 + 100});
    benchmark::DoNotOptimize(g.window);
}
BENCHMARK(BM_ClickOnADayCell);

void BM_AttachByName(benchmark::State& state) {
    GridDesktop g;
    for (auto _ : state) benchmark::DoNotOptimize(g.window->find("CELL27"));
}
BENCHMARK(BM_AttachByName);

// The calendar's module is built in every configuration (the tests' probe module is not); its
// open handler finds no exchange file in a directory that does not exist.
void BM_OpenAndCloseAFormFromItsModule(benchmark::State& state) {
    testing_support::TestFrontend frontend;
    host::Desktop desktop(frontend, host::ModuleLoader(MODULE_DIR));
    desktop.services().windowsDirSetting = "/nonexistent/formhost-bench-open";
    host::Window* keep = desktop.open(":priv:calendar");  // loads the module once
    if (keep == nullptr) return state.SkipWithError("no calendar module in " MODULE_DIR);
    for (auto _ : state) {
        host::Window* w = desktop.open(":priv:calendar");
        if (w == nullptr) return state.SkipWithError("the calendar did not open");
        static_cast<host::FormServices&>(desktop).close(*w);
    }
}
BENCHMARK(BM_OpenAndCloseAFormFromItsModule);

// The walk of formhost's own install a start makes: the executable's directory, lib/ and
// lib/formhost, each from "/".
void BM_WalkOwnInstall(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(host::walkOwnInstall());
}
BENCHMARK(BM_WalkOwnInstall);

// The check of one directory Qt would search for plugins (here the module directory, with its
// entries), as a window's start makes it for each.
void BM_CheckASearchedDirectory(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(host::searchedDirectoryFault(MODULE_DIR));
}
BENCHMARK(BM_CheckASearchedDirectory);

}  // namespace
