// Loading form modules: which files may be loaded, each module opened once, and the private
// directory found without /proc.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/loader.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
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

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    {"a file the group may write", 0755, 0775, false, "is writable by group or others"},
    {"a file anyone may write", 0755, 0646, false, "is writable by group or others"},
    {"a directory the group may write", 0775, 0755, false, "directory"},
    {"a directory anyone may write", 0757, 0755, false, "directory"},
    {"another user's file", 0755, 0755, true, "belongs to another user"},
    {"another user's file in a sticky directory", 01777, 0755, true, "belongs to another user"},
};

TEST(LoaderTest, ModulesThatOthersCouldChangeAreRefused) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.what);
        if (c.otherOwner && ::geteuid() != 0) continue;  // only root can give a file away
        PrivDir priv("probe");
        ASSERT_EQ(::chmod(priv.file("probe").c_str(), c.fileMode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(priv.file("probe").c_str(), kNobody, kNobody), 0);
        }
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

TEST(LoaderTest, AModuleRefusedForItsAbiIsOpenedOnce) {
    PrivDir priv("oldabi");
    ::unsetenv("FORMHOST_TEST_LOADS");
    host::ModuleLoader loader(priv.path());
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto found = loader.find("oldabi");
        EXPECT_FALSE(found);
        EXPECT_NE(found.reason().find("not a form module of this host"), std::string::npos)
            << found.reason();
    }
    const char* loads = std::getenv("FORMHOST_TEST_LOADS");
    EXPECT_STREQ(loads ? loads : "0", "1");
}

// Without /proc the private directory is still found from the executable, never from the
// current directory: a module there, or at ../lib/formhost from there, is not loaded.
TEST(LoaderTest, WithoutProcTheCurrentDirectoryIsNotSearched) {
    testing_support::TempDir tmp("formhost-noproc");
    const std::string cwd = tmp.file("bin"), out = tmp.file("out");
    fs::create_directories(tmp.file("lib/formhost"));
    fs::create_directory(cwd);
    for (const char* copy : {"bin/cwdform.so", "lib/formhost/cwdform.so"})
        fs::copy_file(std::string(TEST_MODULE_DIR) + "/probe.so", tmp.file(copy));
    auto run = [&](const std::string& form) {
        const std::string command = "cd '" + cwd + "' && LD_PRELOAD='" + NO_PROC_PRELOAD + "' '" +
                                    FORMHOST + "' --headless " + form + " </dev/null >'" + out +
                                    "' 2>&1";
        const int status =
            std::system(command.c_str());  // NOLINT(cert-env33-c): the test's own command
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("cwdform"), 2) << slurp(out);
    EXPECT_NE(slurp(out).find("no module \"cwdform.so\""), std::string::npos) << slurp(out);
    EXPECT_EQ(run("twindate"), 0) << slurp(out);  // formhost's own modules are found
}

}  // namespace
