// The controlling terminal, opened beside standard input and output, with its capabilities
// from the terminfo database; its modes for the forms, and the way back to the state it was
// found in.
#pragma once

#include <string>
#include <string_view>

#include <termios.h>

#include "frontend/terminal/writer/capabilities.hpp"
#include "host/result.hpp"

namespace terminal {

class Tty {
  public:
    Tty() = default;
    ~Tty() { close(); }
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Opens /dev/tty, reads its capabilities and takes it for the forms (raw keys, the
    // alternate screen, the keypad's codes, mouse reports), or says why not in one line. Where
    // TERM names an xterm-like terminal this machine has no entry for, xterm's own entry is
    // used, and the value is a notice that says so; otherwise it is "".
    host::Result<std::string> open();
    // Puts the terminal back as open() found it and closes it. Safe to call again.
    void close();
    // Only puts the terminal back, for a process that ends next (close() still may).
    void restore();
    bool isOpen() const { return fd_ >= 0; }

    int fd() const { return fd_; }
    const Capabilities& caps() const { return caps_; }

    // Gives the terminal back to the shell while the process is stopped, then takes it again.
    void suspend();
    // After the process was stopped and continued from outside: the modes again.
    void resume();

  private:
    host::Result<std::string> loadEntry(const std::string& term);
    void enter();
    void leave();

    int fd_ = -1;
    Capabilities caps_;
    std::string enter_, leave_;  // the mode switches, in the terminal's own strings
    bool entered_ = false;
    termios saved_{};
};

// Why a TERM value cannot show forms ("" when it can).
std::string termProblem(const char* term);

// A terminal that speaks xterm's language, by the name it puts in TERM: xterm's own entries
// and the emulators that name themselves ("xterm-kitty", "alacritty", "foot", ...).
bool xtermLike(std::string_view term);

// The entries tried, in turn, for an xterm-like terminal whose own entry is missing.
inline constexpr std::string_view kXtermEntries[] = {"xterm-256color", "xterm"};

}  // namespace terminal
