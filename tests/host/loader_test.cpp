// Loading form modules: which files may be loaded, each module opened once, and the private
// directory found without /proc.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/loading/loader.hpp"
#include "tests/support/process.hpp"
#include "tests/support/shared_group.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::Captured;
using testing_support::run;
constexpr uid_t kNobody = 65534;

// A private directory with one copy of a test module in it, under a chosen name.
struct PrivDir {
    explicit PrivDir(const std::string& module, const std::string& as = "") {
        fs::create_directory(path());
        fs::copy_file(std::string(TEST_MODULE_DIR) + "/" + module + ".so",
                      file(as.empty() ? module : as));
    }
    std::string path() const { return tmp.file("priv"); }
    std::string file(const std::string& name) const { return path() + "/" + name + ".so"; }
    testing_support::TempDir tmp{"formhost-loader"};
};

struct ModeCase {
    const char* what;
    mode_t dirMode, fileMode;
    bool otherOwner;
    const char* refusal;  // "" when the module loads
};

const ModeCase kModes[] = {
    {"the user's own module", 0755, 0755, false, ""},
    {"read-only for everyone", 0555, 0444, false, ""},
    {"a sticky directory that anyone may write", 01777, 0644, false, ""},
    {"a file a shared group may write", 0755, 0775, false, "is writable by the group"},
    {"a file anyone may write", 0755, 0646, false, "is writable by others"},
    {"a directory a shared group may write", 0775, 0755, false, "directory"},
    {"a directory anyone may write", 0757, 0755, false, "directory"},
    {"another user's file", 0755, 0755, true, "belongs to another user"},
    {"another user's file in a sticky directory", 01777, 0755, true, "belongs to another user"},
};

TEST(LoaderTest, ModulesThatOthersCouldChangeAreRefused) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.what);
        const bool root = ::geteuid() == 0;
        using testing_support::groupWrites;
        if ((c.otherOwner || groupWrites(c.fileMode) || groupWrites(c.dirMode)) && !root) continue;
        PrivDir priv("probe");
        if (root) {
            const uid_t owner = c.otherOwner ? kNobody : static_cast<uid_t>(-1);
            const gid_t group = testing_support::sharedGroup();
            ASSERT_EQ(::chown(priv.file("probe").c_str(), owner, group), 0);
            ASSERT_EQ(::chown(priv.path().c_str(), static_cast<uid_t>(-1), group), 0);
        }
        ASSERT_EQ(::chmod(priv.file("probe").c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(priv.path().c_str(), c.dirMode), 0);
        host::ModuleLoader loader(priv.path());
        const auto found = loader.find(":priv:probe");
        const std::string& error = found.reason();
        if (*c.refusal == '\0') {
            EXPECT_TRUE(found) << error;
        } else {
            EXPECT_FALSE(found);
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
        ::chmod(priv.path().c_str(), 0755);
    }
}

// formhost itself refuses a module in a directory that a shared group may write, in one line
// that names the directory and the group; the same directory made private again, it runs.
TEST(LoaderTest, FormhostRefusesAModuleDirectoryASharedGroupMayWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a directory to another group";
    PrivDir priv("probe");
    const std::string dir = fs::canonical(priv.path()).string();
    ASSERT_EQ(::chown(dir.c_str(), static_cast<uid_t>(-1), testing_support::sharedGroup()), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0775), 0);
    const testing_support::Program formhost{
        .argv = {FORMHOST, "--headless", "--priv", dir, "probe"}};
    const testing_support::Outcome refused = run(formhost, Captured::both);
    EXPECT_EQ(refused.status, 2);
    const std::string& said = refused.text;
    EXPECT_NE(said.find("the directory \"" + dir + "\" is writable by the group "),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(", which is not your private group"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const testing_support::Outcome ran = run(formhost, Captured::both);
    EXPECT_EQ(ran.status, 0) << ran.text;
}

TEST(LoaderTest, AModuleRefusedForItsAbiIsOpenedOnce) {
    PrivDir priv("oldabi");
    ::unsetenv("FORMHOST_TEST_LOADS");
    host::ModuleLoader loader(priv.path());
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto found = loader.find("oldabi");
        EXPECT_FALSE(found);
        EXPECT_NE(found.reason().find("rebuild against formhost"), std::string::npos)
            << found.reason();
    }
    const char* loads = std::getenv("FORMHOST_TEST_LOADS");
    EXPECT_STREQ(loads ? loads : "0", "1");
}

// Without /proc the private directory is still found from the executable, never from the
// current directory: a module there, or at ../lib/formhost from there, is not loaded.
TEST(LoaderTest, WithoutProcTheCurrentDirectoryIsNotSearched) {
    testing_support::TempDir tmp("formhost-noproc");
    const std::string cwd = tmp.file("bin");
    fs::create_directories(tmp.file("lib/formhost"));
    fs::create_directory(cwd);
    for (const char* copy : {"bin/cwdform.so", "lib/formhost/cwdform.so"})
        fs::copy_file(std::string(TEST_MODULE_DIR) + "/probe.so", tmp.file(copy));
    auto start = [&](const std::string& form) {
        return run({.argv = {FORMHOST, "--headless", form},
                    .dir = cwd,
                    .env = {std::string("LD_PRELOAD=") + NO_PROC_PRELOAD}},
                   Captured::both);
    };
    const testing_support::Outcome cwdForm = start("cwdform");
    EXPECT_EQ(cwdForm.status, 2) << cwdForm.text;
    EXPECT_NE(cwdForm.text.find("no module \"cwdform.so\""), std::string::npos) << cwdForm.text;
    const testing_support::Outcome own = start("twindate");
    EXPECT_EQ(own.status, 0) << own.text;  // formhost's own modules are found
}

}  // namespace

// Each way a file fails to be a form module of this host gets its own reason, in one line that
// names what is wrong: the missing library, the demangled symbol, the host to rebuild against.
TEST(LoaderTest, EachFaultOfAModuleHasItsOwnReason) {
    const struct {
        const char* module;
        std::vector<std::string> said;
    } cases[] = {
        {"noform", {"\"noform.so\" is not a form module: it exports no formhost_form_class"}},
        {"faulty_noclass", {"its formhost_form_class gives no form class"}},
        {"faulty_nocreate", {"\"faulty_nocreate.so\" has a form class without a create function"}},
        {"oldabi",
         {"was built for another formhost (form ABI 5, this one has 4)",
          "rebuild against formhost "}},
        {"faulty_nobuild",
         {"\"faulty_nobuild.so\" was built for an older formhost (it records "
          "no build of its own): rebuild against formhost "}},
        {"debuglayout",
         {"\"debuglayout.so\" was built with _GLIBCXX_DEBUG, which lays out the standard "
          "library's containers otherwise than formhost's build: rebuild it without "
          "_GLIBCXX_DEBUG"}},
        {"faulty_undefined", {"cannot be loaded: ", "undefined symbol: gone::missing(int)"}},
        {"faulty_needslib",
         {"cannot be loaded: libfaulty_library.so: cannot open shared object file"}},
        {"notamodule", {"\"notamodule.so\" cannot be loaded: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        host::ModuleLoader loader(TEST_MODULE_DIR);
        const auto found = loader.find(c.module);
        ASSERT_FALSE(found);
        for (const std::string& part : c.said)
            EXPECT_NE(found.reason().find(part), std::string::npos) << found.reason();
        EXPECT_EQ(found.reason().find('\n'), std::string::npos) << found.reason();
        EXPECT_EQ(found.reason().find(TEST_MODULE_DIR), std::string::npos) << found.reason();
    }
}

// With two directories the one given first wins, a module it lacks is found in the second, and
// an unsafe file in the first is refused rather than passed over.
TEST(LoaderTest, PrivateDirectoryFirstThenTheStockForms) {
    PrivDir priv("probe", "calendar");
    const std::string stock = fs::path(FORM_DIR).lexically_normal().string();
    {
        host::ModuleLoader loader(priv.path(), stock);
        const auto mine = loader.find(":priv:calendar");
        ASSERT_TRUE(mine) << mine.reason();
        EXPECT_FALSE(mine->cls->handsBackResult) << "the probe, not the stock calendar";
        const auto theirs = loader.find(":priv:twindate");
        ASSERT_TRUE(theirs) << theirs.reason();
        const auto none = loader.find("nosuchform");
        EXPECT_NE(none.reason().find("in the private directory \"" + priv.path() +
                                     "\" or formhost's forms directory \"" + stock + "\""),
                  std::string::npos)
            << none.reason();
    }
    ASSERT_EQ(::chmod(priv.path().c_str(), 0757), 0);
    host::ModuleLoader loader(priv.path(), stock);
    const auto refused = loader.find(":priv:calendar");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.reason().find("refused: "), std::string::npos) << refused.reason();
    EXPECT_TRUE(loader.find(":priv:twindate")) << "the stock directory is still safe";
    ::chmod(priv.path().c_str(), 0755);
}
