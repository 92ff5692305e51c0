// The windows' order front to back, and which one is active.
#include "host/desktop.hpp"

#include <algorithm>

namespace host {

void Desktop::moveToFront(Window& w) {
    auto it = std::find(order_.begin(), order_.end(), &w);
    if (it != order_.end()) std::rotate(order_.begin(), it, it + 1);
}

// The form of a window that becomes the active window gets a focus event at its page.
void Desktop::makeActive(Window* w) {
    if (active_ == w) return;
    active_ = w;
    changed();
    if (!w) return;
    Event focus(On::setFocus, w->page());
    w->dispatch(focus);
}

void Desktop::activateNextVisible() {
    for (Window* w : order_)
        if (w->visible()) return makeActive(w);
    makeActive(nullptr);
}

bool Desktop::show(Window& w) {
    w.state_ = WindowState::normal;
    moveToFront(w);
    makeActive(&w);
    changed();
    return true;
}

bool Desktop::hide(Window& w) {
    w.state_ = WindowState::hidden;
    if (active_ == &w) activateNextVisible();
    changed();
    return true;
}

bool Desktop::minimize(Window& w) {
    w.state_ = WindowState::minimized;
    if (active_ == &w) activateNextVisible();
    changed();
    return true;
}

// Brings a window to the front and restores it if minimised; a hidden window stays hidden.
bool Desktop::bringToTop(Window& w) {
    if (w.state_ == WindowState::minimized) w.state_ = WindowState::normal;
    moveToFront(w);
    if (w.visible()) makeActive(&w);
    changed();
    return true;
}

void Desktop::activate(Window& w) {
    if (w.state_ == WindowState::hidden) return;
    w.state_ = WindowState::normal;
    moveToFront(w);
    makeActive(&w);
    changed();
}

void Desktop::personMinimize(Window& w) {
    if (w.state_ != WindowState::hidden) minimize(w);
}

// The back-most window that is neither hidden nor active comes to the front, restored if
// minimised: pressed again and again, the switch visits every window a person can reach.
bool Desktop::switchWindow() {
    Window* back = nullptr;
    for (Window* w : order_)
        if (w->state_ != WindowState::hidden && w != active_) back = w;
    if (!back) return false;
    activate(*back);
    return true;
}

}  // namespace host
