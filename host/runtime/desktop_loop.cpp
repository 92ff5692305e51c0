// The event loops: the top-level run, the nested loops of wait and formReturn, and the message
// boxes (a value or an error shown to the person, who closes it), which the method that showed
// one waits on in the same nested loop.
#include "host/runtime/desktop.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace host {

std::string Desktop::wait(Window& waiter, Window& target) {
    WaitFrame frame{waiter.id(), target.id(), false, {}};
    waits_.push_back(&frame);
    waiter.beginWait({});
    while (!frame.done && !ended_ && !inputEnded_) {
        Window* t = find(frame.target);
        if (!t || t->closePending() || t->closing()) break;
        pump();
    }
    waiter.endWait({});  // a waiting form is never closed: its method still runs
    std::erase(waits_, &frame);
    return frame.done ? frame.value : std::string();
}

Window* Desktop::awaitedBy(const Window& waiter) const {
    for (std::size_t i = waits_.size(); i-- > 0;)
        if (waits_[i]->waiter == waiter.id()) return find(waits_[i]->target);
    return nullptr;
}

Window* Desktop::awaitedEnd(const Window& waiter) const {
    Window* end = awaitedBy(waiter);
    for (std::size_t hops = 0; end && hops < order_.size(); ++hops) {
        Window* next = awaitedBy(*end);
        if (!next) break;
        end = next;
    }
    return end;
}

void Desktop::formReturn(Window& from, std::string value) {
    // The innermost open wait on this form takes the value.
    const auto waiting = std::find_if(waits_.rbegin(), waits_.rend(), [&](const WaitFrame* f) {
        return f->target == from.id() && !f->done;
    });
    if (waiting != waits_.rend()) {
        (*waiting)->done = true;
        (*waiting)->value = std::move(value);
        return;
    }
    if (from.id() == firstId_) {
        result_ = std::move(value);
        ended_ = true;
    }
}

// Windows that closed since the loop last turned. None of them is busy or waits: a form's
// window is never closed while one of its methods runs (close defers it), and nothing outside
// the loop holds a window across a turn of it.
void Desktop::destroyClosed() {
    for ([[maybe_unused]] const auto& w : closed_) assert(!w->isBusy() && !w->isSuspended());
    closed_.clear();
}

bool Desktop::pump(bool liftHold) {
    // Control is back in the event loop: closed windows go, and no method may leave the
    // screen held (a message box keeps it: the box shows over the screen as the method held it).
    destroyClosed();
    if (held_ && liftHold) delayScreenUpdates(false);
    finishPendingCloses();
    if (ended_ || inputEnded_) return false;
    // The driver paints nothing: the work posted meanwhile runs before its next command.
    if (frontend_.simulatesTime()) runPosted();
    const std::uint64_t deliveries = deliveries_;
    const bool outer = std::exchange(delivering_, true);  // a wait nests a delivery in one
    const bool delivered = frontend_.deliverNext(*this);
    delivering_ = outer;
    if (!delivered) inputEnded_ = true;
    // A turn that delivered nothing ended its wait for a timer or posted work, after the front
    // end had painted: so a text set before a timer or a post shows before it runs.
    if (delivered && deliveries == deliveries_) runDue();
    finishPendingCloses();
    return !inputEnded_;
}

void Desktop::run() {
    while (!ended_ && !inputEnded_ && !order_.empty()) pump();
}

void Desktop::view(std::string_view text) {
    if (!frontend_.showsMessageBoxes()) return frontend_.view(text);
    showMessageBox("View", text);
}

void Desktop::errorShow(std::string_view text) {
    if (!frontend_.showsMessageBoxes()) return frontend_.errorShow(text);
    showMessageBox("Error", text);
}

void Desktop::showMessageBox(std::string_view title, std::string_view text) {
    boxes_.push_back({std::string(title), std::string(text), nextBoxId_++});
    const std::size_t depth = boxes_.size();
    changed();
    while (boxes_.size() >= depth && !ended_ && !inputEnded_) pump(false);
    if (boxes_.size() >= depth) boxes_.resize(depth - 1);  // the run ended with the box open
    changed();
}

const MessageBox* Desktop::messageBox() const {
    return boxes_.empty() ? nullptr : &boxes_.back();
}

void Desktop::closeMessageBox() {
    if (boxes_.empty()) return;
    boxes_.pop_back();
    changed();
}

}  // namespace host
