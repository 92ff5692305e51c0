// Which module files are trusted: every directory from "/" down, its owner and who may write
// it; a file cut short; a directory swapped while it is checked; formhost's own lib/.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/loading/loader.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/other_user.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::kOtherUser;

using testing_support::fileText;

void copyModule(const std::string& to) {
    fs::copy_file(std::string(TEST_MODULE_DIR) + "/probe.so", to);
}

// How the directories above a private directory are set up in one case.
struct WalkCase {
    const char* what;
    mode_t parentMode;
    bool parentOfOther;   // the parent belongs to another user
    bool privIsLink;      // the private directory is a link (root's, when the parent is another's)
    const char* refusal;  // "" when the module loads
};

const WalkCase kWalks[] = {
    {"a private tree of the user's", 0755, false, false, ""},
    {"the user's own link in a private directory", 0700, false, true, ""},
    {"a sticky parent that anyone may write", 01777, false, false, ""},
    {"a parent that anyone may write", 0777, false, false, "is writable by others"},
    {"a link in a parent that anyone may write", 0777, false, true, "is writable by others"},
    {"another user's 0755 parent", 0755, true, false, "belongs to another user"},
    {"root's link in another user's 0755 parent", 0755, true, true, "belongs to another user"},
};

TEST(ModuleTrustTest, EveryDirectoryAboveTheModuleIsChecked) {
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.what);
        if (c.parentOfOther && !testing_support::canActAsAnotherUser(c.what)) continue;
        testing_support::TempDir tmp("formhost-walk");
        const std::string parent = tmp.file("parent"), real = tmp.file("real");
        fs::create_directory(parent);
        fs::create_directory(real);
        copyModule(real + "/probe.so");
        const std::string priv = parent + "/priv";
        if (c.privIsLink) {
            fs::create_directory_symlink(real, priv);
        } else {
            fs::rename(real, priv);
        }
        if (c.parentOfOther) {
            ASSERT_EQ(::chown(parent.c_str(), kOtherUser, kOtherUser), 0);
        }
        ASSERT_EQ(::chmod(parent.c_str(), c.parentMode), 0);
        host::ModuleLoader loader(priv);
        const auto found = loader.find("probe");
        if (*c.refusal == '\0') {
            EXPECT_TRUE(found) << found.reason();
        } else {
            EXPECT_FALSE(found);
            EXPECT_NE(found.reason().find(c.refusal), std::string::npos) << found.reason();
            EXPECT_NE(found.reason().find(parent), std::string::npos) << found.reason();
        }
    }
}

// Cut within its headers or segments, a module is refused in one line; the loader never
// maps a segment the file does not hold (which would end the process with SIGBUS).
TEST(ModuleTrustTest, AModuleCutShortIsRefused) {
    const std::string whole = fileText(std::string(TEST_MODULE_DIR) + "/probe.so");
    for (const std::size_t size : {10, 100, 600, 2000, 5000}) {
        ASSERT_LT(size, whole.size());
        SCOPED_TRACE(size);
        testing_support::TempDir tmp("formhost-cut");
        std::ofstream(tmp.file("probe.so"), std::ios::binary) << whole.substr(0, std::size_t(size));
        host::ModuleLoader loader(tmp.path());
        const auto found = loader.find("probe");
        ASSERT_FALSE(found);
        const std::string& why = found.reason();
        EXPECT_TRUE(why.find("is cut short") != std::string::npos ||
                    why.find("cannot be loaded") != std::string::npos)
            << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

// Another user swaps the private directory for a link to their own, over and over, while it
// is loaded: the module is refused or the user's own, never the other user's.
TEST(ModuleTrustTest, ADirectorySwappedWhileLoadingNeverLoadsAnotherUsersModule) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
    testing_support::TempDir tmp("formhost-swap");
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);  // the other user may pass through
    const std::string shared = tmp.file("shared"), theirs = tmp.file("theirs");
    fs::create_directories(shared + "/priv");
    fs::create_directory(theirs);
    copyModule(shared + "/priv/probe.so");
    copyModule(theirs + "/probe.so");
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(::chown((theirs + "/probe.so").c_str(), kOtherUser, kOtherUser), 0);
    int refused = 0, loaded = 0;
    {
        const testing_support::TestChild swapper(kOtherUser, [&]() -> bool {
            const std::string priv = shared + "/priv", aside = shared + "/aside";
            const std::string link = shared + "/link";
            for (;;) {
                ::symlink(theirs.c_str(), link.c_str());
                (void)::rename(priv.c_str(), aside.c_str());
                (void)::rename(link.c_str(), priv.c_str());
                (void)::rename(priv.c_str(), link.c_str());
                (void)::rename(aside.c_str(), priv.c_str());
                ::unlink(link.c_str());
            }
        });
        for (int attempt = 0; attempt < 300; ++attempt) {
            host::ModuleLoader loader(shared + "/priv");
            (loader.find("probe") ? loaded : refused)++;
        }
    }
    std::cout << "refused " << refused << ", loaded " << loaded << "\n";
    EXPECT_EQ(loaded, 0) << "a directory another user may rename entries in is not trusted";
    EXPECT_EQ(fileText("/proc/self/maps").find(theirs), std::string::npos);
}

// A lib/ beside formhost that others may write could hold a library a module's RUNPATH finds
// first: no module loads, each says why.
TEST(ModuleTrustTest, FormhostLoadsNoModuleWhileItsLibDirectoryIsWritableByOthers) {
    testing_support::TempDir tmp("formhost-lib");
    const fs::path built = fs::path(FORMHOST).parent_path().parent_path();
    const fs::path tree = tmp.file("tree");
    fs::create_directories(tree / "bin");
    fs::copy_file(FORMHOST, tree / "bin/formhost");
    fs::copy(built / "lib", tree / "lib",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const testing_support::Program formhost{
        .argv = {(tree / "bin/formhost").string(), "--headless", "twindate"}};
    using testing_support::Captured;
    ASSERT_EQ(::chmod((tree / "lib").c_str(), 0777), 0);
    const testing_support::Outcome refused = testing_support::run(formhost, Captured::both);
    EXPECT_EQ(refused.status, 2) << refused.text;
    EXPECT_NE(refused.text.find("/lib\" is writable by others"), std::string::npos) << refused.text;
    ASSERT_EQ(::chmod((tree / "lib").c_str(), 0755), 0);
    const testing_support::Outcome ran = testing_support::run(formhost, Captured::both);
    EXPECT_EQ(ran.status, 0) << ran.text;
}

}  // namespace
