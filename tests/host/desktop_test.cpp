// The desktop seen from a form: lookup by name, held screen updates, and what a person's
// input does to a form that waits.
#include <gtest/gtest.h>

#include "host/desktop.hpp"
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
    host::Object caption = probe->find("btn").children().empty()
                               ? host::Object()
                               : host::Object(probe->find("btn").children()[0]);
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
    ASSERT_TRUE(desktop.call(*probe, "act", "hold"));
    EXPECT_TRUE(desktop.screenHeld());
    bool heldDuringInput = true;
    frontend.input.emplace_back([&](host::Desktop& d) { heldDuringInput = d.screenHeld(); });
    desktop.run();
    EXPECT_FALSE(heldDuringInput);
}

TEST_F(DesktopTest, InputForAWaitingFormIsRefusedWithABeep) {
    int beepsBefore = 0;
    frontend.input.emplace_back([&](host::Desktop& d) {
        host::Window* outer = d.windows().back();
        EXPECT_EQ(d.awaitedBy(*outer), d.windows().front());
        EXPECT_EQ(d.awaitedBy(*d.windows().front()), nullptr);
        beepsBefore =
            static_cast<int>(std::count(frontend.log.begin(), frontend.log.end(), "beep"));
        d.click(*outer, 2600, 200);  // its button "btn"
        d.personClose(*outer);
        d.call(*d.windows().front(), "ret", "done");
    });
    desktop.click(*probe, 2600, 1200);  // "waiter": opens another probe and waits on it
    EXPECT_EQ(std::count(frontend.log.begin(), frontend.log.end(), "beep"), beepsBefore + 2);
    EXPECT_EQ(frontend.log.back(), "message wait gave \"done\"");
    EXPECT_EQ(desktop.awaitedBy(*probe), nullptr);
}

TEST_F(DesktopTest, ClosingTheFirstFormClosesTheOthersAndEndsTheRun) {
    ASSERT_TRUE(desktop.call(*probe, "openName", ":priv:probe"));
    ASSERT_EQ(desktop.windows().size(), 2u);
    desktop.personClose(*probe);
    EXPECT_TRUE(desktop.windows().empty());
    EXPECT_TRUE(desktop.ended());
    EXPECT_FALSE(desktop.result().has_value());
}

}  // namespace
