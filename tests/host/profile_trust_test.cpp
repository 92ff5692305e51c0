// The exchange file against other users and other writers: the windows directory trusted by
// the walk from "/", the writers' lock that only the user can hold, one wait per request, and
// a directory made for a write that failed taken away again.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/files/notice.hpp"
#include "host/profile.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/other_user.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::kOtherUser;

using testing_support::fileText;

void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool lockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;  // kept open: the lock stays
}

struct DirCase {
    const char* what;
    mode_t mode;
    bool ofOther;    // the windows directory belongs to another user
    bool calIsLink;  // cal.ini is root's link to a file of the user's outside it
    bool written;
};

const DirCase kDirs[] = {
    {"the user's private directory", 0700, false, false, true},
    {"the user's link in the user's private directory", 0700, false, true, true},
    {"a directory anyone may write", 0777, false, false, false},
    {"another user's 0755 directory", 0755, true, false, false},
    {"root's link in another user's 0755 directory", 0755, true, true, false},
};

TEST(ProfileTrustTest, AWindowsDirectoryOthersCouldChangeIsNotWritten) {
    for (const DirCase& c : kDirs) {
        SCOPED_TRACE(c.what);
        if (c.ofOther && !testing_support::canActAsAnotherUser(c.what)) continue;
        testing_support::TempDir tmp("formhost-trust");
        const std::string dir = tmp.file("windows"), secret = tmp.file("secret");
        fs::create_directory(dir);
        spit(secret, "mine\n");
        if (c.calIsLink) fs::create_symlink(secret, dir + "/cal.ini");
        if (c.ofOther) {
            ASSERT_EQ(::chown(dir.c_str(), kOtherUser, kOtherUser), 0);
        }
        ASSERT_EQ(::chmod(dir.c_str(), c.mode), 0);
        const host::Result<void> written =
            host::writeProfileString(dir + "/cal.ini", "Cal1", "date", "x");
        EXPECT_EQ(written.ok(), c.written) << written.reason();
        if (!c.written) {
            EXPECT_NE(written.reason().find("the directory \"" + dir + "\""), std::string::npos)
                << written.reason();
            EXPECT_EQ(fileText(secret), "mine\n");
        }
    }
}

// Reads trust what writes trust: a file reached through the user's own link into another
// user's directory, or in a directory anyone may write, reads as empty, as it is not written.
TEST(ProfileTrustTest, AFileOthersCouldHaveChangedReadsAsEmpty) {
    const struct {
        const char* what;
        bool ofOther;      // the file lies in another user's directory, linked from the user's
        mode_t otherMode;  // the mode of the directory the file lies in
    } cases[] = {
        {"through the user's own link into another user's directory", true, 0755},
        {"in a directory anyone may write", false, 0777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ofOther && !testing_support::canActAsAnotherUser(c.what)) continue;
        testing_support::TempDir tmp("formhost-readtrust");
        ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
        const std::string theirs = tmp.file("theirs"), windows = tmp.file("windows");
        fs::create_directory(theirs);
        spit(theirs + "/cal.ini", "[Cal1]\ndate=planted\n");
        std::string file = theirs + "/cal.ini";
        if (c.ofOther) {
            fs::create_directory(windows);
            fs::create_symlink(theirs + "/cal.ini", windows + "/cal.ini");
            file = windows + "/cal.ini";
            ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
            ASSERT_EQ(::chown((theirs + "/cal.ini").c_str(), kOtherUser, kOtherUser), 0);
        }
        ASSERT_EQ(::chmod(theirs.c_str(), c.otherMode), 0);
        EXPECT_EQ(host::readProfileString(file, "Cal1", "date"), "");
        EXPECT_FALSE(host::readProfileFile(file));
        EXPECT_FALSE(host::writeProfileString(file, "Cal1", "date", "x"));
    }
}

// A windows directory given as a link obeys the rule of a linked cal.ini.
TEST(ProfileTrustTest, AWindowsDirectoryThatIsALinkIsFollowedOnlyWhereTheUserAloneMadeIt) {
    const struct {
        const char* what;
        mode_t linkDirMode;
        bool linkOfOther;
        const char* refusal;  // "" when written
    } cases[] = {
        {"the user's link in a private directory", 0700, false, ""},
        {"the user's link in a directory anyone may write", 0777, false, "is writable by others"},
        {"another user's link in a private directory", 0700, true, "belongs to another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.linkOfOther && !testing_support::canActAsAnotherUser(c.what)) continue;
        testing_support::TempDir tmp("formhost-dirlink");
        const std::string real = tmp.file("real"), links = tmp.file("links");
        fs::create_directory(real);
        fs::create_directory(links);
        const std::string link = links + "/windows";
        fs::create_directory_symlink(real, link);
        if (c.linkOfOther) {
            ASSERT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);
        }
        ASSERT_EQ(::chmod(links.c_str(), c.linkDirMode), 0);
        const host::Result<void> written =
            host::writeProfileString(link + "/cal.ini", "Cal1", "date", "x");
        if (*c.refusal == '\0') {
            EXPECT_TRUE(written) << written.reason();
            EXPECT_EQ(host::readProfileString(real + "/cal.ini", "Cal1", "date"), "x");
        } else {
            EXPECT_FALSE(written);
            EXPECT_NE(written.reason().find(c.refusal), std::string::npos) << written.reason();
            EXPECT_FALSE(fs::exists(real + "/cal.ini"));
        }
    }
}

// Another user who may read cal.ini locks it: the user's writes go on, unheld.
TEST(ProfileTrustTest, AnotherUserCannotHoldTheWritersUp) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
    testing_support::TempDir tmp("formhost-lock");
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
    const std::string file = tmp.file("cal.ini");
    ASSERT_TRUE(host::writeProfileString(file, "Cal1", "date", "1"));
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    const testing_support::TestChild other(
        kOtherUser, [&] { return lockFile(file) && !lockFile(tmp.file(".cal.ini.lock")); });
    ASSERT_TRUE(other.held()) << "the other user locks cal.ini but not the writers' lock";
    host::Notices notices;
    int waits = 0;
    notices.waitVia([&](std::string_view, int, int) { return ++waits < 1000; });
    EXPECT_TRUE(host::writeProfileString(file, "Cal1", "date", "2", notices));
    EXPECT_EQ(waits, 0);
}

// The lock file is a regular file of the user's alone with one link: the user's own hard link
// to another file of theirs is refused and left as it was, never truncated for a process ID.
TEST(ProfileTrustTest, AHardLinkedLockFileIsRefusedAndLeftWhole) {
    testing_support::TempDir tmp("formhost-lock");
    const std::string file = tmp.file("cal.ini"), precious = tmp.file("precious");
    spit(precious, "keep me\n");
    ASSERT_EQ(::chmod(precious.c_str(), 0600), 0);
    ASSERT_EQ(::link(precious.c_str(), tmp.file(".cal.ini.lock").c_str()), 0);
    const host::Result<void> written = host::writeProfileString(file, "Cal1", "date", "1");
    EXPECT_FALSE(written);
    EXPECT_NE(written.reason().find(".cal.ini.lock"), std::string::npos) << written.reason();
    EXPECT_EQ(fileText(precious), "keep me\n");
    EXPECT_FALSE(fs::exists(file));
}

// In a sticky directory shared with another user, their lock file blocks the user's writes,
// and the refusal says whose file it is, as it says for cal.ini.
TEST(ProfileTrustTest, AnotherUsersLockFileInASharedDirectoryIsNamed) {
    if (!testing_support::canActAsAnotherUser("a lock file of another user")) return;
    testing_support::TempDir tmp("formhost-lock");
    ASSERT_EQ(::chmod(tmp.path().c_str(), 01777), 0);
    const std::string file = tmp.file("cal.ini"), lock = tmp.file(".cal.ini.lock");
    const testing_support::TestChild other(kOtherUser, [&] {
        spit(lock, "1\n");
        return ::chmod(lock.c_str(), 0644) == 0;
    });
    ASSERT_TRUE(other.held());
    const testing_support::TestChild user(kOtherUser + 1, [&] {
        const host::Result<void> written = host::writeProfileString(file, "Cal1", "date", "1");
        std::cout << written.reason() << std::endl;
        return !written && written.reason().find("not yours alone") != std::string::npos;
    });
    EXPECT_TRUE(user.held());
    EXPECT_EQ(fileText(lock), "1\n");
}

// Another writer of the user's holds the lock: the write waits once, says for whom, and gives
// up when told to; the next write does not wait again, and once the lock is free one succeeds.
TEST(ProfileTrustTest, AWriterWaitsOnceForTheLockAndSaysWhoHoldsIt) {
    testing_support::TempDir tmp("formhost-lock");
    const std::string file = tmp.file("cal.ini");
    ASSERT_TRUE(host::writeProfileString(file, "Cal1", "date", "1"));
    host::Notices notices;
    std::vector<std::string> told;
    notices.sendTo([&](std::string_view text) { told.emplace_back(text); });
    int waits = 0;
    notices.waitVia([&](std::string_view, int, int) { return ++waits < 5; });
    {
        const std::string lock = tmp.file(".cal.ini.lock");
        const testing_support::TestChild writer(::geteuid(), [&] {
            if (!lockFile(lock)) return false;
            spit(lock, std::to_string(::getpid()) + "\n");
            return true;
        });
        ASSERT_TRUE(writer.held());
        const std::string holder = "process " + std::to_string(writer.pid());
        const host::Result<void> first =
            host::writeProfileString(file, "Cal1", "date", "2", notices);
        EXPECT_FALSE(first);
        EXPECT_NE(first.reason().find(holder + " holds it locked"), std::string::npos)
            << first.reason();
        EXPECT_EQ(waits, 5);
        ASSERT_FALSE(told.empty());
        EXPECT_NE(told.front().find("waiting for " + holder + ", which is writing " + file),
                  std::string::npos)
            << told.front();
        EXPECT_FALSE(host::writeProfileString(file, "Cal1", "date", "3", notices));
        EXPECT_EQ(waits, 5) << "the second write of the request waited again";
    }
    EXPECT_TRUE(host::writeProfileString(file, "Cal1", "date", "4", notices));
    EXPECT_EQ(host::readProfileString(file, "Cal1", "date"), "4");
}

// A file-size limit fails the write with its reason: the temporary file goes, and so do the
// directories made for the write.
TEST(ProfileTrustTest, AFailedWriteTakesAwayTheDirectoriesItMade) {
    testing_support::TempDir tmp("formhost-made");
    const std::string made = tmp.file("new");
    const pid_t child = ::fork();
    if (child == 0) {
        (void)::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        const host::Result<void> written = host::writeProfileString(
            made + "/windows/cal.ini", "Cal1", "date", std::string(8192, 'x'));
        if (written) ::_exit(1);
        ::_exit(written.reason().find(std::strerror(EFBIG)) == std::string::npos ? 2 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

// A windows directory 1,000 levels deep under a limit of 64 open files, there already or made
// by the write: the walk holds no descriptor per level. A write that fails there takes the
// 1,000 directories it made away again.
TEST(ProfileTrustTest, AWindowsDirectoryAThousandLevelsDeepWorks) {
    testing_support::TempDir tmp("formhost-deep");
    std::string levels;
    for (int level = 0; level < 1000; ++level) levels += "/d";
    const std::string deep = tmp.path() + levels, made = tmp.path() + "/made" + levels;
    fs::create_directories(deep);
    const pid_t child = ::fork();
    if (child == 0) {
        (void)::signal(SIGXFSZ, SIG_IGN);
        const rlimit files{64, 64}, size{4096, 4096};
        if (::setrlimit(RLIMIT_NOFILE, &files) != 0 || ::setrlimit(RLIMIT_FSIZE, &size) != 0)
            ::_exit(3);
        if (!host::writeProfileString(deep + "/cal.ini", "Cal1", "date", "x")) ::_exit(4);
        if (host::readProfileString(deep + "/cal.ini", "Cal1", "date") != "x") ::_exit(5);
        const host::Result<void> tooLarge =
            host::writeProfileString(made + "/cal.ini", "Cal1", "date", std::string(8192, 'z'));
        if (tooLarge || tooLarge.reason().find(std::strerror(EFBIG)) == std::string::npos)
            ::_exit(6);
        ::_exit(fs::exists(tmp.path() + "/made") ? 7 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Four writers while another user swaps the windows directory in its shared parent: every
// write reported done is in the file at the end, and no temporary file is left. A parent
// anyone may write is refused; a sticky one keeps the user's directory where it is.
void writeWhileSwapped(mode_t parentMode) {
    testing_support::TempDir tmp("formhost-swap");
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);  // the other user may pass through
    const std::string parent = tmp.file("shared");
    fs::create_directories(parent + "/windows");
    fs::create_directories(parent + "/elsewhere");
    ASSERT_EQ(::chmod(parent.c_str(), parentMode), 0);
    std::atomic<int> acknowledged{0};
    std::vector<std::vector<std::string>> done(4);
    {
        const testing_support::TestChild swapper(kOtherUser, [&]() -> bool {
            const std::string a = parent + "/windows", b = parent + "/elsewhere";
            const std::string c = parent + "/aside";
            for (;;) {
                (void)::rename(a.c_str(), c.c_str());
                (void)::rename(b.c_str(), a.c_str());
                (void)::rename(c.c_str(), b.c_str());
            }
        });
        std::vector<std::thread> writers;
        writers.reserve(done.size());
        for (int w = 0; w < 4; ++w) {
            writers.emplace_back([&, w] {
                for (int k = 0; k < 50; ++k) {
                    const std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
                    if (host::writeProfileString(parent + "/windows/cal.ini", "S", key, "v")) {
                        done[w].push_back(key);
                        ++acknowledged;
                    }
                }
            });
        }
        for (std::thread& t : writers) t.join();
    }
    std::cout << acknowledged << " writes acknowledged\n";
    const auto present = [&](const std::string& key) {
        for (const char* dir : {"/windows", "/elsewhere", "/aside"})
            if (host::readProfileString(parent + dir + "/cal.ini", "S", key) == "v") return true;
        return false;
    };
    for (const auto& keys : done)
        for (const std::string& key : keys) EXPECT_TRUE(present(key)) << key;
    for (const auto& e : fs::recursive_directory_iterator(parent))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(ProfileTrustTest, ASwappedParentLosesNoAcknowledgedWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
    for (const mode_t mode : {0777, 01777}) {
        SCOPED_TRACE(mode);
        writeWhileSwapped(mode);
    }
}

}  // namespace
