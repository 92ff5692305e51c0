// activate, minimize, close, windows: the person's window operations and the list of windows.
#include "frontend/headless/commands/commands.hpp"

namespace headless {

namespace {

// The window a person's operation names; a hidden one is out of their reach.
host::Window* reachable(Driver& s, host::DesktopView& d, const Word& title) {
    host::Window* w = s.window(d, title, false);
    if (w && w->state() == host::WindowState::hidden) {
        s.error("window " + quote(w->title()) + " is hidden");
        return nullptr;
    }
    return w;
}

}  // namespace

void activate(Driver& s, host::DesktopView& d, const Args& a) {
    if (host::Window* w = reachable(s, d, a[0])) d.deliver(host::ActivateInput{w->id()});
}

void minimize(Driver& s, host::DesktopView& d, const Args& a) {
    if (host::Window* w = reachable(s, d, a[0])) d.deliver(host::MinimizeInput{w->id()});
}

void close(Driver& s, host::DesktopView& d, const Args& a) {
    if (host::Window* w = s.window(d, a[0], false)) d.deliver(host::CloseInput{w->id()});
}

void windows(Driver& s, host::DesktopView& d, const Args&) {
    for (host::Window* w : d.windows()) {
        s.out() << quote(w->title()) << ' ' << host::stateName(w->state());
        if (w == d.active()) s.out() << " active";
        s.out() << '\n';
    }
}

}  // namespace headless
