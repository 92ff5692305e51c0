// "formatting": a form that links libfmt, a C++ library from the system, and formats with a
// locale twice, beside std::regex and two string streams: each of these touches the C++
// runtime's locale machinery, which must be the one the process has.
#include <fmt/format.h>

#include <locale>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "host/design.hpp"

namespace {

struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

class Formatting : public host::Form {
  public:
    void run(const std::string&) {
        const std::locale grouped(std::locale::classic(), new Grouping);
        const std::string first = fmt::format(grouped, "{:L}", 1234567);
        const std::string second = fmt::format(grouped, "{:L}", 7654321);
        const std::string swapped =
            std::regex_replace(first, std::regex(R"((\d+),(\d+),(\d+))"), "$3.$2.$1");
        std::ostringstream a;
        std::ostringstream b;
        a << first << ' ' << second;
        b << fmt::format("{:>6}", swapped) << ' ' << a.str().size();
        attach("out").setText(a.str() + " " + b.str());
    }
};

const host::FormClass& formClass() {
    using host::ObjClass;
    static const host::FormClass cls{
        .title = "formatting",
        .objects =
            {
                {ObjClass::Form, "#form", "", {0, 0, 7200, 900}},
                {ObjClass::Page, "#page", "#form", {0, 0, 7200, 900}},
                {ObjClass::Text, "out", "#page", {150, 300, 6900, 300}},
            },
        .customMethods = {{"run", &Formatting::run}},
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Formatting>(); },
    };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
