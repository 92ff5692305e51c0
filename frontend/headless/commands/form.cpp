// call, get, vars, objects, fails: a form's custom methods, its objects' properties, its
// variables, what its window holds, and a command in which a method of a form is expected to
// fail.
#include "frontend/headless/commands/commands.hpp"
#include "host/text/printable.hpp"

namespace headless {

void call(Driver& s, host::DesktopView& d, const Args& a) {
    host::Window* w = s.window(d, a[0], false);
    if (!w) return;
    const std::string arg = a.size() == 3 ? a[2].text : std::string();
    if (d.call(*w, a[1].text, arg) == host::Called::noSuchMethod)
        s.error("the form of " + quote(w->title()) + " has no method " + quote(a[1].text));
}

void fails(Driver& s, host::DesktopView& d, const Args& a) {
    s.expectFailure(d, a);
}

namespace {

// An entry's caret, in characters, and the selection where there is one: "3", "0..5 (caret 5)".
std::string caretText(host::Object o) {
    const host::TextSpan sel = o.selection();
    std::string text = std::to_string(o.caret());
    if (sel.empty()) return text;
    return std::to_string(sel.start) + ".." + std::to_string(sel.end) + " (caret " + text + ")";
}

}  // namespace

void get(Driver& s, host::DesktopView& d, const Args& a) {
    host::Window* w = s.window(d, a[0], false);
    if (!w) return;
    host::Object o = s.object(*w, a[1]);
    if (!o.isAssigned()) return;
    const std::string& prop = a[2].text;
    std::ostream& out = s.out();
    auto yesNo = [](bool yes) { return yes ? "true" : "false"; };
    // A text on one line whatever it holds: line breaks and control bytes escaped.
    if (prop == "text")
        out << host::printable(o.text()) << '\n';
    else if (prop == "enabled")
        out << yesNo(o.isEnabled()) << '\n';
    else if (prop == "visible")
        out << yesNo(o.isVisible()) << '\n';
    else if (prop == "focused")
        out << yesNo(o.hasFocus()) << '\n';
    else if (prop == "caret")
        out << caretText(o) << '\n';
    else if (prop == "color")
        out << host::colorName(o.color()) << '\n';
    else if (prop == "pattern")
        out << host::patternName(o.patternStyle()) << '\n';
    else if (prop == "frame")
        out << host::colorName(o.frameColor()) << '\n';
    else if (prop == "class")
        out << o.className() << '\n';
    else if (prop == "name")
        out << o.name() << '\n';
    else if (prop == "container")
        out << o.containerName() << '\n';
    else
        s.error("no property " + quote(prop));
}

namespace {

// std::visit picks the overload by the type of the member pointer a variable row holds, so a new
// kind of variable needs an overload here before this compiles.
struct VarPrinter {
    host::Form& form;
    std::string operator()(host::Logical host::Form::*m) const {
        const host::Logical& v = form.*m;
        if (!v.isAssigned()) return "<unassigned>";
        return v.value() ? "true" : "false";
    }
    std::string operator()(host::String host::Form::*m) const {
        const host::String& v = form.*m;
        // The quotes keep an assigned text that happens to read <unassigned> apart from a variable
        // that has no value.
        return v.isAssigned() ? quote(v.value()) : "<unassigned>";
    }
    std::string operator()(host::FormHandle host::Form::*m) const {
        const host::FormHandle& h = form.*m;
        // Assignment is tested before isOpen, which gives three outcomes: never assigned, assigned
        // but closed, and open, shown by its title.
        if (!h.isAssigned()) return "<unassigned>";
        return h.isOpen() ? quote(h.getTitle()) : "<closed>";
    }
};

}  // namespace

void vars(Driver& s, host::DesktopView& d, const Args& a) {
    host::Window* w = s.window(d, a[0], false);
    if (!w) return;
    VarPrinter print{w->form()};
    for (const host::VariableRow& v : w->formClass().variables)
        s.out() << v.name << '=' << std::visit(print, v.member) << '\n';
}

// Each object in design order, "object NAME CLASS", then " in CONTAINER" and its text in quotes
// where it has them; then the form's custom methods, "custom NAME" each, as declared.
void objects(Driver& s, host::DesktopView& d, const Args& a) {
    host::Window* w = s.window(d, a[0], false);
    if (!w) return;
    std::ostream& out = s.out();
    for (host::Object o : w->objects()) {
        out << "object " << host::printable(o.name()) << ' ' << o.className();
        if (!o.containerName().empty()) out << " in " << host::printable(o.containerName());
        if (!o.text().empty()) out << ' ' << quote(o.text());
        out << '\n';
    }
    for (const host::CustomMethodRow& m : w->formClass().customMethods)
        out << "custom " << host::printable(m.name) << '\n';
}

}  // namespace headless
