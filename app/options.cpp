/*
 * Turns the words of the command line into an Options value and writes the --help text, both from
 * the one table kRows. parseOptions hands each word to parseWord, which finds its row by name and
 * calls the row's apply function to check the value and store it. What depends on several options
 * together is checked only after the last word, so options may come in any order. Pointers to rows
 * serve as identity: Options keeps the chosen front end as one, and they stay valid because the
 * table lasts as long as the program.
 */
#include "app/options.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "frontend/headless/driver.hpp"
#include "frontend/image/scale.hpp"
#include "frontend/terminal/terminal.hpp"

namespace app {

namespace {

using host::Result;

// An apply function for a plain string field; the field is a template argument, so each
// instantiation has the signature the table's rows share. Given twice, the later value replaces
// the earlier one.
template <std::string Options::*field>
Result<void> text(Options& o, const OptionRow&, const std::string& value) {
    o.*field = value;
    return {};
}

// The value is ignored here: these rows have an empty value, and parseWord has already refused
// "--echo=x" for such a row.
template <bool Options::*field>
Result<void> flag(Options& o, const OptionRow&, const std::string&) {
    o.*field = true;
    return {};
}

// Declared ahead because kRows names it, while its body needs kRows complete (through
// frontendNames).
Result<void> pickFrontend(Options& o, const OptionRow& row, const std::string&);

Result<void> call(Options& o, const OptionRow&, const std::string& value) {
    // The first '=' splits, so "Set=a=b" calls Set with "a=b" and "Set=" calls it with an empty
    // argument; "=a" has no method and is refused.
    const auto eq = value.find('=');
    if (eq == 0 || eq == std::string::npos)
        return host::fail("--call takes METHOD=ARG, not \"" + value + "\"");
    // Kept in command-line order, which is the order start() in main.cpp makes the calls in.
    o.calls.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    return {};
}

Result<void> scale(Options& o, const OptionRow&, const std::string& value) {
    // from_chars skips no blanks and takes no leading plus, and it stops at the first character
    // that is no digit. Comparing end with the end of the text therefore refuses "2x", which would
    // otherwise read as 2. A number such as 99 is already in o.scale when the range check refuses
    // it, but the failure makes parseOptions drop the whole Options.
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.scale);
    if (ec != std::errc() || end != value.data() + value.size() || o.scale < image::kMinScale ||
        o.scale > image::kMaxScale) {
        return host::fail("--scale takes a whole number from " + std::to_string(image::kMinScale) +
                          " to " + std::to_string(image::kMaxScale) + ", not \"" + value + "\"");
    }
    return {};
}

Result<void> colors(Options& o, const OptionRow&, const std::string& value) {
    if (value != "readable" && value != "design")
        return host::fail("--colors takes readable or design, not \"" + value + "\"");
    o.designColours = value == "design";
    return {};
}

Result<void> dateFormat(Options& o, const OptionRow&, const std::string& value) {
    // An empty dateFormat means that no pattern was given, so "--date-format=" can't be stored as
    // one. The pattern's letters are checked later, by dateFormatProblem in main.cpp.
    if (value.empty()) return host::fail("--date-format needs a pattern, such as %Y-%m-%d");
    o.dateFormat = value;
    return {};
}

// Stored as typed: the pattern and the names it may be written in can still follow on the command
// line, so main.cpp reads it after the parse.
Result<void> date(Options& o, const OptionRow&, const std::string& value) {
    o.date = value;
    return {};
}

// For options where being given with an empty value differs from being left out: a bare --locale
// stores "", no --locale leaves nullopt.
template <std::optional<std::string> Options::*field>
Result<void> maybeText(Options& o, const OptionRow&, const std::string& value) {
    o.*field = value;
    return {};
}

// For repeatable options: each use adds an entry and the order is kept.
template <std::vector<std::string> Options::*field>
Result<void> oneMore(Options& o, const OptionRow&, const std::string& value) {
    (o.*field).push_back(value);
    return {};
}

// The --scale help below spells these out.
static_assert(image::kMinScale == 1 && image::kMaxScale == 16 && image::kTwipsPerPixel == 15,
              "--scale's help names the scale's limits and the twips of a pixel");

// clang-format off
constexpr OptionRow kRows[] = {
    {.name = "--window", .value = "", .help = "run in a desktop window (default without a terminal)",
     .apply = pickFrontend,
     .frontend = {.module = "formhost_window.so", .offers = "windows",
                  .package = "formhost-window"}},
    {.name = "--terminal", .value = "", .help = "run on the terminal (default when there is one)",
     .apply = pickFrontend, .frontend = {.open = terminal::open}},
    {.name = "--headless", .value = "",
     .help = "run with the scripted driver (commands from FILE or stdin)",
     .apply = pickFrontend, .frontend = {.open = headless::open}},
    {.name = "--script", .value = "FILE", .help = "the script for --headless",
     .apply = text<&Options::script>, .completes = Completion::file, .goesWith = "--headless"},
    {.name = "--echo", .value = "",
     .help = "with --headless: each command, after \"> \", before its output",
     .apply = flag<&Options::echo>, .goesWith = "--headless"},
    {.name = "--call", .value = "METHOD=ARG", .help = "after FORM opens, call its custom method",
     .apply = call},
    {.name = "--date", .value = "DATE",
     .help = "the calendar's starting date: MM/DD/YYYY, YYYY-MM-DD or the\n"
             "--date-format pattern",
     .apply = date},
    {.name = "--priv", .value = "DIR",
     .help = "directory of the :priv: alias, searched before formhost's own\n"
             "forms (BIN/../lib/formhost, also the default)",
     .apply = text<&Options::privDir>, .completes = Completion::directory},
    {.name = "--windows-dir", .value = "DIR",
     .help = "directory of the exchange file cal.ini\n(or FORMHOST_WINDOWS_DIR)",
     .apply = text<&Options::windowsDir>, .completes = Completion::directory},
    {.name = "--today", .value = "MM/DD/YYYY", .help = "simulated date",
     .apply = text<&Options::today>},
    {.name = "--time", .value = "HH:MM:SS[.mmm]", .help = "simulated time of day",
     .apply = text<&Options::time>},
    {.name = "--scale", .value = "N",
     .help = "picture scale of windows and snapshots, 1 to 16 (1 pixel =\n15 twips at 1)",
     .apply = scale},
    {.name = "--colors", .value = "readable|design",
     .help = "windows and snapshots in shades that read at 4.5:1 (the\n"
             "default) or in the design's exact colours",
     .apply = colors, .completes = Completion::words, .words = "readable|design"},
    {.name = "--date-format", .value = "FMT",
     .help = "reformat a date result (%Y %m %d %B %b %A %a %j %%); --date\nreads it too",
     .apply = dateFormat, .completes = Completion::words,
     .words = "%Y-%m-%d|%d/%m/%Y|%m/%d/%Y|%d.%m.%Y|%Y%m%d|%d %B %Y|%A %d %B %Y|%B %d, %Y|%j"},
    {.name = "--locale", .value = "[=NAME]",
     .help = "month and weekday names and the first weekday of the locale\n"
             "NAME (--locale=de_DE.UTF-8), or of LC_ALL/LC_TIME/LANG",
     .apply = maybeText<&Options::locale>},
    {.name = "--first-day", .value = "DAY", .help = "the week's first day: sun .. sat (--first-day mon)",
     .apply = text<&Options::firstDay>, .completes = Completion::words,
     .words = "sun|mon|tue|wed|thu|fri|sat"},
    {.name = "--week-numbers", .value = "", .help = "ISO 8601 week numbers beside the weeks",
     .apply = flag<&Options::weekNumbers>},
    {.name = "--min", .value = "DATE",
     .help = "the first day that may be picked (--min today); any form\n"
             "--date takes, or a day from today: today, +3d, -2w, +1m, +1y",
     .apply = maybeText<&Options::min>, .completes = Completion::words,
     .words = "today|+1d|+1w|+1m|+1y"},
    {.name = "--max", .value = "DATE", .help = "the last day that may be picked (--max +1m)",
     .apply = maybeText<&Options::max>, .completes = Completion::words,
     .words = "today|+1d|+1w|+1m|+1y"},
    {.name = "--mark", .value = "DATE[=NOTE]",
     .help = "a marked day, with a note (--mark +7d=Delivery); repeatable",
     .apply = oneMore<&Options::marks>},
    {.name = "--marks", .value = "FILE",
     .help = "marked days, one date a line, a note after a tab; - for stdin",
     .apply = oneMore<&Options::marksFiles>, .completes = Completion::file},
    {.name = "--only-marked", .value = "", .help = "only marked days may be picked",
     .apply = flag<&Options::onlyMarked>},
    {.name = "--version", .value = "", .help = "the version of formhost, one line",
     .apply = flag<&Options::version>},
    {.name = "--help", .value = "", .help = "this text", .apply = flag<&Options::help>,
     .alias = "-h"},
};
// clang-format on

// "--headless, --terminal and --window": the front ends' options, sorted.
std::string frontendNames() {
    std::vector<std::string_view> names;
    for (const OptionRow& r : kRows)
        if (r.picksFrontend()) names.push_back(r.name);
    std::sort(names.begin(), names.end());
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name gets " and ", those between get ", ": three names read "a, b and c".
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += names[i];
    }
    return list;
}

Result<void> pickFrontend(Options& o, const OptionRow& row, const std::string&) {
    // Compares addresses, so the same front end named twice passes and two different ones are
    // refused.
    if (o.frontend && o.frontend != &row)
        return host::fail(frontendNames() + " exclude each other");
    o.frontend = &row;
    return {};
}

// The test for an empty alias matters: without it an empty word on the command line would match
// the first row that has no alias.
const OptionRow* rowNamed(std::string_view name) {
    for (const OptionRow& r : kRows)
        if (r.name == name || (!r.alias.empty() && r.alias == name)) return &r;
    return nullptr;
}

// One word of the command line, and the value after it for an option that takes one.
Result<void> parseWord(const std::vector<std::string>& args, std::size_t& i, Options& o,
                       std::vector<const OptionRow*>& given) {
    std::string opt = args[i], value;
    const auto eq = opt.find('=');
    // Only words with two dashes are split, so a form name may hold an '='. The first '=' ends the
    // name: "--mark=+7d=Delivery" gives "--mark" and "+7d=Delivery".
    const bool joined = opt.starts_with("--") && eq != std::string::npos;
    if (joined) {
        value = opt.substr(eq + 1);
        opt.resize(eq);
    }
    if (const OptionRow* row = rowNamed(opt)) {
        // A value in brackets may be left out, and is given only joined: --locale=NAME.
        const bool optional = row->value.starts_with("[");
        // Tests joined rather than the value, so "--echo=" is refused too.
        if (row->value.empty() && joined) return host::fail(opt + " takes no value");
        if (!row->value.empty() && !joined && !optional) {
            if (i + 1 >= args.size()) return host::fail(opt + " needs a value");
            // Moves the caller's index on, so the value isn't read again as a word of its own. It
            // is taken whatever it starts with, which lets "--min -2w" and "--marks -" work.
            value = args[++i];
        }
        given.push_back(row);
        return row->apply(o, *row, value);
    }
    // Comes after the lookup, so "-h" has already been found by its alias.
    if (opt.starts_with("-")) return host::fail("unknown option " + opt);
    if (!o.form.empty()) return host::fail("more than one form: " + o.form + " and " + opt);
    o.form = opt;
    return {};
}

// An option that goes with a front end that is not the one chosen; the last one given.
const OptionRow* astray(const Options& o, const std::vector<const OptionRow*>& given) {
    const OptionRow* found = nullptr;
    // With no front end named, each option that goes with one counts as astray: "--echo calendar"
    // is refused, as the surroundings never choose --headless.
    for (const OptionRow* r : given)
        if (!r->goesWith.empty() && (!o.frontend || o.frontend->name != r->goesWith)) found = r;
    return found;
}

// One option's lines of --help: its name and value, then its help from column 25, on the same
// line when there is room.
void appendHelp(std::string& out, const OptionRow& r) {
    constexpr std::size_t kHelpColumn = 25;
    std::string label = "  " + std::string(r.name);
    // A bracketed value is shown joined, as it must be typed: "--locale[=NAME]".
    if (!r.value.empty()) label.append(r.value.starts_with("[") ? "" : " ").append(r.value);
    out += label;
    // At least two blanks must part label and help. "  --time HH:MM:SS[.mmm]" has 23 characters
    // and just fits; "  --colors readable|design" has 26, so its help starts on the next line.
    if (label.size() + 2 <= kHelpColumn)
        out.append(kHelpColumn - label.size(), ' ');
    else
        out.append("\n").append(kHelpColumn, ' ');
    for (const char c : r.help) {
        out += c;
        if (c == '\n') out.append(kHelpColumn, ' ');
    }
    out += '\n';
}

// The synopsis: the front ends that take no options of their own on one line, then one line
// for each that does, with the options that take a value.
std::string synopsis() {
    std::string plain, own;
    for (const OptionRow& f : kRows) {
        if (!f.picksFrontend()) continue;
        std::string extras;
        for (const OptionRow& r : kRows)
            if (r.goesWith == f.name && !r.value.empty())
                extras.append(" [").append(r.name).append(" ").append(r.value).append("]");
        // Counts options without a value as well, which extras leaves out, so a front end with
        // nothing but flags would still get its own line.
        bool needed = false;
        for (const OptionRow& r : kRows) needed = needed || r.goesWith == f.name;
        if (!needed) {
            plain.append(plain.empty() ? "" : " | ").append(f.name);
            continue;
        }
        own.append("       formhost ").append(f.name).append(extras).append(" [OPTIONS] FORM\n");
    }
    return "usage: formhost [OPTIONS] FORM\n       formhost " + plain + " [OPTIONS] FORM\n" + own;
}

}  // namespace

std::span<const OptionRow> optionRows() {
    return kRows;
}

const OptionRow& frontendRow(std::string_view option) {
    return *rowNamed(option);
}

host::Result<Options> parseOptions(const std::vector<std::string>& args) {
    Options o;
    std::vector<const OptionRow*> given;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (Result<void> read = parseWord(args, i, o, given); !read)
            return host::fail(read.reason());
    // --help and --version need no form, but a word that fails to parse is still reported before
    // either takes effect.
    if (o.form.empty() && !o.help && !o.version)
        return host::fail("name a form to run, such as calendar");
    if (const OptionRow* r = astray(o, given))
        return host::fail(std::string(r->name) + " goes with " + std::string(r->goesWith));
    return o;
}

const std::string& usage() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string text = [] {
        std::string t = synopsis() + "FORM is \":priv:NAME\" or NAME (calendar, twindate).\n";
        for (const OptionRow& r : kRows) appendHelp(t, r);
        t +=
            "Exit status: 0 after a normal end or a date picked; 1 when the calendar ends without\n"
            "a date (Cancel, Esc, closing it or quitting); 2 for a usage or start-up error; 130 "
            "after\nCtrl+C, 143 after SIGTERM, 129 after SIGHUP.\n";
        return t;
    }();
    return text;
}

}  // namespace app
