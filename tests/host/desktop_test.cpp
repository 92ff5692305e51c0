// The desktop seen from a form: lookup by name, held screen updates, and what a person's
// input does to a form that waits.
#include <gtest/gtest.h>

#include <memory>

#include "host/describe.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

class DesktopTest : public ::testing::Test {
  protected:
    testing_support::TestFrontend frontend;
    host::Desktop desktop{frontend, host::ModuleLoader(TEST_MODULE_DIR)};
    host::Window* probe = desktop.open(":priv:probe");
};

TEST_F(DesktopTest, FindsObjectsByNameWithoutRegardToCase) {
    ASSERT_NE(probe, nullptr);
    for (const char* name : {"grp", "GRP", "Grp", "gRp"}) {
        host::Object o = probe->find(name);
        ASSERT_TRUE(o.isAssigned()) << name;
        EXPECT_EQ(o.name(), "grp");
        EXPECT_EQ(o.className(), "Group");
    }
    for (const char* name : {"", "gr", "grpp", "#nosuch"})
        EXPECT_FALSE(probe->find(name).isAssigned());
}

TEST_F(DesktopTest, UnnamedObjectsGetHostNamesThatNeverClash) {
    const host::Object caption = probe->find("btn").firstChild();
    ASSERT_TRUE(caption.isAssigned());
    EXPECT_TRUE(caption.name().starts_with("#"));
    EXPECT_EQ(probe->find(caption.name()), caption);
    EXPECT_EQ(caption.containerName(), "btn");
}

TEST_F(DesktopTest, AnUnassignedHandleReadsEmptyAndIgnoresWrites) {
    host::Object none = probe->find("nosuch");
    none.setText("x");
    none.setColor(host::Yellow);
    none.pushButton();
    EXPECT_EQ(none.text(), "");
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.containerName(), "");
    EXPECT_EQ(none.color(), host::Transparent);
}

TEST_F(DesktopTest, TheEventLoopLiftsHeldScreenUpdates) {
    ASSERT_EQ(desktop.call(*probe, "act", "hold"), host::Called::ran);
    EXPECT_TRUE(desktop.screenHeld());
    bool heldDuringInput = true;
    frontend.input.emplace_back([&](host::DesktopView& d) { heldDuringInput = d.screenHeld(); });
    desktop.run();
    EXPECT_FALSE(heldDuringInput);
}

TEST_F(DesktopTest, InputForAWaitingFormIsRefusedWithABeep) {
    int beepsBefore = 0;
    frontend.input.emplace_back([&](host::DesktopView& d) {
        host::Window* outer = d.windows().back();
        EXPECT_EQ(d.awaitedBy(*outer), d.windows().front());
        EXPECT_EQ(d.awaitedBy(*d.windows().front()), nullptr);
        // The waiter's method opened the awaited form: that one's owner on a desktop.
        EXPECT_EQ(d.windows().front()->opener(), outer->id());
        EXPECT_EQ(outer->opener(), 0U);
        beepsBefore =
            static_cast<int>(std::count(frontend.log.begin(), frontend.log.end(), "beep"));
        d.deliver(host::ClickInput{outer->id(), 2600, 200});  // its button "btn"
        d.deliver(host::CloseInput{outer->id()});
        d.call(*d.windows().front(), "ret", "done");
    });
    desktop.deliver(host::ClickInput{probe->id(), 2600,
                                     1200});  // "waiter": opens another probe and waits on it
    EXPECT_EQ(std::count(frontend.log.begin(), frontend.log.end(), "beep"), beepsBefore + 2);
    EXPECT_EQ(frontend.log.back(), "message wait gave \"done\"");
    EXPECT_EQ(desktop.awaitedBy(*probe), nullptr);
}

TEST_F(DesktopTest, TheSwitchKeyVisitsEveryWindowThatIsNotHidden) {
    host::Window* minimised = desktop.open(":priv:probe");
    host::Window* hidden = desktop.open(":priv:probe");
    host::Window* front = desktop.open(":priv:probe");
    ASSERT_TRUE(minimised && hidden && front);
    host::FormServices& forms = desktop;  // as a form's handles would
    forms.minimize(*minimised);
    forms.hide(*hidden);
    ASSERT_EQ(desktop.active(), front);
    // Each press brings the back-most other window forward, so the windows take turns.
    const host::Window* turns[] = {probe, minimised, front, probe, minimised, front};
    for (const host::Window* expected : turns) {
        ASSERT_TRUE(desktop.deliver(host::SwitchInput{}));
        EXPECT_EQ(desktop.active(), expected);
        EXPECT_EQ(desktop.windows().front(), expected);
        EXPECT_EQ(expected->state(), host::WindowState::normal);
    }
    EXPECT_EQ(hidden->state(), host::WindowState::hidden);
    desktop.deliver(host::MinimizeInput{hidden->id()});  // out of reach: stays hidden
    EXPECT_EQ(hidden->state(), host::WindowState::hidden);
}

TEST_F(DesktopTest, TheSwitchKeyWithNoOtherWindowDoesNothing) {
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(desktop.deliver(host::SwitchInput{}));
    EXPECT_EQ(desktop.active(), probe);
}

TEST_F(DesktopTest, ClosingTheFirstFormClosesTheOthersAndEndsTheRun) {
    ASSERT_EQ(desktop.call(*probe, "openName", ":priv:probe"), host::Called::ran);
    ASSERT_EQ(desktop.windows().size(), 2u);
    desktop.deliver(host::CloseInput{probe->id()});
    EXPECT_TRUE(desktop.windows().empty());
    EXPECT_TRUE(desktop.ended());
    EXPECT_FALSE(desktop.result().has_value());
}

// A window closed while a method runs stays in memory, out of every list, until control is
// back in the loop: whoever still holds it reads a closed window, never freed memory.
TEST_F(DesktopTest, AClosedWindowLastsUntilTheLoopTurns) {
    ASSERT_EQ(desktop.call(*probe, "openName", ":priv:probe"), host::Called::ran);
    host::Window* other = desktop.windows().front();
    const std::uint64_t id = other->id();
    ASSERT_EQ(desktop.call(*probe, "closeOther", ""), host::Called::ran);
    EXPECT_EQ(desktop.find(id), nullptr);
    EXPECT_EQ(desktop.windows().size(), 1u);
    EXPECT_EQ(other->id(), id);  // still readable: under the sanitizers this is checked
    frontend.input.emplace_back([](host::DesktopView&) {});
    desktop.run();
    EXPECT_EQ(desktop.find(id), nullptr);
}

// A custom method called from outside counts as running, as an event handler does: the form
// it closes goes when the method has ended.
TEST_F(DesktopTest, AFormClosingItselfInACalledMethodClosesWhenItEnds) {
    ASSERT_EQ(desktop.call(*probe, "openName", ":priv:probe"), host::Called::ran);
    host::Window* other = desktop.windows().front();
    frontend.log.clear();
    ASSERT_EQ(desktop.call(*other, "closeSelf", ""), host::Called::ran);
    EXPECT_EQ(frontend.log, (std::vector<std::string>{"message closing", "message still open"}));
    EXPECT_EQ(desktop.windows().size(), 2u);
    frontend.input.emplace_back([](host::DesktopView&) {});
    desktop.run();
    EXPECT_EQ(desktop.windows().size(), 1u);
}

// A front end that shows message boxes gets view as a box the calling method waits on, in
// the nested loop of wait, until the person closes it.
TEST_F(DesktopTest, AMessageBoxHoldsTheMethodUntilThePersonClosesIt) {
    frontend.boxes = true;
    frontend.log.clear();
    std::string shown;
    frontend.input.emplace_back([&](host::DesktopView& d) {
        ASSERT_NE(d.messageBox(), nullptr);
        shown = d.messageBox()->title + ": " + d.messageBox()->text;
        EXPECT_TRUE(frontend.log.empty());  // the method has not gone on
        d.deliver(host::BoxCloseInput{});
    });
    ASSERT_EQ(desktop.call(*probe, "show", "10/21/1994"), host::Called::ran);
    EXPECT_EQ(shown, "View: 10/21/1994");
    EXPECT_EQ(desktop.messageBox(), nullptr);
    EXPECT_EQ(frontend.log, std::vector<std::string>{"message after 10/21/1994"});
}

// While a box is open the windows take no input, from any front end: Enter, Esc, a click and
// the box's own close end the box; everything else leaves it open and reaches no window.
TEST_F(DesktopTest, AnOpenMessageBoxTakesOnlyWhatClosesIt) {
    frontend.boxes = true;
    const std::uint64_t id = probe->id();
    struct Row {
        host::Input input;
        bool closes;
    };
    const Row rows[] = {
        {host::KeyInput{{"VK_RETURN", false}}, true},
        {host::KeyInput{{"VK_ESCAPE", false}}, true},
        {host::ClickInput{id, 2600, 200}, true},
        {host::BoxCloseInput{}, true},
        {host::KeyInput{{"VK_RIGHT", false}}, false},
        {host::KeyInput{{"VK_TAB", false}}, false},
        {host::WheelInput{id, 1}, false},
        {host::MinimizeInput{id}, false},
        {host::CloseInput{id}, false},
        {host::ActivateInput{id}, false},
        {host::SwitchInput{}, false},
    };
    for (const Row& row : rows) {
        bool openAfter = false;
        frontend.input.emplace_back([&](host::DesktopView& d) {
            d.deliver(row.input);
            openAfter = d.messageBox() != nullptr;
            if (openAfter) d.deliver(host::BoxCloseInput{});
        });
        ASSERT_EQ(desktop.call(*probe, "show", "x"), host::Called::ran);
        EXPECT_EQ(openAfter, !row.closes) << "input " << row.input.index();
        EXPECT_EQ(probe->state(), host::WindowState::normal) << "input " << row.input.index();
        ASSERT_EQ(desktop.find(id), probe);
    }
}

// When the input ends with a box open, the box goes and the method goes on.
TEST_F(DesktopTest, AMessageBoxEndsWithTheInput) {
    frontend.boxes = true;
    ASSERT_EQ(desktop.call(*probe, "show", "x"), host::Called::ran);
    EXPECT_EQ(desktop.messageBox(), nullptr);
    EXPECT_EQ(frontend.log.back(), "message after x");
}

// A form that picks from cells, as a calendar does, and can wait on another of its kind: its
// page reads the keys, its current object is a cell.
class Picker : public host::Form {
  public:
    void keys(host::Event& e) { message("key " + std::string(e.vchar())); }
    void ask(host::Event&) {
        if (other.open("picker")) message("wait gave \"" + other.wait() + "\"");
    }
    void ret(const std::string& value) { formReturn(value); }
    host::Description describe(host::Object) const override {
        return {host::Role::cell, "a day", {}, {}};
    }
    host::Object currentObject() const override { return attach("day"); }
    host::FormHandle other{*this};
};

const host::FormClass& pickerClass() {
    using C = host::ObjClass;
    static const host::FormClass cls{
        .title = "picker",
        .objects = {{C::Form, "#form", "", {0, 0, 3000, 2000}},
                    {C::Page, "#page", "#form", {0, 0, 3000, 2000}},
                    {C::Text, "day", "#page", {100, 100, 450, 270}},
                    {C::Button, "ask", "#page", {1000, 1000, 800, 400}}},
        .methods = {{"#page", host::On::keyPhysical, &Picker::keys},
                    {"ask", host::On::pushButton, &Picker::ask}},
        .customMethods = {{"ret", &Picker::ret}},
        .variables = {},
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Picker>(); },
    };
    return cls;
}

// The wheel pages a form that picks cells, but not while it waits: that form takes no turn,
// and the wheel neither beeps nor brings it forward over the form it waits on.
TEST(Wheel, AFormThatWaitsTakesNoTurnOfTheWheel) {
    testing_support::TestFrontend frontend;
    host::ModuleLoader loader("/nonexistent");
    loader.registerForm("picker", pickerClass());
    host::Desktop desktop{frontend, std::move(loader)};
    host::Window* outer = desktop.open("picker");
    ASSERT_NE(outer, nullptr) << desktop.lastError();
    bool taken = true;
    std::vector<std::string> said;
    const host::Window* frontMeanwhile = nullptr;
    frontend.input.emplace_back([&](host::DesktopView& d) {
        const std::size_t before = frontend.log.size();
        taken = d.deliver(host::WheelInput{outer->id(), 1});
        said.assign(frontend.log.begin() + static_cast<std::ptrdiff_t>(before), frontend.log.end());
        frontMeanwhile = d.active();
        if (host::Window* inner = d.awaitedBy(*outer)) d.call(*inner, "ret", "done");
    });
    desktop.deliver(host::ClickInput{outer->id(), 1400, 1200});  // "ask": waits on another
    EXPECT_FALSE(taken);
    EXPECT_EQ(said, std::vector<std::string>{});
    EXPECT_NE(frontMeanwhile, outer);
    EXPECT_EQ(frontend.log.back(), "message wait gave \"done\"");
    // No longer waiting, it takes the turn as a Page Down.
    EXPECT_TRUE(desktop.deliver(host::WheelInput{outer->id(), 1}));
    EXPECT_EQ(frontend.log.back(), "message key VK_NEXT");
}

}  // namespace
