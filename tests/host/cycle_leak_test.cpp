// Whole request cycles of the two-date form, in-process through the scripted driver: Get Date2,
// then Get Date1 taking that date through cal.ini, each to Done. The sanitizer build runs this
// with LeakSanitizer on, so whatever a cycle allocates and never frees fails it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "frontend/headless/driver.hpp"
#include "host/dates/clock.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/project_forms.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr const char* kScript =
    "click twindate @\"Get Date2\"\n"
    "key VK_DOWN\n"
    "click Cal2 btDONE\n"
    "click twindate @\"Get Date1\"\n"
    "key VK_RIGHT\n"
    "click Cal1 btDONE\n";

TEST(GetDate1Cycle, RunsToDoneAndFreesEverything) {
    const testing_support::TempDir scratch("formhost-cycle");
    const std::string& dir = scratch.path();
    ASSERT_FALSE(dir.empty());

    std::istringstream in(kScript);
    std::ostringstream out;
    headless::Driver driver(in, out);
    {
        host::Desktop desktop(driver, testing_support::projectForms());
        desktop.services().windowsDirSetting = dir;
        desktop.services().clock.simulate(host::dateVal("10/21/1994"),
                                          host::clock::parseTime("09:00:00"));
        host::Window* w = desktop.open("twindate");
        ASSERT_NE(w, nullptr) << desktop.lastError();
        desktop.run();
        EXPECT_EQ(w->find("date2box").text(), "October 28,1994");
        EXPECT_EQ(w->find("date1box").text(), "10/29/1994");
        EXPECT_EQ(host::readProfileString(host::filePath(dir, "cal.ini"), "Cal1", "date"),
                  "10/28/1994");
        desktop.closeAll();
        EXPECT_TRUE(desktop.windows().empty());
    }
    EXPECT_FALSE(driver.hadErrors()) << out.str();
}

}  // namespace
