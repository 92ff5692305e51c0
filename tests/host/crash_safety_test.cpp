// cal.ini survives a writer killed at any moment: a child process rewrites one key again and
// again and is killed with SIGKILL at random; each time the file must still read, hold the
// value of the last finished write or of the one under way, and keep every other line.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/profile.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Values of different lengths, so that a torn or truncated write cannot pass for either.
constexpr const char* kValues[2] = {"1/5/1994", "12/25/1995 "};
constexpr const char* kOriginal =
    "; the exchange file of the forms\n"
    "[Other]\n"
    "k=v\n"
    "; between the sections\n"
    "\n"
    "[Cal1]\n"
    "date=1/5/1994\n"
    "Signature=12:00:00.000\n"
    "; after the keys\n"
    "[Tail]\n"
    "x = 1\n";
constexpr std::size_t kDateLine = 6;  // the line the writer rewrites, counted from 0
constexpr int kKills = 50;
constexpr int kWritesPerChild = 5000;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The number of writes the child has finished, shared with the parent.
struct SharedCounter {
    SharedCounter() {
        void* p = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                         MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) count = new (p) std::atomic<int>(0);
    }
    ~SharedCounter() {
        if (count) ::munmap(count, sizeof(std::atomic<int>));
    }
    SharedCounter(const SharedCounter&) = delete;
    SharedCounter& operator=(const SharedCounter&) = delete;
    std::atomic<int>* count = nullptr;
};

[[noreturn]] void writeForever(const std::string& file, std::atomic<int>& done) {
    for (int i = 0; i < kWritesPerChild; ++i) {
        if (!host::writeProfileString(file, "Cal1", "date", kValues[i % 2])) _exit(3);
        done.store(i + 1);
    }
    _exit(0);
}

class CrashSafetyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        file_ = dir_.file("cal.ini");
        std::ofstream(file_, std::ios::binary) << kOriginal;
    }

    // Starts a writer, lets it finish at least one write, kills it after a random pause of up
    // to 80 ms (some fifty writes) and gives the number of writes it had finished.
    int killWriterAtRandom(std::mt19937& rng) {
        SharedCounter shared;
        if (!shared.count) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) writeForever(file_, *shared.count);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (shared.count->load() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 80000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return -1;
        return shared.count->load();
    }

    testing_support::TempDir dir_{"formhost-crash"};
    std::string file_;
};

TEST_F(CrashSafetyTest, AKilledWriterLeavesTheOldOrTheNewFile) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("pauses from seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::vector<std::string> original = lines(kOriginal);
    int totalWrites = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int done = killWriterAtRandom(rng);
        ASSERT_GT(done, 0) << "the writer made no write before it was killed";
        totalWrites += done;

        const std::string last = host::readProfileString(file_, "Cal1", "date");
        const std::string finished = kValues[(done - 1) % 2];
        const std::string underWay = kValues[done % 2];
        // A read gives values trimmed; the longer value ends with a blank for that reason.
        auto read = [](const std::string& v) { return v.substr(0, v.find_last_not_of(' ') + 1); };
        EXPECT_TRUE(last == read(finished) || last == read(underWay))
            << "after " << done << " writes the file holds \"" << last << "\"";

        std::vector<std::string> now = lines(testing_support::fileText(file_));
        ASSERT_EQ(now.size(), original.size()) << testing_support::fileText(file_);
        EXPECT_EQ(now[kDateLine].substr(0, 5), "date=");
        now[kDateLine] = original[kDateLine];
        EXPECT_EQ(now, original) << "a line other than the date line changed";
        EXPECT_EQ(host::readProfileString(file_, "Cal1", "Signature"), "12:00:00.000");
        EXPECT_EQ(host::readProfileString(file_, "Tail", "x"), "1");
    }
    RecordProperty("writes", totalWrites);
    EXPECT_GE(totalWrites, kKills);

    // The temporary files of the killed writers are gone once the next write has run; the
    // writers' lock file stays.
    ASSERT_TRUE(host::writeProfileString(file_, "Cal1", "date", kValues[0]));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".cal.ini.lock", "cal.ini"}));
}

}  // namespace
