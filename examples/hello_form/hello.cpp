// "hello": a page with a greeting and two buttons. Greet greets the name that the custom
// method setname gave (formhost --call setname=Ada); Done hands the greeting back as the result.
#include <memory>

#include "host/design.hpp"

namespace {

// The handlers meet only in name and in the text of the "greeting" object: setname stores a name
// without touching the page, greet writes the text from it, and done reads the text back as the
// result. Done pressed before any Greet therefore returns the design's "Hello", even when setname
// has run.
class Hello : public host::Form {
  public:
    void greet(host::Event&) {
        // Only an unassigned name falls back to "world"; setname with an empty text assigns it,
        // and the greeting becomes "Hello, !".
        const std::string who = name.isAssigned() ? name.value() : "world";
        attach("greeting").setText("Hello, " + who + "!");
    }
    void done(host::Event&) { formReturn(attach("greeting").text()); }
    void setname(const std::string& arg) { name = arg; }

    host::String name;
};

const host::FormClass& formClass() {
    using host::ObjClass;
    using host::On;
    // Each caption is a nameless text whose container is the button itself, so the button's row
    // comes first and its name must match the one given here.
    const auto caption = [](std::string_view button, int x, std::string_view text) {
        return host::ObjectRow{ObjClass::Text,
                               "",
                               button,
                               {x, 120, 900, 240},
                               host::Transparent,
                               host::EmptyPattern,
                               host::Transparent,
                               host::Arial10,
                               text};
    };
    // Built on the first call and kept for the life of the module, so the reference returned stays
    // valid. The names in methods must match object names above.
    static const host::FormClass cls{
        .title = "hello",
        .objects =
            {
                {ObjClass::Form, "#form", "", {0, 0, 4200, 2100}},
                {ObjClass::Page, "#page", "#form", {0, 0, 4200, 2100}},
                {ObjClass::Text,
                 "greeting",
                 "#page",
                 {300, 300, 3600, 300},
                 host::Transparent,
                 host::EmptyPattern,
                 host::Transparent,
                 host::Arial10Bold,
                 "Hello"},
                {ObjClass::Button, "greet", "#page", {300, 1200, 1500, 500}},
                caption("greet", 300, "Greet"),
                {ObjClass::Button, "done", "#page", {2400, 1200, 1500, 500}},
                caption("done", 420, "Done"),
            },
        .methods = {{"greet", On::pushButton, &Hello::greet},
                    {"done", On::pushButton, &Hello::done}},
        .customMethods = {{"setname", &Hello::setname}},
        .variables = {{"name", &Hello::name}},
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Hello>(); },
    };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
