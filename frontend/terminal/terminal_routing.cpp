// Where the person's keys, clicks and the process's signals go: to the desktop as the host's
// input, or to the terminal's own commands (redraw, suspend). What the desktop does with its
// input, a message box open or a form waiting, is the desktop's to decide.
#include <csignal>

#include "frontend/keys/key_names.hpp"
#include "frontend/terminal/cells/scale.hpp"
#include "frontend/terminal/signals.hpp"
#include "frontend/terminal/terminal.hpp"
#include "host/text/utf8.hpp"

namespace terminal {

namespace {

std::string utf8Of(int code) {
    std::string out;
    host::utf8::append(out, static_cast<char32_t>(code));
    return out;
}

}  // namespace

Terminal::Outcome Terminal::deliver(host::DesktopView& d, const host::Input& in) {
    return d.deliver(in) ? Outcome::delivered : Outcome::handled;
}

Terminal::Outcome Terminal::handle(host::DesktopView& d, const Input& in) {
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
            // On a screen too small to show the active window, typing reaches nothing.
            if (screen_.tooSmall()) return Outcome::handled;
            return deliver(d, host::PasteInput{in.text});
    }
    return Outcome::handled;
}

Terminal::Outcome Terminal::handleKey(host::DesktopView& d, int code) {
    if (const Command c = commandFor(code); c != Command::none) return handleCommand(d, c);
    auto press = keyPressFor(code);
    // A character no key names (é, 日) is typed text, for the focused entry.
    if (!press && code >= 0x80 && code < kKeyLeft && !screen_.tooSmall())
        return deliver(d, host::TextInput{utf8Of(code)});
    if (!press) return Outcome::handled;
    // On a screen too small to show the active window only Esc still reaches it.
    if (screen_.tooSmall() && press->vchar != host::key::escape) return Outcome::handled;
    return deliver(d, host::KeyInput{std::move(*press)});
}

// A click on the screen: on a window's page, its buttons, its frame; while a message box shows
// over the windows, the desktop takes any click as closing it.
Terminal::Outcome Terminal::handleClick(host::DesktopView& d, const Input& in) {
    const Hit hit = screen_.hitAt(in.col, in.row);
    if (d.messageBox()) return deliver(d, host::BoxCloseInput{});
    switch (hit.kind) {
        case HitKind::none:
            return Outcome::handled;
        case HitKind::content: {
            const TwipsPoint p = cellCentre(hit.col, hit.row);
            return deliver(d,
                           host::ClickInput{hit.id, p.x, p.y, in.kind == Input::Kind::doubleClick});
        }
        case HitKind::minimize:
            return deliver(d, host::MinimizeInput{hit.id});
        case HitKind::close:
            return deliver(d, host::CloseInput{hit.id});
        default:  // the title bar, the frame, an icon
            return deliver(d, host::ActivateInput{hit.id});
    }
}

// The wheel over a window; off the windows, and over an icon, it does nothing.
Terminal::Outcome Terminal::handleWheel(host::DesktopView& d, const Input& in) {
    const Hit hit = screen_.hitAt(in.col, in.row);
    if (hit.kind == HitKind::none || hit.kind == HitKind::icon) return Outcome::handled;
    return deliver(d, host::WheelInput{hit.id, in.code});
}

Terminal::Outcome Terminal::handleCommand(host::DesktopView& d, Command c) {
    switch (c) {
        case Command::nextWindow:
            return deliver(d, host::SwitchInput{});
        case Command::minimize:
            return deliver(d, host::MinimizeInput{0});
        case Command::close:
            return deliver(d, host::CloseInput{0});
        case Command::quit:
            end(0);
            d.deliver(host::QuitInput{});
            return Outcome::ended;
        case Command::interrupt:
            end(kInterrupted);
            d.deliver(host::QuitInput{});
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

}  // namespace terminal
