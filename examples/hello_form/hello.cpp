// "hello": a page with a greeting and two buttons. Greet greets the name that the custom
// method setname gave (formhost --call setname=Ada); Done hands the greeting back as the result.
#include <string>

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

// The design of Hello: each row names what it sets (the rest keeps its default: no colour,
// no frame, Arial 10, no text).
const host::FormClass& formClass() {
    using host::ObjClass;
    using host::On;
    using Row = host::ObjectRow;
    static const host::FormClass cls =
        host::FormDesign<Hello>{
            .title = "hello",
            .objects =
                {
                    Row{.cls = ObjClass::Form, .name = "#form", .place = {0, 0, 4200, 2100}},
                    Row{.cls = ObjClass::Page,
                        .name = "#page",
                        .container = "#form",
                        .place = {0, 0, 4200, 2100}},
                    Row{.cls = ObjClass::Text,
                        .name = "greeting",
                        .container = "#page",
                        .place = {300, 300, 3600, 300},
                        .font = host::Arial10Bold,
                        .text = "Hello"},
                    Row{.cls = ObjClass::Button,
                        .name = "greet",
                        .container = "#page",
                        .place = {300, 1200, 1500, 500}},
                    Row{.cls = ObjClass::Text,
                        .container = "greet",
                        .place = {300, 120, 900, 240},
                        .text = "Greet"},
                    Row{.cls = ObjClass::Button,
                        .name = "done",
                        .container = "#page",
                        .place = {2400, 1200, 1500, 500}},
                    Row{.cls = ObjClass::Text,
                        .container = "done",
                        .place = {420, 120, 900, 240},
                        .text = "Done"},
                },
            .methods = {{"greet", On::pushButton, &Hello::greet},
                        {"done", On::pushButton, &Hello::done}},
            .customMethods = {{"setname", &Hello::setname}},
            .variables = {{"name", &Hello::name}},
        };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
