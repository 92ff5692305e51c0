#include "frontend/terminal/tty.hpp"

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "frontend/terminal/mouse.hpp"
#include "frontend/terminal/signals.hpp"

namespace terminal {

namespace {

// What an ending signal writes to leave the terminal usable: mouse reports and bracketed paste
// off, the alternate screen left, attributes reset, the cursor shown, the keypad in its normal
// mode.
constexpr std::string_view kEndingReset =
    "\x1b[?2004l\x1b[?1006l\x1b[?1000l\x1b[?1049l\x1b[0m\x1b[?25h\x1b[?1l\x1b>";

std::string unknownType(const std::string& term) {
    return "the terminal type \"" + term +
           "\" is unknown here or cannot show forms: install its terminfo entry, or run with "
           "TERM=xterm-256color";
}

std::string drawnAs(const std::string& entry, const std::string& term) {
    return "drawn as " + entry + ": TERM=" + term + " has no terminfo entry here";
}

}  // namespace

std::string termProblem(const char* term) {
    if (!term || !*term) return "TERM is not set: no terminal to show the form on";
    if (std::string_view(term) == "dumb")
        return "the terminal (TERM=dumb) cannot show forms; use --headless";
    return {};
}

bool xtermLike(std::string_view term) {
    constexpr std::string_view kOwnNames[] = {"alacritty", "foot",    "kitty",   "wezterm",
                                              "ghostty",   "contour", "konsole", "gnome",
                                              "vte",       "iterm",   "iterm2",  "termite"};
    if (term.empty() || term.size() > 64) return false;
    for (const char c : term)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+'))
            return false;
    const std::string_view family = term.substr(0, term.find('-'));
    if (family == "xterm") return true;
    for (const std::string_view name : kOwnNames)
        if (family == name) return true;
    return false;
}

// curses on the terminal with term's own entry, or with xterm's for an xterm-like terminal
// this machine has none for, which the notice then says.
host::Result<std::string> Tty::startCurses(const std::string& term) {
    screen_ = newterm(term.c_str(), out_, in_);
    if (screen_) return std::string();
    if (!xtermLike(term)) return host::fail(unknownType(term));
    for (const std::string_view entry : kXtermEntries) {
        const std::string name(entry);
        screen_ = newterm(name.c_str(), out_, in_);
        if (screen_) return drawnAs(name, term);
    }
    return host::fail(unknownType(term));
}

host::Result<std::string> Tty::open() {
    if (isOpen()) return std::string();
    const char* termValue = std::getenv("TERM");
    if (std::string problem = termProblem(termValue); !problem.empty())
        return host::fail(std::move(problem));
    const std::string term(termValue ? termValue : "");
    fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        return host::fail(std::string("no terminal: cannot open /dev/tty: ") +
                          std::strerror(errno));
    tcgetattr(fd_, &saved_);
    in_ = fdopen(fd_, "r");
    out_ = fdopen(::dup(fd_), "w");
    host::Result<std::string> started =
        in_ && out_ ? startCurses(term) : host::Result<std::string>(host::fail(unknownType(term)));
    if (!started) {
        close();
        return started;
    }
    // Until curses has once come back from endwin(), it sends every cursor move on its own, so
    // an update went out in as many writes as it has moves; out and straight back, it sends
    // each update in one.
    endwin();
    doupdate();
    enterCurses();
    armEndingSignals(fd_, saved_, kEndingReset);
    return started;
}

void Tty::enterCurses() {
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    // No look for typed-ahead keys in the middle of an update: it costs a poll and a write
    // for each line changed, and the input waits for the whole update anyway.
    typeahead(-1);
    set_escdelay(25);
    writeRaw(kMouseOn);
}

// endwin() puts back the terminal modes curses found, which are those open() saved: the same
// terminal, so once is enough.
void Tty::leaveCurses() {
    writeRaw(kMouseOff);
    endwin();
}

void Tty::close() {
    disarmEndingSignals();
    if (screen_) {
        if (!restored_) leaveCurses();
        delscreen(screen_);
        screen_ = nullptr;
    }
    restored_ = false;
    if (in_)
        (void)std::fclose(in_);
    else if (fd_ >= 0)
        ::close(fd_);
    if (out_) (void)std::fclose(out_);
    in_ = out_ = nullptr;
    fd_ = -1;
}

// A crash after this writes the reset again, to a terminal that already shows it: harmless.
void Tty::restore() {
    if (!screen_ || restored_) return;
    leaveCurses();
    restored_ = true;
}

void Tty::writeRaw(std::string_view bytes) const {
    if (out_) (void)std::fflush(out_);
    for (std::size_t done = 0; fd_ >= 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n <= 0 && errno != EINTR) return;
        if (n > 0) done += std::size_t(n);
    }
}

void Tty::suspend() {
    if (!screen_) return;
    leaveCurses();
    stopProcess();
    reset_prog_mode();
    enterCurses();
    resize();
    clearok(curscr, TRUE);
}

void Tty::resume() {
    if (!screen_) return;
    reset_prog_mode();
    writeRaw(kMouseOn);
    clearok(curscr, TRUE);
}

void Tty::resize() {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resizeterm(ws.ws_row, ws.ws_col);
}

}  // namespace terminal
