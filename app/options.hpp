// The formhost command line.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/result.hpp"

namespace app {

struct Options {
    bool headless = false;
    bool window = false;    // --window: a desktop window whatever the surroundings
    bool terminal = false;  // --terminal: the terminal whatever the surroundings
    std::string script;     // with --headless: the script file; "" reads standard input
    bool echo = false;      // with --headless: each command printed before its output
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

extern const char* const kUsage;

}  // namespace app
