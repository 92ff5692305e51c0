// Waiting for the writers' lock: writers are served in the order they came, the waiting side is
// woken when the lock is free rather than looking again and again, and a wait ends at its
// deadline only when the lock has not changed hands meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/files/notice.hpp"
#include "host/files/profile_lock.hpp"
#include "host/profile.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;

// Writers blocked in the kernel's queue for the lock file at path (the "->" lines of
// /proc/locks name that file's inode).
int queuedOn(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    int queued = 0;
    for (std::string line; std::getline(locks, line);)
        queued += line.find("->") != std::string::npos && line.find(inode) != std::string::npos;
    return queued;
}

bool waitUntilQueued(const std::string& path, int count) {
    for (int i = 0; i < 2000; ++i) {
        if (queuedOn(path) >= count) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// A writer in a process of its own: takes the lock of cal.ini in dir, tells the test through a
// pipe, holds the lock for holdMs (until it is ended, for -1), and ends.
class Holder {
  public:
    Holder(const std::string& dir, int holdMs) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int at = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            auto lock = host::files::WriterLock::take(at, "cal.ini", dir + "/cal.ini", {});
            if (!lock || ::write(ends[1], "y", 1) != 1) ::_exit(1);
            if (holdMs < 0) ::pause();
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            ::_exit(0);
        }
        ::close(ends[1]);
        answer_ = ends[0];
    }
    ~Holder() {
        if (answer_ >= 0) ::close(answer_);
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool holds() const {
        char c = 0;
        return ::read(answer_, &c, 1) == 1 && c == 'y';
    }

  private:
    pid_t pid_ = -1;
    int answer_ = -1;
};

// Six writers queue one after another behind a seventh that holds the lock: when it ends they
// write in the order they came, which the order of their keys in the file shows.
TEST(LockWaitTest, WritersAreServedInTheOrderTheyCame) {
    testing_support::TempDir tmp("formhost-fair");
    const std::string file = tmp.file("cal.ini"), lock = tmp.file(".cal.ini.lock");
    ASSERT_TRUE(host::writeProfileString(file, "Cal1", "first", "v"));
    std::vector<pid_t> writers;
    {
        const Holder holder(tmp.path(), -1);
        ASSERT_TRUE(holder.holds());
        for (int w = 0; w < 6; ++w) {
            const pid_t pid = ::fork();
            if (pid == 0)
                ::_exit(host::writeProfileString(file, "Cal1", "w" + std::to_string(w), "v") ? 0
                                                                                             : 1);
            writers.push_back(pid);
            ASSERT_TRUE(waitUntilQueued(lock, w + 1)) << "writer " << w << " is not queued";
        }
    }
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(testing_support::fileText(file),
              "[Cal1]\r\nfirst=v\r\nw0=v\r\nw1=v\r\nw2=v\r\nw3=v\r\nw4=v\r\nw5=v\r\n");
}

// The waiting side is asked to wait once and woken when the lock is free: it does not look
// again and again while another writer holds it.
TEST(LockWaitTest, AWriterIsWokenWhenTheLockIsFree) {
    testing_support::TempDir tmp("formhost-wake");
    const std::string file = tmp.file("cal.ini");
    ASSERT_TRUE(host::writeProfileString(file, "Cal1", "date", "1"));
    const Holder holder(tmp.path(), 300);
    ASSERT_TRUE(holder.holds());
    host::Notices notices;
    int asked = 0;
    notices.waitVia([&](std::string_view, int ready, int timeoutMs) {
        ++asked;
        pollfd woken{ready, POLLIN, 0};
        (void)::poll(&woken, 1, timeoutMs);
        return true;
    });
    EXPECT_TRUE(host::writeProfileString(file, "Cal1", "date", "2", notices));
    EXPECT_GE(asked, 1);
    EXPECT_LE(asked, 2) << "the wait looked again and again";
}

// Past the deadline a writer goes on waiting while the lock changes hands (the queue moves),
// and gives up where one holder keeps it.
TEST(LockWaitTest, TheDeadlineCountsFromTheLastChangeOfHands) {
    testing_support::TempDir tmp("formhost-deadline");
    const std::string lock = tmp.file(".cal.ini.lock");
    const int dir = ::open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    {
        const Holder first(tmp.path(), 600);
        ASSERT_TRUE(first.holds());
        const Holder second(tmp.path(), 600);  // queued behind the first, holds after it
        ASSERT_TRUE(waitUntilQueued(lock, 1));
        const auto taken =
            host::files::WriterLock::take(dir, "cal.ini", "cal.ini", {}, std::chrono::seconds(1));
        EXPECT_TRUE(taken) << taken.reason();
        EXPECT_TRUE(second.holds());
    }
    {
        const Holder stuck(tmp.path(), -1);
        ASSERT_TRUE(stuck.holds());
        const auto taken = host::files::WriterLock::take(dir, "cal.ini", "cal.ini", {}, 300ms);
        EXPECT_FALSE(taken);
        EXPECT_NE(taken.reason().find("holds it locked"), std::string::npos) << taken.reason();
    }
    ::close(dir);
}

}  // namespace
