#include "app/options.hpp"

#include <charconv>
#include <string>

#include "host/look.hpp"

namespace app {

const char* const kUsage =
    "usage: formhost [OPTIONS] FORM\n"
    "       formhost --window | --terminal [OPTIONS] FORM\n"
    "       formhost --headless [--script FILE] [OPTIONS] FORM\n"
    "FORM is \":priv:NAME\" or NAME (calendar, twindate).\n"
    "  --window               run in a desktop window (default without a terminal)\n"
    "  --terminal             run on the terminal (default when there is one)\n"
    "  --headless             run with the scripted driver (commands from FILE or stdin)\n"
    "  --script FILE          the script for --headless\n"
    "  --echo                 with --headless: each command, after \"> \", before its output\n"
    "  --call METHOD=ARG      after FORM opens, call its custom method\n"
    "  --date DATE            the calendar's starting date: MM/DD/YYYY, YYYY-MM-DD or the\n"
    "                         --date-format pattern\n"
    "  --priv DIR             directory of the :priv: alias, searched before formhost's own\n"
    "                         forms (BIN/../lib/formhost, also the default)\n"
    "  --windows-dir DIR      directory of the exchange file cal.ini\n"
    "                         (or FORMHOST_WINDOWS_DIR)\n"
    "  --today MM/DD/YYYY     simulated date\n"
    "  --time HH:MM:SS[.mmm]  simulated time of day\n"
    "  --scale N              picture scale of windows and snapshots, 1 to 16 (1 pixel =\n"
    "                         15 twips at 1)\n"
    "  --colors readable|design\n"
    "                         windows and snapshots in shades that read at 4.5:1 (the\n"
    "                         default) or in the design's exact colours\n"
    "  --date-format FMT      reformat a date result (%Y %m %d %B %b %A %a %j %%); --date\n"
    "                         reads it too\n"
    "  --version              the version of formhost, one line\n"
    "  --help                 this text\n"
    "Exit status: 0 after a normal end or a date picked; 1 when the calendar ends without\n"
    "a date (Cancel, Esc, closing it or quitting); 2 for a usage or start-up error; 130 after\n"
    "Ctrl+C, 143 after SIGTERM, 129 after SIGHUP.\n";

namespace {

bool takesValue(const std::string& opt) {
    return opt == "--script" || opt == "--call" || opt == "--priv" || opt == "--windows-dir" ||
           opt == "--today" || opt == "--time" || opt == "--scale" || opt == "--date-format" ||
           opt == "--date" || opt == "--colors";
}

host::Result<void> apply(Options& o, const std::string& opt, const std::string& value) {
    if (opt == "--script") {
        o.script = value;
    } else if (opt == "--call") {
        const auto eq = value.find('=');
        if (eq == 0 || eq == std::string::npos) {
            return host::fail("--call takes METHOD=ARG, not \"" + value + "\"");
        }
        o.calls.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else if (opt == "--priv") {
        o.privDir = value;
    } else if (opt == "--windows-dir") {
        o.windowsDir = value;
    } else if (opt == "--today") {
        o.today = value;
    } else if (opt == "--time") {
        o.time = value;
    } else if (opt == "--scale") {
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.scale);
        if (ec != std::errc() || end != value.data() + value.size() || o.scale < host::kMinScale ||
            o.scale > host::kMaxScale) {
            return host::fail("--scale takes a whole number from " +
                              std::to_string(host::kMinScale) + " to " +
                              std::to_string(host::kMaxScale) + ", not \"" + value + "\"");
        }
    } else if (opt == "--date-format") {
        if (value.empty()) {
            return host::fail("--date-format needs a pattern, such as %Y-%m-%d");
        }
        o.dateFormat = value;
    } else if (opt == "--date") {
        o.date = value;
    } else if (opt == "--colors") {
        if (value != "readable" && value != "design")
            return host::fail("--colors takes readable or design, not \"" + value + "\"");
        o.designColours = value == "design";
    }
    return {};
}

// The switch an option without a value turns on, or nullptr.
bool* flagOf(Options& o, const std::string& opt) {
    if (opt == "--headless") return &o.headless;
    if (opt == "--echo") return &o.echo;
    if (opt == "--window") return &o.window;
    if (opt == "--terminal") return &o.terminal;
    if (opt == "--help" || opt == "-h") return &o.help;
    if (opt == "--version") return &o.version;
    return nullptr;
}

// One word of the command line, and the value after it for an option that takes one.
host::Result<void> parseWord(const std::vector<std::string>& args, std::size_t& i, Options& o) {
    std::string opt = args[i], value;
    const auto eq = opt.find('=');
    const bool joined = opt.starts_with("--") && eq != std::string::npos;
    if (joined) {
        value = opt.substr(eq + 1);
        opt.resize(eq);
    }
    if (bool* flag = flagOf(o, opt)) {
        if (joined) {
            return host::fail(opt + " takes no value");
        }
        *flag = true;
        return {};
    }
    if (takesValue(opt)) {
        if (!joined) {
            if (i + 1 >= args.size()) {
                return host::fail(opt + " needs a value");
            }
            value = args[++i];
        }
        return apply(o, opt, value);
    }
    if (opt.starts_with("-")) {
        return host::fail("unknown option " + opt);
    }
    if (!o.form.empty()) {
        return host::fail("more than one form: " + o.form + " and " + opt);
    }
    o.form = opt;
    return {};
}

}  // namespace

host::Result<Options> parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (host::Result<void> read = parseWord(args, i, o); !read)
            return host::fail(read.reason());
    if (o.form.empty() && !o.help && !o.version) {
        return host::fail("name a form to run, such as calendar");
    }
    if (int(o.headless) + int(o.window) + int(o.terminal) > 1) {
        return host::fail("--headless, --terminal and --window exclude each other");
    }
    if ((!o.script.empty() || o.echo) && !o.headless) {
        return host::fail(std::string(o.echo ? "--echo" : "--script") + " goes with --headless");
    }
    return o;
}

}  // namespace app
