// The person's input, from every front end through one call: what each kind does, what a
// message box leaves of it, and what a form that waits refuses.
#include <cstdlib>

#include "host/describe.hpp"
#include "host/keys.hpp"
#include "host/runtime/desktop.hpp"
#include "host/runtime/entry_edit.hpp"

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
    bool operator()(const TextInput& i) const { return d.type(i.text, false); }
    bool operator()(const PasteInput& i) const { return d.type(i.text, true); }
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
    ++deliveries_;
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

// A click on a disabled object, or on one inside a disabled one, is refused with a beep.
void Desktop::click(Window& w, int x, int y, bool dbl) {
    if (!w.visible() || refused(w)) return;
    if (active_ != &w) activate(w);
    Object target = w.objectAt(x, y);
    if (!target.isAssigned()) return;
    if (!Window::takesInput(target)) return frontend_.beep();
    const Object button = enclosingButton(target);
    if (button.isAssigned() && w.hostMovesFocus())
        w.setFocus(button);
    else if (Window::dataOf(target)->cls == ObjClass::Entry)
        w.setFocus(target);
    Event click(On::mouseClick, target);
    click.withPoint(x, y);
    w.dispatch(click);
    if (!click.defaultDisabled() && button.isAssigned()) button.pushButton();
    if (!dbl) return;
    Event second(On::mouseDouble, target);
    second.withPoint(x, y);
    w.dispatch(second);
}

// A key goes to the active window; with none, it goes nowhere and beeps. An entry with the
// focus takes its editing keys and the characters typed first; what it leaves goes on as
// before: to the form's keyPhysical handler, or to the host's own handling.
bool Desktop::key(const KeyPress& k) {
    Window* w = active_;
    if (!w) {
        frontend_.beep();
        return false;
    }
    if (refused(*w)) return true;
    const Object entry = w->focusedEntry();
    if (entry.isAssigned() && entryKey(*w, entry, k)) return true;
    const Object focus = w->focused();
    Event press(On::keyPhysical, focus.isAssigned() ? focus : w->page());
    press.withKey(k.vchar, k.shift, k.ctrl);
    if (w->dispatch(press)) return true;
    if (w->hostMovesFocus()) hostKey(*w, k);
    return true;
}

// A form without a key handler: Tab and the arrows move the focus among its buttons and
// entries, Enter and Space push the focused button (Enter in an entry the default one), Esc
// the cancel button. A disabled button pushed so beeps.
void Desktop::hostKey(Window& w, const KeyPress& k) {
    const bool inEntry = w.focusedEntry().isAssigned();
    Object push;
    if (k.vchar == key::tab) {
        w.moveFocus(k.shift);
    } else if (k.vchar == key::right || k.vchar == key::down) {
        w.moveFocus(false);
    } else if (k.vchar == key::left || k.vchar == key::up) {
        w.moveFocus(true);
    } else if (k.vchar == key::enter) {
        push = inEntry ? w.defaultButton() : w.focusedButton();
    } else if (k.vchar == key::space) {
        push = w.focusedButton();
    } else if (k.vchar == key::escape) {
        push = w.cancelButton();
    }
    if (!push.isAssigned()) return;
    if (!Window::takesInput(push)) return frontend_.beep();
    push.pushButton();
}

// Typed or pasted text goes to the focused entry of the active window: typed text one
// character at a time, as a person types it, each with its change event; a paste at once.
// False when no entry has the focus there.
bool Desktop::type(std::string_view text, bool pasted) {
    Window* w = active_;
    if (!w || refused(*w)) return w != nullptr;
    const Object entry = w->focusedEntry();
    if (!entry.isAssigned()) return false;
    if (pasted) {
        edited(*w, entry, entry::insert(*Window::dataOf(entry), text, true));
        return true;
    }
    while (!text.empty() && active_ == w && w->focusedEntry() == entry) {
        const std::size_t n = std::max<std::size_t>(1, entry::byteOffset(text, 1));
        edited(*w, entry, entry::insert(*Window::dataOf(entry), text.substr(0, n), false));
        text.remove_prefix(n);
    }
    return true;
}

// The keys an entry takes: moving the caret (with Shift the selection, with Ctrl by words),
// erasing, Ctrl+A, C, X and V, and the characters typed. False for any other key.
bool Desktop::entryKey(Window& w, Object entry, const KeyPress& k) {
    using entry::Move;
    ObjectData& d = *Window::dataOf(entry);
    struct Motion {
        key::Name key;
        Move plain, ctrl;
    };
    static constexpr Motion kMotions[] = {
        {key::left, Move::left, Move::wordLeft},
        {key::right, Move::right, Move::wordRight},
        {key::home, Move::home, Move::home},
        {key::end, Move::end, Move::end},
    };
    for (const Motion& m : kMotions) {
        if (k.vchar != m.key) continue;
        entry::move(d, k.ctrl ? m.ctrl : m.plain, k.shift);
        edited(w, entry, false);
        return true;
    }
    if (k.vchar == key::back || k.vchar == key::del) {
        edited(w, entry, entry::erase(d, k.vchar == key::back, k.ctrl));
        return true;
    }
    if (k.ctrl) {
        if (k.vchar == key::a) {
            entry::selectAll(d);
            edited(w, entry, false);
        } else if (k.vchar == key::c || k.vchar == key::x) {
            if (d.entry->caret == d.entry->anchor) return true;
            frontend_.setClipboard(entry::selectedText(d));
            if (k.vchar == key::x) edited(w, entry, entry::erase(d, true, false));
        } else if (k.vchar == key::v) {
            edited(w, entry, entry::insert(d, frontend_.clipboard(), true));
        } else {
            return false;
        }
        return true;
    }
    if (k.text.empty()) return false;
    type(k.text, false);
    return true;
}

// After an edit: the entry drawn again, and its form told when the text changed.
void Desktop::edited(Window& w, Object entry, bool changed) {
    Window::dataOf(entry)->owner->touch();
    if (!changed) return;
    Event change(On::change, entry);
    w.dispatch(change);
}

// Turns of the wheel over w: a form that picks from a grid of cells (its current object is a
// cell, as a calendar's days) is made active and paged, a step a Page Up or Page Down; any
// other form, or one that waits, takes nothing.
bool Desktop::wheel(Window& w, int steps) {
    if (steps == 0 || !w.visible() || w.hostMovesFocus() || w.isSuspended()) return false;
    if (describe(w, currentObject(w)).role != Role::cell) return false;
    if (active_ != &w) activate(w);
    const KeyPress page{std::string(steps < 0 ? key::pageUp : key::pageDown), false, false, {}};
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
