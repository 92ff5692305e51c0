#include "frontend/terminal/terminal.hpp"

#include <curses.h>

#include <clocale>
#include <csignal>
#include <iostream>

#include "frontend/terminal/cells.hpp"
#include "frontend/terminal/date_words.hpp"
#include "frontend/terminal/signals.hpp"
#include "host/date.hpp"

// The panel library keeps one block for the screen's own bottom panel and frees it only in its
// debugging builds; the leak checker of the sanitizer builds is told so, by the name its
// runtime looks for.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:new_panel\n";
}

namespace terminal {

namespace {

constexpr int kInterrupted = 130;

bool closesBox(int code) {
    return code == '\r' || code == '\n' || code == KEY_ENTER || code == 27;
}

}  // namespace

bool Terminal::start(std::string& error) {
    if (started_) return true;
    (void)std::setlocale(LC_CTYPE, "");  // without a UTF-8 locale, plain characters are drawn
    if (!installSignals()) {
        error = "cannot set up the signal handlers";
        return false;
    }
    if (!tty_.open(error)) {
        uninstallSignals();
        return false;
    }
    screen_.start();
    input_.start(tty_.fd(), signalFd());
    started_ = true;
    dirty_ = true;
    return true;
}

void Terminal::stop() {
    if (!started_) return;
    screen_.stop();
    tty_.close();
    uninstallSignals();
    started_ = false;
}

void Terminal::end(int status) {
    if (!ended_) status_ = status;
    ended_ = true;
}

void Terminal::beep() {
    if (started_) ::beep();
}

void Terminal::message(std::string_view text) {
    statusLine_.assign(text);
    dirty_ = true;
}

void Terminal::errorShow(std::string_view text) {
    modal("Error", text);
}
void Terminal::view(std::string_view text) {
    modal("View", text);
}

bool Terminal::deliverNext(host::Desktop& d) {
    desktop_ = &d;
    while (!ended_ && started_) {
        if (dirty_ && !d.screenHeld()) paint(d);
        const auto in = input_.next();
        if (!in) continue;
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

void Terminal::paint(host::Desktop& d) {
    announceSelection(d);
    screen_.paint(d, statusLine_);
    dirty_ = false;
}

// The chosen day in words whenever it changes, for those who cannot see the yellow.
void Terminal::announceSelection(const host::Desktop& d) {
    const host::Window* w = d.active();
    if (!w) return;
    const host::Object date = w->find("wkDATE");
    if (!date.isAssigned()) return;
    if (w->id() == announcedId_ && date.text() == announcedText_) return;
    announcedId_ = w->id();
    announcedText_ = date.text();
    if (std::string words = dateInWords(announcedText_, host::today()); !words.empty())
        statusLine_ = std::move(words);
}

Terminal::Outcome Terminal::handle(host::Desktop& d, const Input& in) {
    switch (in.kind) {
        case Input::Kind::signal:
            return handleSignals();
        case Input::Kind::hangup:
            end(128 + SIGHUP);
            return Outcome::ended;
        case Input::Kind::key:
            return handleKey(d, in.code);
        case Input::Kind::click:
        case Input::Kind::doubleClick:
            return handleClick(d, in);
    }
    return Outcome::handled;
}

Terminal::Outcome Terminal::handleKey(host::Desktop& d, int code) {
    if (const Command c = commandFor(code); c != Command::none) return handleCommand(d, c);
    if (code == KEY_RESIZE) {  // curses has taken the new size already
        redrawAll();
        return Outcome::handled;
    }
    const auto press = keyPressFor(code);
    if (!press) return Outcome::handled;
    // On a screen too small to show the active window only Esc still reaches it.
    if (screen_.tooSmall() && press->vchar != "VK_ESCAPE") return Outcome::handled;
    if (!d.active()) {
        beep();
        return Outcome::handled;
    }
    d.key(*press);
    return Outcome::delivered;
}

Terminal::Outcome Terminal::handleClick(host::Desktop& d, const Input& in) {
    const Hit hit = screen_.hitAt(in.col, in.row);
    host::Window* w = hit.kind == HitKind::none ? nullptr : d.find(hit.id);
    if (!w) return Outcome::handled;
    switch (hit.kind) {
        case HitKind::content: {
            const TwipsPoint p = cellCentre(hit.col, hit.row);
            if (in.kind == Input::Kind::doubleClick)
                d.doubleClick(*w, p.x, p.y);
            else
                d.click(*w, p.x, p.y);
            break;
        }
        case HitKind::minimize:
            d.personMinimize(*w);
            break;
        case HitKind::close:
            d.personClose(*w);
            break;
        default:
            d.activate(*w);
            break;  // the title bar, the frame, an icon
    }
    return Outcome::delivered;
}

Terminal::Outcome Terminal::handleCommand(host::Desktop& d, Command c) {
    host::Window* active = d.active();
    switch (c) {
        case Command::nextWindow: {
            host::Window* back = nullptr;
            for (host::Window* w : d.windows())
                if (w->state() != host::WindowState::hidden) back = w;
            if (!back || back == active) return Outcome::handled;
            d.activate(*back);
            return Outcome::delivered;
        }
        case Command::minimize:
        case Command::close:
            if (!active) {
                beep();
                return Outcome::handled;
            }
            if (c == Command::minimize)
                d.personMinimize(*active);
            else
                d.personClose(*active);
            return Outcome::delivered;
        case Command::quit:
            end(0);
            return Outcome::ended;
        case Command::interrupt:
            end(kInterrupted);
            return Outcome::ended;
        case Command::suspend:
            tty_.suspend();
            redrawAll();
            return Outcome::handled;
        case Command::redraw:
            redrawAll();
            return Outcome::handled;
        case Command::none:
            break;
    }
    return Outcome::handled;
}

Terminal::Outcome Terminal::handleSignals() {
    for (const int signo : takeSignals()) {
        switch (signo) {
            case SIGINT:
                end(kInterrupted);
                break;
            case SIGTERM:
            case SIGHUP:
                end(128 + signo);
                break;
            case SIGTSTP:
                tty_.suspend();
                redrawAll();
                break;
            case SIGCONT:
                tty_.resume();
                redrawAll();
                break;
            case SIGWINCH:
                tty_.resize();
                redrawAll();
                break;
            default:
                break;
        }
    }
    return ended_ ? Outcome::ended : Outcome::handled;
}

void Terminal::redrawAll() {
    screen_.invalidate();
    dirty_ = true;
}

// A box over the desktop that holds the form's method until the person has read it.
void Terminal::modal(const std::string& title, std::string_view text) {
    if (!started_) {
        std::cerr << "formhost: " << text << '\n';
        return;
    }
    if (ended_) return;
    screen_.showBox(title, std::string(text));
    for (bool first = true; !ended_; first = false) {
        if (first || dirty_) repaintUnderBox();
        const auto in = input_.next();
        if (in && modalInput(*in)) break;
    }
    screen_.closeBox();
    dirty_ = true;
}

// The desktop as far as it may show (not while the screen is held), with the box on top.
void Terminal::repaintUnderBox() {
    // While the screen is held the windows stay as they were: curses keeps them.
    if (desktop_ && !desktop_->screenHeld())
        paint(*desktop_);
    else
        screen_.paintBare(statusLine_);
    dirty_ = false;
}

// True when the input closes the box.
bool Terminal::modalInput(const Input& in) {
    switch (in.kind) {
        case Input::Kind::click:
        case Input::Kind::doubleClick:
            return true;
        case Input::Kind::signal:
            return handleSignals() == Outcome::ended;
        case Input::Kind::hangup:
            end(128 + SIGHUP);
            return true;
        case Input::Kind::key:
            break;
    }
    switch (commandFor(in.code)) {
        case Command::quit:
            end(0);
            return true;
        case Command::interrupt:
            end(kInterrupted);
            return true;
        case Command::suspend:
            tty_.suspend();
            redrawAll();
            return false;
        case Command::redraw:
            redrawAll();
            return false;
        default:
            break;
    }
    if (in.code == KEY_RESIZE) redrawAll();
    return closesBox(in.code);
}

}  // namespace terminal
