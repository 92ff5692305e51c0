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

// A copy of the built formhost in a directory of its own, the same layout as an install.
fs::path copyOfFormhost(const testing_support::TempDir& tmp) {
    const fs::path built = fs::path(FORMHOST).parent_path().parent_path();
    fs::path tree = tmp.file("tree");
    fs::create_directories(tree / "bin");
    fs::copy_file(FORMHOST, tree / "bin/formhost");
    fs::copy(built / "lib", tree / "lib",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    return tree;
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
    const fs::path tree = copyOfFormhost(tmp);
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

// Code someone else could plant in an install they may write never runs: no library of the
// system is looked for in formhost's lib/, Qt looks for plugins in no directory that others may
// write, and an install others may write is refused in one line, status 2, before anything of
// it is loaded. The planted code would leave a mark and end formhost with status 42.
TEST(ModuleTrustTest, CodePlantedInAnInstallOthersMayWriteNeverRuns) {
    const struct {
        const char* what;
        const char* dir;  // in the install, made mode
        mode_t mode;
        const char* planted;  // where the planted library goes
        const char* plant;    // which
        bool window;          // run in a window (offscreen, asking for the planted theme)
        int status;
    } cases[] = {
        {"the C++ runtime's library in a sticky lib/", "lib", 01777, "lib/libgcc_s.so.1",
         PLANTED_LIBRARY, false, 0},
        {"the host library replaced in a lib/ anyone may write", "lib", 0777, "lib/libfhost.so.1",
         PLANTED_LIBRARY, false, 2},
        {"a Qt theme plugin in a sticky bin/", "bin", 01777, "bin/platformthemes/planted.so",
         PLANTED_THEME, true, 2},
        {"a Qt theme plugin in a plugin directory of bin/ anyone may write", "bin/platformthemes",
         0777, "bin/platformthemes/planted.so", PLANTED_THEME, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir tmp("formhost-planted");
        const fs::path tree = copyOfFormhost(tmp);
        fs::create_directories((tree / c.planted).parent_path());
        fs::remove(tree / c.planted);
        fs::copy_file(c.plant, tree / c.planted);
        ASSERT_EQ(::chmod((tree / c.dir).c_str(), c.mode), 0);
        const std::string mark = tmp.file("mark");
        testing_support::Program formhost{.argv = {(tree / "bin/formhost").string(), "--version"},
                                          .env = {"FORMHOST_PLANTED_MARK=" + mark}};
        if (c.window) {
            formhost.argv = {formhost.argv[0], "--window", "--windows-dir", tmp.file("w"),
                             "twindate"};
            formhost.env.insert(formhost.env.end(),
                                {"QT_QPA_PLATFORM=offscreen", "QT_QPA_PLATFORMTHEME=planted"});
        }
        const testing_support::Outcome ran =
            testing_support::run(formhost, testing_support::Captured::both);
        EXPECT_FALSE(fs::exists(mark)) << "the planted code ran";
        EXPECT_EQ(ran.status, c.status) << ran.text;
        if (c.status == 2) {
            EXPECT_NE(ran.text.find("is writable by others"), std::string::npos) << ran.text;
            EXPECT_EQ(ran.text.find('\n'), ran.text.size() - 1) << ran.text;
        }
    }
}

}  // namespace
