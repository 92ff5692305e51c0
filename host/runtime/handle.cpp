/*
 * Lets one form work on another through a window id instead of a pointer. open() and attach() set
 * the id; the other operations look the window up again through the owner's desktop, and give
 * false or an empty text when none is found.
 */
#include "host/handle.hpp"

#include "host/runtime/form_services.hpp"
#include "host/runtime/services.hpp"
#include "host/runtime/window.hpp"
#include "host/text/printable.hpp"

namespace host {

FormServices& FormHandle::desktop() const {
    return owner_->window_->services();
}

Window* FormHandle::window() const {
    // Id 0 means no window. The owner's window is tested first because desktop() dereferences it.
    if (id_ == 0 || !owner_->window_) return nullptr;
    return desktop().find(id_);
}

bool FormHandle::open(std::string_view name) {
    // Set before the outcome is known: after a failed open the handle counts as assigned but has
    // id 0, and any window it named before is dropped.
    assigned_ = true;
    Window* w = desktop().open(name);
    id_ = w ? w->id() : 0;
    return w != nullptr;
}

void FormHandle::attach() {
    assigned_ = true;
    id_ = owner_->window_->id();
}

bool FormHandle::setTitle(std::string_view title) {
    Window* w = window();
    if (!w) return false;
    w->setTitle(title);
    return true;
}

std::string FormHandle::getTitle() const {
    Window* w = window();
    return w ? w->title() : std::string();
}

// The window operations of a handle: each fails on a handle without an open form.
bool FormHandle::act(bool (FormServices::*operation)(Window&)) {
    Window* w = window();
    return w && (desktop().*operation)(*w);
}

bool FormHandle::hide() {
    return act(&FormServices::hide);
}
bool FormHandle::show() {
    return act(&FormServices::show);
}
bool FormHandle::minimize() {
    return act(&FormServices::minimize);
}
bool FormHandle::bringToTop() {
    return act(&FormServices::bringToTop);
}
bool FormHandle::close() {
    return act(&FormServices::close);
}

std::string FormHandle::wait() {
    Window* w = window();
    // The same empty text comes back when the target closes, so a caller can't tell the two apart.
    if (!w) return std::string();
    return desktop().wait(*owner_->window_, *w);
}

bool FormHandle::call(std::string_view method, const std::string& arg) {
    Window* w = window();
    if (!w) return false;
    const Called called = desktop().call(*w, method, arg);
    // A method that failed has already been reported, so only a missing one is told here; both
    // return false.
    if (called == Called::noSuchMethod) {
        desktop().services().notices.tell(owner_->window_->formName() + ": the form " +
                                          quotedText(w->formName()) + " has no method " +
                                          quotedText(method));
    }
    return called == Called::ran;
}

}  // namespace host
