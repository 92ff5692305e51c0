#include "frontend/terminal/terminal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "frontend/terminal/signals.hpp"
#include "host/date.hpp"
#include "host/text/printable.hpp"

namespace terminal {

host::Result<void> Terminal::start() {
    if (started_) return {};
    (void)std::setlocale(LC_CTYPE, "");  // without a UTF-8 locale, plain characters are drawn
    if (!installSignals()) return host::fail("cannot set up the signal handlers");
    const host::Result<std::string> notice = tty_.open();
    if (!notice) {
        uninstallSignals();
        return host::fail(notice.reason());
    }
    screen_.start(tty_.fd(), tty_.caps());
    if (wakeFds_[0] < 0 && ::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) wakeFds_[0] = -1;
    input_.start(tty_.fd(), signalFd(), tty_.caps().keys);
    if (!notice->empty()) status_.message(host::printable(*notice));
    started_ = true;
    dirty_ = true;
    return {};
}

frontend::Run* open(const frontend::Settings&, std::string* why) {
    auto term = std::make_unique<Terminal>();
    if (const host::Result<void> started = term->start(); !started) {
        *why = started.reason();
        return nullptr;
    }
    return term.release();
}

#ifdef FORMHOST_LEAK_CHECKED
constexpr bool kFreeEverything = true;  // the sanitizer's leak check wants all of it freed
#else
constexpr bool kFreeEverything = false;
#endif

// The forms are closed by now and what is left is memory, which the process's end takes back
// at once, faster than the destructors free it piece by piece.
int Terminal::finish(const std::optional<std::string>& result, int status) {
    if (kFreeEverything) {
        stop();
        return exitStatus_ != 0 ? exitStatus_ : Run::finish(result, status);
    }
    restoreForExit();
    const int ended = exitStatus_ != 0 ? exitStatus_ : Run::finish(result, status);
    (void)std::fflush(stdout);
    std::_Exit(ended);
}

// The pipe outlives every window, so a thread that posts late still writes to it.
Terminal::~Terminal() {
    stop();
    for (int& fd : wakeFds_)
        if (fd >= 0) ::close(std::exchange(fd, -1));
}

// From any thread: one byte ends the wait; a full pipe has ended it already.
void Terminal::wake() {
    if (wakeFds_[1] < 0) return;
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds_[1], &b, 1);
}

// The wait ended for work another thread posted: the pipe emptied for the next.
bool Terminal::woken() {
    char drained[64];
    bool any = false;
    while (wakeFds_[0] >= 0 && ::read(wakeFds_[0], drained, sizeof drained) > 0) any = true;
    return any;
}

void Terminal::stop() {
    if (!started_) return;
    screen_.stop();
    tty_.close();
    uninstallSignals();
    started_ = false;
}

void Terminal::restoreForExit() {
    if (started_) tty_.restore();
}

void Terminal::end(int status) {
    if (!ended_) exitStatus_ = status;
    ended_ = true;
}

void Terminal::beep() {
    if (started_) screen_.beep();
}

// What a form shows may repeat outside text: control bytes in it are drawn escaped.
void Terminal::message(std::string_view text) {
    status_.message(host::printable(text));
    dirty_ = true;
}

// Only before the terminal has started or after it has stopped: else the desktop shows a box.
// Through C stdio: the terminal run never starts the C++ streams.
void Terminal::errorShow(std::string_view text) {
    host::sayOnStderr(text);
}
void Terminal::view(std::string_view text) {
    errorShow(text);
}

bool Terminal::deliverNext(host::DesktopView& d) {
    while (!ended_ && started_) {
        followBox(d);
        if (dirty_ && !d.screenHeld()) {
            paint(d);
        } else if (dirty_ && d.messageBox()) {
            // The windows stay as the method holding the screen left them: the screen keeps them.
            screen_.paintBare(status_.current());
            dirty_ = false;
        }
        // No longer than the desktop's next timer, nor past work another thread posts: either
        // runs once this turn returns, after the paint above.
        const int timer = d.nextTimerIn();
        const auto in = input_.next(timer, wakeFds_[0]);
        if (!in) {
            if (woken() || timer >= 0) return true;
            continue;
        }
        if (in->kind != Input::Kind::signal && status_.seen()) dirty_ = true;
        switch (handle(d, *in)) {
            case Outcome::delivered:
                return true;
            case Outcome::handled:
                continue;
            case Outcome::ended:
                return false;
        }
    }
    return false;
}

// The host waits for something outside, which the status line says (notice() put it there):
// the status line is drawn, signals are handled, and Esc or the end of the run gives up. Other
// input meanwhile is dropped: the desktop is in the middle of a call. The wait ends as soon as
// ready is readable.
bool Terminal::keepWaiting(std::string_view text, int ready, int timeoutMs) {
    if (!started_ || ended_) return !ended_ && host::Frontend::keepWaiting(text, ready, timeoutMs);
    screen_.paintBare(status_.current());
    const auto in = input_.next(timeoutMs, ready);
    if (!in) return true;
    if (in->kind == Input::Kind::signal) handleSignals();
    if (in->kind == Input::Kind::hangup) end(128 + SIGHUP);
    if (in->kind == Input::Kind::key) {
        const auto press = keyPressFor(in->code);
        if (press && press->vchar == "VK_ESCAPE") return false;
    }
    return !ended_;
}

void Terminal::paint(host::DesktopView& d) {
    screen_.paint(d, status_.update(d));
    dirty_ = false;
}

// The screen's box follows the desktop's; a box that opens or closes repaints the screen.
void Terminal::followBox(const host::DesktopView& d) {
    const host::MessageBox* box = d.messageBox();
    if ((box ? box->id : 0) == shownBox_) return;
    shownBox_ = box ? box->id : 0;
    if (box)
        screen_.showBox(box->title, host::printable(box->text));
    else
        screen_.closeBox();
    dirty_ = true;
}

}  // namespace terminal
