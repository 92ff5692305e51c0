// The windows' order front to back, which one is active, and closing them: at once, or when
// the method that runs ends; closing the first form ends the run.
#include "host/runtime/desktop.hpp"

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
    w.setState(WindowState::normal, {});
    moveToFront(w);
    makeActive(&w);
    changed();
    return true;
}

bool Desktop::hide(Window& w) {
    w.setState(WindowState::hidden, {});
    if (active_ == &w) activateNextVisible();
    changed();
    return true;
}

bool Desktop::minimize(Window& w) {
    w.setState(WindowState::minimized, {});
    if (active_ == &w) activateNextVisible();
    changed();
    return true;
}

// Brings a window to the front and restores it if minimised; a hidden window stays hidden.
bool Desktop::bringToTop(Window& w) {
    if (w.state() == WindowState::minimized) w.setState(WindowState::normal, {});
    moveToFront(w);
    if (w.visible()) makeActive(&w);
    changed();
    return true;
}

bool Desktop::close(Window& w) {
    if (w.closing()) return true;
    if (w.isSuspended()) return false;
    if (w.isBusy()) {
        w.setClosePending(true, {});  // closed as soon as its running method ends
        return true;
    }
    return closeNow(w);
}

bool Desktop::closeNow(Window& w) {
    w.markClosing({});
    Event closing(On::close, w.page());
    w.dispatch(closing);
    const bool wasFirst = w.id() == firstId_;
    removeWindow(w);
    if (wasFirst) {
        closeAll();
        ended_ = true;
    }
    return true;
}

void Desktop::removeWindow(Window& w) {
    std::erase(order_, &w);
    timers_.stopAllOf(w.id());
    w.closePosts();
    const bool wasActive = active_ == &w;
    if (wasActive) active_ = nullptr;
    // Out of reach at once, destroyed when control is back in the loop: whoever runs now may
    // still hold it. With nothing running, nobody can.
    closed_.push_back(std::move(windows_.extract(w.id()).mapped()));
    if (wasActive) activateNextVisible();
    changed();
    if (running_ == 0 && !delivering_) destroyClosed();
}

void Desktop::closeAll() {
    std::vector<std::uint64_t> ids;
    for (Window* w : order_) ids.push_back(w->id());
    for (std::uint64_t id : ids) {
        Window* w = find(id);
        if (!w || w->closing()) continue;
        if (w->isBusy())
            w->setClosePending(true, {});  // a method of it still runs: closed when it ends
        else
            closeNow(*w);
    }
}

void Desktop::finishPendingCloses() {
    for (bool again = true; again;) {
        again = false;
        for (Window* w : order_) {
            if (w->closePending() && !w->isBusy() && !w->isSuspended()) {
                w->setClosePending(false, {});
                closeNow(*w);
                again = true;
                break;
            }
        }
    }
}

}  // namespace host
