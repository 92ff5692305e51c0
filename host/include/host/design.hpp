// A form's design as data: its objects, the methods they carry, its custom methods and its
// variable block. A form module describes itself with one FormClass and exports it with
// FORMHOST_FORM_MODULE.
//
// Lifetimes: a window copies the name, container and text of each ObjectRow when it opens, so
// those may be built at run time. Every other text a FormClass views (its title, keyHint and
// dateMethod, a Font's face, the names of MethodRow, CustomMethodRow and VariableRow) is read
// while the form runs and must stay valid as long as the process: string literals, or strings
// of static storage, as the FormClass itself is (a module is never unloaded).
//
// Mistakes refused when the form opens, each in one line naming the row: a first row that is
// not the form's own (class Form, no container), a second Form row, a negative size, an object
// that does not lie wholly inside its page, a container or a method's object that no row
// before names, two objects or two custom methods of one name.
#pragma once

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "host/event.hpp"
#include "host/form.hpp"
#include "host/handle.hpp"
#include "host/look.hpp"
#include "host/object.hpp"
#include "host/var.hpp"

namespace host {

// One object of the design. name is the declared name; "" for an object the design leaves
// unnamed, or a name starting with '#' that other rows use as its container. container is the
// name of the containing row ("" only for the form itself). Rows come in design order, each
// after its container; the focus moves among buttons and entries in that order.
//
// The fields after text are for the objects that need them; a row that leaves them out draws
// and behaves as before: text centred, no limit, no default or cancel button.
struct ObjectRow {
    ObjClass cls;
    std::string_view name;
    std::string_view container;
    Rect place;
    Color color = Transparent;
    Pattern pattern = EmptyPattern;
    Color frame = Transparent;
    Font font = {};
    std::string_view text = "";  // an entry's starting text
    Align align = Align::centre;
    // An entry: the most characters it takes (0: no limit), and the text it shows greyed
    // while it is empty.
    int maxLength = 0;
    std::string_view placeholder = "";
    // A button: Enter pushes the default button while an entry has the focus (without one,
    // the first button in design order); Esc pushes the cancel button from anywhere in a form
    // whose buttons the host moves among.
    bool isDefault = false;
    bool isCancel = false;
};

using Handler = void (Form::*)(Event&);
using CustomMethod = void (Form::*)(const std::string&);

// An event method carried by an object; with last > 0 it is carried by each object of the
// series object + first .. object + last ("wkDATE", 1, 37).
struct MethodRow {
    template <class F>
    MethodRow(std::string_view object, On event, void (F::*handler)(Event&), int first = 0,
              int last = 0)
        : object(object),
          event(event),
          handler(static_cast<Handler>(handler)),
          first(first),
          last(last) {}
    std::string_view object;
    On event;
    Handler handler;
    int first, last;
};

struct CustomMethodRow {
    template <class F>
    CustomMethodRow(std::string_view name, void (F::*method)(const std::string&))
        : name(name), method(static_cast<CustomMethod>(method)) {}
    std::string_view name;
    CustomMethod method;
};

using VarMember = std::variant<Logical Form::*, String Form::*, FormHandle Form::*>;

struct VariableRow {
    template <class F, class T>
    VariableRow(std::string_view name, T F::*variable)
        : name(name), member(static_cast<T Form::*>(variable)) {}
    std::string_view name;
    VarMember member;
};

// Raised whenever a form module built against an older host could not run on this one.
inline constexpr int kFormAbi = 3;

struct FormClass {
    int abi = kFormAbi;
    std::string_view title;  // the window title of the design; "" shows the form's module name
    // The keys the form reads, in a few words for a front end's help line ("arrows: day  Esc:
    // cancel"); "" for a form without key handling, whose buttons the host moves among.
    std::string_view keyHint = {};
    std::vector<ObjectRow> objects;
    std::vector<MethodRow> methods;
    std::vector<CustomMethodRow> customMethods;
    std::vector<VariableRow> variables;
    // A form that is there to hand back a result (formReturn): a run that it began and that
    // ends without one, or with an empty one, ends with status 1.
    bool handsBackResult = false;
    // The custom method that takes a starting date as MM/DD/YYYY (--date); "" for none.
    std::string_view dateMethod = "";
    std::unique_ptr<Form> (*create)();
};

}  // namespace host

// Exports a form module's class: FORMHOST_FORM_MODULE(calendar::formClass) where formClass()
// returns a const host::FormClass&.
#define FORMHOST_FORM_MODULE(formClassFunction)                                \
    extern "C" __attribute__((visibility("default"))) const ::host::FormClass* \
    formhost_form_class() {                                                    \
        return &formClassFunction();                                           \
    }
