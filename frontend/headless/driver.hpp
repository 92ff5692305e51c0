// The scripted driver: a front end that reads the person's actions from a script, one
// command a line, and prints what the script asks to see. The commands themselves are in
// commands/, one file per group, found through one table.
#pragma once

#include <deque>
#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frontend/entry.hpp"
#include "frontend/headless/words.hpp"
#include "host/result.hpp"
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/services.hpp"
#include "host/runtime/window.hpp"

namespace headless {

class Driver : public frontend::Run {
  public:
    // Writes a window's picture to a file, or says why it cannot.
    using Snapshot =
        std::function<host::Result<void>(const host::Window&, const std::string& file)>;

    Driver(std::istream& in, std::ostream& out, Snapshot snapshot = {});

    void beep() override;
    void message(std::string_view text) override;
    void errorShow(std::string_view text) override;
    void view(std::string_view text) override;
    void notice(std::string_view text) override;
    // Prints "error: TEXT": a failed method ends the run with status 2 unless the command it
    // failed in was expected to fail (`fails COMMAND`).
    void methodFailed(std::string_view text) override;
    bool deliverNext(host::DesktopView& desktop) override;
    // Time passes only by `wait`, so transcripts stay exact.
    bool simulatesTime() const override { return true; }
    // The result as the transcript shows it, `result "VALUE"`; a script with an error ends
    // with status 2.
    int finish(const std::optional<std::string>& result, int status) override;

    // With echo on, each command read from the script is printed after "> " before its output,
    // so the output reads as a transcript.
    void echoCommands(bool on);

    // The longest script line carried out; a longer one is an error.
    static constexpr std::size_t kLineLimit = std::size_t{64} * 1024;
    // Carries out one line of a script; blank lines and comments do nothing.
    void execute(host::DesktopView& desktop, std::string_view line);
    // Carries out a command given as its words, the verb first.
    void run(host::DesktopView& desktop, std::span<const Word> words);
    // Carries out the command words, in which a form's method is expected to fail: its error
    // line is printed, and the run's status is kept. A command in which none fails is an error.
    void expectFailure(host::DesktopView& desktop, std::span<const Word> words);
    bool hadErrors() const { return errors_ > 0; }
    // Prints "error: TEXT", TEXT shortened and printable: it may repeat the script's words.
    void error(const std::string& text);

    // For the commands: where their output goes, the window a title names (with an error
    // when none, or when it must be visible and is not), an object of it by name or text.
    std::ostream& out() { return out_; }
    host::Window* window(host::DesktopView& d, const Word& title, bool mustBeVisible);
    host::Object object(host::Window& w, const Word& name);
    // The front-end services the forms asked for since the last call, one line each: the last
    // kLogLimit of them, after a line saying how many earlier ones were dropped.
    static constexpr std::size_t kLogLimit = 10'000;
    std::vector<std::string> takeLog();
    const Snapshot& snapshot() const { return snapshot_; }

  private:
    enum class Read { line, tooLong, end };
    struct LineRead {
        Read got;
        std::string_view line;
    };
    LineRead readLine(std::string& buffer);
    // The buffers of a line and its words, one pair for each command being carried out: a
    // command that waits on a form reads the next lines while its own words are in use.
    struct Scratch {
        std::string line;
        std::vector<Word> words;
    };
    Scratch& scratch();
    void record(std::string line);
    // Whether the command being carried out expects a method to fail, and how many did.
    struct Expectation {
        bool failure = false;
        int failed = 0;
    };

    std::istream& in_;
    std::ostream& out_;
    Snapshot snapshot_;
    std::deque<std::string> log_;
    std::size_t dropped_ = 0;  // entries that fell out of log_ since the last takeLog()
    int errors_ = 0;
    bool echo_ = false;
    std::deque<Scratch> scratch_;  // by depth, kept for the next lines
    std::size_t depth_ = 0;        // the commands being carried out
    Expectation expected_;         // of the innermost command being carried out
};

// A script line without the blanks around it: the command as a transcript shows it.
std::string_view commandText(std::string_view line);

// The entry point: the driver reading settings.script (standard input when "") and writing to
// standard output.
frontend::Run* open(const frontend::Settings& settings, std::string* why);

}  // namespace headless
