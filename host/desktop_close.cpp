// Closing windows: at once, or when the method that runs ends; closing the first form
// ends the run.
#include "host/desktop.hpp"

namespace host {

bool Desktop::close(Window& w) {
    if (w.closing_) return true;
    if (w.isSuspended()) return false;
    if (w.isBusy()) {
        w.closePending_ = true;  // closed as soon as its running method ends
        return true;
    }
    return closeNow(w);
}

bool Desktop::closeNow(Window& w) {
    w.closing_ = true;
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
        if (!w || w->closing_) continue;
        if (w->isBusy())
            w->closePending_ = true;  // a method of it still runs: closed when it ends
        else
            closeNow(*w);
    }
}

void Desktop::finishPendingCloses() {
    for (bool again = true; again;) {
        again = false;
        for (Window* w : order_) {
            if (w->closePending_ && !w->isBusy() && !w->isSuspended()) {
                w->closePending_ = false;
                closeNow(*w);
                again = true;
                break;
            }
        }
    }
}

void Desktop::personClose(Window& w) {
    if (refused(w)) return;
    close(w);
}

}  // namespace host
