#include "frontend/headless/driver.hpp"

#include <iterator>
#include <limits>
#include <utility>

#include "frontend/headless/commands/commands.hpp"
#include "frontend/headless/fatal_signals.hpp"
#include "host/text/printable.hpp"

namespace headless {

Driver::Driver(std::istream& in, std::ostream& out, Snapshot snapshot)
    : in_(in), out_(out), snapshot_(std::move(snapshot)) {}

void Driver::echoCommands(bool on) {
    echo_ = on;
}

void Driver::beep() {
    record("beep");
}
void Driver::message(std::string_view t) {
    record("message " + quote(t));
}
void Driver::errorShow(std::string_view t) {
    record("errorShow " + quote(t));
}
void Driver::view(std::string_view t) {
    record("view " + quote(t));
}
// A notice is also said at once on standard error, for a run whose script never asks the log.
// It may repeat a path from the command line, so an overlong one is cut.
void Driver::notice(std::string_view t) {
    record("notice " + host::shortened(quote(t)));
    host::sayOnStderr(t);
}

void Driver::methodFailed(std::string_view text) {
    out_ << "error: " << host::shortened(host::printable(text)) << '\n';
    if (expected_.failure)
        ++expected_.failed;
    else
        ++errors_;
}

// Drops the oldest entry once the log passes kLogLimit: after 10,003 records it holds the last
// 10,000 and dropped_ is 3.
void Driver::record(std::string line) {
    log_.push_back(std::move(line));
    if (log_.size() > kLogLimit) {
        log_.pop_front();
        ++dropped_;
    }
}

std::vector<std::string> Driver::takeLog() {
    std::vector<std::string> lines;
    // One place more than the log needs, for the line about dropped entries.
    lines.reserve(log_.size() + 1);
    if (dropped_ > 0) lines.push_back("dropped " + std::to_string(dropped_) + " earlier entries");
    std::move(log_.begin(), log_.end(), std::back_inserter(lines));
    log_.clear();
    dropped_ = 0;
    return lines;
}

int Driver::finish(const std::optional<std::string>& result, int status) {
    if (result) out_ << "result " << quote(*result) << '\n';
    out_.flush();
    return hadErrors() ? 2 : status;
}

void Driver::error(const std::string& text) {
    ++errors_;
    out_ << "error: " << host::shortened(host::printable(text)) << '\n';
}

// The next line of the script, without its newline, as a view of line_; a line of more than
// kLineLimit bytes is read to its end but not kept, so no script can make the driver hold more
// than that of it. The stream's own getline and ignore look for the newline a buffer at a time.
Driver::LineRead Driver::readLine(std::string& buffer) {
    buffer.resize(kLineLimit + 1);
    in_.getline(buffer.data(), std::streamsize(buffer.size()));
    const auto got = std::size_t(in_.gcount());
    if (in_.fail() && !in_.eof() && got == kLineLimit) {  // no newline within the limit
        in_.clear();
        in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return {Read::tooLong, {}};
    }
    if (got == 0 && in_.eof()) return {Read::end, {}};
    in_.clear(in_.rdstate() & std::ios::eofbit);
    const bool newline = !in_.eof();  // the newline was read and counted, not kept
    return {Read::line, std::string_view(buffer.data(), newline ? got - 1 : got)};
}

Driver::Scratch& Driver::scratch() {
    while (scratch_.size() <= depth_) scratch_.emplace_back();
    return scratch_[depth_];
}

bool Driver::deliverNext(host::DesktopView& desktop) {
    while (true) {
        out_.flush();  // every answer is out before the next command is waited for
        const auto [got, line] = readLine(scratch().line);
        if (got == Read::end) return false;
        if (got == Read::tooLong) {
            error("a script line longer than " + std::to_string(kLineLimit) + " bytes");
            return true;
        }
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string command = host::printable(commandText(line));
        noteCommand(command);
        // The echo is out before the command runs, so a run that dies in it still shows it.
        if (echo_) out_ << "> " << command << std::endl;
        execute(desktop, line);
        return true;
    }
}

void Driver::execute(host::DesktopView& desktop, std::string_view line) {
    std::vector<Word>& words = scratch().words;
    if (!splitWords(line, words)) return error("unclosed quote in: " + std::string(line));
    if (words.empty() || words.front().text.starts_with('#')) return;
    // A command read while an outer one waits on a form expects nothing of the outer one.
    const Expectation outer = std::exchange(expected_, {});
    run(desktop, words);
    expected_ = outer;
}

void Driver::run(host::DesktopView& desktop, std::span<const Word> words) {
    const std::string_view verb = words.front().text;
    const Args args = words.subspan(1);
    for (const Command& c : commands()) {
        if (c.verb != verb) continue;
        if (args.size() < c.minArgs || args.size() > c.maxArgs)
            return error("usage: " + std::string(c.usage));
        // Lines read while it runs (events for a form it waits on) take buffers of their own.
        struct Deeper {
            std::size_t& depth;
            explicit Deeper(std::size_t& d) : depth(++d) {}
            ~Deeper() { --depth; }
            Deeper(const Deeper&) = delete;
            Deeper& operator=(const Deeper&) = delete;
        } deeper(depth_);
        return c.run(*this, desktop, args);
    }
    error("unknown command " + quote(verb));
}

void Driver::expectFailure(host::DesktopView& desktop, std::span<const Word> words) {
    expected_ = {true, 0};
    run(desktop, words);
    if (expected_.failed == 0) error("fails " + words.front().text + ": no form method failed");
}

host::Window* Driver::window(host::DesktopView& d, const Word& title, bool mustBeVisible) {
    host::Window* w = d.findByTitle(title.text);
    if (!w) {
        error("no window " + quote(title.text));
        return nullptr;
    }
    if (mustBeVisible && !w->visible()) {
        error("window " + quote(title.text) + " is " + std::string(host::stateName(w->state())));
        return nullptr;
    }
    return w;
}

// On failure the error is already reported and the object returned is unassigned, so a caller
// tests isAssigned() and need not print anything more.
host::Object Driver::object(host::Window& w, const Word& name) {
    if (!name.byText) {
        host::Object o = w.find(name.text);
        if (!o.isAssigned()) error("no object " + quote(name.text) + " in " + quote(w.title()));
        return o;
    }
    // Several objects may show the same text; the first in the window's order wins.
    for (host::Object o : w.objects())
        if (o.text() == name.text) return o;
    error("no object with the text " + quote(name.text) + " in " + quote(w.title()));
    return host::Object();
}

std::string_view commandText(std::string_view line) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return {};
    // For two blanks, "vars Main", a blank and a carriage return, start is 2 and the last
    // non-blank is at 10, so 9 characters are kept.
    return line.substr(start, line.find_last_not_of(kBlanks) - start + 1);
}

}  // namespace headless
