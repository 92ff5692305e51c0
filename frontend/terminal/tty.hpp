// The controlling terminal, opened beside standard input and output, with curses on it; and
// the way back to the state it was found in.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <termios.h>

struct screen;

namespace terminal {

class Tty {
  public:
    Tty() = default;
    ~Tty() { close(); }
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Opens /dev/tty and starts curses on it; false with a one-line reason. Where TERM names
    // an xterm-like terminal this machine has no entry for, curses starts with xterm's own
    // entry, and notice says so.
    bool open(std::string& error, std::string& notice);
    // Ends curses and puts the terminal back as open() found it. Safe to call again.
    void close();
    bool isOpen() const { return screen_ != nullptr; }

    int fd() const { return fd_; }
    // Bytes for the terminal itself, past curses (mode switches).
    void writeRaw(std::string_view bytes) const;

    // Leaves curses for the shell while the process is stopped, then takes the screen back.
    void suspend();
    // After the process was stopped and continued from outside: the modes again.
    void resume();
    // Takes the terminal's new size.
    void resize();

  private:
    bool startCurses(const std::string& term, std::string& notice);
    void leaveCurses();
    void enterCurses();

    int fd_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    screen* screen_ = nullptr;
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
