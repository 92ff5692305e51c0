// The terminal front end: the desktop drawn on the controlling terminal in the terminal's own
// capabilities, and the person's keys and clicks delivered to it. Standard output stays free for
// the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/entry.hpp"
#include "frontend/terminal/input.hpp"
#include "frontend/terminal/keys.hpp"
#include "frontend/terminal/status_tracker.hpp"
#include "frontend/terminal/tty.hpp"
#include "frontend/terminal/writer/screen.hpp"
#include "host/result.hpp"
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/window.hpp"

namespace terminal {

class Terminal : public frontend::Run {
  public:
    Terminal() = default;
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Opens /dev/tty and takes it for the forms, or gives a one-line reason when there is no
    // terminal, TERM is unset or "dumb", or the terminfo database does not know the terminal.
    host::Result<void> start();
    // Puts the terminal back exactly as start() found it. Safe to call again.
    void stop();
    // The same for a process that ends next: only the terminal is put back; the memory and
    // the signal handlers are left to the process's end.
    void restoreForExit();
    // 130 after Ctrl+C or SIGINT, 128 + the signal after SIGTERM or SIGHUP, else 0.
    int exitStatus() const { return exitStatus_; }

    void beep() override;
    void message(std::string_view text) override;
    void errorShow(std::string_view text) override;
    void view(std::string_view text) override;
    bool showsMessageBoxes() const override { return started_; }
    void changed() override { dirty_ = true; }
    bool deliverNext(host::DesktopView& desktop) override;
    void wake() override;
    bool keepWaiting(std::string_view text, int ready, int timeoutMs) override;
    void abandon() override { stop(); }
    // The terminal as start() found it, then the result on standard output; the status of a
    // signal that ended the run wins.
    int finish(const std::optional<std::string>& result, int status) override;

  private:
    static constexpr int kInterrupted = 130;  // the shell's status after Ctrl+C
    enum class Outcome { delivered, handled, ended };
    // Where input goes: to the desktop, the open message box or the terminal's own commands.
    Outcome handle(host::DesktopView& d, const Input& in);
    Outcome handleKey(host::DesktopView& d, int code);
    Outcome handleClick(host::DesktopView& d, const Input& in);
    Outcome handleWheel(host::DesktopView& d, const Input& in);
    Outcome handleCommand(host::DesktopView& d, Command c);
    Outcome handleSignals();
    Outcome deliver(host::DesktopView& d, const host::Input& in);
    void redrawAll();
    // The screen, painted from the desktop; the box it shows follows the desktop's.
    void paint(host::DesktopView& d);
    void followBox(const host::DesktopView& d);
    bool woken();
    void end(int status);

    Tty tty_;
    Screen screen_;
    InputReader input_;
    bool started_ = false;
    bool dirty_ = true;
    bool ended_ = false;
    int exitStatus_ = 0;
    StatusTracker status_;
    std::uint64_t shownBox_ = 0;  // the desktop's box the screen shows, 0 for none
    int wakeFds_[2] = {-1, -1};   // a pipe another thread writes to when it posts work
};

// The entry point: the terminal started on /dev/tty, or why it cannot be.
frontend::Run* open(const frontend::Settings& settings, std::string* why);

}  // namespace terminal
