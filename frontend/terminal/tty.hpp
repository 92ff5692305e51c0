// The controlling terminal, opened beside standard input and output, with curses on it; and
// the way back to the state it was found in.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <termios.h>

#include "host/result.hpp"

struct screen;

namespace terminal {

class Tty {
  public:
    Tty() = default;
    ~Tty() { close(); }
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Opens /dev/tty and starts curses on it, or says why not in one line. Where TERM names
    // an xterm-like terminal this machine has no entry for, curses starts with xterm's own
    // entry, and the value is a notice that says so; otherwise it is "".
    host::Result<std::string> open();
    // Ends curses and puts the terminal back as open() found it. Safe to call again.
    void close();
    // Only puts the terminal back, for a process that ends next: curses' memory, the
    // descriptors and the crash handlers are left to the process's end (close() still may).
    void restore();
    bool isOpen() const { return screen_ != nullptr; }

    int fd() const { return fd_; }

    // Leaves curses for the shell while the process is stopped, then takes the screen back.
    void suspend();
    // After the process was stopped and continued from outside: the modes again.
    void resume();
    // Takes the terminal's new size.
    void resize();

  private:
    host::Result<std::string> startCurses(const std::string& term);
    void leaveCurses();
    void enterCurses();
    // Bytes for the terminal itself, past curses (mode switches).
    void writeRaw(std::string_view bytes) const;

    int fd_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    screen* screen_ = nullptr;
    bool restored_ = false;  // restore() has put the terminal back; curses is still there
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
