#include "host/describe.hpp"

#include "host/form.hpp"
#include "host/runtime/window.hpp"

namespace host {

std::string_view roleName(Role r) {
    static constexpr std::string_view kNames[] = {"none",  "cell", "button",
                                                  "label", "text", "grid"};
    return kNames[static_cast<int>(r)];
}

Description describeFromDesign(Object o) {
    switch (o.cls()) {
        case ObjClass::Button:
            return {Role::button, o.caption().text(), {}, {}};
        case ObjClass::Text:
            if (o.container().cls() == ObjClass::Button) return {};  // the button says it
            return {Role::label, o.text(), {}, {}};
        default:
            return {};
    }
}

Description Form::describe(Object o) const {
    return describeFromDesign(o);
}

Object Form::currentObject() const {
    const Object focused = window_->focusedButton();
    return focused.isAssigned() ? focused : window_->page();
}

Description describe(const Window& w, Object o) {
    if (!o.belongsTo(w)) return {};
    return w.form().describe(o);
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
