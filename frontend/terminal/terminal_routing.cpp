// Where the person's keys, clicks and the process's signals go: to the desktop, or to the
// terminal's own commands. While the desktop runs a message box (Desktop::messageBox()), the
// box takes them: Enter, Esc or a click closes it, and the terminal's own commands work as they
// do without a box.
#include <csignal>

#include "frontend/keys/key_names.hpp"
#include "frontend/terminal/cells/scale.hpp"
#include "frontend/terminal/signals.hpp"
#include "frontend/terminal/terminal.hpp"

namespace terminal {

Terminal::Outcome Terminal::handle(host::Desktop& d, const Input& in) {
    if (d.messageBox() && (in.kind == Input::Kind::key || in.kind == Input::Kind::click ||
                           in.kind == Input::Kind::doubleClick))
        return handleInBox(d, in);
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
        case Input::Kind::wheel:
            return handleWheel(d, in);
        case Input::Kind::paste:
            return Outcome::handled;  // no form takes text yet
    }
    return Outcome::handled;
}

Terminal::Outcome Terminal::handleKey(host::Desktop& d, int code) {
    if (const Command c = commandFor(code); c != Command::none) return handleCommand(d, c);
    const auto press = keyPressFor(code);
    if (!press) return Outcome::handled;
    // On a screen too small to show the active window only Esc still reaches it.
    if (screen_.tooSmall() && press->vchar != host::key::escape) return Outcome::handled;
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

// The wheel over a window is the host's to deliver; off the windows it does nothing.
Terminal::Outcome Terminal::handleWheel(host::Desktop& d, const Input& in) {
    const Hit hit = screen_.hitAt(in.col, in.row);
    host::Window* w =
        hit.kind == HitKind::none || hit.kind == HitKind::icon ? nullptr : d.find(hit.id);
    return w && d.wheel(*w, in.code) ? Outcome::delivered : Outcome::handled;
}

Terminal::Outcome Terminal::handleCommand(host::Desktop& d, Command c) {
    host::Window* active = d.active();
    switch (c) {
        case Command::nextWindow:
            return d.switchWindow() ? Outcome::delivered : Outcome::handled;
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
                redrawAll();  // at the terminal's new size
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

// While a box is open the windows take no input: the box closes, or a command runs.
Terminal::Outcome Terminal::handleInBox(host::Desktop& d, const Input& in) {
    if (in.kind == Input::Kind::click || in.kind == Input::Kind::doubleClick) {
        d.closeMessageBox();
        return Outcome::delivered;
    }
    switch (const Command c = commandFor(in.code)) {
        case Command::quit:
        case Command::interrupt:
        case Command::suspend:
        case Command::redraw:
            return handleCommand(d, c);
        default:
            break;
    }
    if (!closesBox(in.code)) return Outcome::handled;
    d.closeMessageBox();
    return Outcome::delivered;
}

}  // namespace terminal
