// The formhost command line: one table of options, each with its name, its value, its help
// and what it does. --help, the shell completion and the parser are all read off that table,
// so an option (a front end among them) is one row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/entry.hpp"
#include "host/result.hpp"

namespace app {

struct Options;
struct OptionRow;

// What a shell's completion offers for an option's value.
enum class Completion : std::uint8_t { nothing, file, directory, words };

// The front end an option picks: linked into formhost (open), or a module beside it (module),
// whose absence leaves offers ("windows") out.
struct FrontendEntry {
    frontend::Open open = nullptr;
    std::string_view module = "";
    std::string_view offers = "";
    std::string_view package = "";  // the Debian package that brings the module
};

struct OptionRow {
    std::string_view name;   // "--date"
    std::string_view value;  // "DATE"; "" for a switch
    std::string_view help;   // its lines in --help, '\n' between them
    // Takes the value into the options; for a switch the value is "".
    host::Result<void> (*apply)(Options& o, const OptionRow& row, const std::string& value);
    Completion completes = Completion::nothing;
    std::string_view words = "";     // Completion::words: the values offered, '|' between them
    std::string_view goesWith = "";  // the option it needs ("--headless"), "" for none
    std::string_view alias = "";     // a short spelling ("-h")
    FrontendEntry frontend = {};     // for an option that names a front end
    bool picksFrontend() const { return frontend.open || !frontend.module.empty(); }
};

std::span<const OptionRow> optionRows();

// The row of the front end an option names ("--terminal"), for the front end the surroundings
// choose.
const OptionRow& frontendRow(std::string_view option);

struct Options {
    const OptionRow* frontend = nullptr;  // the front end an option named; none: the surroundings
    std::string script;                   // with --headless: the script file; "" reads stdin
    bool echo = false;                    // with --headless: each command before its output
    std::vector<std::pair<std::string, std::string>> calls;  // --call METHOD=ARG
    std::string privDir;                                     // "" for the default
    std::string windowsDir;                                  // "" for the default
    std::string today, time;                                 // simulated clock, "" for none
    int scale = 1;
    bool designColours = false;  // --colors design: the design's exact colours in pictures
    std::string dateFormat;
    std::optional<std::string> date;  // --date, checked once the date format is known
    // The person's calendar: --locale[=NAME] (value "" for the person's own), --first-day,
    // --week-numbers, --min, --max, --mark DATE[=NOTE], --marks FILE, --only-marked; the dates
    // are read once the clock and the date format are known.
    std::optional<std::string> locale;
    std::string firstDay;
    bool weekNumbers = false;
    std::optional<std::string> min, max;
    std::vector<std::string> marks, marksFiles;
    bool onlyMarked = false;
    std::string form;
    bool help = false;
    bool version = false;
};

// The options, or why the command line is malformed.
host::Result<Options> parseOptions(const std::vector<std::string>& args);

// The text of --help.
const std::string& usage();

}  // namespace app
