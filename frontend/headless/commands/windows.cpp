// activate, minimize, close, windows: the person's window operations and the list of windows.
#include "frontend/headless/commands/commands.hpp"

namespace headless {

void activate(Driver& s, host::Desktop& d, const Args& a) {
    host::Window* w = s.window(d, a[0], false);
    if (!w) return;
    if (w->state() == host::WindowState::hidden)
        return s.error("window " + quote(w->title()) + " is hidden");
    d.activate(*w);
}

void minimize(Driver& s, host::Desktop& d, const Args& a) {
    if (host::Window* w = s.window(d, a[0], false)) d.personMinimize(*w);
}

void close(Driver& s, host::Desktop& d, const Args& a) {
    if (host::Window* w = s.window(d, a[0], false)) d.personClose(*w);
}

void windows(Driver& s, host::Desktop& d, const Args&) {
    for (host::Window* w : d.windows()) {
        s.out() << quote(w->title()) << ' ' << host::stateName(w->state());
        if (w == d.active()) s.out() << " active";
        s.out() << '\n';
    }
}

}  // namespace headless
