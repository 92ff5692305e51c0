// The person's input: mouse and keys routed to a window's form.
#include "host/desktop.hpp"

namespace host {

bool Desktop::refused(const Window& w) {
    if (!w.isSuspended()) return false;
    frontend_.beep();
    return true;
}

void Desktop::deliverMouse(Window& w, On kind, int x, int y) {
    if (!w.visible() || refused(w)) return;
    if (active_ != &w) activate(w);
    Object target = w.objectAt(x, y);
    if (!target.isAssigned()) return;
    Event click(On::mouseClick, target);
    click.withPoint(x, y);
    w.dispatch(click);
    if (!click.defaultDisabled()) {
        for (Object o = target; o.isAssigned(); o = o.container()) {
            if (o.cls() == ObjClass::Button) {
                o.pushButton();
                break;
            }
        }
    }
    if (kind != On::mouseDouble) return;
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

}  // namespace host
