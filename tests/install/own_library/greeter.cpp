// "greeter": a form whose text comes from the project's own library (greeting()), put
// together by the system's libfmt.
#include <fmt/format.h>

#include <string>

#include "greeting.hpp"
#include "host/design.hpp"

namespace {

class Greeter : public host::Form {
  public:
    // For "Ann" the line reads "Good day, Ann! (3 letters)"; the name attached here must match the
    // Text object in formClass().
    void greet(const std::string& name) {
        attach("line").setText(fmt::format("{} ({} letters)", greeting(name), name.size()));
    }
};

const host::FormClass& formClass() {
    using host::ObjClass;
    // Static, so the class is built on the first call and the returned reference stays valid
    // afterwards. Each container names an object listed before it.
    static const host::FormClass cls = host::FormDesign<Greeter>{
        .title = "greeter",
        .objects = {{.cls = ObjClass::Form, .name = "#form", .place = {0, 0, 4000, 1000}},
                    {.cls = ObjClass::Page,
                     .name = "#page",
                     .container = "#form",
                     .place = {0, 0, 4000, 1000}},
                    {.cls = ObjClass::Text,
                     .name = "line",
                     .container = "#page",
                     .place = {200, 300, 3600, 270}}},
        .customMethods = {{"greet", &Greeter::greet}},
    };
    return cls;
}

}  // namespace

// Has to stay in this source file, since formClass has internal linkage.
FORMHOST_FORM_MODULE(formClass)
