// Reading and writing the exchange file, against a plain read of the same file as the floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "host/profile.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// A fresh directory for the run's files, removed when the program ends.
const std::string& benchDir() {
    static const testing_support::TempDir dir("formhost-bench");
    if (dir.path().empty()) std::abort();
    return dir.path();
}

std::string makeFile(const std::string& name, const std::string& text) {
    std::string path = benchDir() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

const char kSmall[] =
    "[Calendar V3.1]\r\n"
    "signature=\r\n"
    "[Cal1]\r\n"
    "date=10/08/1994\r\n"
    "Signature=12:00:00.001\r\n";

// About 1 MB of sections, with the one asked for at the end.
std::string bigText() {
    std::string text;
    for (int i = 0; text.size() < 1'000'000; ++i) {
        text += "[S" + std::to_string(i) + "]\r\ndate=10/08/1994\r\nsignature=12:00:00.000\r\n";
    }
    return text + kSmall;
}

void BM_PlainReadSmallFile(benchmark::State& state) {
    const std::string path = makeFile("plain.ini", kSmall);
    std::string buf(4096, '\0');
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buf.data(), buf.size()));
        ::close(fd);
    }
}
BENCHMARK(BM_PlainReadSmallFile);

void BM_ReadProfileStringSmallFile(benchmark::State& state) {
    const std::string path = makeFile("small.ini", kSmall);
    for (auto _ : state) {
        benchmark::DoNotOptimize(host::readProfileString(path, "cal1", "signature"));
    }
}
BENCHMARK(BM_ReadProfileStringSmallFile);

void BM_PlainRead1MB(benchmark::State& state) {
    const std::string text = bigText();
    const std::string path = makeFile("plain-big.ini", text);
    std::string buf(text.size() + 1, '\0');
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buf.data(), buf.size()));
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainRead1MB);

void BM_ReadProfileString1MB(benchmark::State& state) {
    const std::string text = bigText();
    const std::string path = makeFile("big.ini", text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(host::readProfileString(path, "cal1", "signature"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadProfileString1MB);

// A calendar's request, date and signature in one reading, at the start of a 50 MB file: the
// reading stops where the section ends, so this costs what a small file costs.
void BM_ReadRequestAtTheStartOf50MB(benchmark::State& state) {
    std::string text = kSmall;
    const std::string filler = "[S]\r\ndate=10/08/1994\r\nsignature=12:00:00.000\r\n";
    text.reserve(50'000'000 + filler.size());
    while (text.size() < 50'000'000) text += filler;
    const std::string path = makeFile("request-first.ini", text);
    constexpr std::string_view kKeys[] = {"date", "signature"};
    for (auto _ : state) benchmark::DoNotOptimize(host::readProfileStrings(path, "Cal1", kKeys));
}
BENCHMARK(BM_ReadRequestAtTheStartOf50MB);

// A file of one line of n MiB, or of n MiB of NUL bytes (what a crash can leave), read for a
// key it does not hold: the time grows with n, not with n squared.
void readLongFile(benchmark::State& state, char fill, const char* name) {
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    const std::string path = makeFile(name, "[Cal1]\r\ndate=" + std::string(size, fill));
    for (auto _ : state) benchmark::DoNotOptimize(host::readProfileString(path, "Cal2", "date"));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_ReadOneLongLine(benchmark::State& state) {
    readLongFile(state, 'x', "long-line.ini");
}
BENCHMARK(BM_ReadOneLongLine)->RangeMultiplier(4)->Range(1, 64)->Complexity(benchmark::oN);

void BM_ReadNulBytes(benchmark::State& state) {
    readLongFile(state, '\0', "nul.ini");
}
BENCHMARK(BM_ReadNulBytes)->RangeMultiplier(4)->Range(1, 64)->Complexity(benchmark::oN);

// The growth of a child process's peak memory (kB) over an idle child's while it runs fn.
double peakGrowthKb(const std::function<void()>& fn) {
    const auto peak = [](const std::function<void()>& run) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            run();
            ::_exit(0);
        }
        rusage usage{};
        int status = 0;
        ::wait4(pid, &status, 0, &usage);
        return static_cast<double>(usage.ru_maxrss);
    };
    return peak(fn) - peak([] {});
}

// A sparse file of n MiB: head, then NUL bytes, then tail.
std::string makeSparse(const std::string& name, const std::string& head, std::size_t nulMiB,
                       const std::string& tail) {
    std::string path = makeFile(name, head);
    if (::truncate(path.c_str(), static_cast<off_t>(head.size() + (nulMiB << 20))) != 0)
        std::abort();
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
    return path;
}

// One read of a 1 GiB file of NUL bytes (what a crash can leave), in a child process: its
// memory grows by the reader's buffer, not by the file's one "line".
void BM_ReadNulFile1GiB(benchmark::State& state) {
    const std::string path = makeSparse("nul-1g.ini", "", 1024, "");
    double growth = 0;
    for (auto _ : state)
        growth = peakGrowthKb([&] { (void)host::readProfileString(path, "Cal1", "date"); });
    state.counters["peak_growth_kB"] = growth;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) << 30);
}
BENCHMARK(BM_ReadNulFile1GiB)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// One write of a key into a file whose line of 128 MiB stands before the key's section: the
// line is copied through a buffer at a time.
void BM_WriteBesideA128MiBLine(benchmark::State& state) {
    const std::string path =
        makeSparse("line-128m.ini", "[Cal1]\r\nhuge=", 128, "\r\n[Cal2]\r\nk=v\r\n");
    int n = 0;
    double growth = 0;
    for (auto _ : state) {
        growth = peakGrowthKb(
            [&] { (void)host::writeProfileString(path, "Cal2", "k", std::to_string(n)); });
        ++n;
    }
    state.counters["peak_growth_kB"] = growth;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) << 27);
}
BENCHMARK(BM_WriteBesideA128MiBLine)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Each write syncs the file to the disk, so this measures the disk as much as the code.
void BM_WriteProfileStringSmallFile(benchmark::State& state) {
    const std::string path = makeFile("write.ini", kSmall);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            host::writeProfileString(path, "Cal1", "Signature", std::to_string(n++)));
    }
}
BENCHMARK(BM_WriteProfileStringSmallFile);

}  // namespace
