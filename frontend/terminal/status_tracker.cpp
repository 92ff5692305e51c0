#include "frontend/terminal/status_tracker.hpp"

#include "host/describe.hpp"
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/window.hpp"

namespace terminal {

namespace {

// Which window a form waits on, while one does.
std::string waitNote(const host::DesktopView& d) {
    for (const host::Window* w : d.windows())
        if (const host::Window* awaited = d.awaitedBy(*w))
            return w->title() + " waits for " + awaited->title();
    return {};
}

}  // namespace

const StatusText& StatusTracker::update(const host::DesktopView& d) {
    followDate(d);
    const std::string waiting = waitNote(d);
    status_.note = waiting.empty() || note_.empty() ? waiting + note_ : waiting + "; " + note_;
    return status_;
}

// The chosen cell in words (the form's own description of its current object) whenever it
// changes, for those who cannot see the yellow; gone when the window it belongs to closes or
// hides.
void StatusTracker::followDate(const host::DesktopView& d) {
    if (const host::Window* owner = d.find(dateOwner_); !owner || !owner->visible()) {
        dateOwner_ = 0;
        status_.date.clear();
        status_.about.clear();
    }
    const host::Window* w = d.active();
    if (!w) return;
    const host::Description current = host::describe(*w, host::currentObject(*w));
    if (current.role != host::Role::cell || current.name.empty()) return;
    dateOwner_ = w->id();
    status_.date = current.name;
    status_.about = current.description;
}

}  // namespace terminal
