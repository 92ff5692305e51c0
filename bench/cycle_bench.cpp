// Whole runs: one Get Date1 request cycle through the scripted driver's event delivery, and
// the start of `formhost --headless` on a one-line script.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/headless/driver.hpp"
#include "host/dates/clock.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/project_forms.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

// The push of Get Date1 waits on Cal1, whose events are the next two lines: one delivery runs
// the whole cycle (two profile writes with their syncs, the calendar's re-read and refresh, a
// key, Done, the hide and the box written).
constexpr const char* kCycle =
    "click twindate @\"Get Date1\"\n"
    "key VK_RIGHT\n"
    "click Cal1 btDONE\n";

void BM_GetDate1Cycle(benchmark::State& state, const char* base) {
    TempDir dir("formhost-bench-cycle", base ? fs::path(base) : fs::temp_directory_path());
    if (dir.path().empty()) return state.SkipWithError("no scratch directory");
    std::istringstream in;
    std::ostringstream out;
    headless::Driver driver(in, out);
    host::Desktop desktop(driver, testing_support::projectForms());
    desktop.services().windowsDirSetting = dir.path();
    desktop.services().clock.simulate(host::dateVal("10/21/1994"),
                                      host::clock::parseTime("09:00:00"));
    host::Window* w = desktop.open("twindate");
    if (!w) return state.SkipWithError(desktop.lastError().c_str());
    // With a date in date2box every request carries it: each cycle starts the calendar there.
    w->find("date2box").setText("10/08/1994");
    for (auto _ : state) {
        in.clear();
        in.str(kCycle);
        driver.deliverNext(desktop);
    }
    if (w->find("date1box").text() != "10/09/1994" || driver.hadErrors())
        state.SkipWithError(("the cycle did not fill date1box: " + out.str()).c_str());
    desktop.closeAll();
}
// On the disk of the temporary directory, and on tmpfs, where the syncs cost next to nothing.
BENCHMARK_CAPTURE(BM_GetDate1Cycle, disk, nullptr)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GetDate1Cycle, tmpfs, "/dev/shm")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Spawns formhost and waits for it; false when it could not run or failed.
bool runFormhost(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// From exec to exit: loading the host library and both form modules, opening the two-date form
// with its two calendars, one command, closing everything.
void BM_HeadlessStartOneLineScript(benchmark::State& state) {
    TempDir dir("formhost-bench-cycle");
    const std::string script = dir.file("one.script");
    std::ofstream(script) << "windows\n";
    const std::vector<std::string> args = {std::string(BIN_DIR) + "/formhost",
                                           "--headless",
                                           "--script",
                                           script,
                                           "--windows-dir",
                                           dir.path(),
                                           "--today",
                                           "10/21/1994",
                                           "twindate"};
    for (auto _ : state) {
        if (!runFormhost(args)) return state.SkipWithError("formhost did not run");
    }
}
BENCHMARK(BM_HeadlessStartOneLineScript)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the same executable started and ended with no form at all (`--help`): process start
// and the dynamic loading of the host library.
void BM_FormhostHelpFloor(benchmark::State& state) {
    const std::vector<std::string> args = {std::string(BIN_DIR) + "/formhost", "--help"};
    for (auto _ : state) {
        if (!runFormhost(args)) return state.SkipWithError("formhost did not run");
    }
}
BENCHMARK(BM_FormhostHelpFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
