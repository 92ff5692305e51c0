// The person's input: mouse and keys routed to a window's form.
#include <cstdlib>

#include "host/describe.hpp"
#include "host/keys.hpp"
#include "host/runtime/desktop.hpp"

namespace host {

// A form whose method waits takes nothing from the person: a beep, and the window it waits on
// (the innermost, where that one waits in turn) comes to the front, as a modal window does.
bool Desktop::refused(const Window& w) {
    if (!w.isSuspended()) return false;
    frontend_.beep();
    if (Window* awaited = awaitedEnd(w)) activate(*awaited);
    return true;
}

namespace {

// The button o is or lies inside; none when there is none.
Object enclosingButton(Object o) {
    for (; o.isAssigned(); o = o.container())
        if (o.cls() == ObjClass::Button) return o;
    return Object();
}

}  // namespace

void Desktop::deliverMouse(Window& w, On kind, int x, int y) {
    if (!w.visible() || refused(w)) return;
    if (active_ != &w) activate(w);
    Object target = w.objectAt(x, y);
    if (!target.isAssigned()) return;
    const Object button = enclosingButton(target);
    if (button.isAssigned() && w.hostMovesFocus()) w.focusButton(button);
    Event click(On::mouseClick, target);
    click.withPoint(x, y);
    w.dispatch(click);
    if (!click.defaultDisabled() && button.isAssigned()) button.pushButton();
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
    // A form without a key handler: Tab and the arrows move the focus among its buttons,
    // Enter and Space push the focused one.
    namespace key = host::key;
    if (k.vchar == key::tab) {
        w->moveFocus(k.shift);
    } else if (k.vchar == key::right || k.vchar == key::down) {
        w->moveFocus(false);
    } else if (k.vchar == key::left || k.vchar == key::up) {
        w->moveFocus(true);
    } else if (k.vchar == key::enter || k.vchar == key::space) {
        w->focusedButton().pushButton();
    }
}

bool Desktop::wheel(Window& w, int steps) {
    if (steps == 0 || !w.visible() || w.hostMovesFocus() || w.isSuspended()) return false;
    if (describe(w, currentObject(w)).role != Role::cell) return false;
    if (active_ != &w) activate(w);
    const KeyPress page{std::string(steps < 0 ? key::pageUp : key::pageDown), false};
    for (int i = std::abs(steps); i > 0 && active_ == &w; --i) key(page);
    return true;
}

}  // namespace host
