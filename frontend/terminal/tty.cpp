#include "frontend/terminal/tty.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "frontend/terminal/mouse.hpp"
#include "frontend/terminal/signals.hpp"
#include "frontend/terminal/writer/write_all.hpp"

namespace terminal {

namespace {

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

// The capabilities of term's own entry, or of xterm's for an xterm-like terminal this machine
// has none for, which the notice then says.
host::Result<std::string> Tty::loadEntry(const std::string& term) {
    if (auto c = loadCapabilities(term)) {
        caps_ = std::move(*c);
        return std::string();
    }
    if (!xtermLike(term)) return host::fail(unknownType(term));
    for (const std::string_view entry : kXtermEntries) {
        const std::string name(entry);
        if (auto c = loadCapabilities(name)) {
            caps_ = std::move(*c);
            return drawnAs(name, term);
        }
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
    host::Result<std::string> loaded =
        tcgetattr(fd_, &saved_) == 0
            ? loadEntry(term)
            : host::Result<std::string>(host::fail("no terminal: /dev/tty is no terminal"));
    if (!loaded) {
        ::close(fd_);
        fd_ = -1;
        return loaded;
    }
    // In: the alternate screen, the keypad's own codes, the mouse on. Out: all of it undone,
    // the attributes reset and the cursor shown, for the shell.
    enter_ = caps_.enterScreen + caps_.keypadOn + std::string(kMouseOn);
    leave_ = std::string(kMouseOff) + caps_.plain + caps_.showCursor + caps_.keypadOff +
             caps_.leaveScreen;
    enter();
    armEndingSignals(fd_, saved_, leave_);
    return loaded;
}

// Raw keys: every byte as it comes (Ctrl+C and Ctrl+Z too), no echo, no line editing, no
// translation of Return; output as it was.
void Tty::enter() {
    termios raw = saved_;
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    (void)tcsetattr(fd_, TCSADRAIN, &raw);
    writeAll(fd_, enter_);
    entered_ = true;
}

void Tty::leave() {
    if (!entered_) return;
    writeAll(fd_, leave_);
    (void)tcsetattr(fd_, TCSADRAIN, &saved_);
    entered_ = false;
}

void Tty::close() {
    disarmEndingSignals();
    if (fd_ < 0) return;
    leave();
    ::close(fd_);
    fd_ = -1;
}

// A crash after this writes the reset again, to a terminal that already shows it: harmless.
void Tty::restore() {
    if (fd_ >= 0) leave();
}

void Tty::suspend() {
    if (fd_ < 0) return;
    leave();
    stopProcess();
    enter();
}

// Stopped from outside, the process finds the terminal as the shell left it: the modes again.
void Tty::resume() {
    if (fd_ >= 0) enter();
}

}  // namespace terminal
