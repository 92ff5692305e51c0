// Calls a function that no library provides.
#include <memory>

#include "host/design.hpp"

// Declared outside the unnamed namespace, so it has external linkage and the call below compiles
// without a definition.
int nowhere_defined(int);

namespace {

class Undefined : public host::Form {
  public:
    // The result goes into the message, so the call cannot be dropped and the reference to the
    // symbol remains.
    void run(const std::string&) { message(std::to_string(nowhere_defined(1))); }
};

const host::FormClass& formClass() {
    static const host::FormClass cls{
        .title = "undefined",
        .objects = {{host::ObjClass::Form, "#form", "", {0, 0, 1440, 720}},
                    {host::ObjClass::Page, "#page", "#form", {0, 0, 1440, 720}}},
        .customMethods = {{"run", &Undefined::run}},
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Undefined>(); },
    };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
