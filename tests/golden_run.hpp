// The golden scripts under tests/golden and how each runs: its directives, its commands, the
// scratch directory it runs in and the formhost command line for it.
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
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace golden {

namespace fs = std::filesystem;

// The scripts, as paths relative to the golden directory, in order.
std::vector<std::string> scripts();

struct Directives {
    std::vector<std::string> args;
    int exit = 0;
    std::string ini;
    std::vector<std::string> privOnly;
};

Directives directives(const std::string& script);

// The commands of a script as the driver echoes them: no blank lines, no comments.
std::vector<std::string> commands(const std::string& script);

// What follows a command in a transcript when the run had ended before it.
inline constexpr std::string_view kNotRun = "  # not run: the run ended before it";

// The driver's echoed output, with the commands it never reached added at the end.
std::string transcript(const std::string& out, const std::vector<std::string>& commands);

// One script made ready to run: a fresh directory of its own whose "windows" subdirectory is
// the windows directory (holding the script's cal.ini), so what it prints does not depend on
// where it ran.
class Prepared {
  public:
    explicit Prepared(const std::string& name);
    const fs::path& script() const { return script_; }
    fs::path expectedFile() const;
    const Directives& directives() const { return d_; }
    const fs::path& dir() const { return dir_; }
    // formhost --headless --echo with the script's options; reading the script itself, or
    // standard input.
    std::vector<std::string> argv(bool fromFile) const;
    // What formhost printed, with each of the directories above written by its placeholder.
    std::string withPlaceholders(std::string out) const;
    // Empty when the directory could be made, else why not.
    std::string error() const { return scratch_.path().empty() ? scratch_.error() : ""; }

  private:
    fs::path script_;
    Directives d_;
    testing_support::TempDir scratch_;
    fs::path dir_, priv_;
};

}  // namespace golden
