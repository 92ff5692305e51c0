// The command line as parseOptions reads it: one row a command line, with the options it
// gives (each field that differs from its default) or the error it reports.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace {

// The fields of o that differ from their defaults, in declaration order.
std::string described(const app::Options& o) {
    std::ostringstream s;
    auto flag = [&](bool on, const char* name) {
        if (on) s << name << ' ';
    };
    // An empty text counts as not given, which is why --windows-dir= leaves only form=calendar.
    auto text = [&](const std::string& v, const char* name) {
        if (!v.empty()) s << name << '=' << v << ' ';
    };
    // substr(2) drops the two dashes, so --headless shows as headless. When no front end was
    // named, nothing is shown.
    if (o.frontend) s << o.frontend->name.substr(2) << ' ';
    text(o.script, "script");
    flag(o.echo, "echo");
    // Calls show as method:argument in the order they were given. n=a=b is cut at its first =,
    // giving call=n:a=b, and m= has an empty argument, giving call=m: with nothing after the
    // colon.
    for (const auto& [method, arg] : o.calls) s << "call=" << method << ':' << arg << ' ';
    text(o.privDir, "priv");
    text(o.windowsDir, "windows");
    text(o.today, "today");
    text(o.time, "time");
    // 1 is the default, so --scale 1 would show nothing; the accepted rows use 2 and 16.
    if (o.scale != 1) s << "scale=" << o.scale << ' ';
    // The readable colours are the default, so --colors=readable shows nothing here.
    if (o.designColours) s << "design-colours ";
    text(o.dateFormat, "format");
    // An optional, unlike the texts above: --date with an empty value shows as date= and is told
    // apart from no --date at all. parseOptions hands the text on as it stands; judging it as a
    // date is parseDateArgument's work.
    if (o.date) s << "date=" << *o.date << ' ';
    // Shown at this place wherever the word stood on the command line: calendar --headless and
    // --headless calendar both give headless form=calendar.
    text(o.form, "form");
    // With --help or --version alone the form stays empty, so that one word is the whole
    // description.
    flag(o.help, "help");
    flag(o.version, "version");
    std::string out = s.str();
    // Each piece above ends in a space, and the last space goes. With all fields at their defaults
    // there is nothing to take off, and pop_back on an empty string is undefined.
    if (!out.empty()) out.pop_back();
    return out;
}

// What a command line gives: its options described, or "error: " and the message.
std::string parsed(const std::vector<std::string>& args) {
    // o holds either the options or a reason, so it is tested before *o is used.
    const auto o = app::parseOptions(args);
    return o ? described(*o) : "error: " + o.reason();
}

// One command line, without the program's name, and the exact text that parsed must return for it.
struct Row {
    std::vector<std::string> args;
    std::string gives;
};

TEST(Options, EachCommandLineGivesItsOptionsOrItsError) {
    // The rows add the refused value in quotes. 16 is taken while 0 and 17 are refused, which pins
    // both edges of the range; 2x shows that a number at the front is not enough.
    const std::string badScale = "error: --scale takes a whole number from 1 to 16, not ";
    const std::string twoFronts = "error: --headless, --terminal and --window exclude each other";
    // An empty value is an error for --date-format, unlike --windows-dir=, where it is accepted.
    const std::string noPattern = "error: --date-format needs a pattern, such as %Y-%m-%d";
    // The = and a method before it are required, so setdate and =x are refused; the argument after
    // it may be empty, as in m=.
    const std::string badCall = "error: --call takes METHOD=ARG, not ";
    // clang-format off
    const Row rows[] = {
        // A form alone, and each option with its value as the next word.
        {{"calendar"},                                  "form=calendar"},
        {{":priv:twindate"},                            "form=:priv:twindate"},
        {{"--headless", "calendar"},                    "headless form=calendar"},
        {{"--window", "calendar"},                      "window form=calendar"},
        {{"--terminal", "calendar"},                    "terminal form=calendar"},
        {{"--headless", "--script", "s", "calendar"},   "headless script=s form=calendar"},
        {{"--headless", "--echo", "calendar"},          "headless echo form=calendar"},
        {{"--call", "setdate=10/21/1994", "calendar"},  "call=setdate:10/21/1994 form=calendar"},
        {{"--call", "m=", "--call", "n=a=b", "twindate"}, "call=m: call=n:a=b form=twindate"},
        {{"--priv", "/p", "calendar"},                  "priv=/p form=calendar"},
        {{"--windows-dir", "w", "calendar"},            "windows=w form=calendar"},
        {{"--today", "10/21/1994", "calendar"},         "today=10/21/1994 form=calendar"},
        {{"--time", "12:00:00", "calendar"},            "time=12:00:00 form=calendar"},
        {{"--scale", "16", "calendar"},                 "scale=16 form=calendar"},
        {{"--date-format", "%Y", "calendar"},           "format=%Y form=calendar"},
        {{"--date", "1994-10-21", "calendar"},          "date=1994-10-21 form=calendar"},
        {{"--date", "", "calendar"},                    "date= form=calendar"},
        {{"calendar", "--headless"},                    "headless form=calendar"},
        // The value joined with "=", which may itself hold "=" or be empty.
        {{"--priv=/a=b", "calendar"},                   "priv=/a=b form=calendar"},
        {{"--call=m=x", "calendar"},                    "call=m:x form=calendar"},
        {{"--scale=2", "calendar"},                     "scale=2 form=calendar"},
        {{"--colors", "design", "calendar"},            "design-colours form=calendar"},
        {{"--colors=readable", "calendar"},             "form=calendar"},
        {{"--windows-dir=", "calendar"},                "form=calendar"},
        // No form is needed to ask for help or the version.
        {{"--help"},                                    "help"},
        {{"-h"},                                        "help"},
        {{"--version"},                                 "version"},
        // Malformed command lines.
        {{},                                            "error: name a form to run, such as "
                                                        "calendar"},
        {{"--headless"},                                "error: name a form to run, such as "
                                                        "calendar"},
        {{"calendar", "twindate"},                      "error: more than one form: calendar and "
                                                        "twindate"},
        {{"--frob", "calendar"},                        "error: unknown option --frob"},
        {{"-x", "calendar"},                            "error: unknown option -x"},
        {{"calendar", "--priv"},                        "error: --priv needs a value"},
        {{"--headless=yes", "calendar"},                "error: --headless takes no value"},
        {{"--help=", "calendar"},                       "error: --help takes no value"},
        {{"--call", "setdate", "calendar"},             badCall + R"("setdate")"},
        {{"--call", "=x", "calendar"},                  badCall + R"("=x")"},
        {{"--scale", "0", "calendar"},                  badScale + R"("0")"},
        {{"--scale", "17", "calendar"},                 badScale + R"("17")"},
        {{"--scale", "2x", "calendar"},                 badScale + R"("2x")"},
        {{"--scale=", "calendar"},                      badScale + R"("")"},
        {{"--colors", "Design", "calendar"},
         R"(error: --colors takes readable or design, not "Design")"},
        {{"--colors", "calendar"},
         R"(error: --colors takes readable or design, not "calendar")"},
        {{"--date-format", "", "calendar"},             noPattern},
        {{"--script", "s", "calendar"},                 "error: --script goes with --headless"},
        {{"--echo", "calendar"},                        "error: --echo goes with --headless"},
        {{"--headless", "--window", "calendar"},        twoFronts},
        {{"--terminal", "--window", "calendar"},        twoFronts},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Each argument goes in brackets, so that a failing row shows an empty one as [] and makes
        // plain where one ends and the next begins.
        std::string line;
        for (const std::string& a : row.args) line += " [" + a + "]";
        // Comparing the whole text also catches a field that was set without being asked for.
        EXPECT_EQ(parsed(row.args), row.gives) << "formhost" << line;
    }
}

}  // namespace
