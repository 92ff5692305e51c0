// Mistakes in a design are refused when the form opens, in one line naming the form and the
// row; a design's names and texts are the window's own once it has opened.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/runtime/desktop.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

using C = host::ObjClass;

// Both methods have empty bodies because no test here fires them; the designs only need their
// addresses for the method tables.
class Plain : public host::Form {
  public:
    void nothing(host::Event&) {}
    void method(const std::string&) {}
};

// Another form class, whose members a design of Plain written as a FormClass could name: run
// on a Plain, they would reach memory that is not theirs.
class Other : public host::Form {
  public:
    void nothing(host::Event&) { text = "ran"; }
    void method(const std::string&) {}
    host::String text;
};

// Returns a fresh design by value, so a case can spoil its copy without touching the next one's.
// Each row names its container from a row above it, and a place counts from that container: the
// button at (100, 100) in a box at (100, 100) lies at (200, 200) on the page.
host::FormClass goodDesign() {
    host::FormClass cls;
    cls.objects = {
        {C::Form, "#form", "", {0, 0, 4000, 3000}},
        {C::Page, "#page", "#form", {0, 0, 4000, 3000}},
        {C::Box, "box", "#page", {100, 100, 2000, 1000}},
        {C::Button, "btn", "box", {100, 100, 800, 400}},
    };
    cls.methods = {{"btn", host::On::pushButton, &Plain::nothing}};
    // Lower case matters here: the case that adds "SetDate" expects a clash with this row, so the
    // two spellings must count as one name.
    cls.customMethods = {{"setdate", &Plain::method}};
    cls.create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Plain>(); };
    return cls;
}

// Opens cls as the form "mine"; the desktop's last error when it is refused, "" when it opens.
std::string refusal(const host::FormClass& cls) {
    testing_support::TestFrontend frontend;
    // With no module directory behind the loader, "mine" can only come from registerForm, which
    // has to run before the loader is moved into the desktop.
    host::ModuleLoader loader("/nonexistent");
    loader.registerForm("mine", cls);
    host::Desktop desktop{frontend, std::move(loader)};
    return desktop.open("mine") ? "" : desktop.lastError();
}

TEST(DesignMistakes, EachIsRefusedNamingTheRow) {
    const struct {
        const char* what;
        std::function<void(host::FormClass&)> spoil;
        const char* said;  // after: cannot open form "mine":
    } cases[] = {
        {"a good design", [](host::FormClass&) {}, ""},
        {"no #form row", [](host::FormClass& c) { c.objects.erase(c.objects.begin()); },
         "row 1 (\"#page\"): a design begins with the form's own row (class Form, no container), "
         "here a Page"},
        {"a second form row", [](host::FormClass& c) { c.objects[2].cls = C::Form; },
         "row 3 (\"box\"): a second Form row"},
        {"a negative width", [](host::FormClass& c) { c.objects[3].place.w = -800; },
         "row 4 (\"btn\"): a negative size, -800 x 400"},
        {"a negative height", [](host::FormClass& c) { c.objects[2].place.h = -1; },
         "row 3 (\"box\"): a negative size, 2000 x -1"},
        {"outside its page, to the right", [](host::FormClass& c) { c.objects[3].place.x = 3500; },
         R"(row 4 ("btn"): lies outside its page, at (3600, 200) 800 x 400 on a page of 4000 x 3000)"},
        {"outside its page, above", [](host::FormClass& c) { c.objects[2].place.y = -10; },
         "row 3 (\"box\"): lies outside its page"},
        {"a custom method twice",
         [](host::FormClass& c) { c.customMethods.emplace_back("SetDate", &Plain::method); },
         "custom method row 2 (\"SetDate\"): listed twice, also in row 1"},
        {"an unknown container", [](host::FormClass& c) { c.objects[3].container = "bx"; },
         R"(row 4 ("btn"): no container "bx" in the rows before it)"},
        {"a method for no object",
         [](host::FormClass& c) {
             c.methods.emplace_back("btm", host::On::pushButton, &Plain::nothing);
         },
         "a method for \"btm\", which no row of the design names"},
        {"another class's method",
         [](host::FormClass& c) {
             c.methods.emplace_back("box", host::On::mouseClick, &Other::nothing);
         },
         "method row 2 (\"box\", mouseClick): a member of a class other than the form's"},
        {"another class's custom method",
         [](host::FormClass& c) { c.customMethods.emplace_back("run", &Other::method); },
         "custom method row 2 (\"run\"): a member of a class other than the form's"},
        {"another class's variable",
         [](host::FormClass& c) { c.variables.emplace_back("text", &Other::text); },
         "variable row 1 (\"text\"): a member of a class other than the form's"},
        {"a create that makes another class",
         [](host::FormClass& c) {
             c.create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Other>(); };
         },
         "method row 1 (\"btn\", pushButton): a member of a class other than the form's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host::FormClass cls = goodDesign();
        c.spoil(cls);
        const std::string said = refusal(cls);
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_TRUE(said.starts_with("cannot open form \"mine\": ")) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << said;
    }
}

// The design of a form class written as FormDesign<F>: F's own members and those of a class it
// derives from, and F made by its default constructor.
TEST(DesignMistakes, AFormDesignTakesItsClassesMembers) {
    class Base : public host::Form {
      public:
        void base(host::Event&) {}
    };
    class Derived : public Base {
      public:
        void own(const std::string&) {}
        host::Logical flag;
    };
    const host::FormClass cls = host::FormDesign<Derived>{
        .objects = goodDesign().objects,
        .methods = {{"btn", host::On::pushButton, &Derived::base}},
        .customMethods = {{"own", &Derived::own}},
        .variables = {{"flag", &Derived::flag}},
    };
    EXPECT_EQ(refusal(cls), "");
}

// Rows whose names and texts a form built at run time and then let go of: the window keeps its
// own copies.
TEST(DesignMistakes, NamesAndTextsAreCopiedAtOpening) {
    std::string name = "greeting", text = "Hello";
    host::FormClass cls = goodDesign();
    cls.objects.push_back({C::Text,
                           name,
                           "#page",
                           {100, 1500, 2000, 300},
                           host::Transparent,
                           host::EmptyPattern,
                           host::Transparent,
                           host::Arial10,
                           text});
    testing_support::TestFrontend frontend;
    host::ModuleLoader loader("/nonexistent");
    loader.registerForm("mine", cls);
    host::Desktop desktop{frontend, std::move(loader)};
    host::Window* w = desktop.open("mine");
    ASSERT_NE(w, nullptr) << desktop.lastError();
    // Overwritten after opening and before the lookup, at the same length: a window still reading
    // these strings would see eight x's, and find("greeting") would fail.
    name.assign(name.size(), 'x');
    text.assign(text.size(), 'x');
    const host::Object greeting = w->find("greeting");
    ASSERT_TRUE(greeting.isAssigned());
    EXPECT_EQ(greeting.name(), "greeting");
    EXPECT_EQ(greeting.text(), "Hello");
}

}  // namespace
