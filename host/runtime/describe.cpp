#include "host/describe.hpp"

#include "host/form.hpp"
#include "host/runtime/window.hpp"

namespace host {

std::string_view roleName(Role r) {
    static constexpr std::string_view kNames[] = {"none", "cell", "button", "label",
                                                  "text", "grid", "entry"};
    return kNames[static_cast<int>(r)];
}

namespace {

// An entry is named by its label: the text just before it in its container, in design order;
// without one, by its placeholder.
std::string entryName(Object entry) {
    const ObjectData* d = Window::dataOf(entry);
    const ObjectData* label = nullptr;
    for (const ObjectData* sibling :
         d->container ? d->container->children : decltype(d->children){}) {
        if (sibling == d) break;
        label = sibling->cls == ObjClass::Text && !sibling->text.empty() ? sibling : nullptr;
    }
    return label ? label->text : d->entry->placeholder;
}

}  // namespace

Description describeFromDesign(Object o) {
    switch (o.cls()) {
        case ObjClass::Button:
            return {Role::button, o.caption().text(), {}, {}, {}};
        case ObjClass::Entry:
            return {Role::entry, entryName(o), {}, {}, o.text()};
        case ObjClass::Text:
            if (o.container().cls() == ObjClass::Button) return {};  // the button says it
            return {Role::label, o.text(), {}, {}, {}};
        default:
            return {};
    }
}

Description Form::describe(Object o) const {
    return describeFromDesign(o);
}

Object Form::currentObject() const {
    const Object focused = window_->focused();
    return focused.isAssigned() ? focused : window_->page();
}

// What the host knows better than any form: a hidden or disabled object says so, and an entry's
// value is its text.
Description describe(const Window& w, Object o) {
    if (!o.belongsTo(w)) return {};
    Description d = w.form().describe(o);
    d.states.hidden = !Window::shown(o);
    if (!Window::takesInput(o)) d.states.disabled = true;
    if (o.cls() == ObjClass::Entry) d.value = o.text();
    return d;
}

States states(const Window& w, Object o) {
    if (!o.belongsTo(w)) return {};
    return w.form().states(o);
}

Object currentObject(const Window& w) {
    const Object o = w.form().currentObject();
    return o.belongsTo(w) ? o : w.page();
}

std::string announcement(const Window& w) {
    return w.form().announcement();
}

}  // namespace host
