/*
 * Turns a golden script into something a test can run and compare. The leading comment lines of
 * the script become Directives, from which Prepared builds a scratch directory, picks a module
 * directory and assembles the formhost command line. After the run, withPlaceholders replaces
 * build-dependent paths in the output, and transcript then lines that text up with the result of
 * commands, so commands that were not reached show up too. Both sides must agree on the "> " echo,
 * which argv requests with --echo.
 */
#include "tests/golden_run.hpp"

#include <algorithm>
#include <optional>
#include <sstream>

#include "tests/support/file_text.hpp"

namespace golden {

namespace {

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

fs::path moduleFile(const std::string& name) {
    const fs::path test = fs::path(TEST_MODULE_DIR) / (name + ".so");
    return fs::exists(test) ? test : fs::path(FORM_DIR) / (name + ".so");
}

// The --priv directory a script runs with, or "" for formhost's default.
fs::path privDir(const Directives& d, const fs::path& tmp) {
    // The own directory wins over the two other choices. With "A=B" the file B.so is copied as
    // A.so; a plain "A" has no '=', so substr takes the whole word and A.so keeps its name.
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
    // The last word of the args directive is taken as the form, so options have to come before it.
    if (!d.args.empty() && fs::exists(fs::path(TEST_MODULE_DIR) / (d.args.back() + ".so")))
        return TEST_MODULE_DIR;
    return {};
}

}  // namespace

std::vector<std::string> scripts() {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(GOLDEN_DIR))
        if (e.path().extension() == ".script")
            found.push_back(fs::relative(e.path(), GOLDEN_DIR).string());
    // Directory iteration has no specified order; sorting keeps the list the same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

Directives directives(const std::string& script) {
    Directives d;
    std::istringstream in(script);
    // Reading stops at the first line that does not begin with '#', even a blank one, so a
    // directive further down has no effect. A repeated directive replaces the earlier one.
    for (std::string line; std::getline(in, line) && line.starts_with("#");) {
        auto value = [&](std::string_view key) -> std::optional<std::string> {
            if (!line.starts_with(key)) return std::nullopt;
            return line.substr(key.size());
        };
        if (auto v = value("# args:")) d.args = words(*v);
        if (auto v = value("# exit:")) d.exit = std::stoi(*v);
        // An ini directive without a file name throws from at(0), just as a non-numeric exit
        // status throws from stoi.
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
    // Counts the commands echoed so far, matching strictly in order, so a command that occurs
    // twice needs two echoes. With commands a, b, c and echoes of a and b, ran ends at 2 and only
    // c is appended as not run.
    std::size_t ran = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (ran < commands.size() && line == "> " + commands[ran]) ++ran;
    std::string full = out;
    for (std::size_t i = ran; i < commands.size(); ++i)
        full += "> " + commands[i] + std::string(kNotRun) + "\n";
    return full;
}

Prepared::Prepared(const std::string& name)
    : script_(fs::path(GOLDEN_DIR) / name),
      d_(golden::directives(testing_support::fileText(script_))),
      scratch_("golden-" + script_.stem().string()),
      dir_(scratch_.path()) {
    // Without a scratch directory nothing is copied and priv_ stays empty; callers check error()
    // before running.
    if (dir_.empty()) return;
    fs::create_directories(dir_ / "windows");
    if (!d_.ini.empty())
        fs::copy_file(script_.parent_path() / d_.ini, dir_ / "windows" / "cal.ini");
    priv_ = privDir(d_, dir_);
}

fs::path Prepared::expectedFile() const {
    fs::path p = script_;
    return p.replace_extension(".expected");
}

std::vector<std::string> Prepared::argv(bool fromFile) const {
    std::vector<std::string> a = {std::string(BIN_DIR) + "/formhost", "--headless", "--echo"};
    if (fromFile) a.insert(a.end(), {"--script", script_.string()});
    a.insert(a.end(), {"--windows-dir", (dir_ / "windows").string()});
    if (!priv_.empty()) a.insert(a.end(), {"--priv", priv_.string()});
    a.insert(a.end(), d_.args.begin(), d_.args.end());
    return a;
}

std::string Prepared::withPlaceholders(std::string out) const {
    std::error_code ec;
    const std::pair<fs::path, std::string> places[] = {
        {priv_, "<priv>"},
        {fs::path(TEST_MODULE_DIR), "<test modules>"},
        {fs::path(FORM_DIR), "<forms>"},
        {fs::canonical(FORM_DIR, ec), "<forms>"},
    };
    // priv_ goes first because it may equal the test module directory, and then has to read as
    // <priv>. An empty path, from an unset priv_ or a failed canonical, must be skipped: find
    // would match it at 0 forever.
    for (const auto& [dir, name] : places) {
        const std::string path = dir.lexically_normal().string();
        if (path.empty()) continue;
        for (std::size_t at; (at = out.find(path)) != std::string::npos;)
            out.replace(at, path.size(), name);
    }
    return out;
}

}  // namespace golden
