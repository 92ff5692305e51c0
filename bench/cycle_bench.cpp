// Whole runs: one Get Date1 request cycle through the scripted driver's event delivery, and
// the start of `formhost --headless` on a one-line script, with and without a locale.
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

// An arrow key through the scripted driver: a line read, split into its words and carried out
// (Right and Left in turn in an open calendar); beside BM_CalendarArrowKey, what the driver
// adds to a key.
void BM_DriverArrowKey(benchmark::State& state) {
    std::string lines;
    for (int i = 0; i < 512; ++i) lines += "key VK_RIGHT\nkey VK_LEFT\n";
    std::istringstream in;
    std::ostringstream out;
    headless::Driver driver(in, out);
    host::Desktop desktop(driver, testing_support::projectForms());
    desktop.services().windowsDirSetting = "/nonexistent/driver-bench";
    if (!desktop.open("calendar")) return state.SkipWithError(desktop.lastError().c_str());
    std::size_t read = 1024;
    for (auto _ : state) {
        if (read == 1024) {
            state.PauseTiming();
            in.clear();
            in.str(lines);
            read = 0;
            state.ResumeTiming();
        }
        driver.deliverNext(desktop);
        ++read;
    }
    if (driver.hadErrors()) state.SkipWithError(out.str().c_str());
    desktop.closeAll();
}
BENCHMARK(BM_DriverArrowKey);

// The I/O floor of the cycle: what it must do with cal.ini, by plain system calls with nothing
// to look up or decide. Two crash-safe writes (a temporary file written and synced, renamed over
// the file, the directory synced), as the push's "date" and "Signature" are, and the
// calendar's read of the file.
void BM_GetDate1CycleFloor(benchmark::State& state, const char* base) {
    TempDir dir("formhost-bench-cycle", base ? fs::path(base) : fs::temp_directory_path());
    if (dir.path().empty()) return state.SkipWithError("no scratch directory");
    const std::string file = dir.file("cal.ini"), temporary = dir.file(".cal.ini.new");
    const std::string text =
        "[Calendar V3.1]\r\ndate=10/08/1994\r\nSignature=twindate 10/21/1994 09:00:00\r\n";
    const int directory = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    char buf[4096];
    bool ok = directory >= 0;
    for (auto _ : state) {
        for (int write = 0; write < 2 && ok; ++write) {
            const int fd =
                ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size()) &&
                 ::fsync(fd) == 0;
            if (fd >= 0) ::close(fd);
            ok = ok && ::rename(temporary.c_str(), file.c_str()) == 0 && ::fsync(directory) == 0;
        }
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ok = ok && fd >= 0 && ::read(fd, buf, sizeof buf) > 0;
        if (fd >= 0) ::close(fd);
    }
    if (directory >= 0) ::close(directory);
    if (!ok) state.SkipWithError("the floor's writes failed");
}
BENCHMARK_CAPTURE(BM_GetDate1CycleFloor, disk, nullptr)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GetDate1CycleFloor, tmpfs, "/dev/shm")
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

// formhost --headless on a one-line script with the two-date form, and with more options.
std::vector<std::string> headlessStart(const TempDir& dir, std::vector<std::string> options) {
    const std::string script = dir.file("one.script");
    std::ofstream(script) << "windows\n";
    std::vector<std::string> args = {std::string(BIN_DIR) + "/formhost",
                                     "--headless",
                                     "--script",
                                     script,
                                     "--windows-dir",
                                     dir.path(),
                                     "--today",
                                     "10/21/1994"};
    args.insert(args.end(), options.begin(), options.end());
    args.emplace_back("twindate");
    return args;
}

// From exec to exit: loading the host library and both form modules, opening the two-date form
// with its two calendars, one command, closing everything.
void BM_HeadlessStartOneLineScript(benchmark::State& state) {
    TempDir dir("formhost-bench-cycle");
    const std::vector<std::string> args = headlessStart(dir, {});
    for (auto _ : state) {
        if (!runFormhost(args)) return state.SkipWithError("formhost did not run");
    }
}
BENCHMARK(BM_HeadlessStartOneLineScript)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same start with the person's calendar: a locale's names and first weekday (read from the
// locales built beside the benchmark, through LOCPATH), week numbers and bounds, in both of
// twindate's calendars.
void BM_HeadlessStartLocalised(benchmark::State& state, const char* locale) {
    TempDir dir("formhost-bench-cycle");
    const std::vector<std::string> args = headlessStart(
        dir, {std::string("--locale=") + locale, "--week-numbers", "--min", "+1d", "--max", "+1m"});
    const char* before = std::getenv("LOCPATH");
    const std::string kept = before ? before : "";
    (void)::setenv("LOCPATH", BENCH_LOCALE_DIR, 1);
    for (auto _ : state) {
        if (!runFormhost(args)) {
            state.SkipWithError("formhost did not run (are the bench locales built?)");
            break;
        }
    }
    if (before)
        (void)::setenv("LOCPATH", kept.c_str(), 1);
    else
        (void)::unsetenv("LOCPATH");
}
BENCHMARK_CAPTURE(BM_HeadlessStartLocalised, de_DE, "de_DE.UTF-8")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_HeadlessStartLocalised, ja_JP, "ja_JP.UTF-8")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
