/*
 * Owns the open windows, keeps their front-to-back order and the active one, and runs the event
 * loop that feeds them input. windows_ holds each window under an id, while order_ and active_ are
 * plain pointers into it. A handler or method may close windows, its own included, so code that
 * goes on after a dispatch looks the window up again by id. Closing a busy window only marks it,
 * and pump() carries the close out once its method has ended. wait() runs pump() in a nested loop
 * until a value or the end of the form arrives.
 */
#include "host/desktop.hpp"

#include <algorithm>

namespace host {

Desktop::Desktop(Frontend& frontend, ModuleLoader loader)
    : frontend_(frontend), loader_(std::move(loader)) {}

Desktop::~Desktop() {
    // Forms are destroyed without running their close handlers here: closeAll() is the orderly
    // way, and the front ends call it; this only frees what is left.
    order_.clear();
    active_ = nullptr;
    windows_.clear();
}

// Returns null when the form is not found, cannot be built, or closes itself while opening; in the
// first two cases lastError_ says why.
Window* Desktop::open(std::string_view name) {
    std::string error;
    const FormClass* cls = loader_.find(name, error);
    if (!cls) {
        lastError_ = error;
        return nullptr;
    }
    const std::uint64_t id = nextId_++;
    std::unique_ptr<Window> created;
    try {
        created = std::make_unique<Window>(*this, id, ModuleLoader::moduleName(name, error), *cls);
    } catch (const std::exception& e) {
        lastError_ = "cannot open form \"" + std::string(name) + "\": " + e.what();
        return nullptr;
    }
    // The window is registered before its open event, so the handler can already find it through
    // the desktop.
    Window* w = windows_.emplace(id, std::move(created)).first->second.get();
    order_.insert(order_.begin(), w);
    // The first window opened is special: closing it closes the others and ends the desktop.
    if (firstId_ == 0) firstId_ = id;
    Event opening(On::open, w->page());
    w->dispatch(opening);
    // Ids are not reused, so the lookup tells whether the window still exists without touching w,
    // which may be dangling by now.
    if (find(id) != w) return nullptr;  // it closed itself while opening
    moveToFront(*w);
    makeActive(w);
    changed();
    // Looked up once more, because the focus handler run by makeActive may have closed it.
    return find(id);
}

Window* Desktop::active() const {
    return active_;
}

Window* Desktop::find(std::uint64_t id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window* Desktop::findByTitle(std::string_view title) const {
    for (Window* w : order_)
        if (w->title() == title) return w;
    return nullptr;
}

Window* Desktop::first() const {
    return find(firstId_);
}

void Desktop::moveToFront(Window& w) {
    auto it = std::find(order_.begin(), order_.end(), &w);
    // Rotating just this stretch keeps the order of the others: A, B, C with C moved gives C, A,
    // B.
    if (it != order_.end()) std::rotate(order_.begin(), it, it + 1);
}

// The form of a window that becomes the active window gets a focus event at its page.
void Desktop::makeActive(Window* w) {
    // A window that is already active gets no second focus event.
    if (active_ == w) return;
    // Set before the dispatch, so the focus handler already sees the new active window.
    active_ = w;
    changed();
    if (!w) return;
    Event focus(On::setFocus, w->page());
    w->dispatch(focus);
}

void Desktop::activateNextVisible() {
    // order_ runs from front to back, so the frontmost visible window is chosen. The loop ends at
    // once after makeActive, whose handler may change order_.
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

// True means closed, already closing, or marked to close later; false means that the window is
// suspended and stays open.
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
    // Set before the event, so a close handler that calls close() again returns at once instead of
    // recursing.
    w.closing_ = true;
    Event closing(On::close, w.page());
    w.dispatch(closing);
    // Read now, because removeWindow destroys w.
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
    // Taking the node out hides the window from find() but keeps the object alive while the next
    // window is activated.
    auto node = windows_.extract(w.id());  // destroyed at the end of this scope
    if (wasActive) activateNextVisible();
    changed();
}

void Desktop::closeAll() {
    // Ids are copied first because close handlers may change order_ or remove windows still to
    // come.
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
    // Closing a window changes order_ and ends the validity of its iterators, so the scan starts
    // afresh after each close until a full pass finds nothing.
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

bool Desktop::refused(const Window& w) {
    if (!w.isSuspended()) return false;
    frontend_.beep();
    return true;
}

// A double click delivers the single click first and then, if the window still exists, the double
// one.
void Desktop::deliverMouse(Window& w, On kind, int x, int y) {
    if (!w.visible() || refused(w)) return;
    if (active_ != &w) activate(w);
    // Kept so that the checks after each handler need not read from a window that may be gone.
    const std::uint64_t id = w.id();
    Object target = w.objectAt(x, y);
    if (!target.isAssigned()) return;
    Event click(On::mouseClick, target);
    click.withPoint(x, y);
    w.dispatch(click);
    if (!click.defaultDisabled()) {
        // The click may land on something inside a button, so the containers are climbed to the
        // nearest one, which is pushed unless the handler disabled the default.
        for (Object o = target; o.isAssigned(); o = o.container()) {
            if (o.cls() == ObjClass::Button) {
                if (find(id) == &w) o.pushButton();
                break;
            }
        }
    }
    if (kind != On::mouseDouble || find(id) != &w) return;
    Event dbl(On::mouseDouble, target);
    dbl.withPoint(x, y);
    w.dispatch(dbl);
}

void Desktop::click(Window& w, int x, int y) {
    deliverMouse(w, On::mouseClick, x, y);
}
void Desktop::doubleClick(Window& w, int x, int y) {
    deliverMouse(w, On::mouseDouble, x, y);
}

void Desktop::key(const KeyPress& k) {
    Window* w = active_;
    if (!w || refused(*w)) return;
    // Keys go to the button with the focus, or to the page when there is none.
    Object target = w->focusedButton().isAssigned() ? w->focusedButton() : w->page();
    Event press(On::keyPhysical, target);
    press.withKey(k.vchar, k.shift);
    if (w->dispatch(press)) return;
    // A form without a key handler: Tab moves the focus among its buttons, Enter and Space
    // push the focused one.
    if (k.vchar == "VK_TAB") {
        w->moveFocus(k.shift);
    } else if (k.vchar == "VK_RETURN" || k.vchar == "VK_SPACE") {
        w->focusedButton().pushButton();
    }
}

void Desktop::activate(Window& w) {
    // Activating restores a minimised window but leaves a hidden one alone.
    if (w.state_ == WindowState::hidden) return;
    w.state_ = WindowState::normal;
    moveToFront(w);
    makeActive(&w);
    changed();
}

void Desktop::personMinimize(Window& w) {
    minimize(w);
}

void Desktop::personClose(Window& w) {
    if (refused(w)) return;
    close(w);
}

std::string Desktop::wait(Window& waiter, Window& target) {
    // The frame lives on this stack and waits_ holds its address, so it must be erased before
    // returning.
    WaitFrame frame{target.id(), false, {}};
    waits_.push_back(&frame);
    ++waiter.waits_;
    const std::uint64_t waiterId = waiter.id();
    while (!frame.done && !ended_ && !inputEnded_) {
        Window* t = find(frame.target);
        // A target that is gone or about to close can no longer be waited for; without a value the
        // result is an empty string.
        if (!t || t->closePending_ || t->closing_) break;
        pump();
    }
    // The waiter itself may have been closed during the loop, so it is found again by its id.
    if (Window* w = find(waiterId)) --w->waits_;
    std::erase(waits_, &frame);
    return frame.done ? frame.value : std::string();
}

void Desktop::formReturn(Window& from, std::string value) {
    // The innermost open wait on this form takes the value.
    const auto waiting = std::find_if(waits_.rbegin(), waits_.rend(), [&](const WaitFrame* f) {
        // A wait that already has its value but has not yet left its loop is passed over.
        return f->target == from.id() && !f->done;
    });
    if (waiting != waits_.rend()) {
        (*waiting)->done = true;
        (*waiting)->value = std::move(value);
        return;
    }
    // With no wait open, a value from the first form becomes the desktop's result and ends the
    // loop; one from another form is dropped.
    if (from.id() == firstId_) {
        result_ = std::move(value);
        ended_ = true;
    }
}

bool Desktop::call(Window& w, std::string_view method, const std::string& arg) {
    for (const CustomMethodRow& m : w.formClass().customMethods) {
        if (!Window::sameName(m.name, method)) continue;
        // While busy_ is raised, close() merely marks the window, so the form is not destroyed
        // under its running method. Exceptions are caught here so that the count is lowered again.
        ++w.busy_;
        try {
            (w.form().*m.method)(arg);
        } catch (const std::exception& e) {
            lastError_ = w.formName() + ": " + std::string(method) + ": " + e.what();
            frontend_.errorShow(lastError_);
        }
        --w.busy_;
        // True says that the method was found, even if it threw.
        return true;
    }
    return false;
}

bool Desktop::pump() {
    // Control is back in the event loop: no method may leave the screen held.
    if (held_) delayScreenUpdates(false);
    // Runs before the end test because closing the first window sets ended_; the second run below
    // picks up closes asked for during the delivery.
    finishPendingCloses();
    if (ended_ || inputEnded_) return false;
    if (!frontend_.deliverNext(*this)) inputEnded_ = true;
    finishPendingCloses();
    return !inputEnded_;
}

void Desktop::run() {
    while (!ended_ && !inputEnded_ && !order_.empty()) pump();
}

void Desktop::delayScreenUpdates(bool yes) {
    // Repeating the current setting does not notify the front end again.
    if (held_ == yes) return;
    held_ = yes;
    changed();
}

void Desktop::changed() {
    frontend_.changed();
}

void Desktop::handlerFailed(Window& w, const Event& event, std::string_view what) {
    // Builds "form: event of object: reason", keeps it as the last error and shows it.
    lastError_ = w.formName() + ": " + std::string(eventName(event.kind())) + " of " +
                 std::string(event.self().name()) + ": " + std::string(what);
    frontend_.errorShow(lastError_);
}

}  // namespace host
