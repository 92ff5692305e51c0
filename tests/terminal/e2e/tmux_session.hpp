// A program run on a terminal of its own: a private tmux server holding one pane, typed into
// with send-keys and read back with capture-pane.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace e2e {

bool tmuxAvailable();  // and bash, which runs the pane's job

// s in single quotes for the shell, whatever it holds.
std::string shellQuote(const std::string& s);

class TmuxSession {
  public:
    // Runs formhost with args in a cols x rows pane, in a fresh directory of its own that is
    // also the pane's HOME (and XDG directories), with no shell history; env holds NAME=VALUE
    // settings for it, setup shell commands run there first. The tmux server ends with the
    // session, or soon after the test's process should it end first. When the directory cannot
    // be made the test fails at once and every wait gives up at once.
    TmuxSession(int cols, int rows, const std::vector<std::string>& args,
                const std::vector<std::string>& env = {}, const std::string& setup = "");
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    std::string screen(bool withAttributes = false) const;
    // Polls the screen until pred holds or the time is up; the last screen seen.
    bool waitFor(const std::function<bool(const std::string&)>& pred,
                 std::chrono::milliseconds limit = std::chrono::seconds(15));
    bool waitForText(const std::string& text,
                     std::chrono::milliseconds limit = std::chrono::seconds(15));
    const std::string& lastScreen() const { return last_; }

    void keys(const std::vector<std::string>& names) const;  // tmux key names: Right, Enter...
    void raw(const std::string& bytes) const;                // bytes as the terminal sends them
    // A left click (or two) on a screen cell, as SGR mouse reports.
    void click(int col, int row, int times = 1) const;
    void resize(int cols, int rows) const;
    std::pair<int, int> cursor() const;
    // A tmux format about the pane ("#{alternate_on}"), as tmux gives it.
    std::string paneFormat(const std::string& format) const;

    // The exit status of formhost, once it has ended.
    std::optional<int> waitExit(std::chrono::milliseconds limit = std::chrono::seconds(15));
    std::string output() const;     // its standard output
    std::string errors() const;     // its standard error
    bool terminalRestored() const;  // the stty settings after are those before
    int pid() const;                // formhost's process id
    // The pane's shell runs formhost as a job; when the job stops it leaves the file
    // "stopped" and waits for the file "go" to bring the job back with fg.
    bool waitForFile(const std::string& name,
                     std::chrono::milliseconds limit = std::chrono::seconds(15)) const;
    void touch(const std::string& name) const;

    // The cell where text first appears on the screen; (-1, -1) when it does not.
    static std::pair<int, int> find(const std::string& screen, const std::string& text);

  private:
    std::string tmux(const std::string& args) const;
    std::string file(const std::string& name) const;

    testing_support::TempDir scratch_;
    std::string socket_, dir_;
    pid_t guard_ = -1;
    std::string last_;
};

}  // namespace e2e
