// Runs every golden script under tests/golden with the scripted driver and compares its
// standard output and exit status with what stands beside it. Each run starts in a fresh
// directory of its own whose "windows" subdirectory is the windows directory, so what a
// script prints does not depend on where it ran.
//
// The output is a transcript: each command, after "> ", stands before what it printed. A
// command that never ran, because the run had ended before it, follows at the end marked
// "# not run". Set GOLDEN_UPDATE=1 to write the transcripts into the .expected files.
//
// Directives at the top of a script:
//   # args: OPTIONS FORM     formhost options and the form to open
//   # exit: N                expected exit status (default 0)
//   # ini: FILE              a file beside the script, copied as cal.ini before the run
//   # priv-only: NAME ...    a --priv directory holding only these form modules; NAME=OTHER
//                            puts the module OTHER there under the name NAME
// A script whose form is one of the tests' own modules runs with their directory as --priv;
// the others find the forms where formhost finds them by default. Those directories stand in
// the transcript as <priv>, <test modules> and <forms>, wherever the build lies.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> scripts() {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(GOLDEN_DIR))
        if (e.path().extension() == ".script")
            found.push_back(fs::relative(e.path(), GOLDEN_DIR).string());
    std::sort(found.begin(), found.end());
    return found;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Directives {
    std::vector<std::string> args;
    int exit = 0;
    std::string ini;
    std::vector<std::string> privOnly;
};

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

Directives directives(const std::string& script) {
    Directives d;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line) && line.starts_with("#");) {
        auto value = [&](std::string_view key) -> std::optional<std::string> {
            if (!line.starts_with(key)) return std::nullopt;
            return line.substr(key.size());
        };
        if (auto v = value("# args:")) d.args = words(*v);
        if (auto v = value("# exit:")) d.exit = std::stoi(*v);
        if (auto v = value("# ini:")) d.ini = words(*v).at(0);
        if (auto v = value("# priv-only:")) d.privOnly = words(*v);
    }
    return d;
}

// The commands of a script as the driver echoes them: no blank lines, no comments.
std::vector<std::string> commands(const std::string& script) {
    std::istringstream in(script);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        const auto end = line.find_last_not_of(" \t\r");
        found.push_back(line.substr(start, end - start + 1));
    }
    return found;
}

// The driver's echoed output, with the commands it never reached added at the end.
std::string transcript(const std::string& out, const std::vector<std::string>& commands) {
    std::size_t ran = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (ran < commands.size() && line == "> " + commands[ran]) ++ran;
    std::string full = out;
    for (std::size_t i = ran; i < commands.size(); ++i)
        full += "> " + commands[i] + "  # not run: the run ended before it\n";
    return full;
}

struct Outcome {
    std::string out;
    int status;
};

Outcome run(const std::vector<std::string>& argv, const fs::path& dir) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {"pipe failed", -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    Outcome r{"", -1};
    if (rc != 0) {
        close(pipeFd[0]);
        return {"spawn failed", -1};
    }
    char buf[4096];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) r.out.append(buf, n);
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

fs::path moduleFile(const std::string& name) {
    const fs::path test = fs::path(TEST_MODULE_DIR) / (name + ".so");
    return fs::exists(test) ? test : fs::path(FORM_DIR) / (name + ".so");
}

// The --priv directory a script runs with, or "" for formhost's default.
fs::path privDir(const Directives& d, const fs::path& tmp) {
    if (!d.privOnly.empty()) {
        fs::create_directories(tmp / "priv");
        for (const auto& m : d.privOnly) {
            const auto is = m.find('=');
            const std::string as = m.substr(0, is);
            fs::copy_file(moduleFile(is == std::string::npos ? m : m.substr(is + 1)),
                          tmp / "priv" / (as + ".so"));
        }
        return tmp / "priv";
    }
    if (!d.args.empty() && fs::exists(fs::path(TEST_MODULE_DIR) / (d.args.back() + ".so")))
        return TEST_MODULE_DIR;
    return {};
}

// out with each place directory written by its placeholder.
std::string withPlaceholders(std::string out, const fs::path& priv) {
    std::error_code ec;
    const std::pair<fs::path, std::string> places[] = {
        {priv, "<priv>"},
        {fs::path(TEST_MODULE_DIR), "<test modules>"},
        {fs::path(FORM_DIR), "<forms>"},
        {fs::canonical(FORM_DIR, ec), "<forms>"},
    };
    for (const auto& [dir, name] : places) {
        const std::string path = dir.lexically_normal().string();
        if (path.empty()) continue;
        for (std::size_t at; (at = out.find(path)) != std::string::npos;)
            out.replace(at, path.size(), name);
    }
    return out;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesExpectedOutput) {
    const fs::path script = fs::path(GOLDEN_DIR) / GetParam();
    fs::path expectedFile = script;
    expectedFile.replace_extension(".expected");
    const Directives d = directives(slurp(script));

    const testing_support::TempDir scratch("golden-" + script.stem().string());
    ASSERT_FALSE(scratch.path().empty()) << scratch.error();
    const fs::path tmp = scratch.path();
    fs::create_directories(tmp / "windows");
    if (!d.ini.empty()) fs::copy_file(script.parent_path() / d.ini, tmp / "windows" / "cal.ini");
    std::vector<std::string> argv = {std::string(BIN_DIR) + "/formhost",
                                     "--headless",
                                     "--echo",
                                     "--script",
                                     script.string(),
                                     "--windows-dir",
                                     (tmp / "windows").string()};
    const auto priv = privDir(d, tmp);
    if (!priv.empty()) argv.insert(argv.end(), {"--priv", priv.string()});
    argv.insert(argv.end(), d.args.begin(), d.args.end());
    const Outcome r = run(argv, tmp);
    const std::string got = transcript(withPlaceholders(r.out, priv), commands(slurp(script)));

    if (const char* update = std::getenv("GOLDEN_UPDATE"); update && std::string(update) == "1")
        std::ofstream(expectedFile, std::ios::binary) << got;
    EXPECT_EQ(got, slurp(expectedFile)) << "script " << script;
    EXPECT_EQ(r.status, d.exit) << "script " << script;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Golden, ::testing::ValuesIn(scripts()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
