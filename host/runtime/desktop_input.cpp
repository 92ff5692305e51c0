// The person's input, from every front end through one call: what each kind does, what a
// message box leaves of it, and what a form that waits refuses.
#include <cstdlib>

#include "host/describe.hpp"
#include "host/keys.hpp"
#include "host/runtime/desktop.hpp"

namespace host {

namespace {

// The button o is or lies inside; none when there is none.
Object enclosingButton(Object o) {
    for (; o.isAssigned(); o = o.container())
        if (o.cls() == ObjClass::Button) return o;
    return Object();
}

bool closesBox(const KeyPress& k) {
    return k.vchar == key::enter || k.vchar == key::escape;
}

}  // namespace

// Each kind of input to what it does; one aimed at a window reaches it while it is open.
struct Desktop::InputVisitor {
    Desktop& d;

    template <class Act>
    bool at(std::uint64_t id, Act act) const {
        Window* w = d.target(id);
        if (!w && id == 0) d.frontend_.beep();  // aimed at the active window, and there is none
        return w && act(*w);
    }
    bool operator()(const ClickInput& i) const {
        return at(i.window, [&](Window& w) {
            d.click(w, i.x, i.y, i.dbl);
            return true;
        });
    }
    bool operator()(const KeyInput& i) const { return d.key(i.press); }
    bool operator()(const WheelInput& i) const {
        return at(i.window, [&](Window& w) { return d.wheel(w, i.steps); });
    }
    bool operator()(const ActivateInput& i) const {
        return at(i.window, [&](Window& w) { return d.activate(w); });
    }
    bool operator()(const MinimizeInput& i) const {
        return at(i.window, [&](Window& w) { return d.personMinimize(w); });
    }
    bool operator()(const CloseInput& i) const {
        return at(i.window, [&](Window& w) { return d.personClose(w); });
    }
    bool operator()(const SwitchInput&) const { return d.switchWindow(); }
    bool operator()(const BoxCloseInput&) const { return false; }  // of a box now gone
    bool operator()(const QuitInput&) const {
        d.inputEnded_ = true;
        return true;
    }
};

bool Desktop::deliver(const Input& in) {
    if (!boxes_.empty() && !std::holds_alternative<QuitInput>(in)) return deliverInBox(in);
    return std::visit(InputVisitor{*this}, in);
}

// While a box is open the windows take no input: Enter, Esc or a click close the box.
bool Desktop::deliverInBox(const Input& in) {
    const auto* k = std::get_if<KeyInput>(&in);
    if (std::holds_alternative<BoxCloseInput>(in) || std::holds_alternative<ClickInput>(in) ||
        (k && closesBox(k->press))) {
        closeMessageBox();
        return true;
    }
    return false;
}

Window* Desktop::target(std::uint64_t id) const {
    return id == 0 ? active_ : find(id);
}

// A form whose method waits takes nothing from the person: a beep, and the window it waits on
// (the innermost, where that one waits in turn) comes to the front, as a modal window does.
bool Desktop::refused(const Window& w) {
    if (!w.isSuspended()) return false;
    frontend_.beep();
    if (Window* awaited = awaitedEnd(w)) activate(*awaited);
    return true;
}

void Desktop::click(Window& w, int x, int y, bool dbl) {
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
    if (!dbl) return;
    Event second(On::mouseDouble, target);
    second.withPoint(x, y);
    w.dispatch(second);
}

// A key goes to the active window; with none, it goes nowhere and beeps.
bool Desktop::key(const KeyPress& k) {
    Window* w = active_;
    if (!w) {
        frontend_.beep();
        return false;
    }
    if (refused(*w)) return true;
    Object target = w->focusedButton().isAssigned() ? w->focusedButton() : w->page();
    Event press(On::keyPhysical, target);
    press.withKey(k.vchar, k.shift);
    if (w->dispatch(press)) return true;
    // A form without a key handler: Tab and the arrows move the focus among its buttons,
    // Enter and Space push the focused one.
    if (k.vchar == key::tab) {
        w->moveFocus(k.shift);
    } else if (k.vchar == key::right || k.vchar == key::down) {
        w->moveFocus(false);
    } else if (k.vchar == key::left || k.vchar == key::up) {
        w->moveFocus(true);
    } else if (k.vchar == key::enter || k.vchar == key::space) {
        w->focusedButton().pushButton();
    }
    return true;
}

// Turns of the wheel over w: a form that picks from a grid of cells (its current object is a
// cell, as a calendar's days) is made active and paged, a step a Page Up or Page Down; any
// other form, or one that waits, takes nothing.
bool Desktop::wheel(Window& w, int steps) {
    if (steps == 0 || !w.visible() || w.hostMovesFocus() || w.isSuspended()) return false;
    if (describe(w, currentObject(w)).role != Role::cell) return false;
    if (active_ != &w) activate(w);
    const KeyPress page{std::string(steps < 0 ? key::pageUp : key::pageDown), false};
    for (int i = std::abs(steps); i > 0 && active_ == &w; --i) key(page);
    return true;
}

// Brings a window to the front, restoring it if minimised; a hidden one is out of reach.
bool Desktop::activate(Window& w) {
    if (w.state() == WindowState::hidden) return false;
    w.setState(WindowState::normal, {});
    moveToFront(w);
    makeActive(&w);
    changed();
    return true;
}

bool Desktop::personMinimize(Window& w) {
    if (w.state() != WindowState::normal) return false;
    minimize(w);
    return true;
}

// The back-most window that is neither hidden nor active comes to the front, restored if
// minimised: pressed again and again, the switch visits every window a person can reach.
bool Desktop::switchWindow() {
    Window* back = nullptr;
    for (Window* w : order_)
        if (w->state() != WindowState::hidden && w != active_) back = w;
    return back && activate(*back);
}

bool Desktop::personClose(Window& w) {
    if (refused(w)) return true;
    close(w);
    return true;
}

}  // namespace host
