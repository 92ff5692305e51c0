/*
 * Turns the parsed command line into date preferences in one pass, where order matters. The
 * locale's names and the first weekday come first, because each later date is parsed with those
 * names through a shared Reading. Bounds follow, then marks from the options and from files, and
 * last the starting date is held against the finished day rules. Each step returns a failed Result
 * at the first problem, and personsCalendar hands that reason up, so a half-filled set of
 * preferences never reaches the caller.
 */
#include "app/persons_calendar.hpp"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "app/date_input.hpp"
#include "host/dates/civil.hpp"
#include "host/files/profile_file.hpp"
#include "host/text/ascii.hpp"
#include "host/text/printable.hpp"

namespace app {

namespace {

// Shortens before quoting, so the cut falls on the person's text and not on the quotes.
std::string shown(std::string_view text) {
    return host::quotedText(host::shortened(text));
}

struct Closer {
    void operator()(std::FILE* f) const {
        if (f) (void)std::fclose(f);
    }
};

// How the command line's dates are read: as --date is, relative ones from today, names in the
// person's names.
struct Reading {
    const Options& o;
    host::Date today;
    // A reference, so the names must outlive the Reading and be settled before the first date is
    // read.
    const host::DateNames& names;

    host::Result<host::Date> date(std::string_view text, std::string_view option) const {
        return parseDateArgument(text, o.dateFormat, option, today, names);
    }
};

// One line of a marks file: a date, then a tab and a note, or the date alone.
host::Result<void> markLine(host::DayRules& days, std::string_view line, const Reading& r) {
    // Only the first tab divides: later ones stay in the note. Without a tab, find gives npos and
    // substr takes the whole line as the date.
    const std::size_t tab = line.find('\t');
    const std::string_view date = line.substr(0, tab);
    const auto d = r.date(date, "the date");
    if (!d) return host::fail(d.reason());
    days.mark(*d,
              tab == std::string_view::npos ? std::string() : std::string(line.substr(tab + 1)));
    return {};
}

enum class Got { line, end, tooLong };

// The next line of in, without its line end. A line longer than the host reads of any file is
// read no further, so no file (not even /dev/zero) makes the calendar hold more than that.
Got nextLine(std::FILE* in, std::string& line) {
    line.clear();
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        // Tested before the length, so a line of exactly kLongestLine bytes passes when its line
        // end comes next.
        if (c == '\n') return Got::line;
        if (line.size() == host::files::kLongestLine) return Got::tooLong;
        line += static_cast<char>(c);
    }
    // A last line without a line end still counts as a line. An empty line in mid-file has already
    // returned Got::line above, so it does not end the reading.
    return line.empty() ? Got::end : Got::line;
}

// The marked days of one --marks FILE; a line that names no date, or is too long to be one, is
// told with the file and its line number.
host::Result<void> readMarks(host::DayRules& days, const std::string& file, const Reading& r,
                             std::FILE* in) {
    const Options& o = r.o;
    // Owns only a file opened here and closes it on every return; for "-" it stays empty, so the
    // caller's stream is left open.
    std::unique_ptr<std::FILE, Closer> opened;
    if (file == "-" && o.frontend && o.frontend->name == "--headless" && o.script.empty())
        return host::fail(
            "--marks - reads standard input, where --headless reads its script "
            "(give the script with --script FILE)");
    if (file != "-") {
        opened.reset(std::fopen(file.c_str(), "re"));
        if (!opened) return host::fail("--marks " + shown(file) + ": " + std::strerror(errno));
        in = opened.get();
    }
    const std::string name = file == "-" ? "standard input" : shown(file);
    std::string line;
    for (int number = 1;; ++number) {
        const Got got = nextLine(in, line);
        if (got == Got::end) break;
        const std::string where = "--marks " + name + " line " + std::to_string(number) + ": ";
        if (got == Got::tooLong)
            return host::fail(where + "longer than " + std::to_string(host::files::kLongestLine) +
                              " bytes");
        // Files with CR LF line ends would otherwise carry the '\r' into the date or the note.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are skipped but still counted, so the number in a message matches the file.
        if (host::trimBlanks(line).empty()) continue;
        if (const auto read = markLine(days, line, r); !read)
            return host::fail(where + read.reason());
    }
    // fgetc gives EOF for a read error as well as for the end, so only ferror tells a broken read
    // from a complete one.
    if (std::ferror(in)) return host::fail("--marks " + name + ": cannot be read");
    return {};
}

host::Result<void> readBounds(host::DayRules& days, const Reading& r) {
    const Options& o = r.o;
    if (o.min) {
        const auto d = r.date(*o.min, "--min");
        if (!d) return host::fail(d.reason());
        days.first = *d;
    }
    if (o.max) {
        const auto d = r.date(*o.max, "--max");
        if (!d) return host::fail(d.reason());
        days.last = *d;
    }
    // Equal bounds pass and leave a single day; with one bound absent there is nothing to compare.
    if (days.first && days.last && *days.first > *days.last)
        return host::fail("--min " + host::format(*days.first, "D8") + " lies after --max " +
                          host::format(*days.last, "D8"));
    return {};
}

host::Result<void> readMarked(host::DayRules& days, const Reading& r, std::FILE* in) {
    const Options& o = r.o;
    for (const std::string& mark : o.marks) {
        // Splits at the first '=': "10/21/1994=a=b" gives the date 10/21/1994 and the note "a=b";
        // without '=' the note is empty.
        const std::size_t eq = mark.find('=');
        const auto d = r.date(mark.substr(0, eq), "--mark");
        if (!d) return host::fail(d.reason());
        days.mark(*d, eq == std::string::npos ? std::string() : mark.substr(eq + 1));
    }
    for (const std::string& file : o.marksFiles)
        if (const auto read = readMarks(days, file, r, in); !read) return host::fail(read.reason());
    days.onlyMarked = o.onlyMarked;
    // Needs the bounds and all marks in place, so it comes last.
    if (o.onlyMarked && !days.nearest(r.today))
        return host::fail("--only-marked, but no marked day lies between --min and --max");
    return {};
}

}  // namespace

// Compares with the full name and its first three letters only: "TUE" gives 3, while "tues" gives
// 0.
int weekdayNamed(std::string_view text) {
    for (int w = 1; w <= 7; ++w) {
        const std::string_view name = host::civil::kWeekdayNames[w - 1];
        if (host::equalsNoCase(text, name) || host::equalsNoCase(text, name.substr(0, 3))) return w;
    }
    return 0;
}

host::Result<host::DatePreferences> personsCalendar(const Options& o, host::Date today,
                                                    std::FILE* in) {
    host::DatePreferences p;
    if (o.locale) {
        host::Result<host::DateNames> names = host::DateNames::ofLocale(*o.locale);
        if (!names) return host::fail("--locale: " + names.reason());
        // Replaces the names as a whole, so the first weekday is set after it or would be lost.
        p.names = std::move(names).value();
    }
    if (!o.firstDay.empty()) {
        const int w = weekdayNamed(o.firstDay);
        if (w == 0)
            return host::fail("--first-day takes sun, mon, tue, wed, thu, fri or sat, not " +
                              shown(o.firstDay));
        p.names.setFirstWeekday(w);
    }
    p.weekNumbers = o.weekNumbers;
    const Reading r{o, today, p.names};
    if (const auto read = readBounds(p.days, r); !read) return host::fail(read.reason());
    if (const auto read = readMarked(p.days, r, in); !read) return host::fail(read.reason());
    if (o.date) {
        const auto d = r.date(*o.date, "--date");
        // A date that does not parse raises no error here; only one that was read is held against
        // the rules.
        if (d && !p.days.allows(*d)) {
            return host::fail("--date " + host::format(*d, "D8") +
                              (p.days.inBounds(*d) ? " is no marked day (--only-marked)"
                                                   : " lies outside --min .. --max"));
        }
    }
    return p;
}

}  // namespace app
