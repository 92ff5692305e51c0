// A form's design, compiled by design_rows_test.sh once for each CASE: CASE 0 is sound and
// compiles without a warning; each other CASE puts one mistake into one row, which must stop
// the compiler with an error that names the row.
#include <memory>
#include <string>

#include "host/design.hpp"

namespace {

class Mine : public host::Form {
  public:
    void click(host::Event&) {}
    void set(const std::string&) {}
    host::String text;
    int count = 0;
};

class Other : public host::Form {
  public:
    void click(host::Event&) {}
    void set(const std::string&) {}
    host::String text;
};

// clang-format off
const host::FormClass& formClass() {
    using host::ObjClass;
    static const host::FormClass cls = host::FormDesign<Mine>{
        .title = "Mine",
        .objects = {{.cls = ObjClass::Form, .name = "#form", .place = {0, 0, 2000, 1000}},
                    {.cls = ObjClass::Page, .name = "#page", .container = "#form",
                     .place = {0, 0, 2000, 1000}}},
#if CASE == 1
        .methods = {{"#page", host::On::mouseClick, &Other::click}},  // the row of CASE 1
#else
        .methods = {{"#page", host::On::mouseClick, &Mine::click}},
#endif
#if CASE == 2
        .customMethods = {{"set", &Other::set}},  // the row of CASE 2
#else
        .customMethods = {{"set", &Mine::set}},
#endif
#if CASE == 3
        .variables = {{"text", &Other::text}},  // the row of CASE 3
#elif CASE == 4
        .variables = {{"count", &Mine::count}},  // the row of CASE 4
#else
        .variables = {{"text", &Mine::text}},
#endif
    };
    return cls;
}
// clang-format on

}  // namespace

FORMHOST_FORM_MODULE(formClass)
