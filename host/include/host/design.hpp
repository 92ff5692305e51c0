// A form's design as data: its objects, the methods they carry, its custom methods and its
// variable block. A form module describes its class F with one FormDesign<F>, keeps it as the
// FormClass the host reads, and exports it with FORMHOST_FORM_MODULE:
//
//     const host::FormClass& formClass() {
//         static const host::FormClass cls = host::FormDesign<MyForm>{
//             .title = "Mine",
//             .objects = {{.cls = host::ObjClass::Form, .name = "#form", .place = {0, 0, 4000,
//             2000}},
//                         ...},
//             .methods = {{"#page", host::On::open, &MyForm::open}},
//         };
//         return cls;
//     }
//     FORMHOST_FORM_MODULE(formClass)
//
// The method, custom method and variable rows of a FormDesign<F> take members of F (or of a
// class F derives from) only: a member of another class does not compile, and the error names
// the row. A FormClass written directly takes members of any form class; a row whose class is
// not the form's is refused when the form opens.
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
// before names, two objects or two custom methods of one name, a member of another class.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/date_preferences.hpp"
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
// after its container; the focus moves among buttons and entries in that order. Written with
// designated initializers, a row names what it sets:
// {.cls = ObjClass::Button, .name = "ok", .container = "#page", .place = {120, 900, 1200, 300}}.
//
// The fields after text are for the objects that need them; a row that leaves them out draws
// and behaves as before: text centred, no limit, no default or cancel button.
struct ObjectRow {
    ObjClass cls;
    std::string_view name = {};
    std::string_view container = {};
    Rect place = {};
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
using VarMember = std::variant<Logical Form::*, String Form::*, FormHandle Form::*>;

namespace design {

// The class a row's member G is taken as a member of: the form class F of a FormDesign<F>, or
// G itself in a FormClass, whose form class the row does not know.
template <class F, class G>
using Owner = std::conditional_t<std::is_same_v<F, Form>, G, F>;

// Whether a row of the design of F may name a member of G: in a FormDesign<F>, G is F or a
// class F derives from; in a FormClass, any class derived from Form.
template <class F, class G>
inline constexpr bool kMemberOf =
    std::is_same_v<F, Form> ? std::is_base_of_v<Form, G> : std::is_base_of_v<G, F>;

// The types of a form's variable block.
template <class T>
inline constexpr bool kVariableType =
    std::is_same_v<T, Logical> || std::is_same_v<T, String> || std::is_same_v<T, FormHandle>;

// Whether the form f is of class C, which a row's member needs: checked when the form opens.
template <class C>
bool formIs(const Form& f) {
    return dynamic_cast<const C*>(&f) != nullptr;
}

template <class F, class G>
Handler handler(void (G::*method)(Event&)) {
    static_assert(kMemberOf<F, G>,
                  "a method row (host::MethodRow) names a method of a class other than the "
                  "form's: a FormDesign<F> takes members of F");
    if constexpr (kMemberOf<F, G>)
        return static_cast<Handler>(static_cast<void (Owner<F, G>::*)(Event&)>(method));
    else
        return nullptr;
}

template <class F, class G>
CustomMethod customMethod(void (G::*method)(const std::string&)) {
    static_assert(kMemberOf<F, G>,
                  "a custom method row (host::CustomMethodRow) names a method of a class other "
                  "than the form's: a FormDesign<F> takes members of F");
    if constexpr (kMemberOf<F, G>)
        return static_cast<CustomMethod>(
            static_cast<void (Owner<F, G>::*)(const std::string&)>(method));
    else
        return nullptr;
}

template <class F, class G, class T>
VarMember variable(T G::*member) {
    static_assert(kMemberOf<F, G>,
                  "a variable row (host::VariableRow) names a member of a class other than the "
                  "form's: a FormDesign<F> takes members of F");
    static_assert(kVariableType<T>,
                  "a variable row (host::VariableRow) names a member that is no host::Logical, "
                  "host::String or host::FormHandle");
    if constexpr (kMemberOf<F, G> && kVariableType<T>)
        return static_cast<T Form::*>(static_cast<T Owner<F, G>::*>(member));
    else
        return {};
}

template <class F>
std::unique_ptr<Form> make() {
    return std::make_unique<F>();
}

// What makes a new instance of the form: F's default constructor, where F has one.
template <class F>
constexpr std::unique_ptr<Form> (*maker())() {
    if constexpr (std::is_same_v<F, Form> || !std::is_default_constructible_v<F>)
        return nullptr;
    else
        return &make<F>;
}

}  // namespace design

// An event method carried by an object; with last > 0 it is carried by each object of the
// series object + first .. object + last ("wkDATE", 1, 37).
struct MethodRow {
    template <class G>
    MethodRow(std::string_view objectName, On on, void (G::*method)(Event&), int firstOf = 0,
              int lastOf = 0)
        : MethodRow(objectName, on, design::handler<Form>(method), firstOf, lastOf,
                    &design::formIs<design::Owner<Form, G>>) {}
    std::string_view object;
    On event;
    Handler handler;
    int first, last;
    bool (*ofClass)(const Form&);  // whether a form is of the class whose method handler is

  protected:
    MethodRow(std::string_view objectName, On on, Handler method, int firstOf, int lastOf,
              bool (*formOfClass)(const Form&))
        : object(objectName),
          event(on),
          handler(method),
          first(firstOf),
          last(lastOf),
          ofClass(formOfClass) {}
};

struct CustomMethodRow {
    template <class G>
    CustomMethodRow(std::string_view methodName, void (G::*called)(const std::string&))
        : CustomMethodRow(methodName, design::customMethod<Form>(called),
                          &design::formIs<design::Owner<Form, G>>) {}
    std::string_view name;
    CustomMethod method;
    bool (*ofClass)(const Form&);

  protected:
    CustomMethodRow(std::string_view methodName, CustomMethod called,
                    bool (*formOfClass)(const Form&))
        : name(methodName), method(called), ofClass(formOfClass) {}
};

struct VariableRow {
    template <class G, class T>
    VariableRow(std::string_view variableName, T G::*variable)
        : VariableRow(variableName, design::variable<Form>(variable),
                      &design::formIs<design::Owner<Form, G>>) {}
    std::string_view name;
    VarMember member;
    bool (*ofClass)(const Form&);

  protected:
    VariableRow(std::string_view variableName, VarMember m, bool (*formOfClass)(const Form&))
        : name(variableName), member(m), ofClass(formOfClass) {}
};

namespace design {

// The rows of the design of form class F: a member of a class other than F's does not compile.
template <class F>
struct MethodOf : MethodRow {
    template <class G>
    MethodOf(std::string_view objectName, On on, void (G::*method)(Event&), int firstOf = 0,
             int lastOf = 0)
        : MethodRow(objectName, on, design::handler<F>(method), firstOf, lastOf, &formIs<F>) {}
};
template <class F>
struct CustomMethodOf : CustomMethodRow {
    template <class G>
    CustomMethodOf(std::string_view methodName, void (G::*called)(const std::string&))
        : CustomMethodRow(methodName, design::customMethod<F>(called), &formIs<F>) {}
};
template <class F>
struct VariableOf : VariableRow {
    template <class G, class T>
    VariableOf(std::string_view variableName, T G::*variable)
        : VariableRow(variableName, design::variable<F>(variable), &formIs<F>) {}
};

template <class F, class Typed, class Row>
using RowOf = std::conditional_t<std::is_same_v<F, Form>, Row, Typed>;

}  // namespace design

// Raised whenever a form module built against an older host could not run on this one.
inline constexpr int kFormAbi = 4;

// The design of form class F. FormClass, the design of any form, is what the host reads; a
// FormDesign<F> converts to it.
template <class F>
struct FormDesign {
    std::string_view title = {};  // the window title of the design; "" shows the module name
    // The keys the form reads, in a few words for a front end's help line ("arrows: day  Esc:
    // cancel"); "" for a form without key handling, whose buttons the host moves among.
    std::string_view keyHint = {};
    std::vector<ObjectRow> objects = {};
    // For a form whose layout follows the person's date preferences (a column of week
    // numbers): its design for them, used in place of objects. It must stay valid as long as
    // the process, as objects does; nullptr: objects, whatever the preferences.
    const std::vector<ObjectRow>& (*objectsFor)(const DatePreferences&) = nullptr;
    std::vector<design::RowOf<F, design::MethodOf<F>, MethodRow>> methods = {};
    std::vector<design::RowOf<F, design::CustomMethodOf<F>, CustomMethodRow>> customMethods = {};
    std::vector<design::RowOf<F, design::VariableOf<F>, VariableRow>> variables = {};
    // A form that is there to hand back a result (formReturn): a run that it began and that
    // ends without one, or with an empty one, ends with status 1.
    bool handsBackResult = false;
    // The custom method that takes a starting date as MM/DD/YYYY (--date); "" for none.
    std::string_view dateMethod = "";
    // Makes a new instance of the form; for a FormDesign<F>, F's default constructor.
    std::unique_ptr<Form> (*create)() = design::maker<F>();

    operator FormDesign<Form>() const requires(!std::is_same_v<F, Form>) {
        return {title,
                keyHint,
                objects,
                objectsFor,
                {methods.begin(), methods.end()},
                {customMethods.begin(), customMethods.end()},
                {variables.begin(), variables.end()},
                handsBackResult,
                dateMethod,
                create};
    }
};

using FormClass = FormDesign<Form>;

// What a module's build was, read before anything else of it: its form ABI and the settings of
// its build that lay out the standard library's types and the design's, which the host and its
// forms share. Plain numbers, read alike whatever the build.
struct ModuleBuild {
    int abi;
    int library;          // kLibstdcxx, kLibcxx, or 0 for another standard library
    int debugContainers;  // 1 with _GLIBCXX_DEBUG (the library's debug mode)
    int cxx11Abi;         // _GLIBCXX_USE_CXX11_ABI, 1 where it is not set
    unsigned formClassSize, objectRowSize, methodRowSize, stringSize;
};
inline constexpr int kLibstdcxx = 1;
inline constexpr int kLibcxx = 2;

}  // namespace host

#if defined(_LIBCPP_VERSION)
#define FORMHOST_LIBRARY_ ::host::kLibcxx
#elif defined(__GLIBCXX__)
#define FORMHOST_LIBRARY_ ::host::kLibstdcxx
#else
#define FORMHOST_LIBRARY_ 0
#endif
#if defined(_GLIBCXX_DEBUG)
#define FORMHOST_DEBUG_CONTAINERS_ 1
#else
#define FORMHOST_DEBUG_CONTAINERS_ 0
#endif
#if defined(_GLIBCXX_USE_CXX11_ABI)
#define FORMHOST_CXX11_ABI_ _GLIBCXX_USE_CXX11_ABI
#else
#define FORMHOST_CXX11_ABI_ 1
#endif
// The build record of the translation unit it stands in, its settings read there.
#define FORMHOST_MODULE_BUILD                                                                 \
    ::host::ModuleBuild {                                                                     \
        ::host::kFormAbi, FORMHOST_LIBRARY_, FORMHOST_DEBUG_CONTAINERS_, FORMHOST_CXX11_ABI_, \
            sizeof(::host::FormClass), sizeof(::host::ObjectRow), sizeof(::host::MethodRow),  \
            sizeof(std::string)                                                               \
    }

// Exports a form module's class: FORMHOST_FORM_MODULE(calendar::formClass) where formClass()
// returns a const host::FormClass&. The host reads the module's build record first and refuses
// a module whose build lays its types out otherwise, naming the setting.
#define FORMHOST_FORM_MODULE(formClassFunction)                                  \
    extern "C" __attribute__((visibility("default"))) const ::host::ModuleBuild* \
    formhost_form_build() {                                                      \
        static const ::host::ModuleBuild build = FORMHOST_MODULE_BUILD;          \
        return &build;                                                           \
    }                                                                            \
    extern "C" __attribute__((visibility("default"))) const ::host::FormClass*   \
    formhost_form_class() {                                                      \
        return &formClassFunction();                                             \
    }

#endif  // FORMHOST_CXX20
