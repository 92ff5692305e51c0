/*
 * Passes a form's service calls through its window to the desktop and its front end; window_ is
 * still null while the form's constructor runs and is not checked here, so only sleep() works
 * there.
 */
#include "host/form.hpp"

#include "host/clock.hpp"
#include "host/desktop.hpp"

namespace host {

Object Form::attach(std::string_view name) const {
    return window_->find(name);
}
std::string Form::getTitle() const {
    return window_->title();
}

// The window goes along to tell the desktop which form hands the value back.
void Form::formReturn(std::string_view value) {
    window_->desktop().formReturn(*window_, std::string(value));
}

void Form::delayScreenUpdates(bool yes) {
    window_->desktop().delayScreenUpdates(yes);
}
void Form::setMouseShape(MouseShape shape) {
    window_->desktop().frontend().setMouseShape(shape);
}
void Form::beep() {
    window_->desktop().frontend().beep();
}
void Form::sleep(int ms) {
    clock::sleep(ms);
}
void Form::message(std::string_view text) {
    window_->desktop().frontend().message(text);
}
// Shows the error the desktop holds at the time of this call.
void Form::errorShow() {
    Desktop& d = window_->desktop();
    d.frontend().errorShow(d.lastError());
}
void Form::view(std::string_view text) {
    window_->desktop().frontend().view(text);
}

}  // namespace host
